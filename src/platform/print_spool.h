// Stand-in for the system printer of text output ("PRN"): the text goes to the CUPS `lp`
// command when it is installed, else it is appended to a file in the user's home folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace versara {

class PrintSpool {
 public:
  virtual ~PrintSpool() = default;
  // Sends one finished print job (text, form feeds included). Returns success. A job that
  // `lp` refuses is appended to the fallback file instead, so that it is not lost.
  virtual bool Submit(const std::string& text);
  // Where Submit puts jobs when there is no `lp`: ~/versara-print.txt
  static std::filesystem::path FallbackFile();
  // Whether there is an `lp` command to use (see FindLp).
  static bool HasLp();
  // The `lp` program Submit runs: the setting VERSARA_LP when it is set (an empty value means
  // there is none, so jobs go to the file), else `lp` found on PATH.
  static std::optional<std::filesystem::path> FindLp();

  // When set, used in place of FindLp() (an empty path: no `lp`) and of FallbackFile().
  std::optional<std::filesystem::path> lp_program;
  std::optional<std::filesystem::path> fallback_file;

 private:
  bool AppendToFile(const std::string& text) const;
};

}  // namespace versara
