/*
 * Runs a search from typed text to a verse list. Ok selects the version, converts the typed text
 * into search_text in that version's code page, and repeats SearchOnce while the pick_replacement
 * callback reports a substituted word. The conversions and the searches work on the version
 * currently selected in the shared store, so PrepareVersion has to come before them. Verses are
 * left in the store's current list, and results_version is set only when there are some. History
 * entries are held in search form and converted back to typed text when they are shown or
 * recalled.
 */
#include "windows/model/search_dialog.h"

#include <algorithm>

#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "store/versions/code_page.h"
#include "store/versions/typed_text.h"
#include "windows/model/keyboard_history.h"

namespace versara {

namespace {

constexpr char kWordDelimiters[] = " #&*-@|~";
constexpr char kEngineFailure[] = "Search Failure - Dll Error Message <";

// Whether the query holds a word made only of the capitals A..Z.
bool HasCapitalWord(const std::string& query) {
  size_t start = 0;
  // start may equal the size, which gives an empty word that is skipped; after the last word it is
  // size + 1 and the loop ends. "God & LORD" gives God, two empty words, then LORD, which returns
  // true.
  while (start <= query.size()) {
    size_t end = query.find_first_of(kWordDelimiters, start);
    if (end == std::string::npos) end = query.size();
    const std::string_view word(query.data() + start, end - start);
    if (!word.empty() &&
        std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
      return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

SearchDialog::SearchDialog(WindowServices& services, bool word_mode_flag, bool new_window_flag)
    : word_mode(word_mode_flag), new_window(new_window_flag), services_(services) {
  MessageCatalog& messages = services_.store.messages;
  captions_.caption = messages.GetMessage(message_number::kSearchDialog);
  // The order must be that of the message's lines, because each NextMessageLine call fills the
  // next member.
  std::string* lines[] = {&captions_.prompt, &captions_.ok,   &captions_.cancel,
                          &captions_.help,   &captions_.mode, &captions_.new_window,
                          &captions_.range};
  for (std::string* line : lines) *line = messages.NextMessageLine();
  services_.settings.history.ResetHistoryPositions();
  version = services_.store.versions.selected_name();
  // With no version name selected the index is negative, and the default version is searched
  // instead.
  if (version < 0) version = services_.settings.default_version();
}

const std::string& SearchDialog::Caption() const {
  return word_mode && !captions_.mode.empty() ? captions_.mode : captions_.caption;
}

int SearchDialog::code_page() const {
  return services_.store.versions.record().code_page;
}

void SearchDialog::PrepareVersion() {
  const ModelSettings& settings = services_.settings;
  services_.store.versions.SetVOpt(version, settings.default_footnotes, settings.default_variants,
                                   settings.default_strongs);
}

std::vector<std::string> SearchDialog::HistoryEntries() const {
  const KeyboardHistory& history = services_.settings.history;
  VersionRegistry& versions = services_.store.versions;
  const int h = KeyboardHistory::HistoryOf(history_code::kPhraseSearch);
  std::vector<std::string> entries;
  for (int depth = 0; depth < kHistoryDepth; ++depth) {
    const std::string& entry = history.entry(h, depth);
    // An empty slot is taken as the end of the history, so nothing older is read after it.
    if (entry.empty()) break;
    entries.push_back(SearchTextToTyped(entry, versions.record().code_page, versions.state().tables,
                                        versions.record().IsReverse()));
  }
  return entries;
}

void SearchDialog::RecallKey() {
  const std::string recalled =
      services_.settings.history.RecallHistory(history_code::kPhraseSearch);
  if (recalled.empty()) return;
  VersionRegistry& versions = services_.store.versions;
  text = SearchTextToTyped(recalled, versions.record().code_page, versions.state().tables,
                           versions.record().IsReverse());
}

void SearchDialog::TakeSelection(const std::string& selected, int window_version) {
  const std::string taken = text::Trim(selected);
  if (taken.empty()) return;
  text = text::Cut(taken, kSearchDialogTextCapacity);
  if (window_version >= 0) version = window_version;
}

std::vector<SearchVersionEntry> SearchDialog::Versions() const {
  const ModuleList& list = services_.settings.modules.of(ContentType::kVersion);
  std::vector<SearchVersionEntry> entries;
  // The index v is stored beside the name because sorting breaks the link between a row and its
  // version; equal names stay in index order.
  for (int v = 0; v < list.count(); ++v) entries.push_back({list.names[size_t(v)], v});
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const SearchVersionEntry& a, const SearchVersionEntry& b) { return a.name < b.name; });
  return entries;
}

void SearchDialog::ChooseVersion(int chosen) {
  version = chosen;
  PrepareVersion();
  if (version_changed) version_changed();
}

void SearchDialog::ShowFootnotesForCapitals(const std::string& query) {
  ModelSettings& settings = services_.settings;
  if (CodePageOf(code_page()) != CodePage::kGreek || settings.default_footnotes) return;
  // Written into the shared settings and not turned off here, so it outlasts this search.
  if (HasCapitalWord(query)) settings.default_footnotes = true;
}

SearchOutcome SearchDialog::SearchOnce(bool& retry) {
  Store& store = services_.store;
  UiServices& ui = store.ui;
  ui.SetBusyCursor(true);
  PrepareVersion();
  const std::string query = search_text;
  ShowFootnotesForCapitals(query);
  VerseList& verses = store.lists.current_verse_list;
  const int code = word_mode ? store.search.SearchWords(query, verses)
                             : store.search.SearchPhrase(query, verses);
  ui.SetBusyCursor(false);
  if (code == kSearchFailure) {
    ui.ShowMessageBox(std::string(kEngineFailure) + text::Trim(store.search.last_word()) + ">",
                      box_kind::kError, "");
    return SearchOutcome::kClosed;
  }
  if (code != kSearchOk) {
    if (CodePageOf(code_page()) != CodePage::kWestern) {
      ShowNumberedMessage(store.messages, ui, message_number::kNoSoundAlikes, "");
      return SearchOutcome::kClosed;
    }
    // kClosed is returned either way. Ok looks at retry first, so this outcome counts only when no
    // word was substituted or no callback is set.
    retry = pick_replacement && pick_replacement(*this);
    return SearchOutcome::kClosed;
  }
  if (verses.empty()) {
    // The box quotes the text as typed, since search_text is in the version's code page.
    ShowNumberedMessage(store.messages, ui, message_number::kNothingFound,
                        TypedToWindowsText(text));
    return SearchOutcome::kStayOpen;
  }
  results_version = version;
  return SearchOutcome::kFound;
}

SearchOutcome SearchDialog::Ok() {
  PrepareVersion();
  VersionRegistry& versions = services_.store.versions;
  // Trimming comes before the cut, so that blanks at the ends do not use up the capacity.
  search_text = text::Cut(text::Trim(TypedToSearchText(text, code_page(), versions.state().tables,
                                                       versions.record().IsReverse())),
                          kSearchDialogTextCapacity);
  SearchOutcome outcome = SearchOutcome::kClosed;
  // Starts true for the first pass; after that only SearchOnce can set it. "the & lovv" fails, the
  // wheel writes "the & love" into search_text, and the second pass finds verses.
  bool retry = true;
  while (retry) {
    retry = false;
    outcome = SearchOnce(retry);
  }
  // The text searched last, a corrected one as corrected, goes into the history once.
  services_.settings.history.PushHistory(search_text, history_code::kPhraseSearch);
  return outcome;
}

}  // namespace versara
