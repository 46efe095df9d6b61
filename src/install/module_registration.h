// What a restored module needs besides its files before the running program can use it:
// a note set its map rebuilt from the entry files and its line in Bible.Win, a version its
// marker file "_" + base + ".bat" and its line; both are added to the running configuration
// (as the next start would read them), so they open without a restart.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "install/archive_format.h"
#include "store/store.h"

namespace versara::install {

// sub: the sub byte of the archive's first entry (a note set's entries per file).
void RegisterRestoredModule(Store& store, StoredKind kind, int sub, const std::string& base,
                            const std::function<void(std::string_view)>& status);

// The Bible.Win line of a restored note set or version folder (HdPath + base), or empty for
// the kinds whose folders the configuration names by kind.
std::string ConfigurationLine(StoredKind kind, const std::string& folder, const std::string& base);

}  // namespace versara::install
