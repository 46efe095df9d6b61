// The word wheel's walk over the dictionary: words of the same initial and sound-alike code.
#include "store/search/search_engine.h"
#include "store/search/soundex.h"

namespace versara {

namespace {

uint8_t Initial(uint8_t c, bool fold, const CharTables& tables) {
  return fold ? tables.upper[tables.lower[c]] : c;
}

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
  const VersionState& state = versions_.state();
  const bool fold = !versions_.record().IsCaseSensitive();
  while (sound_next_ >= 1 && sound_next_ <= state.number_of_tokens) {
    reader_.ReadTokenInto(sound_next_++, token_);
    const std::string& text = token_.text;
    if (text.empty() || text[0] == ' ') continue;
    if (Initial(uint8_t(text[0]), fold, state.tables) != sound_initial_) break;
    if (Soundex(text) != sound_code_) continue;
    word = text;
    if (token_.capital) word[0] = char(token_.capital);
    return true;
  }
  sound_next_ = 0;
  return false;
}

}  // namespace versara
