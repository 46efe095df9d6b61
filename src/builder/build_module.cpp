// Build Module: the whole pipeline from the source folder's Version.Inp and book files to
// the module files of the destination folder. Each step runs only when the ones before it
// succeeded; the stages log their own failures, and a cancel request is honoured between
// the steps.
#include <array>

#include "builder/builder_run.h"
#include "builder/source_rules.h"

namespace versara {

namespace {

// Module files of the destination that a build replaces.
constexpr std::array<const char*, 7> kModuleFiles = {"text.dat",   "textndx.dat", "tokens.dat",
                                                     "xref.dat",   "xrefndx.dat", "xrefndxs.dat",
                                                     "version.dat"};

constexpr int kHotTokenRecordSize = 16;

}  // namespace

bool BuilderRun::BuildModule() {
  IoLib& io = store.io;
  for (const char* name : kModuleFiles) io.DeleteFile(destination_folder + name);
  CloseOpenVersions();

  // Files that travel with the module as they are. Fonts.Map is optional.
  for (const char* name : {"Copyrite.Dat", "ID.Dat"}) {
    if (!io.CopyFileKeepDate(source_folder + name, destination_folder + name)) {
      LogLine("Unable to Copy " + source_folder + name);
      return false;
    }
  }
  if (!MakeVersion()) return false;
  store.versions.LoadFontMap(source_folder);
  if (io.FileExists(source_folder + "Fonts.Map") &&
      !io.CopyFileKeepDate(source_folder + "Fonts.Map", destination_folder + "Fonts.Map")) {
    // Without its font map the module would show and search its text with other tables.
    LogLine("Unable to Copy " + source_folder + "Fonts.Map");
    return false;
  }

  if (IsCancelled() || !CheckVerses()) return false;
  if (IsCancelled() || !Tokenize()) return false;
  if (IsCancelled()) return false;
  for (int n = 1; n <= kSortWorkFiles; ++n) {
    if (IsCancelled()) return false;
    if (!SortWorkFile(sort_work::FileName(working_folder, n), sort_work::RecordSize(n)))
      return false;
  }
  const std::string hot_tokens = working_folder + "HotToken";
  if (!Merge() || IsCancelled()) return false;
  if (!SortWorkFile(hot_tokens, kHotTokenRecordSize) || IsCancelled()) return false;
  if (!HotTokens(hot_tokens) || IsCancelled()) return false;
  if (!OptJoin() || IsCancelled()) return false;
  if (!CreateTextModule() || IsCancelled()) return false;
  return CompressTextIndex();
}

}  // namespace versara
