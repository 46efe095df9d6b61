// Runs a built program for a test, without a shell: the arguments go to the program as they
// are (no quoting), and its standard output, standard error and exit status are collected.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace versara::testing {

using Environment = std::map<std::string, std::string>;

struct ToolRun {
  int status = -1;                 // exit status; -1 if it could not start or was killed
  std::vector<std::string> lines;  // standard output split at "\n" (a "\r" stays)
  std::string out;                 // standard output as written
  std::string errors;              // standard error
};

// Runs `program args...` with the test's environment plus `env` (which adds or replaces
// settings; an empty value sets the name to ""), with `stdin_text` as its standard input,
// in `folder` (empty: the test's own working folder).
ToolRun RunTool(const std::filesystem::path& program, const std::vector<std::string>& args,
                const Environment& env = {}, std::string_view stdin_text = {},
                const std::filesystem::path& folder = {});
// As RunTool, with standard error written into the same pipe as standard output, so that
// `out` and `lines` hold both in the order written (errors stays empty).
ToolRun RunToolMerged(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const Environment& env = {}, std::string_view stdin_text = {});

// Runs `tool --home <home> args...` with HOME set to `home` and no drive map of the user's
// own (VERSARA_DRIVES empty); `env` adds settings or replaces these. `folder` is the working
// folder it starts in (empty: the test's own).
ToolRun RunToolInHome(const std::filesystem::path& tool, const std::filesystem::path& home,
                      const std::vector<std::string>& args, const Environment& env = {},
                      const std::filesystem::path& folder = {});

// A program started with its standard output on a pipe that the test reads line by line
// while the program runs, for tests that act on it meanwhile (send it a signal, feed a
// named pipe). Its standard input and standard error are /dev/null. The destructor kills
// and reaps a program that was not waited for.
class RunningTool {
 public:
  RunningTool(const std::filesystem::path& program, const std::vector<std::string>& args,
              const Environment& env = {});
  ~RunningTool();
  RunningTool(const RunningTool&) = delete;
  RunningTool& operator=(const RunningTool&) = delete;

  // The process id, or -1 if the program could not be started.
  pid_t pid() const { return pid_; }
  // The next line of standard output without its "\n"; false at the end of the output.
  bool ReadLine(std::string& line);
  // Whether the program has not ended yet (a program that has ended is reaped here).
  bool Running();
  // Closes the output pipe, waits for the program and returns its wait status (as waitpid
  // gives it: test with WIFEXITED and WEXITSTATUS).
  int Wait();

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  bool reaped_ = false;
  int wait_status_ = 0;
};

}  // namespace versara::testing
