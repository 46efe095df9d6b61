// Check Verses: every verse of every book present exactly once and in order.
#include "builder/builder_run.h"
#include "builder/source_rules.h"

namespace versara {

namespace {

// Books of a loaded record that the stages can walk: the record holds at most 66.
int BooksOf(const VersionRecord& r) {
  // Zero books is accepted and gives a check that passes with nothing to walk. A count such as 200
  // becomes -1, because it would index past the end of first_verse.
  return r.number_of_books >= 0 && r.number_of_books <= kMaxBooks ? r.number_of_books : -1;
}

}  // namespace

bool BuilderRun::CheckVerses() {
  LogLine("CheckVerses Started");
  if (!store.io.FileExists(destination_folder + "Version.Dat") && !MakeVersion()) return false;
  if (!LoadVersionRecord()) return false;
  const int books = BooksOf(record);
  if (books < 0) {
    LogLine("Load Failed for " + destination_folder + "Version.Dat");
    return false;
  }
  const SourceRules rules(record, store.versions.state().tables);

  bool all_good = true;
  for (int i = 0; i < books; ++i) {
    // Asked before the book's file is opened, so a cancel leaves no file open.
    if (IsCancelled()) return false;
    const std::string abbrev = SourceBookName(record, i);
    const std::string path = source_folder + abbrev;
    IoFile* file = nullptr;
    if (!store.io.VBOpen(path, io_kind::kTextRead, file)) {
      LogLine("File Not Found " + path);
      all_good = false;
      continue;
    }
    // first_verse holds running numbers: a book starting at 8 with the next at 11 expects 3
    // verses, and last_verse begins at 7 so that verse 8 follows on.
    const int expected = record.first_verse[size_t(i) + 1] - record.first_verse[size_t(i)];
    int last_verse = record.first_verse[size_t(i)] - 1;
    int found = 0;
    bool failed = false;
    std::string reference;
    std::string line;
    while (store.io.VBGetLine(file, line)) {
      VerseMarker marker = rules.FindVerseMarker(line, abbrev, store.refs);
      if (marker.found) {
        ++found;
        reference = marker.reference;
        int verse = marker.verse;
        if (verse <= 0) {
          LogLine("Invalid Verse " + reference);
          failed = true;
          // Counts as the verse that was due, so the same marker is not reported again as a gap.
          verse = last_verse + 1;
        }
        if (verse != last_verse + 1) {
          LogLine("Missing Before Verse " + reference);
          failed = true;
        }
        // Taken over even after a gap, so 1, 2, 4, 5 is reported once, at 4. A repeated verse also
        // lands in the check above, as it is not last_verse + 1.
        last_verse = verse;
      }
      // A warning only; the book can still pass.
      if (line.size() > kLongSourceLine) LogLine("Long Line After Verse " + reference);
    }
    store.io.VBClose(file);
    // A matching count does not clear an earlier failure, and a wrong count is logged only when no
    // verse error has already explained it.
    if (found == expected) {
      ShowStatus("Correct Verse Count for " + abbrev);
    } else if (!failed) {
      LogLine("Incorrect Total Verse Count " + abbrev + " " + std::to_string(expected) + " " +
              std::to_string(found));
      failed = true;
    }
    if (failed) all_good = false;
  }
  LogLine("CheckVerses Completed");
  return all_good;
}

}  // namespace versara
