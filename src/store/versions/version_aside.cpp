/*
 * Switches the registry to a borrowed state and record, with no version selected, until
 * RestoreAside puts the earlier ones back.
 */
#include "store/versions/version_registry.h"

namespace versara {

void VersionRegistry::SetAside(VersionState& state, VersionRecord& record) {
  // Only the first of several calls saves, so one RestoreAside returns to where it all began.
  if (aside_.state == nullptr) {
    aside_.state = current_state_;
    aside_.record = current_record_;
    aside_.selected = selected_;
  }
  current_state_ = &state;
  current_record_ = &record;
  selected_ = -1;
}

void VersionRegistry::RestoreAside() {
  if (aside_.state == nullptr) return;
  current_state_ = aside_.state;
  current_record_ = aside_.record;
  selected_ = aside_.selected;
  aside_ = Aside{};
}

}  // namespace versara
