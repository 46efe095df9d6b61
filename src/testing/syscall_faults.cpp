/*
 * Builds the strace arguments that make a chosen system call fatal to a program, and starts the
 * traced program through RunTool. KillAt gives the fault, RunUnderStrace puts the program behind
 * it, and RunInHomeUnderStrace adds the home settings first. Strace() decides whether this can
 * work at all, and its empty path must be checked before a run.
 */
#include "testing/syscall_faults.h"

#include <unistd.h>

#include <cstdlib>

namespace versara::testing {

namespace fs = std::filesystem;

fs::path OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "";
  // For "/bin:/usr/bin" the pieces start at 0 and 5, and `from` then becomes 14, past the size 13,
  // which ends the loop. Empty entries are passed over.
  for (size_t from = 0; from <= folders.size();) {
    size_t end = folders.find(':', from);
    if (end == std::string::npos) end = folders.size();
    fs::path candidate = fs::path(folders.substr(from, end - from)) / program;
    if (end > from && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    from = end + 1;
  }
  return {};
}

fs::path Strace() {
#ifdef VERSARA_SANITIZED
  // The sanitizers' runtime makes system calls of its own (and LeakSanitizer does not run
  // under ptrace), so the when-th call is not the program's: these tests skip.
  return {};
#else
  return OnPath("strace");
#endif
}

std::vector<std::string> KillAt(std::string_view calls, int when) {
  return {"-e", "inject=" + std::string(calls) + ":signal=KILL:when=" + std::to_string(when)};
}

ToolRun RunUnderStrace(const std::vector<std::string>& strace_args, const fs::path& program,
                       const std::vector<std::string>& args, const Environment& env) {
  std::vector<std::string> traced = strace_args;
  // -f follows child processes and threads, -o keeps strace's own lines out of the collected
  // standard error, and "--" stops strace from taking the program's arguments as its own.
  traced.insert(traced.end(), {"-f", "-o", "/dev/null", "--", program.string()});
  traced.insert(traced.end(), args.begin(), args.end());
  return RunTool(Strace(), traced, env);
}

ToolRun RunInHomeUnderStrace(const std::vector<std::string>& strace_args, const fs::path& tool,
                             const fs::path& home, const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--home", home.string()};
  all.insert(all.end(), args.begin(), args.end());
  return RunUnderStrace(strace_args, tool, all, {{"HOME", home.string()}, {"VERSARA_DRIVES", ""}});
}

}  // namespace versara::testing
