// versara import lexicon --source MODULE_OR_FILE --out DIR --language greek|hebrew
#include "import/lexicon_command.h"

#include <cstdio>

#include "import/lexicon_args.h"
#include "import/lexicon_import.h"

namespace versara::import {

int RunImportLexicon(std::vector<std::string>& args) {
  ImportArgs parsed(args);
  LexiconImportOptions options;
  std::string language;
  const bool has_source = parsed.Value("--source", options.source);
  const bool has_out = parsed.Value("--out", options.out);
  const bool has_language = parsed.Value("--language", language);
  // Runs after the three Value calls, because an option not yet taken out would count as left
  // over; it has already printed the reason when it fails.
  if (!parsed.Done("lexicon", kLexiconUsage)) return 2;
  // Done accepts a missing option, so the three flags are tested here, together with the two
  // permitted languages.
  if (!has_source || !has_out || !has_language || (language != "greek" && language != "hebrew")) {
    std::fprintf(stderr, "usage: versara import lexicon %s\n", kLexiconUsage);
    return 2;
  }
  // The test above leaves two words, so anything but "greek" is "hebrew" here.
  options.language = language == "greek" ? Script::kGreek : Script::kHebrew;
  ImportReport report;
  DosText dos;
  std::string error;
  if (ImportLexicon(options, report, dos, error) != 0) {
    std::fprintf(stderr, "versara import lexicon: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& line : report.Lines(dos)) std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace versara::import
