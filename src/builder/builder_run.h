// One run of the module builder (System Tools): the three folders, the record counter, the
// cancel flag and the time-stamped run log, with every stage as a function without
// arguments over the run. The store's selected version is set aside while a command runs;
// the stages work on the run's own version record and character tables.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"

namespace versara {

// Commands of the System Tools dialog.
namespace builder_command {
inline constexpr int kBuildModule = 0;
inline constexpr int kCheckVerses = 1;
inline constexpr int kCompressImages = 2;
inline constexpr int kExpandImages = 3;
}  // namespace builder_command

inline constexpr int kSortWorkFiles = 11;
inline constexpr size_t kRunLogLimit = 500;
// Longest folder of a run, its trailing backslash included.
inline constexpr size_t kRunFolderCapacity = 64;

class BuilderRun {
 public:
  explicit BuilderRun(Store& store);
  ~BuilderRun();

  // The OK button: closes all files, sets the version aside, runs the command, restores,
  // saves the log as source folder + "SysLog.Dat", then appends "Process Completed".
  // An empty destination takes the source folder, an empty working folder the platform's
  // temporary folder; a folder that does not fit 64 characters is refused (false).
  // A fatal error of a stage is passed on after the version has been restored.
  bool Run(int command);
  // The Cancel button.
  void Cancel();

  // Stages.
  bool MakeVersion();
  bool CheckVerses();
  bool Tokenize();
  bool SortWorkFile(std::string_view path, int record_size);
  bool Merge();
  bool HotTokens(std::string_view path);
  bool OptJoin();
  bool CreateTextModule();
  bool CompressTextIndex();
  bool BuildModule();
  bool CompressImages();
  bool ExpandImages();

  // Loads destination folder + "Version.Dat" into `record` ("Load Failed for " + path).
  bool LoadVersionRecord();

  void LogLine(std::string_view text);
  void ShowStatus(std::string_view text);
  bool IsCancelled();
  void ShowFreeSpace(std::string_view label, int minimum_megs);
  bool SaveLog();

  Store& store;
  // Folders as DOS paths with a trailing backslash (at most 64 characters).
  std::string source_folder;
  std::string destination_folder;
  std::string working_folder;
  uint32_t record_counter = 0;
  bool cancelled = false;
  std::vector<std::string> log;
  std::string status;
  std::array<IoFile*, kSortWorkFiles> work_files{};

  // The version being built, and its character tables (identity until a font map is read).
  VersionRecord record;

  // Hooks: a new log line, a new status line, pending input (so Cancel can be pressed;
  // default: the UI seam's ProcessEvents), and the clock's text for the time stamps
  // (default: local "HH:MM:SS").
  std::function<void(const std::string&)> on_log;
  std::function<void(const std::string&)> on_status;
  std::function<void()> process_events;
  std::function<std::string()> time_text;
  // Free bytes on the volume of a DOS path (default: the host's answer).
  std::function<int64_t(std::string_view)> free_space;

 private:
  // Closes every open version of the store (Build Module replaces module files),
  // keeping the run's own version current.
  void CloseOpenVersions();
  // Fills the three folders for a run; false (logged) when one does not fit.
  bool PrepareFolders();
  void CloseRunFiles();
  // Build Module's steps from the copies to CompressTextIndex, into the destination folder.
  bool BuildStages();

  std::unique_ptr<VersionState> scratch_state_;
};

}  // namespace versara
