// The export of a SWORD commentary whose .conf names a driver that cannot read its data:
// sword-comm-mhcc says ModDrv=zCom4 for data in the zCom layout, and mod2imp then writes
// the verse keys without text (and a flood of read errors). The module is exported again from a
// private copy of its .conf in a temporary SWORD_PATH, with ModDrv=zCom and its data folder linked
// in; the installed files are not touched.
#pragma once

#include <string>
#include <string_view>

#include "import/sword_module.h"

namespace versara::import {

// Whether an export holds at least one verse entry ("Book C:V" with V of 1 or more) with
// text.
bool HasVerseEntries(std::string_view content);

// mod2imp of an installed module as its .conf stands. Its messages on standard error are
// not shown; `read_errors` tells whether they said that the data could not be read (the
// sign of a wrong driver). False with a message when mod2imp cannot run or fails.
bool ExportModuleQuietly(const SwordModule& module, std::string& out, bool& read_errors,
                         std::string& error);

// The driver to read a module with when the one its .conf names reads nothing: "zCom" for
// "zCom4"; empty when there is no known replacement.
std::string ReplacementDriver(std::string_view driver);

// mod2imp of the module with the driver replaced; false with a message when it cannot be
// set up or mod2imp fails.
bool ExportWithDriver(const SwordModule& module, const std::string& driver, std::string& out,
                      std::string& error);

}  // namespace versara::import
