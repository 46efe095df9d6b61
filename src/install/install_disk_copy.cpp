/*
 * Picks the folder that holds the installation files, lists the names to take from it and copies
 * them one at a time. The folder found by InstallFilesFolder goes to InstallDiskFiles, and both
 * folder and list then go to CopyInstallDisk. Nothing is kept between calls; the medium is read
 * afresh through the host each time.
 */
#include "install/install_disk_copy.h"

#include <algorithm>

#include "store/core/text.h"

namespace versara::install {

namespace {

constexpr const char* kRootPatterns[] = {"setup",        "setup.exe", "setup1.ex_", "setup2.ex_",
                                         "versawin.ex_", "install.*", "lang*",      "readme.*"};

std::string WinstallFolder(std::string_view cd_path) {
  return text::WithBackslash(cd_path) + "winstall\\";
}

// The first three characters are the drive root: "d:\bible\" gives "d:\". Callers check the length
// first.
std::string DriveRoot(std::string_view cd_path) {
  return std::string(cd_path.substr(0, 3));
}

bool HasFile(const HostFiles& host, const std::string& path) {
  return host.Exists(path) && !host.IsDirectory(path);
}

}  // namespace

std::string InstallFilesFolder(const HostFiles& host, std::string_view cd_path) {
  if (cd_path.size() < 3) return "";
  const std::string winstall = WinstallFolder(cd_path);
  if (HasFile(host, winstall + "setup1.ex_")) return winstall;
  return DriveRoot(cd_path);
}

bool InstallDiskAvailable(const HostFiles& host, std::string_view cd_path) {
  if (cd_path.size() < 3) return false;
  const std::string root = DriveRoot(cd_path);
  return HasFile(host, root + "setup2.ex_") || HasFile(host, root + "versawin.ex_") ||
         HasFile(host, WinstallFolder(cd_path) + "setup1.ex_");
}

bool Win32InstallAvailable(const HostFiles& host, std::string_view cd_path) {
  const std::string folder = InstallFilesFolder(host, cd_path);
  return !folder.empty() && HasFile(host, folder + "setup2.ex_");
}

std::vector<std::string> InstallDiskFiles(const HostFiles& host, std::string_view folder,
                                          bool win32, std::string_view language) {
  // Three characters can only be a drive root such as "d:\"; a winstall folder is longer and skips
  // the pattern test below.
  const bool root = folder.size() == 3;
  const std::string code = text::Lower(language);
  std::vector<std::string> names;
  for (const std::string& name : host.List(std::string(folder) + "*.*", 0)) {
    if (!HasFile(host, std::string(folder) + name)) continue;
    if (root && std::none_of(std::begin(kRootPatterns), std::end(kRootPatterns),
                             [&](const char* p) { return HostFiles::WildcardMatch(p, name); }))
      continue;
    // These exact comparisons rely on the list giving lower-case names.
    if (win32 && (name == "setup1.ex_" || name == "bivbx11.dl_" || name == "_atx40h.vb_")) continue;
    if (!win32 && name == "setup2.ex_") continue;
    // For "ENG", "langeng.801" stays and "langdeu.801" goes. A bare "lang" goes too, as nothing
    // follows position 4; an empty code keeps every lang file.
    if (name.rfind("lang", 0) == 0 && name.compare(4, code.size(), code) != 0) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

InstallDiskCopy CopyInstallDisk(IoLib& io, std::string_view folder,
                                const std::vector<std::string>& files, std::string_view destination,
                                const std::function<void(std::string_view)>& file_begun) {
  InstallDiskCopy result;
  for (const std::string& name : files) {
    if (file_begun) file_begun(name);
    // The copy keeps the name as the medium spells it (the lists hold names in lower case).
    const std::string from = std::string(folder) + name;
    const auto host = io.host().ToHost(from);
    // Without a host path the listed lower-case name serves as the target.
    const std::string target = host ? host->filename().string() : name;
    if (!io.CopyFileKeepDate(from, std::string(destination) + target)) {
      result.ok = false;
      result.failed = name;
      return result;
    }
    ++result.copied;
  }
  return result;
}

}  // namespace versara::install
