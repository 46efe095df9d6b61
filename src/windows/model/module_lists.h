// The installed modules the windows choose from: per module kind (content types 0 to 5) the
// short names and the selected module, and the most-recently-used selections of versions
// and note sets that the context menus and the carousel offer.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "windows/model/window_kinds.h"

namespace versara {

struct Configuration;
class VersionRegistry;

inline constexpr size_t kShortNameCapacity = 8;
inline constexpr int kSelectionSlots = 26;

struct ModuleList {
  std::vector<std::string> names;  // short names, at most 8 characters
  int selected = 0;                // the default module of the kind
  int count() const { return int(names.size()); }
};

class ModuleLists {
 public:
  ModuleList& of(ContentType kind) { return lists_[size_t(Clamp(kind))]; }
  const ModuleList& of(ContentType kind) const { return lists_[size_t(Clamp(kind))]; }
  // The short name of module n of a kind; empty when there is none.
  std::string ShortName(ContentType kind, int n) const;
  // Versions from the configuration's names, resources from their directories.
  void Fill(const Configuration& config, const VersionRegistry& versions);

 private:
  // Content types without a module list use the list of type 0.
  static int Clamp(ContentType kind) {
    const int n = TypeNumber(kind);
    return n < 0 || n >= kModuleKinds ? 0 : n;
  }
  std::array<ModuleList, kModuleKinds> lists_;
};

// Up to 26 module numbers in most-recently-used order; -1 is an empty slot.
class ModuleSelection {
 public:
  ModuleSelection() { entries.fill(-1); }
  // Takes the module out when present, shifts every entry down one place (the 26th is
  // dropped) and puts the module first.
  void MoveToFront(int module);
  bool Contains(int module) const;
  // Every slot empty, then modules 0 to count - 1 (at most 26) in order, 0 first.
  void FillInstalled(int count);
  // The modules of the selection sorted by short name (ties in slot order), empty slots
  // and modules without a name left out.
  std::vector<int> SortedByName(const ModuleList& list) const;

  std::array<int, kSelectionSlots> entries;
};

// Rotate Carousel: the module after `current` in the name-sorted selection, wrapping; the
// first one when current is not in it; current when the selection is empty.
int NextInCarousel(const ModuleSelection& selection, const ModuleList& list, int current);
// Rotate Carousel in a lexicon or topic window: the next module of the kind, wrapping to 0.
int NextModuleOfKind(const ModuleList& list, int current);

}  // namespace versara
