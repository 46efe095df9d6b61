// The openers of the windows that show verse lists: search results and cross references.
#include "windows/study/study_windows.h"

namespace versara {

MdiChild* StudyWindows::OpenSearchWindow(int version, const DisplayFlags& flags) {
  (void)version;
  (void)flags;
  return nullptr;  // the search-result window is not built yet
}

MdiChild* StudyWindows::OpenCrossReferenceWindow(const std::vector<int16_t>& verses, int version,
                                                 int verse, const DisplayFlags& flags) {
  (void)verses;
  (void)version;
  (void)verse;
  (void)flags;
  return nullptr;  // the cross-reference window is not built yet
}

}  // namespace versara
