// Reading a desktop file back into its data. The reader never trusts the file: lines are
// cut at 255 characters, strings at their capacities, counts at the capacities of their
// lists, and values that do not fit their field leave it as it was. What it cannot read is
// reported, never thrown.
#pragma once

#include <string>
#include <string_view>

#include "windows/model/desktop_format.h"

namespace versara {

enum class DesktopProblem {
  kNone,
  kCannotOpen,      // the file could not be read at all
  kInvalidKeyword,  // a line no key or fixed line matches; reading stopped there
  kNotANumber,      // a numeric key with a value that is not a whole number
  kNewerFormat,     // VsrVersion= above the version this program writes
  kCut,             // the file ends inside a window block (no "[MdiChild End]")
};

struct DesktopReadResult {
  DesktopProblem problem = DesktopProblem::kNone;
  std::string message;  // for the user, e.g. Invalid KeyWord="Colour="**"Colour=3"
  int line = 0;         // 1-based line of the problem, 0 when none
  // The file's RunNumber= value (0 without one): loading does not apply it, the start-up
  // choice of a desktop uses it.
  int32_t run_number = 0;
  // The data as far as it was read: the start value with every line up to the problem
  // applied, and the windows whose blocks were complete.
  DesktopData data;
  bool ok() const { return problem == DesktopProblem::kNone; }
};

// Applies the lines of `bytes` to `start` (the current state). With merge the title and the
// three remembered folders are kept; everything else read replaces what was there, and the
// file's windows follow those already in start.windows.
DesktopReadResult ReadDesktop(std::string_view bytes, const DesktopNames& names, DesktopData start,
                              bool merge);

}  // namespace versara
