#include "builder/builder_run.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "store/core/text.h"

namespace versara {

namespace {

std::string LocalTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &parts);
  return text;
}

// The platform's temporary folder as a DOS path in lower case ("" when no drive holds it).
std::string TemporaryFolder(const HostFiles& host) {
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return "";
  return text::Lower(host.ToDos(temp));
}

}  // namespace

BuilderRun::BuilderRun(Store& s)
    : store(s), scratch_state_(std::make_unique<VersionState>(s.io.host(), s.io.ui())) {
  time_text = LocalTimeText;
  free_space = [this](std::string_view dos) { return store.host.FreeSpace(dos); };
}

BuilderRun::~BuilderRun() {
  for (IoFile*& file : work_files) store.io.VBClose(file);
}

void BuilderRun::LogLine(std::string_view line) {
  log.push_back(time_text() + " " + std::string(line));
  if (on_log) on_log(log.back());
  if (log.size() > kRunLogLimit && !cancelled) {
    log.push_back(time_text() + " Too Many Errors. Process Aborted");
    if (on_log) on_log(log.back());
    Cancel();
  }
}

void BuilderRun::ShowStatus(std::string_view line) {
  status = time_text() + " " + std::string(line);
  if (on_status) on_status(status);
}

bool BuilderRun::IsCancelled() {
  if (process_events)
    process_events();
  else
    store.ui.ProcessEvents();
  return cancelled;
}

void BuilderRun::ShowFreeSpace(std::string_view label, int minimum_megs) {
  // The working folder's drive when the folder starts with a small drive letter, else the
  // current drive. Drives stand for host folders here, so an existing working folder is
  // asked itself: its own volume is the one the work files go to.
  std::string where;
  if (!working_folder.empty() && working_folder[0] >= 'a' && working_folder[0] <= 'z') {
    where = store.host.IsDirectory(working_folder) ? working_folder
                                                   : std::string(1, working_folder[0]) + ":\\";
  } else {
    where = store.host.CurrentDirectory().substr(0, 3);
  }
  int64_t bytes = where.empty() ? -1 : free_space(where);
  int64_t megs = bytes < 0 ? 0 : bytes / 1048576;
  if (megs >= minimum_megs)
    ShowStatus("Free Temporary Work Space: " + std::to_string(megs) + " Megs");
  else
    ShowStatus("Free " + std::string(label) + " Space: " + std::to_string(megs) + "Megs (" +
               std::to_string(minimum_megs) + " Megs Minimum)");
}

bool BuilderRun::SaveLog() {
  if (source_folder.empty()) return false;
  IoFile* file = nullptr;
  if (!store.io.VBOpen(source_folder + "SysLog.Dat", io_kind::kTextWrite, file)) return false;
  bool ok = true;
  for (const std::string& line : log) ok = store.io.VBPutLine(file, line) && ok;
  return store.io.VBClose(file) == 0 && ok;
}

void BuilderRun::Cancel() {
  cancelled = true;
  LogLine("Operation Cancelled");
  SaveLog();
}

bool BuilderRun::LoadVersionRecord() {
  std::string path = destination_folder + "Version.Dat";
  IoFile* file = nullptr;
  std::array<uint8_t, kVersionRecordSize> bytes{};
  int count = int(bytes.size());
  bool ok = store.io.VBOpen(path, io_kind::kBinaryRead, file) &&
            store.io.VBGetBlock(file, bytes.data(), count) && count == int(bytes.size());
  store.io.VBClose(file);
  if (!ok) {
    LogLine("Load Failed for " + path);
    return false;
  }
  record = VersionRecord::Parse(bytes);
  return true;
}

bool BuilderRun::PrepareFolders() {
  source_folder = text::WithBackslash(source_folder);
  if (destination_folder.empty()) destination_folder = source_folder;
  destination_folder = text::WithBackslash(destination_folder);
  if (working_folder.empty()) working_folder = TemporaryFolder(store.host);
  working_folder = text::WithBackslash(working_folder);
  // A longer folder would have to be cut, and the run would then read and write the
  // files of some other folder.
  bool fits = true;
  for (const std::string* folder : {&source_folder, &destination_folder, &working_folder}) {
    if (folder->size() > kRunFolderCapacity) {
      LogLine("Folder Name Too Long (" + std::to_string(kRunFolderCapacity) +
              " Characters at Most) " + *folder);
      fits = false;
    }
  }
  return fits;
}

void BuilderRun::CloseRunFiles() {
  for (IoFile*& file : work_files) store.io.VBClose(file);
  store.io.CloseAllFiles();
  scratch_state_->files.CloseModuleFiles();
}

void BuilderRun::CloseOpenVersions() {
  VersionRegistry& versions = store.versions;
  // The set-aside version is one of those closed: bring it back first, so that nothing
  // keeps pointing at its state once it is gone, then set the blank one aside instead.
  versions.RestoreAside();
  for (int i = 0; i < kMaxDirectories; ++i)
    if (versions.is_open(i)) versions.CloseVersion(i);
  versions.SelectVersion(-1);
  versions.SetAside(*scratch_state_, record);
}

bool BuilderRun::Run(int command) {
  store.ui.SetBusyCursor(true);
  cancelled = false;
  log.clear();
  for (IoFile*& file : work_files) store.io.VBClose(file);
  store.io.CloseAllFiles();
  ShowFreeSpace("Temporary Working", 15);

  bool ok = false;
  if (PrepareFolders()) {
    // The store's selected version is set aside; the run works on its own record, which
    // starts as the "never set" pattern.
    std::array<uint8_t, kVersionRecordSize> unset;
    unset.fill(0x7F);
    record = VersionRecord::Parse(unset);
    *scratch_state_ = VersionState(store.io.host(), store.io.ui());
    // The default character classes until a font map is loaded.
    ResetToIdentity(scratch_state_->tables);
    ApplyDefaultCase(scratch_state_->tables);
    store.versions.SetAside(*scratch_state_, record);
    try {
      switch (command) {
        case builder_command::kBuildModule:
          ok = BuildModule();
          break;
        case builder_command::kCheckVerses:
          ok = CheckVerses();
          break;
        case builder_command::kCompressImages:
          ok = CompressImages();
          break;
        case builder_command::kExpandImages:
          ok = ExpandImages();
          break;
        default:
          break;
      }
    } catch (...) {
      CloseRunFiles();
      store.versions.RestoreAside();
      SaveLog();
      store.ui.SetBusyCursor(false);
      throw;
    }
    CloseRunFiles();
    store.versions.RestoreAside();
  }
  SaveLog();
  log.push_back(time_text() + " Process Completed");
  if (on_log) on_log(log.back());
  store.ui.SetBusyCursor(false);
  return ok;
}

}  // namespace versara
