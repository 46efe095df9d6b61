/*
 * Turns an export into lexicon files in two stages: every entry is converted and held in the
 * writer, then all are written at once. Entries with an unusable key, number or text are noted in
 * the report and skipped, while an unreadable source, an overlong entry or an empty result ends
 * the import before any file is written.
 */
#include "import/lexicon_import.h"

#include <filesystem>

#include "import/export_file.h"
#include "import/lexicon_entry.h"
#include "import/lexicon_entry_files.h"
#include "import/lexicon_source.h"

namespace versara::import {

namespace {

constexpr size_t kKeyDigits = 5;

// The entry number of an export key ("03056"); -1 for any other key.
int KeyNumber(std::string_view key) {
  while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
  // Five digits at most also keep the sum within an int; "03056" becomes 3056.
  if (key.empty() || key.size() > kKeyDigits) return -1;
  int n = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

const char* LexiconFolderName(Script language) {
  return language == Script::kGreek ? "greek" : "hebrew";
}

int ImportLexicon(const LexiconImportOptions& options, ImportReport& report, DosText& dos,
                  std::string& error) {
  ImportSource source;
  if (!ReadImportSource(options.source, source, error)) return 1;

  const ScriptRuns runs;
  LexiconConverter converter(options.language, runs, dos, report);
  ResourceFolder folder;
  folder.directory = std::filesystem::path(options.out) / LexiconFolderName(options.language);
  folder.letter = options.language == Script::kGreek ? 'g' : 'h';
  EntryFileWriter writer(folder);

  for (const ExportEntry& entry : ReadExportEntries(source.content)) {
    // The message is assigned and tested in one step, so error stays empty while entries pass.
    if (error = EntryTooLong(source.name, entry.key, entry.text.size()); !error.empty()) return 1;
    const int number = KeyNumber(entry.key);
    if (number < 0) {
      report.LeaveOut("keys that are no Strong's number", std::string(entry.key));
      continue;
    }
    // A well-formed key may still name nothing: Greek 2717 is left out here.
    if (!IsLexiconNumber(options.language, number)) {
      report.LeaveOut("numbers the lexicon has no entry for", std::to_string(number));
      continue;
    }
    LexiconEntry converted = converter.Convert(number, entry.text);
    if (converted.lines.empty()) {
      report.LeaveOut("entries without text", std::to_string(number));
      continue;
    }
    writer.Add(number, std::move(converted.header_rest), std::move(converted.lines));
  }
  // Reached, for example, when all keys are words, as in a topic export.
  if (writer.size() == 0) {
    error = source.name + " holds no entries of a Strong's lexicon";
    return 1;
  }
  if (!writer.Write(error)) return 1;
  // Counts distinct numbers, so a key given twice adds one.
  report.entries = long(writer.size());
  report.files = long(writer.files_written());
  return 0;
}

}  // namespace versara::import
