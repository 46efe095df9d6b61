// The one-byte codes the hot tokens of a version take in the text: from the version's
// encoding offset up to 127, but never below 5, because the codes 0..4 are the control
// codes of the text (footnote, capital, capitals, part separator, variant) and the codes
// below the encoding offset are read as control codes.
#pragma once

#include <algorithm>

#include "store/versions/version_record.h"

namespace versara {

inline constexpr int kFirstPossibleHotCode = 5;
inline constexpr int kLastHotCode = 127;

inline int FirstHotCode(const VersionRecord& record) {
  return std::max<int>(record.encoding_offset, kFirstPossibleHotCode);
}

// How many hot tokens the version takes: 123 with the default offset 5.
inline int HotTokenSlots(const VersionRecord& record) {
  return std::max(kLastHotCode + 1 - FirstHotCode(record), 0);
}

}  // namespace versara
