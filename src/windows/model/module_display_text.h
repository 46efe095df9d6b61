// The text a selection dialog lists for a version or a note set: the line of message 411
// (versions) or 412 (note sets) that begins with the module's short name and a space, or
// the short name itself when the message has no such line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/messages/message_catalog.h"
#include "windows/model/module_lists.h"

namespace versara {

// The display text of `name` from the lines of `message` after its title, up to the first
// empty line; the name compared in upper case. Note-set names are first stripped of blanks
// at both ends and cut to 8 characters.
std::string ModuleDisplayText(MessageCatalog& messages, int message, std::string_view name,
                              bool note_set);
// The display texts of every module of a list, in module order.
std::vector<std::string> VersionDisplayTexts(MessageCatalog& messages, const ModuleList& versions);
std::vector<std::string> NoteSetDisplayTexts(MessageCatalog& messages, const ModuleList& sets);

}  // namespace versara
