// versara messages seal|check FILE: writes the check number of a message file, or loads it
// as the program does and reports the result.
//
//   check: "ok <count> messages" and exit 0; otherwise, on standard error, the load status
//          and its reason ("status 3: ..."), exit 1 or 3; faults the program tolerates
//          (order, long lines) are listed as warnings and give exit 4.
//   seal:  replaces the check number after the end marker (adding the marker when there is
//          none), then checks the result as above.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "command_registry.h"
#include "platform/atomic_file_writer.h"
#include "platform/file_lock.h"
#include "store/messages/message_catalog.h"

namespace versara::tool {

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitWarnings = 4;

// At most one byte more than a message file may hold.
bool ReadMessageFile(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(kMaxMessageFileSize + 1, '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  bytes.resize(size_t(in.gcount()));
  return !in.bad();
}

// "status N: what" on standard error; returns N.
int Status(int status, const std::string& what) {
  Failure("messages", "status " + std::to_string(status) + ": " + what);
  return status;
}

// Loads the bytes and reports; returns the exit status.
int Report(const std::string& bytes) {
  MessageCatalog catalog;
  int status = catalog.LoadMessagesFromBytes(bytes);
  for (const std::string& warning : catalog.warnings()) {
    std::fprintf(stderr, "warning: %s\n", warning.c_str());
  }
  if (status != message_status::kLoaded) return Status(status, catalog.problem());
  if (!catalog.warnings().empty()) {
    Status(0, "with " + std::to_string(catalog.warnings().size()) + " warnings, " +
                  std::to_string(catalog.message_count()) + " messages");
    return kExitWarnings;
  }
  std::printf("ok %d messages\n", catalog.message_count());
  return 0;
}

int RunMessages(ToolContext& context, std::vector<std::string>& args) {
  if (args.size() != 2 || (args[0] != "seal" && args[0] != "check")) {
    std::fprintf(stderr, "usage: versara messages seal|check FILE\n");
    return kExitUsage;
  }
  const std::string& name = args[1];
  const std::filesystem::path path = context.HostArgument(name);
  // A seal is a read-modify-write of the file: one writer at a time.
  std::optional<FileLock> lock;
  std::error_code ec;
  if (args[0] == "seal" && std::filesystem::is_regular_file(path, ec)) {
    lock.emplace(path);
    if (!lock->held()) return Status(message_status::kCannotOpen, lock->status().message);
  }
  std::string bytes;
  if (!ReadMessageFile(path, bytes))
    return Status(message_status::kCannotOpen, "cannot open " + name);
  if (args[0] == "seal") {
    if (bytes.size() > kMaxMessageFileSize) {
      return Status(message_status::kCheckFailed,
                    name + " is larger than " + std::to_string(kMaxMessageFileSize) + " bytes");
    }
    bytes = MessageCatalog::Seal(bytes);
    if (bytes.size() > kMaxMessageFileSize) {
      return Status(message_status::kCheckFailed, "sealed, " + name + " would be larger than " +
                                                      std::to_string(kMaxMessageFileSize) +
                                                      " bytes; not written");
    }
    if (const FileStatus written = WriteFileReplacing(path, bytes); !written.ok())
      return Status(message_status::kCannotOpen, written.message);
  }
  return Report(bytes);
}

}  // namespace

const versara::tool::CommandRegistration kMessages{"messages", RunMessages,
                                                   "messages seal|check FILE"};

}  // namespace versara::tool
