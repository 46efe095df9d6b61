/*
 * Shows setup's messages in a zenity or kdialog box, or on stderr when neither can be used.
 * MessagesForEnvironment chooses once, from DISPLAY and PATH; a DialogMessages then runs its
 * program for each message, waits for it to end, and repeats the message on the terminal if the
 * box failed.
 */
#include "bootstrap/setup_messages.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

// POSIX leaves this declaration to the program; passing it on gives the dialog the same DISPLAY as
// setup.
extern char** environ;

namespace versara::bootstrap {

void TerminalMessages::Show(std::string_view text, std::string_view caption) {
  std::fprintf(stderr, "%.*s: %.*s\n", int(caption.size()), caption.data(), int(text.size()),
               text.data());
}

DialogMessages::DialogMessages(Program program, std::filesystem::path path)
    : program_(program), path_(std::move(path)) {}

void DialogMessages::Show(std::string_view text, std::string_view caption) {
  std::vector<std::string> args;
  if (program_ == Program::kZenity)
    // Without markup, so that a path with "<" or "&" shows as it is.
    args = {path_.string(), "--error", "--no-markup", "--title=" + std::string(caption),
            "--text=" + std::string(text)};
  else
    args = {path_.string(), "--title", std::string(caption), "--error", std::string(text)};
  // The pointers lead into the strings of args, so args must not change until the spawn. No shell
  // is involved, so the text needs no quoting.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so any nonzero result means no dialog was
  // started.
  if (::posix_spawn(&pid, path_.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    fallback_.Show(text, caption);
    return;
  }
  int status = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A dialog program that could not show its box (no usable display) exits with a code
  // above 1 (zenity: 255 and similar); the message then goes to the terminal.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) fallback_.Show(text, caption);
}

std::optional<std::filesystem::path> FindOnPath(std::string_view name,
                                                std::string_view path_variable) {
  size_t start = 0;
  // With "/usr/bin:/bin" (13 characters) start goes 0, 9, 14 and the loop ends. Empty entries are
  // skipped, not taken as the current folder.
  while (start <= path_variable.size()) {
    size_t end = path_variable.find(':', start);
    if (end == std::string_view::npos) end = path_variable.size();
    const std::string_view dir = path_variable.substr(start, end - start);
    if (!dir.empty()) {
      const std::filesystem::path candidate = std::filesystem::path(dir) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::unique_ptr<SetupMessages> MessagesForEnvironment() {
  const char* display = std::getenv("DISPLAY");
  const char* path = std::getenv("PATH");
  // An empty DISPLAY counts as none. Where both programs are installed, zenity is taken.
  if (display && *display && path) {
    if (auto zenity = FindOnPath("zenity", path))
      return std::make_unique<DialogMessages>(DialogMessages::Program::kZenity, *zenity);
    if (auto kdialog = FindOnPath("kdialog", path))
      return std::make_unique<DialogMessages>(DialogMessages::Program::kKdialog, *kdialog);
  }
  return std::make_unique<TerminalMessages>();
}

}  // namespace versara::bootstrap
