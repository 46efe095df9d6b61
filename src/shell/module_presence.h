// Whether a configured resource module is really in the library: Bible.Win may name the
// folder of a note set, topics or a lexicon that holds nothing (or does not exist).
#pragma once

namespace versara {
class Store;
}

namespace versara::shell {

// Module `sub` of a resource kind (0 Greek, 1 Hebrew, 2 topics, 3 pictures, 4 note sets) is
// there when a folder its valid entries lie in exists; a note set, whose notes are found
// through its map, when its map file exists.
bool ResourceModulePresent(Store& store, int kind, int sub);

}  // namespace versara::shell
