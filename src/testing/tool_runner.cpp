/*
 * Starts programs with posix_spawnp and connects their standard streams to pipes. Run serves the
 * three RunTool functions: it makes the pipes, calls Spawn, closes the child's ends, lets Exchange
 * move all data, and only then reaps the program. RunningTool uses the same Spawn but leaves the
 * reading to the test, so it keeps track of whether the process was reaped. A descriptor of -1
 * means closed or not used throughout.
 */
#include "testing/tool_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace versara::testing {

namespace {

namespace fs = std::filesystem;

// Setting the descriptor to -1 makes a second Close harmless, so the Pipe destructor can run after
// an explicit close.
void Close(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Both ends of a pipe, closed on exec (the child gets its end through dup2) and on
// destruction.
struct Pipe {
  int read = -1;
  int write = -1;

  Pipe() = default;
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    Close(read);
    Close(write);
  }
  bool Open() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    read = fds[0];
    write = fds[1];
    // Without close-on-exec the child would also hold the writing end of its own standard input
    // and would never see its end.
    fcntl(read, F_SETFD, FD_CLOEXEC);
    fcntl(write, F_SETFD, FD_CLOEXEC);
    return true;
  }
};

// The test's own environment with `env` set over it, as "NAME=value" entries.
std::vector<std::string> MergedEnvironment(const Environment& env) {
  std::vector<std::string> entries;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string entry(*e);
    // Names that `env` sets are left out here, so that each of them appears once, with the new
    // value.
    if (env.count(entry.substr(0, entry.find('='))) == 0) entries.push_back(entry);
  }
  for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers lead into `strings`, which must outlive them and stay unchanged. The null at the
