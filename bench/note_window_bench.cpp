// versara_window_bench: from the click to the painted window, on the offscreen platform, for
// what a reader opens while studying: the Greek entry of a Strong's number double-clicked in
// John 3:16 (KJV), the MHCC note of John 3:1 as View Note opens it, a topic link followed in
// Nave's topic AARON, and a picture window on an 800 x 600 chart compressed as the builder
// compresses pictures. Each iteration ends with the window rendered (grab), then closes it
// untimed. The target is under 100 ms for each.
//
//     cmake --build build-release --target versara_window_bench
//     VERSARA_LIBRARY=/tmp/lib build-release/bench/versara_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QPixmap>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench_library.h"
#include "builder/codec/image_files.h"
#include "platform/ui_services.h"
#include "shell/launch.h"
#include "shell/mdi_form.h"
#include "shell/program_start.h"
#include "test_bitmap.h"
#include "windows/document/visible_length.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::bench {

namespace {

namespace fs = std::filesystem;

class SilentUi : public UiServices {
 public:
  int ShowMessageBox(std::string_view, int, std::string_view) override { return box::kAnswerOk; }
};

// The program over the library, started as the reader starts it, with a picture module of
// one chart in a folder of its own.
class Program {
 public:
  bool Start(const std::string& library, std::string& problem) {
    context = std::make_unique<shell::ShellContext>(ui);
    if (!shell::EnterHomeFolder(context->host, QString::fromStdString(library), problem))
      return false;
    shell::ProgramStart start(context->store, context->settings);
    start.Begin({});
    form = std::make_unique<shell::TMDIForm>(*context);
    form->resize(1100, 800);
    form->show();
    if (!form->FormShow()) {
      problem = form->start_problem();
      return false;
    }
    return AddPictures(problem);
  }
  bool AddPictures(std::string& problem) {
    pictures = fs::temp_directory_path() / ("versara-window-bench-" + std::to_string(getpid()));
    fs::create_directories(pictures / "image00");
    const std::vector<uint8_t> bitmap = MakeTestBitmap();
    const fs::path plain = pictures / "image00" / "i00019.bmp";
    std::ofstream(plain, std::ios::binary)
        .write(reinterpret_cast<const char*>(bitmap.data()), std::streamsize(bitmap.size()));
    if (builder::CompressImageFile(plain, pictures / "image00" / "i00019.VSR") !=
        builder::ImageConversion::kDone) {
      problem = "the chart does not compress";
      return false;
    }
    Configuration& config = context->store.config;
    config.resource_dirs[8] = {context->host.ToDos(pictures) + "image", 1, 200};
    context->settings.modules.Fill(config, context->store.versions);
    return true;
  }
  ~Program() {
    if (form) form->close();
    form.reset();
    std::error_code ec;
    if (!pictures.empty()) fs::remove_all(pictures, ec);
  }

  StudyWindows& studies() { return form->studies(); }
  int Verse(const char* reference) { return context->store.refs.ParseRef(reference); }
  int Kjv() { return context->store.config.FindVersionName("KJV"); }
  // The caret on the first `what` of content paragraph k, `skip` bytes into it.
  static void CaretOn(MdiChild& child, int k, std::string_view what, size_t skip) {
    const ParagraphBuffer& buffer = child.window()->buffer;
    const std::string paragraph(buffer.Paragraph(k));
    const size_t at = paragraph.find(what);
    if (at == std::string::npos) return;
    child.box().SetCaretPosition(buffer.VisibleOffset(k) +
                                 VisibleLength(paragraph, at + skip, INT_MAX) + 1);
  }
  static int ParagraphWith(MdiChild& child, std::string_view what) {
    const ParagraphBuffer& buffer = child.window()->buffer;
    for (int k = 1; k < buffer.last(); ++k)
      if (buffer.Paragraph(k).find(what) != std::string_view::npos) return k;
    return 0;
  }
  // Closes every window but `keep`.
  void CloseAllBut(MdiChild* keep) {
    for (MdiChild* child : studies().Children())
      if (child != keep) child->close();
    QApplication::processEvents();
  }

