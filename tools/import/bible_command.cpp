// versara import bible --source FILE_OR_MODULE --out DIR [--name NAME] [--strongs]
#include <cstdio>
#include <string>
#include <vector>

#include "import/bible_import.h"
#include "import/import_commands.h"

namespace versara::import {

namespace {

constexpr const char* kUsage =
    "usage: versara import bible --source FILE_OR_MODULE --out DIR [--name NAME] [--strongs]\n";

// "--name VALUE" or "--name=VALUE"; false with `missing` set when the value is missing.
bool TakeValue(std::vector<std::string>& args, const std::string& option, std::string& value,
               bool& missing) {
  // Only the first match is taken and erased. A repeated "--name A --name B" leaves the second
  // pair in args, where RunImportBible reports it as unexpected.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].rfind(option + "=", 0) == 0) {
      value = args[i].substr(option.size() + 1);
      args.erase(args.begin() + std::ptrdiff_t(i));
      return true;
    }
    if (args[i] != option) continue;
    // The option itself stays in args here, so "--source x --out" ends with "unexpected '--out'"
    // before the usage text.
    if (i + 1 >= args.size()) {
      missing = true;
      return false;
    }
    // The next argument is taken as it stands, even when it begins with dashes.
    value = args[i + 1];
    args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    return true;
  }
  return false;
}

}  // namespace

int RunImportBible(std::vector<std::string>& args) {
  BibleImportOptions options;
  bool missing = false;
  const bool has_source = TakeValue(args, "--source", options.source, missing);
  const bool has_out = TakeValue(args, "--out", options.out, missing);
  TakeValue(args, "--name", options.name, missing);
  // Runs after the options with values, so a "--strongs" that is the value of one of them is
  // already gone.
  for (auto it = args.begin(); it != args.end();) {
    if (*it == "--strongs") {
      options.strongs = true;
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  // The empty checks catch "--source=" and "--out=", which TakeValue accepts as present. Status 2
  // means a wrong command line, 1 a failed import.
  if (missing || !has_source || !has_out || options.source.empty() || options.out.empty() ||
      !args.empty()) {
    if (!args.empty())
      std::fprintf(stderr, "versara import bible: unexpected '%s'\n", args[0].c_str());
    std::fputs(kUsage, stderr);
    return 2;
  }
  BibleImportResult result;
  std::string error;
  if (ImportBible(options, result, error) != 0) {
    std::fprintf(stderr, "versara import bible: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& line : result.ReportLines()) std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace versara::import
