// A note set made while the program runs, taken into the running configuration as its
// 2n= line of Bible.Win is at the next start: the next note-set slot, with the radix its
// map records as the entries per file.
#pragma once

#include <string_view>

#include "store/config/configuration.h"
#include "store/io/iolib.h"

namespace versara {

// The set's number among the note sets, or -1 when every note-set slot is taken (the set
// is then offered from the next start on, as far as Bible.Win's limit allows). A directory
// already configured gives its own number. The directory is held in lower case.
int AddNoteSetDirectory(Configuration& config, IoLib& io, std::string_view directory);

}  // namespace versara