  SilentUi ui;
  std::unique_ptr<shell::ShellContext> context;
  std::unique_ptr<shell::TMDIForm> form;
  fs::path pictures;
};

Program* program = nullptr;

bool Painted(MdiChild* child, benchmark::State& state) {
  if (child == nullptr) {
    state.SkipWithError("no window opened");
    return false;
  }
  benchmark::DoNotOptimize(child->grab());
  return true;
}

// A passage window's double click on a spot of verse k of John 3 (Strong's numbers shown).
void DoubleClickInJohn3(benchmark::State& state, const char* reference, std::string_view what,
                        size_t skip) {
  Program& p = *program;
  MdiChild* passage =
      p.studies().OpenPassageWindow(p.Verse(reference), p.Kjv(), {true, false, false});
  QApplication::processEvents();
  const int k = passage->window()->state.NoteNmbr - passage->passage()->range1().first + 1;
  for (auto _ : state) {
    Program::CaretOn(*passage, k, what, skip);
    passage->HandleDoubleClick();
    MdiChild* opened = p.studies().Active();
    if (!Painted(opened == passage ? nullptr : opened, state)) break;
    state.PauseTiming();
    p.CloseAllBut(passage);
    state.ResumeTiming();
  }
  p.CloseAllBut(nullptr);
}

void BM_LexiconFromStrongsNumber(benchmark::State& state) {
  DoubleClickInJohn3(state, "Joh 3:16", "loved <25", 7);
}

// What OK of View Note (F3) opens: the MHCC note of John 3:1.
void BM_NoteOfTheVerse(benchmark::State& state) {
  Program& p = *program;
  const std::vector<std::string>& sets = p.context->settings.modules.of(ContentType::kNote).names;
  const auto mhcc = std::find(sets.begin(), sets.end(), "MHCC");
  if (mhcc == sets.end()) {
    state.SkipWithError("no MHCC note set");
    return;
  }
  const int set = int(mhcc - sets.begin());
  const int v = p.Verse("Joh 3:1");
  for (auto _ : state) {
    if (!Painted(p.studies().OpenNoteWindow("", ContentType::kNote, set, v), state)) break;
    state.PauseTiming();
    p.CloseAllBut(nullptr);
    state.ResumeTiming();
  }
}

void BM_TopicLinkFollowed(benchmark::State& state) {
  Program& p = *program;
  MdiChild* topic = p.studies().OpenNoteWindow("", ContentType::kTopic, 0, 1);
  QApplication::processEvents();
  const int k = Program::ParagraphWith(*topic, "PRIEST 3948");
  for (auto _ : state) {
    Program::CaretOn(*topic, k, "PRIEST", 2);
    topic->HandleDoubleClick();
    if (!Painted(topic->window()->state.NoteNmbr == 3948 ? topic : nullptr, state)) break;
    state.PauseTiming();
    topic->note()->GoBack();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  p.CloseAllBut(nullptr);
}

void BM_PictureWindow(benchmark::State& state) {
  Program& p = *program;
  for (auto _ : state) {
    if (!Painted(p.studies().OpenImageWindow("", 0, 19), state)) break;
    state.PauseTiming();
    p.CloseAllBut(nullptr);
    state.ResumeTiming();
  }
}

}  // namespace

}  // namespace versara::bench

int main(int argc, char** argv) {
  using namespace versara::bench;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  auto started = std::make_unique<Program>();
  std::string problem;
  if (!started->Start(LibraryFolder(), problem)) {
    std::fprintf(stderr, "versara_window_bench: %s\n", problem.c_str());
    return 1;
  }
  program = started.get();
  benchmark::AddCustomContext("library", LibraryFolder());
  for (auto* bm :
       {benchmark::RegisterBenchmark("Window/lexicon_from_strongs_25", BM_LexiconFromStrongsNumber),
        benchmark::RegisterBenchmark("Window/mhcc_note_Joh_3:1", BM_NoteOfTheVerse),
        benchmark::RegisterBenchmark("Window/topic_link_followed", BM_TopicLinkFollowed),
        benchmark::RegisterBenchmark("Window/picture_800x600_compressed", BM_PictureWindow)})
    bm->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  started.reset();
  return 0;
}
