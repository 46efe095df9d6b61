/*
 * Finds a program in the folder of the running executable, starts it directly with the caller's
 * arguments, waits for it and passes its exit status on. Standard streams and environment are
 * inherited.
 */
#include "companion_program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace versara::tool {

namespace {

// The program beside this executable; empty when it is not there.
std::string BesideThisProgram(const char* name) {
  std::error_code error;
  // The link names the real executable, so the search does not depend on the working directory or
  // PATH.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path program = self.parent_path() / name;
  if (access(program.c_str(), X_OK) != 0) return {};
  return program.string();
}

}  // namespace

int RunCompanion(const char* name, const char* command, std::vector<std::string>& args) {
  const std::string program = BesideThisProgram(name);
  if (program.empty()) {
    std::fprintf(stderr, "versara %s: %s is not installed beside versara\n", command, name);
    return 1;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  // These pointers refer into args and program, which must stay unchanged until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (spawned != 0) {
    std::fprintf(stderr, "versara %s: cannot start %s: %s\n", command, program.c_str(),
                 std::strerror(spawned));
    return 1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // An interrupted wait is repeated; other errors end it.
    if (errno != EINTR) {
      std::fprintf(stderr, "versara %s: lost %s: %s\n", command, program.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  std::fprintf(stderr, "versara %s: %s ended by signal %d\n", command, program.c_str(),
               WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return 3;
}

}  // namespace versara::tool
