/*
 * Drives one run of the set-up program from the room check to the start of the expanded installer.
 * RunSetup takes its steps in a fixed order: temporary folder, source folder, private folder,
 * expansion, permissions, start. Free space and the start itself go through the callbacks of
 * SetupPlatform, so a caller can replace them, while file lookups, folder creation and expansion
 * work on the real file system. Once the private folder exists, a failing step removes it and then
 * shows its message. After a successful start it stays, because the installer runs from it.
 */
#include "bootstrap/setup_program.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "bootstrap/start_failure.h"
#include "install/szdd_file.h"

// POSIX leaves this declaration to the program; HostStart passes it on so that the installer
// inherits the environment.
extern char** environ;

namespace versara::bootstrap {
namespace fs = std::filesystem;
namespace {

constexpr const char* kErrorCaption = "Error";
constexpr const char* kSetupCaption = "Setup";
constexpr const char* kCopyCaption = "CopyFile";
constexpr const char* kStartCaption = "WinExec";

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, so bytes above 0x7F must arrive
  // as unsigned char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

int64_t HostFreeSpace(const fs::path& folder) {
  struct statvfs info;
  if (::statvfs(folder.c_str(), &info) != 0) return -1;
  // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 500 blocks of
  // 4096 bytes give 2048000, exactly kNeededTempSpace. Both factors are widened before they are
  // multiplied.
  return int64_t(info.f_bavail) * int64_t(info.f_frsize);
}

int HostStart(const fs::path& program, const std::string& argument, const fs::path& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Applies in the child only; this process keeps its own working folder.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // argv needs writable characters, so both texts are copied into locals that outlive the call.
  std::string program_text = program.string(), argument_text = argument;
  char* argv[] = {program_text.data(), argument_text.data(), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno. Success becomes 33, since a
  // code below 32 means failure to RunSetup.
  return error == 0 ? kStartSucceeded + 1 : StartCodeOfErrno(error);
}

// The folder without "." and ".." parts and without a trailing separator, for comparing.
fs::path Normal(const fs::path& folder) {
  // Works on the text alone and follows no links. "/tmp/" becomes "/tmp", and the length check
  // keeps the root "/" from becoming empty.
  std::string text = folder.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

int64_t FreeSpaceOrAssumed(const SetupPlatform& platform, const fs::path& folder) {
  const int64_t free = platform.free_space(folder);
  // An unreadable volume counts as 10000000 bytes, above the 2048000 needed, so it passes the room
  // check.
  return free < 0 ? kUnknownFreeSpace : free;
}

// Removes the private folder the installer was expanded into, with what it holds.
void RemoveExpanded(const fs::path& folder) {
  // With an error code the removal reports failure without throwing, so the caller still gets to
  // show its message.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace

SetupPlatform HostPlatform() {
  SetupPlatform platform;
  std::error_code error;
  // On Linux this link names the running program's file, whatever the current folder is; the
  // current folder serves only when the link cannot be read.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  platform.program_folder = error ? fs::current_path() : self.parent_path();
  if (const char* tmpdir = std::getenv("TMPDIR")) platform.tmpdir = tmpdir;
  platform.host = HostFiles(DriveMap::FromEnvironment());
  platform.free_space = HostFreeSpace;
  platform.start = HostStart;
  return platform;
}

TempChoice ChooseTempFolder(const SetupPlatform& platform) {
  const fs::path fallback = kDefaultTempFolder;
  TempChoice choice;
  choice.folder = platform.tmpdir.empty() ? fallback : fs::path(platform.tmpdir);
  int64_t free = FreeSpaceOrAssumed(platform, choice.folder);
  // Too little room elsewhere: the default folder is tried once more; when the default
  // was the choice already, there is no second attempt.
  if (free < kNeededTempSpace && Normal(choice.folder) != Normal(fallback)) {
    // The choice stays on the default folder even when that is too small as well; enough then
    // tells the caller to stop.
    choice.folder = fallback;
    free = FreeSpaceOrAssumed(platform, choice.folder);
  }
  choice.enough = free >= kNeededTempSpace;
  return choice;
}

fs::path FindEntry(const fs::path& folder, std::string_view name) {
  std::error_code error;
  // An exact match ends the search here, so it wins over entries that differ only in letter case.
  if (fs::exists(folder / name, error)) return folder / name;
  const std::string wanted = Lower(name);
  std::vector<fs::path> matches;
  // A folder that cannot be opened gives an empty range here, and so an empty result.
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (Lower(entry.path().filename().string()) == wanted) matches.push_back(entry.path());
  if (matches.empty()) return {};
  // Directory order is unspecified; sorting makes the pick repeatable. Of "Setup2.ex_" and
  // "setup2.ex_" the first wins, as capitals sort lower.
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

fs::path FindSourceFolder(const fs::path& program_folder) {
  fs::path vsr = FindEntry(program_folder, "vsr");
  // Without the check, an empty vsr would make FindEntry look for "winstall" in the current
  // folder.
  fs::path winstall = vsr.empty() ? fs::path() : FindEntry(vsr, "winstall");
  if (!winstall.empty() && !FindEntry(winstall, "setup1.ex_").empty()) return winstall;
  return program_folder;
}

std::string DosFolder(const HostFiles& host, const fs::path& folder) {
  std::string dos = host.ToDos(folder);
  if (dos.empty()) return folder.string() + "/";
  if (dos.back() != '\\') dos += '\\';
  return dos;
}

int RunSetup(const std::vector<std::string>& args, SetupPlatform& platform,
             SetupMessages& messages) {
  (void)args;  // "16" and "32" choose between installers; this platform has only one.
  const TempChoice temp = ChooseTempFolder(platform);
  if (!temp.enough) {
    messages.Show("Fatal Error: 2 Megs of temporary space needed for Setup", kErrorCaption);
    return 1;
  }
  const fs::path source = FindSourceFolder(platform.program_folder);
  const std::string source_dos = DosFolder(platform.host, source);
  const fs::path packed = FindEntry(source, kInstallerPacked);
  if (packed.empty()) {
    messages.Show("Program requires WIN/95 or NT 4.0", kSetupCaption);
    return 1;
  }
  // Serves the messages only and uses the constant's spelling; the file is read through packed,
  // which has the real letter case.
  const std::string packed_dos = source_dos + kInstallerPacked;

  // A folder of our own below the temporary folder, which other users cannot reach or
  // prepare: the installer never lands on a name someone else could have placed there.
  std::string pattern = (temp.folder / "versara-setup.XXXXXX").string();
  // mkdtemp creates the folder with access for its owner only and replaces the six X in place, so
  // pattern holds the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    messages.Show("Error opening destination file " +
                      Quoted(DosFolder(platform.host, temp.folder) + kInstallerExpanded),
                  kCopyCaption);
    return 1;
  }
  const fs::path folder = pattern;
  const std::string folder_dos = DosFolder(platform.host, folder);
  const fs::path installer = folder / kInstallerExpanded;
  const std::string installer_dos = folder_dos + kInstallerExpanded;

  std::string detail;
  switch (install::ExpandFile(packed, installer, {.exclusive = true}, detail)) {
    case install::ExpandFileResult::kDone:
      break;
    case install::ExpandFileResult::kSourceOpenFailed:
      // Removal comes before the message because Show may wait until the user closes the box.
      RemoveExpanded(folder);
      messages.Show("Error opening source file " + Quoted(packed_dos), kCopyCaption);
      return 1;
    case install::ExpandFileResult::kDestinationOpenFailed:
      RemoveExpanded(folder);
      messages.Show("Error opening destination file " + Quoted(installer_dos), kCopyCaption);
      return 1;
    case install::ExpandFileResult::kCopyFailed:
      RemoveExpanded(folder);
      messages.Show("Error copying file " + Quoted(packed_dos) + " to " + Quoted(installer_dos),
                    kCopyCaption);
      return 1;
  }
  std::error_code error;
  // Must come before the start: the system does not execute a file that lacks the execute
  // permission.
  fs::permissions(installer, fs::perms::owner_all, fs::perm_options::replace, error);

  const int code = platform.start(installer, source_dos, folder);
  if (code < kStartSucceeded) {
    RemoveExpanded(folder);
    messages.Show(StartFailureMessage(code, folder_dos), kStartCaption);
    return 1;
  }
  return 0;
}

}  // namespace versara::bootstrap
