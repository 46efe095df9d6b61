/*
 * Moves note, topic and definition entries between a module and text files. Run turns the typed
 * range into a span of numbers and calls Step for one entry at a time until the span ends or Step
 * returns false. Step picks the file, reports progress and calls ExportEntryToFile or
 * ImportFileIntoEntry, which go through the store's working file for that entry. Their EntryStep
 * is then folded into the shared TransferOutcome, so work done before a failure or a cancel stays
 * counted.
 */
#include "windows/model/note_transfer.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "store/core/text.h"
#include "windows/model/note_transfer_files.h"

namespace versara {

namespace fs = std::filesystem;

namespace {

// ParseRange's types: Strong's numbers (0 Greek, 1 Hebrew), topics, verses.
constexpr int kTopicRange = 2;
constexpr int kVerseRange = 4;

EntryStep Failed(std::string reason) {
  return {EntryStep::Result::kFailed, std::move(reason)};
}

// Callers handle kDone and kNoEntry themselves; the remaining codes not named here are reported as
// a failed write.
std::string ExportReason(int result, const std::string& working) {
  switch (result) {
    case export_result::kInvalid:
      return "not an entry of this module";
    case export_result::kNoWorkingFile:
      return "cannot write " + working;
    default:
      return "writing " + working + " failed (is the disk full?)";
  }
}

// kMapFailed is the one code here whose text says the entry was saved; ImportFileIntoEntry sets
// `stored` for the same code.
std::string ImportReason(int result, const std::string& file) {
  switch (result) {
    case import_result::kInvalid:
      return "not an entry of this module";
    case import_result::kNoTemporary:
      return "the module cannot be written (is it read-only?): " + file;
    case import_result::kCopyFailed:
      return "the module's file cannot be read or copied: " + file;
    case import_result::kNotReplaced:
      return "the module's file could not be replaced; it is as it was: " + file;
    case import_result::kMapFailed:
      return "the entry is saved, but the note map cannot be updated yet";
    default:
      return "a line cannot be stored (too long, or the disk is full): " + file;
  }
}

}  // namespace

// The store writes the entry to its working file, and PlaceFile then brings that to the target. A
// missing entry is a skip, not a failure, so a run goes on past it.
EntryStep NoteTransfer::ExportEntryToFile(int kind, int sub, int number, std::string_view target,
                                          bool append) {
  ResourceStore& resources = store_.resources;
  const std::string working = resources.WorkingFilePath(kind, sub, number);
  const std::optional<fs::path> working_host = store_.host.ToHost(working);
  const std::optional<fs::path> target_host = store_.host.ToHost(target);
  if (working.empty() || !working_host) return Failed(ExportReason(export_result::kInvalid, ""));
  if (!target_host) return Failed("cannot write " + std::string(target));
  // Into the working folder itself the store writes the file as it is asked to.
  if (SameFile(*working_host, *target_host)) {
    const int result = resources.ExportEntry(kind, sub, number, append);
    if (result == export_result::kNoEntry) return {EntryStep::Result::kSkipped, ""};
    return result == export_result::kDone ? EntryStep{} : Failed(ExportReason(result, working));
  }
  // Append is off because the working file should hold this entry alone; PlaceFile does the
  // appending to the target.
  const int result = resources.ExportEntry(kind, sub, number, false);
  if (result == export_result::kNoEntry) return {EntryStep::Result::kSkipped, ""};
  if (result != export_result::kDone) {
    RemoveFile(*working_host);
    return Failed(ExportReason(result, working));
  }
  const bool placed = PlaceFile(*working_host, *target_host, append);
  // Removed whether or not the target could be written, but only after PlaceFile has read it.
  RemoveFile(*working_host);
  return placed ? EntryStep{} : Failed("cannot write " + std::string(target));
}

// The store imports from the entry's working file, so a source elsewhere is copied there first. A
// failed copy returns before the entry is touched.
EntryStep NoteTransfer::ImportFileIntoEntry(int kind, int sub, int number, std::string_view source,
                                            bool append, bool consume) {
  ResourceStore& resources = store_.resources;
  const std::string working = resources.WorkingFilePath(kind, sub, number);
  const std::optional<fs::path> working_host = store_.host.ToHost(working);
  const std::optional<fs::path> source_host = store_.host.ToHost(source);
  if (working.empty() || !working_host) return Failed(ImportReason(import_result::kInvalid, ""));
  if (!source_host) return Failed("cannot read " + std::string(source));
  const bool in_place = SameFile(*source_host, *working_host);
  // The copy replaces the working file even when `append` is set: that flag concerns the entry and
  // is passed to ImportEntry below.
  if (!in_place && !PlaceFile(*source_host, *working_host, false))
    return Failed("cannot read " + std::string(source) + " or write " + working);
  const int result = resources.ImportEntry(kind, sub, number, append);
  if (result != import_result::kDone) {
    // The store keeps a working file whose note map is still to be set; it needs it.
    if (!in_place && result != import_result::kMapFailed) RemoveFile(*working_host);
    EntryStep step = Failed(ImportReason(result, resources.ResourceFile(kind, sub, number).path));
    // Lets Step list the number as imported although the step counts as failed and ends the run.
    step.stored = result == import_result::kMapFailed;
    return step;
  }
  // Reached only after kDone, so a failed import keeps its source file. A source that is itself
  // the working file is not deleted here.
  if (consume && !in_place) RemoveFile(*source_host);
  EntryStep step;
  step.stored = true;
  return step;
}

// Returns 0 and fills `span`, or returns a message number and leaves `span` alone. For definitions
// the module's kind doubles as the range type, 0 for Greek and 1 for Hebrew.
int NoteTransfer::ParseSpan(const TransferRequest& request, Span& span) {
  const int kind = request.module.kind;
  if (kind == resource_kind::kNotes) {
    const RangeResult r = store_.refs.ParseRange(request.range, kVerseRange);
    if (r.code != 0) return transfer_message::kVerses;
    span = {r.from, r.to};
    return 0;
  }
  if (kind == resource_kind::kTopics) {
    const RangeResult r = store_.refs.ParseRange(request.range, kTopicRange);
    if (r.code != 0) return transfer_message::kTopics;
    span = {r.from, r.to};
    return 0;
  }
  // Hebrew numbers come back negative; which lexicon is read is the module's choice.
  const RangeResult r = store_.refs.ParseRange(request.range, kind);
  if (r.code != 0) return transfer_message::kNumbers;
  span = {std::abs(r.from), std::abs(r.to)};
  // Dropping the signs can reverse the order: -5 to -1 becomes 5 to 1 and is swapped to 1 to 5, as
  // Run counts upwards.
  if (span.first > span.last) std::swap(span.first, span.last);
  return 0;
}

// Only notes search ahead for a start. Topics and definitions begin at the typed number even if no
// such entry exists, and the step then passes over it.
int NoteTransfer::FirstToExport(const TransferModule& module, int first) {
  ResourceStore& resources = store_.resources;
  if (module.kind == resource_kind::kNotes && !resources.HasNote(module.sub, first))
    return resources.NextResource(module.kind, module.sub, first, 1, kNextNoteSteps);
  return first;
}

// Definitions simply count up by one, while notes and topics ask the store for the next entry.
// From topic 40, a successor of 41 is returned, but a successor of 12 gives -1.
int NoteTransfer::NextToExport(const TransferModule& module, int number) {
  ResourceStore& resources = store_.resources;
  int next = number + 1;
  if (module.kind == resource_kind::kNotes)
    next = resources.NextResource(module.kind, module.sub, number, 1, kNextNoteSteps);
  else if (module.kind == resource_kind::kTopics)
    next = resources.NextResource(module.kind, module.sub, number, 1, kNextTopicSteps);
  // A topic that names an earlier one as its successor ends the run instead of looping.
  return next > number ? next : -1;
}

// Importing a Greek or Hebrew definition gives 931; failed exports of any kind and failed imports
// of notes or topics give 932.
int NoteTransfer::FailureMessage(const TransferRequest& request) const {
  const int kind = request.module.kind;
  const bool definitions = kind == resource_kind::kGreek || kind == resource_kind::kHebrew;
  if (request.direction == TransferDirection::kImport && definitions)
    return transfer_message::kImportFailed;
  return transfer_message::kNumbers;
}

// True means go on, which covers invalid numbers and skipped entries as well as finished ones.
bool NoteTransfer::Step(const TransferRequest& request, int number, TransferOutcome& outcome) {
  const TransferModule& m = request.module;
  ResourceStore& resources = store_.resources;
  if (!resources.ResourceValid(m.kind, m.sub, number)) return true;
  const std::string name = resources.EntryFileName(m.kind, m.sub, number);
  // Joined without a separator, so `folder` has to end in one.
  const std::string file = request.folder + name;
  const bool importing = request.direction == TransferDirection::kImport;
  const bool single = importing && !request.source_file.empty();
  // A folder without the entry's file has nothing to import into it.
  if (importing && !single && !store_.io.FileExists(file)) return true;
  // Asked after the checks above, so an import does not announce entries that have no file in the
  // folder. A cancel leaves `message` at 0, which tells it from a failure.
  if (progress && !progress(std::string(importing ? kImportProgress : kExportProgress) + name)) {
    outcome.cancelled = true;
    return false;
  }
  const EntryStep step =
      !importing ? ExportEntryToFile(m.kind, m.sub, number, file, request.append)
      : single
          ? ImportFileIntoEntry(m.kind, m.sub, number, request.source_file, request.append, false)
          : ImportFileIntoEntry(m.kind, m.sub, number, file, request.append, true);
  // `done` and `imported` are kept apart: an entry saved with its map behind is in `imported` but
  // not in `done`.
  if (step.result == EntryStep::Result::kDone) ++outcome.done;
  if (step.stored) outcome.imported.push_back(number);
  if (step.ok()) return true;
  outcome.message = FailureMessage(request);
  outcome.entry = name;
  outcome.extra = request.range + " (" + name + ": " + step.reason + ")";
  return false;
}

TransferOutcome NoteTransfer::Run(const TransferRequest& request) {
  TransferOutcome outcome;
  Span span;
  if (const int message = ParseSpan(request, span); message != 0) {
    outcome.message = message;
    outcome.extra = request.range;
    return outcome;
  }
  if (request.direction == TransferDirection::kImport) {
    // Import tries each number, as the files decide what there is to do: for 3 to 6 with folder
    // files for 4 and 6, entries 3 and 5 are passed over.
    for (int n = span.first; n <= span.last; ++n)
      if (!Step(request, n, outcome)) break;
    return outcome;
  }
  // A search that finds nothing gives a negative number, and one that runs past the range gives a
  // number above `last`; both end the loop.
  for (int n = FirstToExport(request.module, span.first); n >= 0 && n <= span.last;
       n = NextToExport(request.module, n))
    if (!Step(request, n, outcome)) break;
  return outcome;
}

}  // namespace versara
