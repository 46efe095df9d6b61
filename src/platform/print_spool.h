// Stand-in for the system printer of text output ("PRN"): the text goes to the CUPS `lp`
// command when it is installed, else it is appended to a file in the user's home folder.
#pragma once

#include <filesystem>
#include <string>

namespace versara {

class PrintSpool {
 public:
  virtual ~PrintSpool() = default;
  // Sends one finished print job (text, form feeds included). Returns success.
  virtual bool Submit(const std::string& text);
  // Where Submit puts jobs when there is no `lp`: ~/versara-print.txt
  static std::filesystem::path FallbackFile();
  // Whether an `lp` command is on PATH.
  static bool HasLp();
};

}  // namespace versara
