// The search dialog (TSearch): the text to find with its history, phrase or word mode, the
// new-search-window choice, the version searched, and OK's search loop, which offers the word
// wheel for a word the version's index does not hold and leaves the verses in the store's
// current verse list for the main window to show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "windows/model/window_services.h"

namespace versara {

// The search kinds, by the message numbers that name them.
enum class SearchKind { kPhrase = 210, kWord = 220 };

inline constexpr int kPhraseSearchHelp = 22;
inline constexpr int kWordSearchHelp = 23;
inline constexpr size_t kSearchDialogTextCapacity = 80;  // the current search text

struct SearchDialogCaptions {
  std::string caption, prompt, ok, cancel, help, mode, new_window, range;
};

struct SearchVersionEntry {
  std::string name;
  int version = 0;
};

// What OK decided.
enum class SearchOutcome {
  kStayOpen,  // nothing found: the text stays for correction
  kClosed,    // the dialog closes without results (failure, or a word not replaced)
  kFound,     // verses found: the results window is to open
};

class SearchDialog {
 public:
  // The set-up on show: captions (in the display code), the history's recall position
  // reset, the current version searched. `new_window` is the main window's flag.
  SearchDialog(WindowServices& services, bool word_mode, bool new_window);

  const SearchDialogCaptions& captions() const { return captions_; }
  // The dialog's caption: the mode box's caption in word mode, else the base caption.
  const std::string& Caption() const;
  int HelpContext() const { return word_mode ? kWordSearchHelp : kPhraseSearchHelp; }
  SearchKind kind() const { return word_mode ? SearchKind::kWord : SearchKind::kPhrase; }

  // The history entries (newest first) as the text box shows them (UTF-8).
  std::vector<std::string> HistoryEntries() const;
  // Up or Down: the next older history entry replaces the text unless it is empty.
  void RecallKey();

  // Text selected in the active window (UTF-8) and that window's version (-1 when it shows
  // no verses): it becomes the text, and the version is searched.
  void TakeSelection(const std::string& selected, int window_version);

  // Every installed version, sorted by name, and the choice of one (the version is selected
  // in the store; `version_changed` is told).
  std::vector<SearchVersionEntry> Versions() const;
  void ChooseVersion(int version);
  // Selects the searched version in the store with the display defaults.
  void PrepareVersion();
  // The code page of the searched version (selected by PrepareVersion).
  int code_page() const;

  // OK: the search loop over the text, into the store's current verse list; the text searched
  // last goes into the search history.
  SearchOutcome Ok();

  std::string text;  // UTF-8, as typed
  bool word_mode = false;
  bool new_window = false;
  int version = 0;  // SearchVersion
  // The text given to the engine (the version's code page), corrected by the word wheel.
  std::string search_text;
  // The verses are in the store's current verse list for this version.
  int results_version = 0;

  // The word wheel, after a word of a Western version was not found: true when it wrote a
  // substitute into search_text (the search then runs again).
  std::function<bool(SearchDialog&)> pick_replacement;
  // After ChooseVersion: the desktop is saved and the status line refreshed.
  std::function<void()> version_changed;

  WindowServices& services() { return services_; }

 private:
  // One search of search_text; the loop's result for it (kClosed with `retry` set when the
  // word wheel substituted a word).
  SearchOutcome SearchOnce(bool& retry);
  // Footnotes shown for a Greek version when the query holds a word in capitals.
  void ShowFootnotesForCapitals(const std::string& query);

  WindowServices& services_;
  SearchDialogCaptions captions_;
};

}  // namespace versara
