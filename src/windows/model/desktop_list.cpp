/*
 * Builds the list of desktop files that a dialog shows, and turns typed text into a title. The
 * constructor takes a title from the head of a file it can open and preselects the first match;
 * DeleteSelected then works on that selection and keeps it on an existing entry or at -1.
 */
#include "windows/model/desktop_list.h"

#include <fstream>

#include "windows/model/desktop_format.h"

namespace versara {

namespace fs = std::filesystem;

int DesktopListMessage(DesktopListMode mode) {
  switch (mode) {
    case DesktopListMode::kLoad:
      return 572;
    case DesktopListMode::kMerge:
      return 579;
    case DesktopListMode::kDelete:
      return 577;
    case DesktopListMode::kSave:
      return 586;
  }
  return 572;
}

int DesktopListHelp(DesktopListMode mode) {
  switch (mode) {
    case DesktopListMode::kLoad:
      return 238;
    case DesktopListMode::kMerge:
      return 242;
    case DesktopListMode::kDelete:
      return 240;
    case DesktopListMode::kSave:
      return 248;
  }
  return 238;
}

std::string ShownDesktopTitle(std::string_view bytes, std::string_view file_name) {
  size_t end = bytes.find('\n');
  if (end != std::string_view::npos) {
    bytes.remove_prefix(end + 1);
    end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, kDesktopLineCapacity);
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos && equals + 1 < line.size())
      return std::string(line.substr(equals + 1));
  }
  return std::string(file_name);
}

DesktopList::DesktopList(DesktopListMode mode, const fs::path& folder,
                         std::string_view current_title)
    : mode_(mode) {
  for (const DesktopFileEntry& file : ListDesktopFiles(folder)) {
    // A file that cannot be opened is skipped below and takes none of this capacity.
    if (items_.size() == kDesktopListCapacity) break;
    std::ifstream in(file.path, std::ios::binary);
    if (!in) continue;
    // Two lines of 255 characters, each with CR and LF, need 2 * 257 = 514 bytes, enough to hold
    // the title line.
    std::string head(2 * (kDesktopLineCapacity + 2), '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    items_.push_back({file, ShownDesktopTitle(head, file.name)});
  }
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].title == current_title) {
      selected_ = int(i);
      break;
    }
}

bool DesktopList::DeleteSelected() {
  if (selected_ < 0) return false;
  std::error_code error;
  fs::remove(items_[size_t(selected_)].file.path, error);
  // A file that is already gone is no error to fs::remove, so its entry still leaves the list.
  if (error) return false;
  items_.erase(items_.begin() + selected_);
  // After the erase the index already names the following entry. Deleting the last of three turns
  // 2 into 1; deleting the only one turns 0 into -1.
  if (selected_ >= int(items_.size())) selected_ = int(items_.size()) - 1;
  return true;
}

std::string NewDesktopTitle(std::string_view typed) {
  const size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = typed.find_last_not_of(' ');
  return std::string(typed.substr(first, last - first + 1).substr(0, kDesktopTitleCapacity));
}

}  // namespace versara
