// Build Module: the whole pipeline from the source folder's Version.Inp and book files to
// the module files of the destination folder. Each step runs only when the ones before it
// succeeded; the stages log their own failures, and a cancel request is honoured between
// the steps. The stages write into a staging folder beside the destination, whose files
// replace the destination's only when the whole build has succeeded (module_staging.h): a
// failed, cancelled or killed build leaves the old module as it was.
#include "builder/builder_run.h"
#include "builder/common_word_side_file.h"
#include "builder/module_staging.h"
#include "builder/source_rules.h"

namespace versara {

namespace {

constexpr int kHotTokenRecordSize = 16;

// Points the run's destination at the staging folder while the stages run.
class DestinationSwap {
 public:
  DestinationSwap(std::string& destination, const std::string& staging)
      : destination_(destination), saved_(destination) {
    destination_ = staging;
  }
  ~DestinationSwap() { destination_ = saved_; }
  DestinationSwap(const DestinationSwap&) = delete;
  DestinationSwap& operator=(const DestinationSwap&) = delete;

 private:
  std::string& destination_;
  std::string saved_;
};

}  // namespace

bool BuilderRun::BuildModule() {
  CloseOpenVersions();
  ModuleStaging staging(store.host, destination_folder);
  std::string message;
  if (!staging.Open(message)) {
    LogLine(message);
    return false;
  }
  {
    DestinationSwap swap(destination_folder, staging.folder());
    if (!BuildStages()) return false;
  }
  // Every file of the new module is complete and closed before it goes into place.
  CloseRunFiles();
  if (!staging.Commit(message)) {
    LogLine(message);
    return false;
  }
  if (!WriteCommonWordSideFile(store, record, destination_folder, message))
    LogLine("Common Words Not Indexed - " + message);
  return true;
}

bool BuilderRun::BuildStages() {
  IoLib& io = store.io;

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
