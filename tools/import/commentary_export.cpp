#include "import/commentary_export.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// Runs mod2imp NAME, with SWORD_PATH and HOME set to `sword_path` unless it is empty;
// collects its output, and in `complaints` whether it wrote read errors.
bool RunMod2imp(const std::string& name, const fs::path& sword_path, std::string& out,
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
    if (!sword_path.empty() && (entry.rfind("SWORD_PATH=", 0) == 0 || entry.rfind("HOME=", 0) == 0))
      continue;
    env_strings.emplace_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    error = std::string("cannot run mod2imp: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, messages_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string program = "mod2imp";
  std::string argument = name;
  std::vector<char*> argv = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "mod2imp", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  if (spawned != 0) {
    ::close(pipe_ends[0]);
    error = "cannot run mod2imp (install libsword-utils): " + std::string(std::strerror(spawned));
    return false;
  }
  out.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(pipe_ends[0], buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, size_t(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipe_ends[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "mod2imp " + name + " failed";
    return false;
  }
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
  return RunMod2imp(module.name, fs::path(), out, read_errors, error);
}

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
  if (!in.eof()) {
    error = "cannot read " + module.conf.string();
    return false;
  }
  std::ofstream copy(temp.path() / "mods.d" / module.conf.filename(), std::ios::binary);
  copy << conf.str();
  copy.close();
  if (!copy) {
    error = "cannot write the private configuration of " + module.name;
    return false;
  }
  bool read_errors = false;
  if (!RunMod2imp(module.name, temp.path(), out, read_errors, error)) return false;
  if (read_errors) {
    error =
        "mod2imp " + module.name + " cannot read its data with the driver " + driver + " either";
    return false;
  }
  return true;
}

}  // namespace versara::import
