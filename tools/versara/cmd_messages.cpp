// versara messages seal|check FILE: writes the check number of a message file, or loads it
// as the program does and reports the result.
//
//   check: "ok <count> messages" and exit 0; otherwise the load status and its reason
//          ("status 3: ..."), exit 1 or 3; faults the program tolerates (order, long lines)
//          are listed as warnings and give exit 4.
//   seal:  replaces the check number after the end marker (adding the marker when there is
//          none), then checks the result as above.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "command_registry.h"
#include "store/messages/message_catalog.h"

namespace versara::tool {

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitWarnings = 4;

// At most one byte more than a message file may hold.
bool ReadMessageFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(kMaxMessageFileSize + 1, '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  bytes.resize(size_t(in.gcount()));
  return !in.bad();
}

bool WriteMessageFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".seal-tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) {
      std::filesystem::remove(temporary);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) std::filesystem::remove(temporary);
  return !error;
}

// Loads the bytes and reports; returns the exit status.
int Report(const std::string& bytes) {
  MessageCatalog catalog;
  int status = catalog.LoadMessagesFromBytes(bytes);
  for (const std::string& warning : catalog.warnings()) {
    std::fprintf(stderr, "warning: %s\n", warning.c_str());
  }
  if (status != message_status::kLoaded) {
    std::printf("status %d: %s\n", status, catalog.problem().c_str());
    return status;
  }
  if (!catalog.warnings().empty()) {
    std::printf("status 0 with %zu warnings, %d messages\n", catalog.warnings().size(),
                catalog.message_count());
    return kExitWarnings;
  }
  std::printf("ok %d messages\n", catalog.message_count());
  return 0;
}

int RunMessages(ToolContext&, std::vector<std::string>& args) {
  if (args.size() != 2 || (args[0] != "seal" && args[0] != "check")) {
    std::fprintf(stderr, "usage: versara messages seal|check FILE\n");
    return kExitUsage;
  }
  const std::string& path = args[1];
  std::string bytes;
  if (!ReadMessageFile(path, bytes)) {
    std::printf("status %d: cannot open %s\n", message_status::kCannotOpen, path.c_str());
    return message_status::kCannotOpen;
  }
  if (args[0] == "seal") {
    if (bytes.size() > kMaxMessageFileSize) {
      std::printf("status %d: %s is larger than %zu bytes\n", message_status::kCheckFailed,
                  path.c_str(), kMaxMessageFileSize);
      return message_status::kCheckFailed;
    }
    bytes = MessageCatalog::Seal(bytes);
    if (bytes.size() > kMaxMessageFileSize) {
      std::printf("status %d: sealed, %s would be larger than %zu bytes; not written\n",
                  message_status::kCheckFailed, path.c_str(), kMaxMessageFileSize);
      return message_status::kCheckFailed;
    }
    if (!WriteMessageFile(path, bytes)) {
      std::printf("status %d: cannot write %s\n", message_status::kCannotOpen, path.c_str());
      return message_status::kCannotOpen;
    }
  }
  return Report(bytes);
}

}  // namespace

const versara::tool::CommandRegistration kMessages{"messages", RunMessages,
                                                   "messages seal|check FILE"};

}  // namespace versara::tool
