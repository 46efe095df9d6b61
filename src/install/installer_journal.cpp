/*
 * Undoes an installer run by comparing the target folder with the list of paths taken at its
 * start. Begin takes that list, SetAside and NoteOutsideFile keep what the run is about to
 * replace, and Rollback uses all three. The notes must therefore be made before the change they
 * cover. Commit ends a successful run by dropping the kept files and notes.
 */
#include "install/installer_journal.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace versara::install {

namespace fs = std::filesystem;

namespace {

// No value means the file could not be opened, which is not the same as an empty file: Rollback
// removes the first and writes the second back with no bytes.
std::optional<std::string> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

// Only paths are recorded, not contents, so a file about to be replaced under its old name has to
// go through SetAside first. While root_ is empty, Rollback leaves the target folder alone.
void InstallJournal::Begin(std::string_view hd) {
  before_.clear();
  const auto host = host_.ToHost(hd);
  if (!host) return;
  root_ = *host;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root_, error), end; !error && it != end;
       it.increment(error)) {
    before_.insert(it->path());
  }
}

void InstallJournal::NoteCreatedFolders(std::vector<fs::path> folders) {
  created_folders_.insert(created_folders_.end(), folders.begin(), folders.end());
}

bool InstallJournal::SetAside(std::string_view dos_file) {
  const auto file = host_.ToHost(dos_file);
  std::error_code error;
  if (!file || !fs::is_regular_file(*file, error)) return false;
  fs::create_directories(Aside(), error);
  // Only the file name is kept, and Rollback puts it back directly under root_, so this suits
  // files at the top of the target folder.
  const fs::path target = Aside() / file->filename();
  fs::rename(*file, target, error);
  if (error) return false;
  aside_names_.push_back(file->filename().string());
  return true;
}

void InstallJournal::NoteOutsideFile(const fs::path& file) {
  // The first note wins: a second one could come after the write and would keep the new bytes as
  // the old ones.
  for (const auto& [known, bytes] : outside_)
    if (known == file) return;
  outside_.emplace_back(file, ReadBytes(file));
}

void InstallJournal::Rollback() {
  std::error_code error;
  if (!root_.empty()) {
    std::vector<fs::path> added;
    for (fs::recursive_directory_iterator it(root_, error), end; !error && it != end;
         it.increment(error)) {
      // The aside folder is newer than Begin's list, so without this test it would be removed
      // together with the old files in it.
      if (it->path() == Aside()) {
        it.disable_recursion_pending();
        continue;
      }
      if (!before_.count(it->path())) {
        added.push_back(it->path());
        it.disable_recursion_pending();  // the whole new folder goes
      }
    }
    // Removal waits until the walk is over, so the iterator does not step through folders that are
    // vanishing.
    for (const fs::path& path : added) fs::remove_all(path, error);
    // The rename replaces a newer file of that name. An old Versawin.exe is in before_, so its new
    // copy is not in added and is overwritten here.
    for (const std::string& name : aside_names_) fs::rename(Aside() / name, root_ / name, error);
    aside_names_.clear();
    fs::remove_all(Aside(), error);
  }
  for (const auto& [file, bytes] : outside_) {
    if (!bytes) {
      fs::remove(file, error);
      continue;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << *bytes;
  }
  outside_.clear();
  // Innermost first; a folder that is not empty (it held something before) stays.
  for (auto it = created_folders_.rbegin(); it != created_folders_.rend(); ++it)
    fs::remove(*it, error);
  created_folders_.clear();
}

// root_ and before_ keep their values, so a run should end in Commit or in Rollback, not in one
// after the other.
void InstallJournal::Commit() {
  std::error_code error;
  if (!root_.empty()) fs::remove_all(Aside(), error);
  aside_names_.clear();
  outside_.clear();
  created_folders_.clear();
}

}  // namespace versara::install
