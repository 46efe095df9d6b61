// Faults injected into a program's system calls for tests: the program runs under strace,
// which kills it (or fails the call) at the N-th of the named calls of any of its threads
// and children. Tests that use it skip when strace is not installed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "testing/tool_runner.h"

namespace versara::testing {

// The program's path when it is on PATH, else empty.
std::filesystem::path OnPath(std::string_view program);
// strace's path, else empty; empty in a sanitizer build too, where counted calls move.
std::filesystem::path Strace();

// strace arguments that kill the program with signal KILL on entering the when-th of
// `calls` (a comma-separated list, "rename,renameat,renameat2"): the call is not made.
std::vector<std::string> KillAt(std::string_view calls, int when);

// Runs `program args...` under strace with `strace_args` (no strace output); as RunTool.
ToolRun RunUnderStrace(const std::vector<std::string>& strace_args,
                       const std::filesystem::path& program, const std::vector<std::string>& args,
                       const Environment& env = {});
// RunToolInHome under strace.
ToolRun RunInHomeUnderStrace(const std::vector<std::string>& strace_args,
                             const std::filesystem::path& tool, const std::filesystem::path& home,
                             const std::vector<std::string>& args);

// The system calls by which a writer changes files, as groups for KillAt.
inline constexpr const char* kWritingCalls[] = {"write,pwrite64", "rename,renameat,renameat2",
                                                "unlink,unlinkat", "mkdir,mkdirat"};

}  // namespace versara::testing
