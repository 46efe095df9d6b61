// The books of the common canon with the verse count of every chapter, for test fixtures.
#pragma once

#include <string>
#include <vector>

namespace versara::testing {

struct CanonBook {
  std::string name;  // e.g. "Genesis", "I Samuel" (as the public exports name them)
  std::vector<int> verses_per_chapter;
};

const std::vector<CanonBook>& Canon();

}  // namespace versara::testing
