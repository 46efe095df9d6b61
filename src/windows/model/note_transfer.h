// The work of the note import and export dialog: a range of verse notes, topics or
// definitions out to text files, one file per entry named as the entry's working file, or
// such files (or one chosen file) into the entries. Each entry goes through the store's
// ExportEntry and ImportEntry, so every import replaces its resource file in one rename:
// a failure stops the run at that entry, and the entries before it stay imported whole.
//
// Errors: a step gives an EntryStep (ok, skipped, or the reason in words); a run gives a
// TransferOutcome with the message number to show and its extra text. Nothing here shows a
// message box.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"
#include "windows/model/note_transfer_form.h"

namespace versara {

// Messages of the dialog's failures (the range text follows them).
namespace transfer_message {
inline constexpr int kImportFailed = 931;  // a definition could not be imported
inline constexpr int kNumbers = 932;       // definitions not read, or an entry not written
inline constexpr int kVerses = 935;        // the verses not read
inline constexpr int kTopics = 938;        // the topic numbers not read
}  // namespace transfer_message

// What the progress shows before an entry's file is written or read.
inline constexpr char kExportProgress[] = "Expt ";
inline constexpr char kImportProgress[] = "Impt ";
// Export: how far the next note and the next topic are searched for.
inline constexpr int kNextNoteSteps = 32767;
inline constexpr int kNextTopicSteps = 500;

struct TransferRequest {
  TransferDirection direction = TransferDirection::kExport;
  TransferModule module;  // the kind and sub-index of the entries
  std::string range;      // as typed
  bool append = true;     // add to an existing entry or file instead of replacing it
  // The folder of the entry files (DOS form). Imported files are taken from it: a file
  // imported is deleted, so that the folder keeps what is still to be imported.
  std::string folder;
  // When set (import only): this one file is imported into every entry of the range and
  // stays where it is.
  std::string source_file;
};

struct TransferOutcome {
  int done = 0;  // entries written to files or imported
  bool cancelled = false;
  int message = 0;            // the failure's message, 0 when there was none
  std::string extra;          // its text after the message: the range, the entry and the reason
  std::string entry;          // the file name of the entry at fault
  std::vector<int> imported;  // the entry numbers that were imported
};

struct EntryStep {
  enum class Result { kDone, kSkipped, kFailed };
  Result result = Result::kDone;
  std::string reason;   // why it failed
  bool stored = false;  // an import changed the entry (also when its note map is behind)
  bool ok() const { return result != Result::kFailed; }
};

class NoteTransfer {
 public:
  explicit NoteTransfer(Store& store) : store_(store) {}

  // Called before each entry with "Expt " or "Impt " and the entry's file name; false
  // cancels the run there (the entries before stay done).
  std::function<bool(std::string_view progress)> progress;

  TransferOutcome Run(const TransferRequest& request);

  // One entry into the file `target` (DOS form), added to it with append; the file is
  // replaced in one rename. Skipped when the entry does not exist.
  EntryStep ExportEntryToFile(int kind, int sub, int number, std::string_view target, bool append);
  // The file `source` into one entry, through the entry's working file. consume: the
  // source is deleted once it is imported.
  EntryStep ImportFileIntoEntry(int kind, int sub, int number, std::string_view source, bool append,
                                bool consume);

 private:
  struct Span {
    int first = 0;
    int last = 0;
  };
  // The range as entry numbers; the message number of the failure otherwise.
  int ParseSpan(const TransferRequest& request, Span& span);
  // The entry to export after `number`, or -1 (kind-specific search).
  int NextToExport(const TransferModule& module, int number);
  int FirstToExport(const TransferModule& module, int first);
  // Runs one entry; false ends the run (cancelled or failed).
  bool Step(const TransferRequest& request, int number, TransferOutcome& outcome);
  int FailureMessage(const TransferRequest& request) const;

  Store& store_;
};

}  // namespace versara
