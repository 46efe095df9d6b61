// versara print-rtf: prints an RTF document (as versara rtf writes it) with a page header on
// every page, into a PDF file or on a printer. The printing needs Qt, which this tool does
// not link: it runs versara-rtfprint from its own folder with the arguments passed through.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "command_registry.h"

extern char** environ;

namespace versara::tool {

namespace {

constexpr char kPrinterProgram[] = "versara-rtfprint";

// The printing program beside this executable; empty when it is not there.
std::string PrinterProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path program = self.parent_path() / kPrinterProgram;
  if (access(program.c_str(), X_OK) != 0) return {};
  return program.string();
}

int RunPrintRtf(ToolContext&, std::vector<std::string>& args) {
  const std::string program = PrinterProgram();
  if (program.empty()) {
    std::fprintf(stderr, "versara print-rtf: %s is not installed beside versara\n",
                 kPrinterProgram);
    return 1;
  }
  // A fixed program and the arguments as they came: no shell sees them.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (spawned != 0) {
    std::fprintf(stderr, "versara print-rtf: cannot start %s: %s\n", program.c_str(),
                 std::strerror(spawned));
    return 1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      std::fprintf(stderr, "versara print-rtf: lost %s: %s\n", program.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  std::fprintf(stderr, "versara print-rtf: %s ended by signal %d\n", program.c_str(),
               WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return 3;
}

const CommandRegistration kPrintRtf{
    "print-rtf", RunPrintRtf,
    "print-rtf [--pdf OUT.pdf | --printer NAME] [--title TEXT] [--page-size N] [--line-size N] "
    "[--top-margin N] [--left-margin N] [--font NAME] [--font-size N] [--line-spacing N] "
    "[--script-type N] [--right-to-left] FILE.rtf"};

}  // namespace

}  // namespace versara::tool
