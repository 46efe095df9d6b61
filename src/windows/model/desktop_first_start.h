// What the first start of a library shows when no desktop has been saved yet: a passage
// with its Strong's numbers, the Greek lexicon beside it and verse notes that follow it, so
// that the first screen shows what the program is for. Modules that are not installed are
// left out; without a version that holds the passage nothing opens.
#pragma once

#include <functional>

#include "windows/model/module_lists.h"

namespace versara {

inline constexpr char kFirstStartPassage[] = "Joh 1:1";
inline constexpr int kFirstStartGreekEntry = 3056;  // the Word of John 1:1
inline constexpr char kFirstStartVersion[] = "kjv";
inline constexpr char kFirstStartNotes[] = "mhcc";

// Module numbers within their kinds, -1 for none.
struct FirstStartModules {
  int version = -1;  // the KJV, else the first version holding the passage
  int greek = -1;    // the first Greek lexicon
  int notes = -1;    // the MHCC notes
  friend bool operator==(const FirstStartModules&, const FirstStartModules&) = default;
};

// Short names are compared without regard to letter case; holds_passage(n) tells whether
// version n has text at the first-start passage (an Old Testament alone has none).
FirstStartModules FirstStartModulesOf(const ModuleLists& modules,
                                      const std::function<bool(int version)>& holds_passage);

}  // namespace versara
