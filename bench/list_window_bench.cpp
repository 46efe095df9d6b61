// versara_list_window_bench: search-result and cross-reference windows on the offscreen
// platform. From OpenSearchWindow to the painted first page for a frequent word ("love"), the
// most frequent one ("the") and a phrase that needs verification ("in the beginning"); the
// same until the whole result is verified; and scrolling a list of every verse of the KJV
// (31,102 entries) a page (30 entries) or one entry at a time, each step painted.
//
//     cmake --build build --target versara_list_window_bench
//     VERSARA_LIBRARY=/tmp/lib-m2 build/bench/versara_list_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "bench_library.h"
#include "platform/ui_services.h"
#include "shell/launch.h"
#include "shell/program_start.h"
#include "shell/shell_context.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::bench {

namespace {

class SilentUi : public UiServices {
 public:
  int ShowMessageBox(std::string_view, int, std::string_view) override { return box::kAnswerOk; }
};

struct Program {
  bool Start(const std::string& library, std::string& problem) {
    context = std::make_unique<shell::ShellContext>(ui);
    if (!shell::EnterHomeFolder(context->host, QString::fromStdString(library), problem))
      return false;
    shell::ProgramStart start(context->store, context->settings);
    start.Begin({});
    if (!start.StartEngine()) {
      problem = start.problem();
      return false;
    }
    area.resize(1000, 700);
    area.show();
    windows = std::make_unique<StudyWindows>(area, context->services);
    kjv = context->store.config.FindVersionName("KJV");
    return kjv >= 0;
  }
  void CloseAll() {
    for (MdiChild* child : windows->Children()) child->close();
    QApplication::processEvents();
  }

  SilentUi ui;
  std::unique_ptr<shell::ShellContext> context;
  QMdiArea area;
  std::unique_ptr<StudyWindows> windows;
  int kjv = -1;
};

Program* program = nullptr;

// The search as the search dialog runs it, untimed; then the window, timed.
void OpenSearch(benchmark::State& state, const char* query, bool phrase, bool verify_all) {
  Program& p = *program;
  Store& store = p.context->store;
  for (auto _ : state) {
    state.PauseTiming();
    store.versions.SetVOpt(p.kjv, 0, 0, 0);
    VerseList& result = store.lists.current_verse_list;
    const int code =
        phrase ? store.search.SearchPhrase(query, result) : store.search.SearchWords(query, result);
    p.windows->set_last_search_text(query);
    state.ResumeTiming();
    MdiChild* child = code == kSearchOk ? p.windows->OpenSearchWindow(p.kjv, {}) : nullptr;
    if (child == nullptr) {
      state.SkipWithError("no window opened");
      break;
    }
    benchmark::DoNotOptimize(child->grab());
    if (verify_all)
      while (child->verify_timer().isActive()) QApplication::processEvents();
    state.PauseTiming();
    state.counters["entries"] = double(child->list()->count());
    p.CloseAll();
    state.ResumeTiming();
  }
}

// Every verse in a cross-reference window, stepped through by `step` entries.
void ScrollWholeBible(benchmark::State& state, int step) {
  Program& p = *program;
  const int n = p.context->store.refs.NumberOfVerses();
  VerseList all;
  for (int v = 1; v <= n; ++v) all.push_back(int16_t(v));
  MdiChild* child = p.windows->OpenCrossReferenceWindow(all, p.kjv, 0, {});
  if (child == nullptr) {
    state.SkipWithError("no window opened");
    return;
  }
  VerseListWindow& list = *child->list();
  int target = 1;
  for (auto _ : state) {
    target += step;
    if (target > list.count()) target = 1;
    list.ScrollBarChanged(target);
    benchmark::DoNotOptimize(child->grab());
  }
  state.counters["entries"] = double(list.count());
  p.CloseAll();
}

}  // namespace

}  // namespace versara::bench

int main(int argc, char** argv) {
  using namespace versara::bench;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::string library = LibraryFolder();
  auto started = std::make_unique<Program>();
  std::string problem;
  if (!started->Start(library, problem)) {
    std::fprintf(stderr, "versara_list_window_bench: %s\n", problem.c_str());
    return 1;
  }
  program = started.get();
  benchmark::AddCustomContext("library", library);
  auto search = [](const char* name, const char* query, bool phrase, bool all) {
    return benchmark::RegisterBenchmark(
        name, [=](benchmark::State& s) { OpenSearch(s, query, phrase, all); });
  };
  for (auto* bm : {search("Search/first_page/love", "love", false, false),
                   search("Search/first_page/the", "the", false, false),
                   search("Search/first_page/in_the_beginning", "in the beginning", true, false),
                   search("Search/all_verified/love", "love", false, true),
                   search("Search/all_verified/the", "the", false, true),
                   search("Search/all_verified/in_the_beginning", "in the beginning", true, true),
                   benchmark::RegisterBenchmark(
                       "List31102/page_down", [](benchmark::State& s) { ScrollWholeBible(s, 30); }),
                   benchmark::RegisterBenchmark(
                       "List31102/one_entry", [](benchmark::State& s) { ScrollWholeBible(s, 1); })})
    bm->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  started.reset();
  return 0;
}
