/*
 * Finds installed SWORD modules by their conf files and exports a module's text through the
 * mod2imp program. A lookup goes through the conf folders in order, parses each conf file into a
 * name and a list of raw fields, and stops at the first name that matches without regard to case.
 * An export checks the name, runs mod2imp as a child process and collects its standard output
 * through a pipe. Field values are kept as written and cleaned only when Field is asked for them.
 */
#include "import/sword_module.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

extern char** environ;

namespace versara::import {

namespace fs = std::filesystem;

namespace {

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string Trim(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return "";
  const size_t e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

// RTF control words in conf values (\par, \qc, \pard) become blanks; "\\" stays one.
std::string PlainValue(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out.push_back(value[i]);
      continue;
    }
    // A control word takes one blank after it along and leaves one blank: "A\par\par B" first
    // becomes "A", two blanks and "B", and the loop below reduces it to "A B".
    size_t k = i + 1;
    while (k < value.size() && ((value[k] >= 'a' && value[k] <= 'z'))) ++k;
    // No letter follows the backslash, so the character after it is kept as it is; a backslash at
    // the very end disappears.
    if (k == i + 1) {
      if (k < value.size()) out.push_back(value[k]);
      i = k;
      continue;
    }
    if (k < value.size() && value[k] == ' ') ++k;
    out.push_back(' ');
    i = k - 1;
  }
  std::string collapsed;
  for (char c : out) {
    if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed.push_back(c);
  }
  return Trim(collapsed);
}

}  // namespace

std::string SwordModule::Field(std::string_view key) const {
  for (const auto& [k, v] : fields)
    if (IEquals(k, key)) return PlainValue(v);
  return "";
}

// The name becomes an argument of mod2imp, so a leading '-', which could be read as an option, is
// refused, as are slashes and blanks.
bool IsModuleName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name[0] == '-' || name[0] == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// The order is the order of preference: FindSwordModule returns the first match, so a module under
// SWORD_PATH hides one of the same name in the later folders.
std::vector<fs::path> SwordConfFolders() {
  std::vector<fs::path> folders;
  if (const char* sword = std::getenv("SWORD_PATH"); sword && *sword)
    folders.push_back(fs::path(sword) / "mods.d");
  if (const char* home = std::getenv("HOME"); home && *home)
    folders.push_back(fs::path(home) / ".sword" / "mods.d");
  folders.push_back("/usr/share/sword/mods.d");
  return folders;
}

bool ReadSwordConf(const fs::path& path, SwordModule& module) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The reset comes after the open, so a file that cannot be opened leaves the caller's module as
  // it was.
  module = SwordModule();
  module.conf = path;
  std::string line;
  std::string* continued = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line after a trailing backslash is plain text of the open value, even if it holds '#' or
    // '='. "About=One \" followed by "two" gives "One two".
    if (continued) {
      const bool more = !line.empty() && line.back() == '\\';
      if (more) line.pop_back();
      *continued += " " + Trim(line);
      if (!more) continued = nullptr;
      continue;
    }
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      // Only the first heading names the module; fields under later headings still join the same
      // list.
      if (module.name.empty()) module.name = Trim(trimmed.substr(1, trimmed.size() - 2));
      continue;
    }
    const size_t equals = trimmed.find('=');
    if (equals == std::string::npos) continue;
    std::string value = trimmed.substr(equals + 1);
    const bool more = !value.empty() && value.back() == '\\';
    if (more) value.pop_back();
    module.fields.emplace_back(Trim(trimmed.substr(0, equals)), Trim(value));
    // The pointer into the vector stays valid because no field is added until the continued value
    // has ended.
    if (more) continued = &module.fields.back().second;
  }
  return !module.name.empty();
}

std::optional<SwordModule> FindSwordModule(std::string_view name) {
  if (!IsModuleName(name)) return std::nullopt;
  for (const fs::path& folder : SwordConfFolders()) {
    std::error_code ec;
    // With the error code a folder that does not exist gives an empty range instead of an
    // exception, so the search goes on with the next folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
      if (entry.path().extension() != ".conf") continue;
      SwordModule module;
      if (ReadSwordConf(entry.path(), module) && IEquals(module.name, name)) return module;
    }
  }
  return std::nullopt;
}

bool RunMod2imp(const std::string& name, char* const* envp, const std::string& messages_file,
                std::string& out, std::string& error) {
  int pipe_ends[2];
  // Close-on-exec keeps both pipe ends out of the started program; only the copy made on its
  // standard output below stays open there.
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    error = std::string("cannot run mod2imp: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  // Without a messages file the child writes its errors to the caller's standard error.
  if (!messages_file.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, messages_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  std::string program = "mod2imp";
  std::string argument = name;
  std::vector<char*> argv = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself, so the message below is made from `spawned` and
  // not from errno.
  const int spawned = posix_spawnp(&child, "mod2imp", &actions, nullptr, argv.data(), envp);
  // The write end must be closed here before reading: while this process held it open, read would
  // never report the end of the output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  if (spawned != 0) {
    ::close(pipe_ends[0]);
    error = "cannot run mod2imp (install libsword-utils): " + std::string(std::strerror(spawned));
    return false;
  }
  out.clear();
  char buffer[65536];
  // The output is read to its end before waitpid. Waiting first could hang, since a child that has
  // filled the pipe stops until someone reads it.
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
  // A child ended by a signal counts as failed too. `out` then still holds what was read, so
  // callers must go by the result.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "mod2imp " + name + " failed";
    return false;
  }
  return true;
}

bool ExportSwordModule(const std::string& name, std::string& out, std::string& error) {
  out.clear();
  if (!IsModuleName(name)) {
    error = "'" + name + "' is not a module name";
    return false;
  }
  if (!RunMod2imp(name, environ, "", out, error)) return false;
  // An exit status of 0 without any output is also treated as a failure, so success means there is
  // text to import.
  if (out.empty()) {
    error = "mod2imp " + name + " wrote nothing";
    return false;
  }
  return true;
}

}  // namespace versara::import
