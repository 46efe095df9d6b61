// The default library (scripts/build-library) that the tests over real modules use: the
// folder named by VERSARA_TEST_LIBRARY (scripts/test builds one there), else /tmp/lib, where
// a developer keeps the one built by hand. Tests skip when there is none.
#pragma once

#include <filesystem>
#include <string>

namespace versara::testing {

class TempDir;

std::filesystem::path DefaultLibrary();
// Whether the default library is there (it has a Bible.Win).
bool HasDefaultLibrary();

// Copies the default library into `dir` for a test that writes (notes, desktops), without
// the desktops a run of the program may have left in it, with its Bible.Win naming the
// copy's folders. False, with the reason in `problem`, when the copy fails.
bool CopyDefaultLibrary(const TempDir& dir, std::string& problem);

}  // namespace versara::testing
