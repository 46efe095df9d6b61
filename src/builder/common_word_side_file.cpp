/*
 * Opens a finished module on a temporary version state, computes its bitmaps and writes them with
 * the stamps of the module files. A guard switches the store back to the run's version when the
 * inner block is left, whether or not the module opened. Just the bitmaps are carried out of that
 * block; stamping and writing follow once the module files are closed.
 */
#include "builder/common_word_side_file.h"

#include <system_error>

#include "store/search/common_word_bitmaps.h"
#include "store/search/common_word_files.h"
#include "store/store.h"

namespace versara {

namespace {

// Makes the version the run works on current again, however the side file ends.
class RunVersionBack {
 public:
  // Remembers the state selected at this moment, so it must be built before another one is set
  // aside.
  RunVersionBack(VersionRegistry& versions, VersionRecord& record)
      : versions_(versions), state_(versions.state()), record_(record) {}
  ~RunVersionBack() { versions_.SetAside(state_, record_); }
  RunVersionBack(const RunVersionBack&) = delete;
  RunVersionBack& operator=(const RunVersionBack&) = delete;

 private:
  VersionRegistry& versions_;
  VersionState& state_;
  VersionRecord& record_;
};

}  // namespace

bool WriteCommonWordSideFile(Store& store, VersionRecord& run_record, const std::string& folder,
                             std::string& problem) {
  std::string dir = folder;
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  // Declared outside the inner block so that both outlive the guard, which stops the store using
  // them.
  VersionState state(store.io.host(), store.io.ui());
  VersionRecord record;
  CommonWordBitmaps bitmaps;
  {
    RunVersionBack back(store.versions, run_record);
    store.versions.SetAside(state, record);
    if (store.versions.OpenVersion(dir) != 0) {
      problem = "the module in " + dir + " cannot be opened";
      return false;
    }
    bitmaps = ComputeCommonWordBitmaps(store.versions, store.refs, store.reader, store.decoder);
    state.files.CloseModuleFiles();
  }
  const std::optional<std::filesystem::path> file = store.host.ToHost(dir + kCommonWordsFile);
  const std::optional<ModuleStamps> stamps = StampModule(store.host, dir);
  if (!file || !stamps) {
    problem = "the module files in " + dir + " cannot be looked at";
    return false;
  }
  if (bitmaps.tokens.empty()) {
    // A file that is not there is no error for remove, so having nothing to delete also succeeds.
    std::error_code error;
    std::filesystem::remove(*file, error);
    return true;
  }
  const FileStatus written = WriteCommonWordFile(*file, bitmaps, *stamps, "");
  if (!written.ok()) {
    problem = written.message;
    return false;
  }
  return true;
}

}  // namespace versara
