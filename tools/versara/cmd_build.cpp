// versara build, check-verses, compress-images, expand-images: the System Tools commands of
// the module builder without their dialog. The folders are host folders; the run log is
// printed line by line as it is written and saved as SysLog.Dat in the source folder.
// Ctrl-C asks the run to stop at its next step, as the dialog's Cancel does; a second
// Ctrl-C ends the program at once.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "builder/builder_run.h"
#include "command_registry.h"

namespace versara::tool {

namespace fs = std::filesystem;

namespace {

// Set by the interrupt handler, read between the steps of the run.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
  if (interrupted) {
    // The second Ctrl-C: the default action.
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    return;
  }
  interrupted = 1;
}

// Ctrl-C handling for the lifetime of one run.
class InterruptAsCancel {
 public:
  InterruptAsCancel() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    // File operations in progress go on: the run stops at its next step, not in the middle.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptAsCancel() { sigaction(SIGINT, &previous_, nullptr); }
  InterruptAsCancel(const InterruptAsCancel&) = delete;
  InterruptAsCancel& operator=(const InterruptAsCancel&) = delete;

 private:
  struct sigaction previous_ {};
};

// A working folder of its own under the host's temporary folder, removed afterwards.
class TemporaryWorkFolder {
 public:
  TemporaryWorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "versara-build-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot create a working folder under " +
                               fs::temp_directory_path().string());
    path_ = pattern;
  }
  ~TemporaryWorkFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TemporaryWorkFolder(const TemporaryWorkFolder&) = delete;
  TemporaryWorkFolder& operator=(const TemporaryWorkFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Options {
  bool destination = false;  // --dest is taken
  bool working = false;      // --work is taken (else a temporary folder)
  const char* usage;
};

// The DOS form of a host folder named on the command line (relative to the folder the tool
// was started in); `create` makes a missing folder first.
std::string DosFolder(ToolContext& context, const std::string& folder, bool create,
                      const char* what) {
  std::error_code ec;
  const fs::path path = context.HostArgument(folder);
  if (create) fs::create_directories(path, ec);
  if (!fs::is_directory(path, ec))
    throw std::runtime_error("the " + std::string(what) + " folder '" + folder +
                             "' does not exist");
  std::string dos = context.host.ToDos(path);
  if (dos.empty())
    throw std::runtime_error("no drive letter holds the " + std::string(what) + " folder '" +
                             folder + "'");
  return dos;
}

int RunCommand(ToolContext& context, std::vector<std::string>& args, int command,
               const Options& options) {
  std::string source, destination, working;
  bool has_source = false;
  try {
    has_source = TakeOption(args, "--source", source);
    if (options.destination) TakeOption(args, "--dest", destination);
    if (options.working) TakeOption(args, "--work", working);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "versara: %s\n", error.what());
    has_source = false;
  }
  if (!has_source || source.empty() || !args.empty()) {
    std::fprintf(stderr, "usage: versara %s\n", options.usage);
    return 2;
  }
  context.store.startup.InitEngine();

  BuilderRun run(context.store);
  run.source_folder = DosFolder(context, source, false, "source");
  if (!destination.empty())
    run.destination_folder = DosFolder(context, destination, true, "destination");
  std::optional<TemporaryWorkFolder> temporary;
  if (!working.empty()) {
    run.working_folder = DosFolder(context, working, true, "working");
  } else if (command == builder_command::kBuildModule || command == builder_command::kCheckVerses) {
    temporary.emplace();
    run.working_folder = DosFolder(context, temporary->path().string(), false, "working");
  }

  run.on_log = [](const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  };
  bool cancel_sent = false;
  run.process_events = [&run, &cancel_sent] {
    if (interrupted && !cancel_sent) {
      cancel_sent = true;
      run.Cancel();
    }
  };

  InterruptAsCancel interrupt;
  bool ok = run.Run(command);
  if (!ok && !run.status.empty()) std::fprintf(stderr, "versara: status: %s\n", run.status.c_str());
  return ok ? 0 : 1;
}

constexpr const char* kBuildUsage = "build --source DIR [--dest DIR] [--work DIR]";
constexpr const char* kCheckUsage = "check-verses --source DIR [--dest DIR] [--work DIR]";
constexpr const char* kCompressUsage = "compress-images --source DIR";
constexpr const char* kExpandUsage = "expand-images --source DIR";

int RunBuild(ToolContext& context, std::vector<std::string>& args) {
  return RunCommand(context, args, builder_command::kBuildModule, {true, true, kBuildUsage});
}

int RunCheckVerses(ToolContext& context, std::vector<std::string>& args) {
  return RunCommand(context, args, builder_command::kCheckVerses, {true, true, kCheckUsage});
}

int RunCompressImages(ToolContext& context, std::vector<std::string>& args) {
  return RunCommand(context, args, builder_command::kCompressImages,
                    {false, false, kCompressUsage});
}

int RunExpandImages(ToolContext& context, std::vector<std::string>& args) {
  return RunCommand(context, args, builder_command::kExpandImages, {false, false, kExpandUsage});
}

const CommandRegistration kBuild{"build", RunBuild, kBuildUsage};
const CommandRegistration kCheckVerses{"check-verses", RunCheckVerses, kCheckUsage};
const CommandRegistration kCompressImages{"compress-images", RunCompressImages, kCompressUsage};
const CommandRegistration kExpandImages{"expand-images", RunExpandImages, kExpandUsage};

}  // namespace

}  // namespace versara::tool
