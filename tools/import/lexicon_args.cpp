/*
 * Takes known options out of the argument list one by one; whatever is left when Done runs is an
 * error, so Done must come after the last Value call.
 */
#include "import/lexicon_args.h"

#include <cstdio>

namespace versara::import {

bool ImportArgs::Value(std::string_view option, std::string& value) {
  const std::string with_equals = std::string(option) + "=";
  for (size_t i = 0; i < args_.size(); ++i) {
    // Both "--out=x" and "--out x" are accepted. An empty or absent value only sets wrong_, and
    // Done reports it later, while an option not given returns false without a mark.
    if (args_[i].rfind(with_equals, 0) == 0) {
      value = args_[i].substr(with_equals.size());
      args_.erase(args_.begin() + std::ptrdiff_t(i));
      if (value.empty()) wrong_ = true;
      return !value.empty();
    }
    if (args_[i] != option) continue;
    if (i + 1 >= args_.size()) {
      wrong_ = true;
      args_.erase(args_.begin() + std::ptrdiff_t(i));
      return false;
    }
    value = args_[i + 1];
    args_.erase(args_.begin() + std::ptrdiff_t(i), args_.begin() + std::ptrdiff_t(i) + 2);
    if (value.empty()) wrong_ = true;
    return !value.empty();
  }
  return false;
}

bool ImportArgs::Done(const char* command, const char* usage) {
  if (!args_.empty()) {
    std::fprintf(stderr, "versara import %s: unexpected '%s'\n", command, args_[0].c_str());
    wrong_ = true;
  }
  if (wrong_) std::fprintf(stderr, "usage: versara import %s %s\n", command, usage);
  return !wrong_;
}

}  // namespace versara::import
