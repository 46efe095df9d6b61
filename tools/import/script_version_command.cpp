// versara import hebrew-ot --source DIR --out DIR [--name WLC] [--expect FILE]
// versara import greek-nt --source FILE --out DIR [--name SBLGNT] [--expect FILE]
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "import/greek_nt_reader.h"
#include "import/hebrew_ot_reader.h"
#include "import/import_commands.h"
#include "import/lexicon_args.h"
#include "import/script_version_source.h"
#include "import/source_files.h"
#include "store/versions/display_unicode.h"

namespace versara::import {

namespace fs = std::filesystem;

namespace {

// Limits the lemmas printed, not those counted: the totals cover the whole map.
constexpr size_t kListedLemmas = 10;

// printf has no portable conversion for a char32_t, so the character is printed as a UTF-8 string.
std::string Utf8Of(char32_t c) {
  return EncodeUtf8(std::u32string(1, c));
}

// The written folder and what was left out.
void ReportWritten(const std::string& out, const WrittenScript& written) {
  std::printf(
      "wrote %s: %d books, %d chapters, %d verses (%d without text), %ld words, "
      "%ld Strong's numbers, about %ld tokens\n",
      out.c_str(), written.books, written.chapters, written.verses, written.empty_verses,
      written.words, written.strongs, written.distinct_tokens);
  std::printf("header: %s\n", written.header.c_str());
  std::printf("left out: %ld characters\n", written.left_out_count);
  // One row for each code point that got no file code, with how often it occurred; %04X pads to
  // four digits and lets longer code points run on.
  for (const auto& [c, replacement] : written.left_out.replacements())
    std::printf("  U+%04X %s %ld\n", unsigned(c), Utf8Of(c).c_str(), replacement.count);
  if (written.strongs_dropped)
    std::printf("Strong's numbers left out: the word forms leave no token codes for them\n");
}

// Prints the sum of all words and the number of different lemmas, then the most frequent ones.
void ReportLemmas(const char* what, const std::map<std::string, long>& lemmas) {
  long total = 0;
  for (const auto& [lemma, count] : lemmas) total += count;
  std::printf("%s: %ld words, %zu lemmas\n", what, total, lemmas.size());
  std::vector<std::pair<long, std::string>> most;
  // The count is stored negative so that the plain ascending sort of pairs puts the largest first
  // and orders equal counts by lemma: 3 and 7 become -3 and -7, and -7 comes first. Printing turns
  // the sign back.
  for (const auto& [lemma, count] : lemmas) most.emplace_back(-count, lemma);
  std::sort(most.begin(), most.end());
  for (size_t i = 0; i < most.size() && i < kListedLemmas; ++i)
    std::printf("  \"%s\" %ld\n", most[i].second.c_str(), -most[i].first);
}

// The last step of both commands, whose result is the exit status: 1 when the source cannot be
// written, 0 otherwise. An empty `expected` means that no file of expected text is written.
int Write(const char* command, const std::string& out, const std::string& expected,
          const ScriptVersion& version) {
  WrittenScript written;
  std::string error;
  if (!WriteScriptSource(out, version, expected, written, error)) {
    std::fprintf(stderr, "versara import %s: %s\n", command, error.c_str());
    return 1;
  }
  ReportWritten(out, written);
  return 0;
}

// --source, --out (both needed), --name and --expect; false after the usage message.
bool TakeArguments(std::vector<std::string>& args, const char* command, const char* usage,
                   std::string& source, std::string& out, std::string& name,
                   std::string& expected) {
  ImportArgs options(args);
  // Both results are kept first and tested later; joined in one condition, a missing --source
  // would keep --out from being read.
  const bool has_source = options.Value("--source", source);
  const bool has_out = options.Value("--out", out);
  options.Value("--name", name);
  options.Value("--expect", expected);
  if (!options.Done(command, usage)) return false;
  // An option given with an empty value is refused like a missing one.
  if (!has_source || !has_out || source.empty() || out.empty()) {
    std::fprintf(stderr, "usage: versara import %s %s\n", command, usage);
    return false;
  }
  return true;
}

}  // namespace

const char* const kHebrewOtUsage = "--source DIR --out DIR [--name NAME] [--expect FILE]";
const char* const kGreekNtUsage = "--source FILE --out DIR [--name NAME] [--expect FILE]";

// Returns 2 for wrong arguments, 1 when reading or writing fails and 0 on success. Problems the
// reader lists are printed but do not stop the import.
int RunImportHebrewOt(std::vector<std::string>& args) {
  std::string source, out, name = "WLC", expected;
  if (!TakeArguments(args, "hebrew-ot", kHebrewOtUsage, source, out, name, expected)) return 2;
  fs::path folder = fs::path(source).lexically_normal();
  // A path with a slash at its end has an empty file name: "texts/wlc/" becomes "texts/wlc", so
  // that the last part names the folder.
  if (folder.filename().empty()) folder = folder.parent_path();
  ScriptVersion version;
  version.name = name;
  HebrewOtReport report;
  std::string error;
  if (!ReadHebrewOt(folder, version, report, error)) {
    std::fprintf(stderr, "versara import hebrew-ot: %s\n", error.c_str());
    return 1;
  }
  std::printf("read %d book files of %s: %ld words, %ld with Strong's numbers\n", report.book_files,
              folder.string().c_str(), report.words, report.numbered_words);
  for (const std::string& problem : report.problems) std::printf("not read: %s\n", problem.c_str());
  ReportLemmas("lemmas without a Strong's number", report.unnumbered);
  std::printf("left out: %ld notes (with their readings), %ld section marks\n", report.notes,
              report.section_marks);
  return Write("hebrew-ot", out, expected, version);
}

// Has the same exit codes as the Hebrew command. Strong's numbers are optional here: without the
// files they come from, the text is still imported.
int RunImportGreekNt(std::vector<std::string>& args) {
  std::string source, out, name = "SBLGNT", expected;
  if (!TakeArguments(args, "greek-nt", kGreekNtUsage, source, out, name, expected)) return 2;
  const fs::path file(source);
  // The package keeps the Strong's entries beside the text and the lemmas one folder up.
  std::map<std::string, int> numbers;
  std::map<long, std::vector<std::string>> lemmas;
  // For "data/text/nt.xml" the entries are looked for in "data/text/strongsgreek.xml" and the
  // lemmas in "data/morphgnt".
  const bool have_numbers = ReadGreekStrongs(file.parent_path() / "strongsgreek.xml", numbers);
  const bool have_lemmas =
      have_numbers && ReadMorphLemmas(file.parent_path().parent_path() / "morphgnt", lemmas);
  // A number is reached through a word's lemma, so one source is no use without the other.
  // Clearing the map gives the reader the same empty input whichever is missing.
  if (!have_numbers || !have_lemmas) numbers.clear();

  ScriptVersion version;
  version.name = name;
  GreekNtReport report;
  std::string error;
  if (!ReadGreekNt(file.string(), false, numbers, lemmas, version, report, error)) {
    std::fprintf(stderr, "versara import greek-nt: %s\n", error.c_str());
    return 1;
  }
  // The package's own description of the text follows the title and licence of the file.
  for (const std::string& line : NonEmptyLines(file.parent_path() / "sblgnt.txt"))
    version.copyright_lines.push_back(line);

  std::printf("read %s: %d verses, %ld words (%ld apparatus numbers left out)\n", source.c_str(),
              report.verses, report.words, report.apparatus_numbers);
  for (const std::string& problem : report.problems) std::printf("not read: %s\n", problem.c_str());
  if (!report.strongs_source) {
    std::printf("no Strong's numbers: the package's lemmas or Strong's entries are missing\n");
  } else {
    // Guards the division when no word had a lemma; otherwise 950 matched of 1000 gives 95.0.
    const double rate =
        report.lemma_words == 0 ? 0 : 100.0 * double(report.matched) / report.lemma_words;
    std::printf("Strong's numbers: %ld of %ld words matched (%.1f%%), %ld verses not aligned\n",
                report.matched, report.lemma_words, rate, report.misaligned_verses);
    ReportLemmas("lemmas without an entry", report.unmatched);
    // The reader has settled version.strongs by now. WriteScriptSource goes by that flag, so the
    // words are then written without numbers even though some matched.
    if (!version.strongs) std::printf("too few matched: built without Strong's numbers\n");
  }
  return Write("greek-nt", out, expected, version);
}

}  // namespace versara::import
