// versara szdd-expand FILE OUT: expands an SZDD compressed file (what mscompress writes) into
// OUT with the expander the set-up program uses, and prints "OUT: N bytes". A file that is
// not SZDD, or one that is damaged or cut, fails and leaves no OUT behind. FILE and OUT are
// host paths.
#include <cstdio>
#include <fstream>

#include "command_registry.h"
#include "install/szdd_file.h"

namespace versara::tool {
namespace {

int RunSzddExpand(ToolContext& context, std::vector<std::string>& args) {
  (void)context;
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: versara szdd-expand FILE OUT\n");
    return 2;
  }
  const std::string& source = args[0];
  const std::string& out = args[1];
  {
    std::ifstream in(source, std::ios::binary);
    if (!in) return Failure("szdd-expand", "cannot open '" + source + "'");
    uint8_t head[install::kSzddHeaderBytes] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (!install::HasSzddSignature({head, size_t(in.gcount())}))
      return Failure("szdd-expand",
                     "'" + source + "': " + install::SzddStatusText(install::SzddStatus::kNotSzdd));
  }
  std::string detail;
  switch (install::ExpandFile(source, out, {}, detail)) {
    case install::ExpandFileResult::kDone:
      break;
    case install::ExpandFileResult::kSourceOpenFailed:
      return Failure("szdd-expand", "cannot read '" + source + "': " + detail);
    case install::ExpandFileResult::kDestinationOpenFailed:
      return Failure("szdd-expand", "cannot create '" + out + "': " + detail);
    case install::ExpandFileResult::kCopyFailed:
      return Failure("szdd-expand", "'" + source + "': " + detail);
  }
  std::error_code error;
  const auto size = std::filesystem::file_size(out, error);
  std::printf("%s: %llu bytes\n", out.c_str(), static_cast<unsigned long long>(size));
  return 0;
}

const CommandRegistration kSzddExpand{"szdd-expand", RunSzddExpand, "szdd-expand FILE OUT"};

}  // namespace
}  // namespace versara::tool
