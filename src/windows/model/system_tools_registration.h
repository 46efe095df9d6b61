// A version just built by System Tools made available to the running program: a folder the
// configuration already names has its open module files closed, so that the next use reads
// the new ones; a new folder gets its line in Bible.Win and a slot of the running
// configuration, as the next start would read it.
#pragma once

#include <string>
#include <string_view>

#include "store/store.h"

namespace versara {

struct BuiltVersion {
  int directory = -1;  // its slot of DirectoryList; -1 when it could not be added
  bool added = false;  // new to the configuration
  std::string name;    // the version's name (upper case)
};

// destination: the DOS folder the module was built into. The name of a new version is the
// folder's last component in upper case (at most 8 characters).
BuiltVersion RegisterBuiltVersion(Store& store, std::string_view destination);

}  // namespace versara
