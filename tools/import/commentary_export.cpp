/*
 * Runs mod2imp on an installed module and tells whether its output can be used. Both export
 * functions check the module name and end in RunMod2impQuietly, which sends the tool's messages to
 * a temporary file and then searches that file for read errors. ExportModuleQuietly keeps the
 * caller's environment and hands the read errors back; ExportWithDriver first builds a private
 * module folder with a rewritten .conf and counts read errors as failure. The temporary folders
 * are TempFolder objects, so each must stay in scope until mod2imp has ended and its files have
 * been read.
 */
#include "import/commentary_export.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "import/export_file.h"

extern char** environ;

namespace versara::import {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataLink = "modules/data";

// A temporary folder removed with everything below it (links are removed, not followed).
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "versara-sword-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in `pattern`. On failure path_ stays empty,
    // which the callers test and the destructor takes as nothing to remove.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs mod2imp NAME, its messages kept, with SWORD_PATH and HOME set to `sword_path` unless it is
// empty; collects its output, and in `complaints` whether it wrote read errors.
bool RunMod2impQuietly(const std::string& name, const fs::path& sword_path, std::string& out,
                       bool& complaints, std::string& error) {
  complaints = false;
  TempFolder messages;
  if (messages.path().empty()) {
    error = "cannot make a temporary folder";
    return false;
  }
  const std::string messages_file = (messages.path() / "stderr").string();
  std::vector<std::string> env_strings;
  if (!sword_path.empty()) {
    env_strings = {"SWORD_PATH=" + sword_path.string(), "HOME=" + sword_path.string()};
  }
  for (char** e = environ; e && *e; ++e) {
    const std::string_view entry(*e);
    // The inherited values are dropped so that each of the two names stands once, with the private
    // folder.
    if (!sword_path.empty() && (entry.rfind("SWORD_PATH=", 0) == 0 || entry.rfind("HOME=", 0) == 0))
      continue;
    env_strings.emplace_back(entry);
  }
  // The pointers are taken only when env_strings is complete: a later insertion could move the
  // strings and leave them dangling. The null at the end closes the list, as in environ.
  std::vector<char*> envp;
  for (std::string& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  if (!RunMod2imp(name, envp.data(), messages_file, out, error)) return false;
  std::ifstream written(messages_file, std::ios::binary);
  std::string line;
  while (!complaints && std::getline(written, line))
    complaints = line.find("Error reading") != std::string::npos;
  return true;
}

}  // namespace

bool HasVerseEntries(std::string_view content) {
  std::string book;
  int chapter = 0, verse = 0;
  for (const ExportEntry& entry : ReadExportEntries(content)) {
    if (ParseVerseKey(entry.key, book, chapter, verse) && verse >= 1 &&
        entry.text.find_first_not_of(" \t\r\n") != std::string_view::npos)
      return true;
  }
  return false;
}

bool ExportModuleQuietly(const SwordModule& module, std::string& out, bool& read_errors,
                         std::string& error) {
  if (!IsModuleName(module.name)) {
    error = "'" + module.name + "' is not a module name";
    return false;
  }
  return RunMod2impQuietly(module.name, fs::path(), out, read_errors, error);
}

// Only ASCII letters are folded, so "ZCOM4" matches as well. "zCom" itself gives an empty string,
// which leaves the caller no second driver to try.
std::string ReplacementDriver(std::string_view driver) {
  std::string lower(driver);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return lower == "zcom4" ? "zCom" : "";
}

bool ExportWithDriver(const SwordModule& module, const std::string& driver, std::string& out,
                      std::string& error) {
  if (!IsModuleName(module.name)) {
    error = "'" + module.name + "' is not a module name";
    return false;
  }
  // The data folder: DataPath below the folder that holds mods.d.
  std::string data_path;
  for (const auto& [key, value] : module.fields)
    if (key == "DataPath") data_path = value;
  if (data_path.empty()) {
    error = module.conf.string() + " names no DataPath";
    return false;
  }
  fs::path data = data_path;
  // With a .conf at /x/mods.d/a.conf, two steps up give /x, so DataPath=./modules/b becomes
  // /x/./modules/b; the next step resolves the dots and links.
  if (data.is_relative()) data = module.conf.parent_path().parent_path() / data;
  std::error_code ec;
  data = fs::weakly_canonical(data, ec);
  if (ec || !fs::is_directory(data)) {
    error = "the data folder " + data.string() + " of " + module.name + " does not exist";
    return false;
  }

  TempFolder temp;
  if (temp.path().empty()) {
    error = "cannot make a temporary folder";
    return false;
  }
  fs::create_directories(temp.path() / "mods.d", ec);
  fs::create_directories((temp.path() / kDataLink).parent_path(), ec);
  fs::create_directory_symlink(data, temp.path() / kDataLink, ec);
  // `ec` holds the result of the link alone, since each call overwrites it. A missing parent
  // folder makes the link fail here, and a missing mods.d shows when the copy is written below.
  if (ec) {
    error = "cannot link the data folder of " + module.name + ": " + ec.message();
    return false;
  }

  std::ifstream in(module.conf, std::ios::binary);
  std::ostringstream conf;
  std::string line;
  while (std::getline(in, line)) {
    std::string bare = line;
    if (!bare.empty() && bare.back() == '\r') bare.pop_back();
    if (bare.rfind("ModDrv=", 0) == 0) {
      conf << "ModDrv=" << driver << "\n";
    } else if (bare.rfind("DataPath=", 0) == 0) {
      conf << "DataPath=./" << kDataLink << "/\n";
    } else {
      conf << line << "\n";
    }
  }
  // The loop ends at the end of the file or on a failure. A .conf that could not be opened never
  // reaches eof, so it is caught here too.
  if (!in.eof()) {
    error = "cannot read " + module.conf.string();
    return false;
  }
  std::ofstream copy(temp.path() / "mods.d" / module.conf.filename(), std::ios::binary);
  copy << conf.str();
  // Closing flushes the buffer, so the test after it also sees a write that failed late, before
  // mod2imp reads the copy.
  copy.close();
  if (!copy) {
    error = "cannot write the private configuration of " + module.name;
    return false;
  }
  bool read_errors = false;
  if (!RunMod2impQuietly(module.name, temp.path(), out, read_errors, error)) return false;
  if (read_errors) {
    error =
        "mod2imp " + module.name + " cannot read its data with the driver " + driver + " either";
    return false;
  }
  return true;
}

}  // namespace versara::import