// end is the terminator that argv and envp need.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts `program args...`. streams[i] is the descriptor that becomes the child's
// descriptor i, or -1 for /dev/null; `mask` (if given) is the child's signal mask.
pid_t Spawn(const fs::path& program, const std::vector<std::string>& args, const Environment& env,
            const std::array<int, 3>& streams, const sigset_t* mask, std::string& error,
            const fs::path& folder = {}) {
  std::vector<std::string> argv_strings = {program.string()};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<std::string> env_strings = MergedEnvironment(env);
  std::vector<char*> argv = Pointers(argv_strings);
  std::vector<char*> envp = Pointers(env_strings);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int i = 0; i < 3; ++i) {
    if (streams[i] >= 0)
      posix_spawn_file_actions_adddup2(&actions, streams[i], i);
    else
      posix_spawn_file_actions_addopen(&actions, i, "/dev/null", i == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  // The child changes folder before it executes the program, so a relative program path containing
  // a slash is resolved from `folder`.
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (mask != nullptr) {
    posix_spawnattr_setsigmask(&attributes, mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  }
  pid_t pid = -1;
  // The error comes back as the return value, not in errno. A program name without a slash is
  // searched for on PATH.
  const int result = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    error = "cannot start " + program.string() + ": " + std::strerror(result) + "\n";
    return -1;
  }
  return pid;
}

// Blocks SIGPIPE in this thread while a program's standard input is written, so that a
// program that stops reading ends the write with EPIPE instead of ending the test; a
// SIGPIPE raised meanwhile is discarded when the block ends.
class SigpipeBlocked {
 public:
  // The previous mask is kept for two uses: the destructor restores it, and Spawn gives it to the
  // child, which would otherwise start with SIGPIPE blocked.
  SigpipeBlocked() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeBlocked() {
    // If SIGPIPE was blocked before, a pending one may be the caller's, and the mask needs no
    // change.
    if (sigismember(&old_, SIGPIPE)) return;
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE)) {
      // A zero timeout takes the pending signal without waiting. Left pending, it would be
      // delivered as soon as the old mask is restored.
      const timespec now{0, 0};
      sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeBlocked(const SigpipeBlocked&) = delete;
  SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;

  const sigset_t& old_mask() const { return old_; }

 private:
  sigset_t pipe_;
  sigset_t old_;
};

// Writes `input` to `in` and reads `out` and `err` (either may be -1) to their ends, all at
// once so that no pipe fills up while another is waited on. Closes the descriptors.
void Exchange(int& in, std::string_view input, int& out, std::string& out_text, int& err,
              std::string& err_text) {
  size_t written = 0;
  // With no input the program sees the end of its standard input at once. Otherwise writes must
  // not block, since a large input could fill the pipe while the program waits for its output to
  // be read.
  if (input.empty())
    Close(in);
  else
    fcntl(in, F_SETFL, fcntl(in, F_GETFL) | O_NONBLOCK);
  while (in >= 0 || out >= 0 || err >= 0) {
    // poll ignores negative descriptors and reports no events for them, so closed streams and the
    // unused `err` of a merged run drop out.
    std::array<pollfd, 3> fds = {pollfd{in, POLLOUT, 0}, pollfd{out, POLLIN, 0},
                                 pollfd{err, POLLIN, 0}};
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Any event counts, including an error or hang-up; the write or read that follows then shows
    // what happened.
    if (fds[0].revents != 0) {
      const ssize_t n = write(in, input.data() + written, input.size() - written);
      if (n > 0) written += size_t(n);
      // Closing after the last byte tells the program that its input is complete. EPIPE also ends
      // the input only, and the output is still read.
      if (written == input.size() || (n < 0 && errno != EAGAIN && errno != EINTR)) Close(in);
    }
    std::array<std::pair<int*, std::string*>, 2> readers = {std::pair{&out, &out_text},
                                                            std::pair{&err, &err_text}};
    for (size_t i = 0; i < readers.size(); ++i) {
      if (fds[i + 1].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(*readers[i].first, buffer, sizeof buffer);
      if (n > 0)
        readers[i].second->append(buffer, size_t(n));
      else if (n == 0 || (errno != EINTR && errno != EAGAIN))
        Close(*readers[i].first);
    }
  }
  Close(in);
  Close(out);
  Close(err);
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

ToolRun Run(const fs::path& program, const std::vector<std::string>& args, const Environment& env,
            std::string_view stdin_text, bool merged, const fs::path& folder = {}) {
  ToolRun run;
  Pipe in, out, err;
  // A merged run leaves `err` at -1 and passes out.write for both output streams.
  if (!in.Open() || !out.Open() || (!merged && !err.Open())) {
    run.errors = std::string("cannot make a pipe: ") + std::strerror(errno) + "\n";
    return run;
  }
  SigpipeBlocked blocked;
  const pid_t pid = Spawn(program, args, env, {in.read, out.write, merged ? out.write : err.write},
                          &blocked.old_mask(), run.errors, folder);
  // These copies must go before Exchange: while this process holds a writing end, reading that
  // pipe never reaches its end.
  Close(in.read);
  Close(out.write);
  Close(err.write);
  if (pid < 0) return run;
  Exchange(in.write, stdin_text, out.read, run.out, err.read, run.errors);
  const int status = WaitFor(pid);
  // An exit with 3 gives 3; death by a signal gives -1.
  run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(run.out);
  // "a\r\nb\n" gives the lines "a\r" and "b"; the final "\n" adds no empty line.
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  return run;
}

}  // namespace

ToolRun RunTool(const fs::path& program, const std::vector<std::string>& args,
                const Environment& env, std::string_view stdin_text, const fs::path& folder) {
  return Run(program, args, env, stdin_text, false, folder);
}

ToolRun RunToolMerged(const fs::path& program, const std::vector<std::string>& args,
                      const Environment& env, std::string_view stdin_text) {
  return Run(program, args, env, stdin_text, true);
}

ToolRun RunToolInHome(const fs::path& tool, const fs::path& home,
                      const std::vector<std::string>& args, const Environment& env,
                      const fs::path& folder) {
  std::vector<std::string> all = {"--home", home.string()};
  all.insert(all.end(), args.begin(), args.end());
  Environment settings = {{"HOME", home.string()}, {"VERSARA_DRIVES", ""}};
  // `env` is applied last, so it can override even HOME.
  for (const auto& [name, value] : env) settings.insert_or_assign(name, value);
  return RunTool(tool, all, settings, {}, folder);
}

RunningTool::RunningTool(const fs::path& program, const std::vector<std::string>& args,
                         const Environment& env) {
  Pipe out;
  if (!out.Open()) return;
  std::string error;
  pid_ = Spawn(program, args, env, {-1, out.write, -1}, nullptr, error);
  if (pid_ < 0) return;
  out_ = fdopen(out.read, "r");
  // The stream now owns the descriptor, so the Pipe must not close it. Its writing end closes on
  // return, which lets ReadLine see the end of the output.
  if (out_ != nullptr) out.read = -1;
}

RunningTool::~RunningTool() {
  // A reaped process id may already belong to another process, so it must not be signalled.
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    WaitFor(pid_);
  }
  if (out_ != nullptr) fclose(out_);
}

bool RunningTool::ReadLine(std::string& line) {
  if (out_ == nullptr) return false;
  char* buffer = nullptr;
  size_t capacity = 0;
  // Waits until a line or the end of the output arrives. A last line without "\n" is still
  // returned, and the buffer is freed on failure too.
  const ssize_t n = getline(&buffer, &capacity, out_);
  if (n >= 0) line.assign(buffer, size_t(n));
  std::free(buffer);
  if (n < 0) return false;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return true;
}

bool RunningTool::Running() {
  if (pid_ <= 0 || reaped_) return false;
  int status = 0;
  pid_t result;
  while ((result = waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) continue;
  // Zero means that the child still runs. Otherwise its status can be collected only once, so it
  // is stored for Wait.
  if (result == 0) return true;
  reaped_ = true;
  wait_status_ = result == pid_ ? status : -1;
  return false;
}

int RunningTool::Wait() {
  // Closing first keeps a program that is blocked on a full pipe from waiting forever; its write
  // fails instead. Unread output is lost, and a repeated Wait returns the stored status.
  if (out_ != nullptr) fclose(out_);
  out_ = nullptr;
  if (pid_ <= 0) return -1;
  if (!reaped_) {
    wait_status_ = WaitFor(pid_);
    reaped_ = true;
  }
  return wait_status_;
}

}  // namespace versara::testing
