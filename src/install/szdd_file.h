// Expanding one file as the set-up program's expansion library does: an SZDD file is
// expanded, any other file is copied unchanged. A failed expansion removes the partly
// written destination.
#pragma once

#include <filesystem>
#include <string>

#include "install/szdd_expand.h"

namespace versara::install {

enum class ExpandFileResult {
  kDone,
  kSourceOpenFailed,       // the source cannot be opened or read
  kDestinationOpenFailed,  // the destination cannot be created
  kCopyFailed,             // damaged or cut SZDD data, or a write that failed
};

struct ExpandFileOptions {
  // Refuse a destination that exists already (O_EXCL), and never follow a link there.
  bool exclusive = false;
};

// `detail` gets a short English reason on failure.
ExpandFileResult ExpandFile(const std::filesystem::path& source,
                            const std::filesystem::path& destination,
                            const ExpandFileOptions& options, std::string& detail);

}  // namespace versara::install
