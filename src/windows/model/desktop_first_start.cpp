/*
 * Picks the modules for a first start by searching the installed lists; the version is settled
 * first, because the other choices depend on it.
 */
#include "windows/model/desktop_first_start.h"

#include "store/core/text.h"

namespace versara {

namespace {

// Only the listed names are lowered, so short_name must already be in lower case.
int Find(const ModuleList& list, const char* short_name) {
  for (int n = 0; n < list.count(); ++n)
    if (text::Lower(list.names[size_t(n)]) == short_name) return n;
  return -1;
}

}  // namespace

FirstStartModules FirstStartModulesOf(const ModuleLists& modules,
                                      const std::function<bool(int version)>& holds_passage) {
  FirstStartModules chosen;
  const ModuleList& versions = modules.of(ContentType::kVersion);
  const int preferred = Find(versions, kFirstStartVersion);
  if (preferred >= 0 && holds_passage(preferred)) {
    chosen.version = preferred;
  } else {
    for (int n = 0; n < versions.count() && chosen.version < 0; ++n)
      if (holds_passage(n)) chosen.version = n;
  }
  // Without a version, the lexicon and notes stay at -1 even if installed.
  if (chosen.version < 0) return chosen;
  if (modules.of(ContentType::kGreek).count() > 0) chosen.greek = 0;
  chosen.notes = Find(modules.of(ContentType::kNote), kFirstStartNotes);
  return chosen;
}

}  // namespace versara
