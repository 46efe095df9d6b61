/*
 * Builds the lists of module names from the configuration and keeps the recent selections that the
 * carousel steps through. Fill replaces the names but keeps a selected number that still fits its
 * list. A ModuleSelection holds bare module numbers, so sorting needs the matching ModuleList, and
 * numbers that list does not have drop out there.
 */
#include "windows/model/module_lists.h"

#include <algorithm>

#include "store/config/configuration.h"
#include "store/core/text.h"
#include "store/versions/version_registry.h"

namespace versara {

std::string ModuleLists::ShortName(ContentType kind, int n) const {
  const int number = TypeNumber(kind);
  if (number < 0 || number >= kModuleKinds) return "";
  const ModuleList& list = lists_[size_t(number)];
  if (n < 0 || n >= list.count()) return "";
  return list.names[size_t(n)];
}

void ModuleLists::Fill(const Configuration& config, const VersionRegistry& versions) {
  for (int kind = 0; kind < resource_kind::kCount; ++kind) {
    ModuleList& list = lists_[size_t(kind)];
    list.names.clear();
    // Module number n is the n-th directory of the kind.
    for (int n = 0; n <= config.resource_kinds[size_t(kind)].extra; ++n) {
      if (config.ResourceDirectory(kind, n).empty()) break;
      list.names.push_back(versions.ResourceName(kind, n));
    }
  }
  ModuleList& list = lists_[size_t(TypeNumber(ContentType::kVersion))];
  list.names.clear();
  for (const VersionNameEntry& entry : config.version_names)
    list.names.push_back(text::Cut(entry.name, kShortNameCapacity));
  // A number chosen earlier may lie past a list that became shorter: 3 in a list of two names
  // becomes 0. An empty list gives 0 too, so selected alone does not show that a module exists.
  for (ModuleList& each : lists_)
    if (each.selected >= each.count()) each.selected = 0;
}

void ModuleSelection::MoveToFront(int module) {
  auto at = std::find(entries.begin(), entries.end(), module);
  if (at != entries.end()) {
    // Closing the gap first frees the last slot, so moving a module already present loses nothing:
    // 4, 7, 2 becomes 4, 7 and then 2, 4, 7.
    std::move(at + 1, entries.end(), at);
    entries.back() = -1;
  }
  std::move_backward(entries.begin(), entries.end() - 1, entries.end());
  entries.front() = module;
}

void ModuleSelection::FillInstalled(int count) {
  entries.fill(-1);
  for (int m = 0; m < count && m < kSelectionSlots; ++m) entries[size_t(m)] = m;
}

bool ModuleSelection::Contains(int module) const {
  return module >= 0 && std::find(entries.begin(), entries.end(), module) != entries.end();
}

std::vector<int> ModuleSelection::SortedByName(const ModuleList& list) const {
  std::vector<int> modules;
  // Repeated numbers are left out because NextInCarousel goes on from the first match: with 1, 1,
  // 2 it would step from 1 to 1 and never reach 2.
  for (int m : entries)
    if (m >= 0 && m < list.count() && std::find(modules.begin(), modules.end(), m) == modules.end())
      modules.push_back(m);
  std::stable_sort(modules.begin(), modules.end(), [&](int a, int b) {
    return text::Upper(list.names[size_t(a)]) < text::Upper(list.names[size_t(b)]);
  });
  return modules;
}

int NextInCarousel(const ModuleSelection& selection, const ModuleList& list, int current) {
  const std::vector<int> sorted = selection.SortedByName(list);
  if (sorted.empty()) return current;
  auto at = std::find(sorted.begin(), sorted.end(), current);
  if (at == sorted.end() || at + 1 == sorted.end()) return sorted.front();
  return *(at + 1);
}

int NextModuleOfKind(const ModuleList& list, int current) {
  const int next = current + 1;
  return next >= list.count() ? 0 : next;
}

}  // namespace versara
