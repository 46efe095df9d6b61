// What one run of the installer changed, so that a cancel or a failure puts the machine back
// as it was: files and folders that appeared in the target folder after the run began are
// removed, files the run would have deleted (an older program, old message files) were only
// moved aside and come back, and files outside the target folder (the menu entry) get their
// old bytes back. Folders the run created for the target are removed when they are empty.
// Nothing that was in the target folder before the run (a user's note set) is ever removed.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_files.h"

namespace versara::install {

inline constexpr char kAsideFolder[] = ".install-old";

class InstallJournal {
 public:
  explicit InstallJournal(HostFiles& host) : host_(host) {}

  // The target folder: every path under it now is kept by Rollback.
  void Begin(std::string_view hd);
  // Folders the run makes (each chain outermost first), removed by Rollback when empty.
  void NoteCreatedFolders(std::vector<std::filesystem::path> folders);
  // Moves a file of the target folder aside instead of deleting it. False when it stays.
  bool SetAside(std::string_view dos_file);
  // A file outside the target folder is about to be written: its old bytes are kept.
  void NoteOutsideFile(const std::filesystem::path& file);

  // Puts everything back. Safe to call more than once.
  void Rollback();
  // The run succeeded: the files moved aside are deleted.
  void Commit();

  const std::vector<std::string>& set_aside() const { return aside_names_; }

 private:
  std::filesystem::path Aside() const { return root_ / kAsideFolder; }

  HostFiles& host_;
  std::filesystem::path root_;
  std::set<std::filesystem::path> before_;
  std::vector<std::filesystem::path> created_folders_;
  std::vector<std::string> aside_names_;
  std::vector<std::pair<std::filesystem::path, std::optional<std::string>>> outside_;
};

}  // namespace versara::install
