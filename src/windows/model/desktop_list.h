// The desktop list of the Desktop menu's dialogs: every desktop file of the home folder with
// its title, in one of four modes (load, merge, delete, save), the entry of the current
// desktop selected; and the title a new desktop gets from what was typed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "windows/model/desktop_choice.h"

namespace versara {

enum class DesktopListMode { kLoad = 0, kMerge = 1, kDelete = 2, kSave = 3 };

// The message whose first line is the dialog's caption and whose next three lines caption
// OK, Cancel and Help; the help context of the mode.
int DesktopListMessage(DesktopListMode mode);
int DesktopListHelp(DesktopListMode mode);

inline constexpr int kNewDesktopMessage = 578;
inline constexpr int kNewDesktopHelp = 241;

struct DesktopListItem {
  DesktopFileEntry file;
  std::string title;  // as shown: the title of line 2, or the file name without one
};

// The title shown for a desktop file: the text after "=" on its second line, the file name
// when that line has no "=" or the title is empty.
std::string ShownDesktopTitle(std::string_view bytes, std::string_view file_name);

class DesktopList {
 public:
  // Lists the folder's desktop files (at most 101, those that can be opened) and selects the
  // one whose shown title equals current_title.
  DesktopList(DesktopListMode mode, const std::filesystem::path& folder,
              std::string_view current_title);

  DesktopListMode mode() const { return mode_; }
  const std::vector<DesktopListItem>& items() const { return items_; }
  int selected() const { return selected_; }  // -1: none
  void Select(int index) { selected_ = index >= 0 && index < int(items_.size()) ? index : -1; }
  const DesktopListItem* SelectedItem() const {
    return selected_ < 0 ? nullptr : &items_[size_t(selected_)];
  }
  // Deletes the selected entry's file and takes it from the list; the entry after it (or the
  // new last one) becomes selected. False (and nothing changes) when the file stays.
  bool DeleteSelected();

 private:
  DesktopListMode mode_;
  std::vector<DesktopListItem> items_;
  int selected_ = -1;
};

// The title of a new desktop: what was typed without the spaces around it, at most 80
// characters; empty when nothing but spaces was typed.
std::string NewDesktopTitle(std::string_view typed);

}  // namespace versara
