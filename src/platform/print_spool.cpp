// Print jobs to `lp` through a pipe (a fixed argument list, no shell), else to a file.
#include "platform/print_spool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/host_files.h"

extern char** environ;

namespace versara {

namespace fs = std::filesystem;

namespace {

bool IsExecutableFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// Writes all of text to fd; false when the reader went away or on an error. SIGPIPE is held
// back for this thread while writing, so a reader that exits early cannot end the process.
bool WriteAll(int fd, const std::string& text) {
  sigset_t pipe_set, old_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
  bool ok = true;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += size_t(n);
  }
  if (!ok && errno == EPIPE && !sigismember(&old_set, SIGPIPE)) {
    struct timespec zero = {0, 0};
    while (sigtimedwait(&pipe_set, nullptr, &zero) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
  return ok;
}

// Runs `program` with the fixed arguments and the text on its standard input; true when it
// read everything and exited with 0.
bool PipeToProgram(const fs::path& program, const std::string& text) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t current;
  pthread_sigmask(SIG_SETMASK, nullptr, &current);
  posix_spawnattr_setsigmask(&attributes, &current);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  std::string name = program.string();
  std::string silent = "-s";
  char* argv[] = {name.data(), silent.data(), nullptr};
  pid_t pid = 0;
  int spawned = ::posix_spawn(&pid, name.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(fds[0]);
  if (spawned != 0) {
    ::close(fds[1]);
    return false;
  }
  bool written = WriteAll(fds[1], text);
  ::close(fds[1]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

fs::path PrintSpool::FallbackFile() {
  fs::path home = HostFiles::HomeFolder();
  return (home.empty() ? fs::path("/tmp") : home) / "versara-print.txt";
}

std::optional<fs::path> PrintSpool::FindLp() {
  if (const char* setting = std::getenv("VERSARA_LP")) {
    if (!*setting || !IsExecutableFile(setting)) return std::nullopt;
    return fs::path(setting);
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (true) {
    size_t end = dirs.find(':');
    std::string_view dir = dirs.substr(0, end);
    if (!dir.empty()) {
      fs::path candidate = fs::path(std::string(dir)) / "lp";
      if (candidate.is_absolute() && IsExecutableFile(candidate)) return candidate;
    }
    if (end == std::string_view::npos) break;
    dirs.remove_prefix(end + 1);
  }
  return std::nullopt;
}

bool PrintSpool::HasLp() {
  return FindLp().has_value();
}

bool PrintSpool::AppendToFile(const std::string& text) const {
  fs::path file = fallback_file ? *fallback_file : FallbackFile();
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out.write(text.data(), std::streamsize(text.size()));
  out.flush();
  return bool(out);
}

bool PrintSpool::Submit(const std::string& text) {
  std::optional<fs::path> lp = lp_program ? *lp_program : FindLp();
  if (lp && lp->empty()) lp.reset();
  // A job that lp refuses (no printer configured, say) is kept in the file, not lost.
  if (lp && PipeToProgram(*lp, text)) return true;
  return AppendToFile(text);
}

}  // namespace versara
