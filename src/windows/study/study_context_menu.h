// The main context menu of a study window: its 21 commands with their captions from the
// message file and their fixed shortcuts, the Select Note and Version submenus, and which
// commands a window of each content type shows.
#pragma once

#include <QMenu>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "windows/model/window_kinds.h"

namespace versara {

class MessageCatalog;

inline constexpr int kSubmenuEntries = 26;

// "1" shown and enabled, "0" hidden, one character per command 1..21; empty for a content
// type whose menu is left as it is (images).
std::string_view MenuMask(ContentType note_type);

// One entry of the Select Note or Version submenu.
struct SubmenuEntry {
  std::string name;  // short name, display codes
  int module = 0;
  bool checked = false;  // Select Note: the set has a note for the verse
};

// What the menu shows for one window as it opens.
struct MenuState {
  ContentType note_type = ContentType::kGreek;
  // Features of the window's version, and its script type.
  bool has_strongs = false;
  bool has_footnotes = false;
  bool has_variants = false;
  int script_type = 0;
  // The window's flags.
  bool strongs = false;
  bool footnotes = false;
  bool variants = false;
  bool word_wrap = false;
  // Commands (1..21) the window can carry out; shown commands outside it are disabled.
  std::array<bool, 22> available{};
  std::vector<SubmenuEntry> note_sets;
  std::vector<SubmenuEntry> versions;
};

class StudyContextMenu {
 public:
  // Captions from message 801 and the lines after it (English when the message is missing).
  StudyContextMenu(QWidget* parent, MessageCatalog& messages);

  QMenu& menu() { return menu_; }
  // Command 1..21; null for another number.
  QAction* action(int command) const;
  QMenu& notes() { return *notes_; }
  QMenu& versions() { return *versions_; }
  // The submenu entry's action: its data is the command identifier (769.., 1025..) and its
  // "module" property the module number.
  QAction* note_entry(int i) const { return note_entries_[size_t(i)]; }
  QAction* version_entry(int i) const { return version_entries_[size_t(i)]; }

  // Visibility from the mask, the features and the flags' check marks, the submenus filled.
  void Prepare(const MenuState& state);

 private:
  static void FillSubmenu(const std::vector<SubmenuEntry>& entries,
                          const std::array<QAction*, kSubmenuEntries>& actions);

  QMenu menu_;
  QMenu* notes_ = nullptr;
  QMenu* versions_ = nullptr;
  QAction* note_separator_ = nullptr;
  std::array<QAction*, 22> actions_{};
  std::array<QAction*, kSubmenuEntries> note_entries_{};
  std::array<QAction*, kSubmenuEntries> version_entries_{};
};

}  // namespace versara
