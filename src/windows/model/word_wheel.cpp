/*
 * Offers replacements for a search word the index lacks and puts the chosen one into the query.
 * The constructor takes the engine's last word, cut to capacity, and collects its sound-alikes
 * converted for display. Ok converts the edited text back to the search form and hands it to
 * ReplaceSearchWord, which swaps one whole-word occurrence.
 */
#include "windows/model/word_wheel.h"

#include "store/core/text.h"
#include "store/versions/typed_text.h"
#include "windows/model/search_dialog.h"

namespace versara {

namespace {

constexpr char kQueryDelimiters[] = " #&*-@|~";

bool IsDelimiter(char c) {
  return std::string_view(kQueryDelimiters).find(c) != std::string_view::npos;
}

}  // namespace

bool ReplaceSearchWord(std::string& search_text, const std::string& word,
                       const std::string& chosen) {
  if (word.empty()) return false;
  // Hits inside longer words are skipped: for "art" in "cart art", the hit at 1 follows "c", so
  // the search resumes at 2 and accepts the one at 5.
  for (size_t at = search_text.find(word); at != std::string::npos;
       at = search_text.find(word, at + 1)) {
    const size_t end = at + word.size();
    const bool starts = at == 0 || IsDelimiter(search_text[at - 1]);
    const bool ends = end == search_text.size() || IsDelimiter(search_text[end]);
    if (!starts || !ends) continue;
    // Assigned only on a match, so a false return leaves the caller's text as it was.
    search_text =
        text::Cut(text::Trim(search_text.substr(0, at) + chosen + search_text.substr(end)),
                  kSearchDialogTextCapacity);
    return true;
  }
  return false;
}

WordWheel::WordWheel(WindowServices& services) : services_(services) {
  SearchEngine& engine = services_.store.search;
  unmatched_ = text::Cut(engine.last_word(), kUnmatchedWordCapacity);
  if (unmatched_.empty()) return;
  MessageCatalog& messages = services_.store.messages;
  captions_.caption = messages.GetMessage(message_number::kWordWheelDialog);
  captions_.prompt = messages.NextMessageLine();
  captions_.ok = messages.NextMessageLine();
  captions_.cancel = messages.NextMessageLine();
  captions_.help = messages.NextMessageLine();
  VersionRegistry& versions = services_.store.versions;
  const int code_page = versions.record().code_page;
  // Indexing is valid because an empty word returned above. A word starting with "*" gets no
  // lookup, so it is itself offered as the text.
  if (unmatched_[0] != '*') {
    for (const std::string& word : engine.SoundAlikes(unmatched_, SoundAlikeOrder::kIndex))
      candidates_.push_back(SearchTextToTyped(word, code_page, versions.state().tables, false));
  }
  if (candidates_.empty()) text = ShownWord();
}

std::string WordWheel::ShownWord() const {
  VersionRegistry& versions = services_.store.versions;
  return SearchTextToTyped(unmatched_, versions.record().code_page, versions.state().tables,
                           versions.record().IsReverse());
}

bool WordWheel::Ok(std::string& search_text) {
  if (unmatched_.empty()) return false;
  VersionRegistry& versions = services_.store.versions;
  const std::string chosen =
      text::Cut(TypedToSearchText(text::Trim(text), versions.record().code_page,
                                  versions.state().tables, versions.record().IsReverse()),
                kUnmatchedWordCapacity);
  // Blank input must not delete the word from the query.
  if (chosen.empty()) return false;
  return ReplaceSearchWord(search_text, unmatched_, chosen);
}

}  // namespace versara
