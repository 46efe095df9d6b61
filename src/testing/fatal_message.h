// Test support: the message of the fatal error a call raises.
#pragma once

#include <string>

#include "store/core/fatal_error.h"

namespace versara::testing {

// The fatal message of f(), or "" when it returns.
template <typename F>
std::string FatalMessageOf(F&& f) {
  try {
    f();
  } catch (const FatalErrorException& e) {
    return e.what();
  }
  return "";
}

}  // namespace versara::testing
