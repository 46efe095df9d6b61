// The arguments of the resource import commands: "--name VALUE" or "--name=VALUE".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versara::import {

class ImportArgs {
 public:
  explicit ImportArgs(std::vector<std::string>& args) : args_(args) {}

  // Takes the option out of the arguments; false when it is not given. A given option
  // without a value marks the arguments wrong.
  bool Value(std::string_view option, std::string& value);
  // Whether the options were all well formed and nothing else is left; prints what is
  // wrong and the usage to standard error otherwise.
  bool Done(const char* command, const char* usage);

 private:
  std::vector<std::string>& args_;
  bool wrong_ = false;
};

}  // namespace versara::import
