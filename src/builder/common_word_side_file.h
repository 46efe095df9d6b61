// The verse bitmaps of the words a new module leaves without a verse list, written beside
// the module once it is in place (store/search/common_word_files.h), so that the searches
// over it need not make them.
#pragma once

#include <string>

namespace versara {

class Store;
struct VersionRecord;

// Opens the module in the DOS folder `folder` on a version state of its own, makes the
// bitmaps and writes them beside the module files; with no such word there is no file (one
// left by an earlier build is removed). The version the run works on (`run_record` and
// the state selected on entry) is current again afterwards. False, with the reason in
// `problem`, when the module cannot be opened or the file cannot be written: the module
// is sound either way, and a search makes the bitmaps itself.
bool WriteCommonWordSideFile(Store& store, VersionRecord& run_record, const std::string& folder,
                             std::string& problem);

}  // namespace versara
