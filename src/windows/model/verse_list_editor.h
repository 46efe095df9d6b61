// The verse-list editor's working list: typed entries expanded into verses and inserted,
// lines deleted, changed, sorted and merged with the current list, the verse texts shown
// beside the list, and OK/Save, which hand the working list to the store's shared lists.
// The editor never edits the shared lists in place; only Commit (and Clear, which empties
// the user's list) touches them.
//
// Error convention: no exceptions; an entry that does not read is refused (false) with
// the text at fault in rejected(), which the dialog shows in a message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/refs/verse_entry.h"
#include "windows/model/window_services.h"

namespace versara {

// Verse texts of this many characters or more are cut after a whole word and end in "...".
inline constexpr size_t kVerseTextLineLimit = 255;
// The last position (1-based) a cut may end at.
inline constexpr size_t kVerseTextCutAt = 251;
// Show Context: this many verses on either side of the selected one.
inline constexpr int kContextVerses = 5;

// Cuts a verse text of kVerseTextLineLimit characters or more at the last blank at or before
// position kVerseTextCutAt and appends "..." (a text without such a blank is cut there).
std::string CutVerseText(std::string_view text);

// Which of the editor's buttons are enabled.
struct VerseListButtons {
  bool add = false;
  bool delete_ = false;  // with Change, Clear, Show Context and Save
  bool merge = false;
  bool sort = false;
  bool operator==(const VerseListButtons&) const = default;
};

// The verse texts the memo shows: UTF-8 lines, the line of the current verse, and whether
// the memo gets a vertical scroll bar.
struct VerseTexts {
  std::vector<std::string> lines;
  int current_line = -1;
  bool scroll_bar = false;
};

class VerseListEditor {
 public:
  explicit VerseListEditor(WindowServices& services) : services_(services) {}

  // The working list := a copy of the user's list; the lines rebuilt.
  void Open();

  const VerseList& working() const { return working_; }
  // One reference text per working entry, same order.
  const std::vector<std::string>& lines() const { return lines_; }
  // The selected line (0-based), -1 for none.
  int selected() const { return selected_; }
  VerseListButtons buttons() const;
  const VerseTexts& verse_texts() const { return texts_; }
  // The "#"-prefixed entry the last refused insertion was given.
  const std::string& rejected() const { return rejected_; }

  // Inserts the verses of a typed entry before working position p (1-based; below 1 is 1).
  // The current list holds the entry's verses afterwards. False when the entry does not
  // read (nothing changes). The first inserted line is selected.
  bool InsertEntry(int p, std::string_view entry);
  // At the end; on success the text of the first added verse is shown.
  bool Add(std::string_view entry);
  // Before the selected line, or at the end when none is selected.
  bool Insert(std::string_view entry);
  // Removes the selected line; the selection stays on its line number, or the last line.
  void Delete();
  // Removes the selected line and returns its reference text for the entry box.
  std::string Change();
  // Ascending, each verse once.
  void Sort();
  // Appends the current list's verses (up to the capacity).
  void Merge();
  // Empties the working list, the lines, the memo and the user's list.
  void Clear();
  // Selects a line and shows its verse's text.
  void Select(int line);
  // The five verses either side of the selected one, scrolled to it.
  void ShowContext();
  // The texts of verses a..b, c the current one, each with its reference, in the default
  // version with the display defaults. Stops at the first verse that has no text.
  void ShowVerseTexts(int a, int b, int c);
  void ClearVerseTexts() { texts_ = {}; }
  // OK and Save: the working list into the user's list and the current list.
  void Commit();

 private:
  void Rebuild();
  void KeepSelection();

  WindowServices& services_;
  VerseList working_;
  std::vector<std::string> lines_;
  int selected_ = -1;
  VerseTexts texts_;
  std::string rejected_;
};

}  // namespace versara
