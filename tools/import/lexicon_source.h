// What the --source of a resource importer names: a file holding mod2imp output, or an
// installed SWORD module, exported now through mod2imp.
#pragma once

#include <optional>
#include <string>

#include "import/sword_module.h"

namespace versara::import {

struct ImportSource {
  std::string content;                // the export
  std::string name;                   // the module name or the file name
  std::optional<SwordModule> module;  // the installed module, when a module was named
};

// A file that exists is read and must be an export; otherwise the text must name an
// installed module. False with a message when neither can be read.
bool ReadImportSource(const std::string& source, ImportSource& out, std::string& error);

}  // namespace versara::import
