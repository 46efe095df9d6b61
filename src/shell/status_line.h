// The text of the main window's status line: the default range, the default version, the
// synchronise mark, the selected note set, topics and lexicons, and the desktop title.
#pragma once

#include <functional>
#include <string>

namespace versara {
class ModuleLists;
}

namespace versara::shell {

struct StatusLineParts {
  std::string range;                         // the default search range text
  std::string version;                       // abbreviation of the default version
  bool synchronised = false;                 // MdiSyncFlg
  std::string notes, topics, greek, hebrew;  // abbreviations of the selected modules
  std::string desktop_title;
};

// "<" range ">" four spaces "(" version, "* / " or " / ", the four abbreviations (first
// character kept, the rest lower case) joined by " | ", ")" four spaces "[" title "]",
// trimmed at both ends. Abbreviations are cut to 8 characters.
std::string StatusLineText(const StatusLineParts& parts);

// Whether module n of a resource kind is in the library.
using ModulePresent = std::function<bool(int kind, int n)>;

// The parts from the module lists' selections (kinds 5, 4, 2, 0, 1); a selected note set,
// topic or lexicon module that is not there leaves its place empty.
StatusLineParts StatusLinePartsOf(const ModuleLists& modules, const ModulePresent& present,
                                  const std::string& range, bool synchronised,
                                  const std::string& desktop_title);

}  // namespace versara::shell
