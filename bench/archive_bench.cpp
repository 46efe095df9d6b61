// Backup and restore of the King James Version module, compressed, as the dialogs run them:
// the archive written into a temporary folder, and restored from there into a temporary home
// folder (so that the library itself is only read).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "bench_library.h"
#include "install/backup_module.h"
#include "install/restore_archive.h"
#include "store/core/text.h"

namespace versara::bench {
namespace {

namespace fs = std::filesystem;

// Scratch folders for one run. The process id in the name keeps two runs at the same time apart:
// process 4711 gets versara-archive-bench-4711, with out and home inside it.
struct Folders {
  Folders() {
    root = fs::temp_directory_path() / ("versara-archive-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "out");
    fs::create_directories(root / "home");
  }
  ~Folders() {
    std::error_code ignored;
    // With an error code a failed deletion is reported there instead of thrown; an exception
    // leaving a destructor would end the programme.
    fs::remove_all(root, ignored);
  }
  fs::path root;
};

// The backup takes a module by its position in the list of choices, so the KJV is looked up in
// that same list; -1 when it is not there.
int KjvIndex(Store& store) {
  const std::vector<std::string> names =
      install::BackupChoices(store, install::ModuleKind::kVersions);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == kBenchVersion) return int(i);
  return -1;
}

install::BackupResult BackUp(Store& store, const Folders& folders) {
  install::ModuleBackup backup(store);
  return backup.BackupModule({install::ModuleKind::kVersions, KjvIndex(store), "", true,
                              store.host.ToDos(folders.root / "out")});
}

void Backup(benchmark::State& state, BenchLibrary& library, const Folders& folders) {
  install::BackupResult result;
  for (auto _ : state) result = BackUp(library.store(), folders);
  // Each pass overwrites the result, so this check and the counters speak for the last backup
  // alone.
  if (!result.written) state.SkipWithError(result.failure.c_str());
  int64_t bytes = 0;
  for (const std::string& volume : result.volumes) bytes += library.store().host.FileSize(volume);
  state.counters["volumes"] = double(result.volumes.size());
  state.counters["archive_bytes"] = double(bytes);
}

void Restore(benchmark::State& state, BenchLibrary& library, const Folders& folders) {
  Store& store = library.store();
  // Made once, outside the timed loop, and while hd_path still has the library's own value.
  const install::BackupResult archive = BackUp(store, folders);
  if (!archive.written) {
    state.SkipWithError(archive.failure.c_str());
    return;
  }
  // The restore goes into the temporary home folder, with a Bible.Win of its own.
  const std::string home = store.config.hd_path;
  // Google Benchmark may call this function several times to settle the iteration count; without
  // overwriting, the second call would throw because the copy is already there.
  fs::copy_file(fs::path(library.folder()) / "Bible.Win", folders.root / "home/Bible.Win",
                fs::copy_options::overwrite_existing);
  store.config.hd_path = text::WithBackslash(store.host.ToDos(folders.root / "home"));
  install::RestoreResult result;
  for (auto _ : state) {
    install::ArchiveRestore restore(store);
    result = restore.RestoreArchive(archive.volumes.front());
  }
  // Both benchmarks share the store, so a later backup would otherwise run with the temporary home
  // folder.
  store.config.hd_path = home;
  if (!result.installed) state.SkipWithError(result.failure.c_str());
  state.counters["files"] = double(result.files.size());
}

}  // namespace
}  // namespace versara::bench

int main(int argc, char** argv) {
  using namespace versara::bench;
  benchmark::Initialize(&argc, argv);
  std::string problem;
  std::unique_ptr<BenchLibrary> library = BenchLibrary::Open(LibraryFolder(), problem);
  if (!library) {
    std::fprintf(stderr, "versara_archive_bench: %s\n", problem.c_str());
    return 1;
  }
  // The lambdas below refer to the folders and the library, so both must live until the runs are
  // over.
  const Folders folders;
  benchmark::RegisterBenchmark("Archive/backup_kjv_compressed", [&](benchmark::State& s) {
    Backup(s, *library, folders);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Archive/restore_kjv_compressed", [&](benchmark::State& s) {
    Restore(s, *library, folders);
  })->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
