// The word wheel's walk over the dictionary: words of the same initial and sound-alike code,
// in index order or by closeness to the word sought.
#include <algorithm>
#include <limits>

#include "store/search/search_engine.h"
#include "store/search/soundex.h"

namespace versara {

namespace {

uint8_t Initial(uint8_t c, bool fold, const CharTables& tables) {
  return fold ? tables.upper[tables.lower[c]] : c;
}

// The fewest characters to change, add or drop to turn one word into the other, compared
// through the lower-case table.
int EditDistance(std::string_view a, std::string_view b, const CharTables& tables) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = int(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = int(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = tables.lower[uint8_t(a[i - 1])] == tables.lower[uint8_t(b[j - 1])];
      const int next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = row[j];
      row[j] = next;
    }
  }
  return row[b.size()];
}

struct Candidate {
  std::string word;
  int distance = 0;
  int verses = 0;  // in how many verses; more than any for a word without a list
  int index = 0;   // place in the walk
};

}  // namespace

uint16_t SearchEngine::Soundex(std::string_view word) const {
  return versara::Soundex(word, versions_.state().tables);
}

void SearchEngine::StartSoundAlike(std::string_view word) {
  sound_next_ = 0;
  if (!word.empty() && word[0] == '#') word.remove_prefix(1);
  if (word.empty() || word[0] == '*' || versions_.selected() < 0) return;
  sound_code_ = Soundex(word);
  if (sound_code_ == 0) return;
  const bool fold = !versions_.record().IsCaseSensitive();
  sound_initial_ = Initial(uint8_t(word[0]), fold, versions_.state().tables);
  sound_next_ = reader_.LowerBoundToken(word.substr(0, 1));
}

bool SearchEngine::NextSoundAlike(std::string& word) {
  return NextSoundAlikeToken(word) != 0;
}

int SearchEngine::NextSoundAlikeToken(std::string& word) {
  const VersionState& state = versions_.state();
  const bool fold = !versions_.record().IsCaseSensitive();
  while (sound_next_ >= 1 && sound_next_ <= state.number_of_tokens) {
    const int n = sound_next_++;
    reader_.ReadTokenInto(n, token_);
    const std::string& text = token_.text;
    if (text.empty() || text[0] == ' ') continue;
    if (Initial(uint8_t(text[0]), fold, state.tables) != sound_initial_) break;
    if (Soundex(text) != sound_code_) continue;
    word = text;
    if (token_.capital) word[0] = char(token_.capital);
    return n;
  }
  sound_next_ = 0;
  return 0;
}

std::vector<std::string> SearchEngine::SoundAlikes(std::string_view word, SoundAlikeOrder order) {
  std::vector<Candidate> found;
  StartSoundAlike(word);
  if (!word.empty() && word[0] == '#') word.remove_prefix(1);
  std::string next;
  while (const int n = NextSoundAlikeToken(next)) {
    Candidate c;
    c.word = next;
    c.index = int(found.size());
    if (order == SoundAlikeOrder::kCloseness) {
      c.distance = EditDistance(word, next, versions_.state().tables);
      // The builder leaves the list of a word in too many verses to list empty; a list that
      // cannot be read counts as none.
      if (reader_.TokenVerses(n, token_list_) != 0) {
        c.verses = 0;
      } else {
        c.verses = token_list_.empty() ? std::numeric_limits<int>::max() : int(token_list_.size());
      }
    }
    found.push_back(std::move(c));
  }
  if (order == SoundAlikeOrder::kCloseness) {
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
      if (a.distance != b.distance) return a.distance < b.distance;
      if (a.verses != b.verses) return a.verses > b.verses;
      return a.index < b.index;
    });
  }
  std::vector<std::string> words;
  words.reserve(found.size());
  for (Candidate& c : found) words.push_back(std::move(c.word));
  return words;
}

}  // namespace versara
