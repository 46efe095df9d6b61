// versara_response_bench: the program's response times on the offscreen platform (or on the
// display QT_QPA_PLATFORM names, e.g. xcb under Xvfb), over a copy of the library, each from the
// reader's action to the window painted (its show timer fired, then the window grabbed):
//
//   Start/first_windows       ShellContext, TMDIForm and FormShow on a fresh copy of the
//                             library, until the first-start windows are painted
//   Passage/F2_enter          F2, a reference typed and Enter, until the passage is painted
//   Lexicon/double_click_25   a double click on <25> in John 3:16 until the Greek entry is
//                             painted
//   Search/F7_enter/love|the  F7, the word typed and Enter, until the results are painted
//   Passage/page_down         Page Down in a passage window, painted
//   Desktop/six_windows       a saved desktop of six windows loaded until all are painted
//
//     cmake --build build-release --target versara_response_bench
//     VERSARA_LIBRARY=/tmp/lib build-release/bench/versara_response_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "bench_library.h"
#include "platform/ui_services.h"
#include "shell/launch.h"
#include "shell/mdi_form.h"
#include "shell/program_start.h"
#include "shell/search_dialog_view.h"
#include "windows/document/visible_length.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/input_dialog_view.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::bench {

namespace {

namespace fs = std::filesystem;

class SilentUi : public UiServices {
 public:
  int ShowMessageBox(std::string_view, int, std::string_view) override { return box::kAnswerOk; }
};

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A folder as Bible.Win names it: c:\tmp\lib\ (in lower case).
std::string DosFolder(const fs::path& folder) {
  std::string dos = "c:" + folder.lexically_normal().string();
  for (char& c : dos)
    if (c == '/') c = '\\';
  if (dos.back() != '\\') dos += '\\';
  return Lower(dos);
}

// A private copy of the library, since the program writes its desktops into its home
// folder: without the desktops a run may have left there, its Bible.Win naming the copy.
fs::path CopyLibrary(const std::string& library, const std::string& name) {
  const fs::path copy =
      fs::temp_directory_path() / ("versara-response-" + std::to_string(getpid()) + "-" + name);
  std::error_code ec;
  fs::remove_all(copy, ec);
  fs::copy(library, copy, fs::copy_options::recursive);
  for (const fs::directory_entry& entry : fs::directory_iterator(copy))
    if (Lower(entry.path().filename().string()).starts_with("desktop.")) fs::remove(entry.path());
  std::ifstream in(copy / "Bible.Win", std::ios::binary);
  std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string from = DosFolder(library), to = DosFolder(copy);
  std::string lower = Lower(config);
  for (size_t at = lower.find(from); at != std::string::npos; at = lower.find(from, at)) {
    config.replace(at, from.size(), to);
    lower.replace(at, from.size(), to);
    at += to.size();
  }
  std::ofstream(copy / "Bible.Win", std::ios::binary) << config;
  return copy;
}

// The program as the reader starts it, on the library folder `home`.
struct Program {
  bool Start(const fs::path& folder, std::string& problem) {
    home = folder;
    context = std::make_unique<shell::ShellContext>(ui);
    if (!shell::EnterHomeFolder(context->host, QString::fromStdString(home.string()), problem))
      return false;
    shell::ProgramStart start(context->store, context->settings);
    start.Begin({});
    form = std::make_unique<shell::TMDIForm>(*context);
    form->first_start_desktop = true;  // as the program's own interface starts
    form->resize(1100, 800);
    form->show();
    if (!form->FormShow()) {
      problem = form->start_problem();
      return false;
    }
    return true;
  }
  ~Program() {
    if (form) form->close();
    form.reset();
    context.reset();
  }
  StudyWindows& studies() { return form->studies(); }
  int Verse(const char* reference) { return context->store.refs.ParseRef(reference); }
  int Version(const char* name) { return context->store.config.FindVersionName(name); }
  void CloseAllBut(MdiChild* keep) {
    for (MdiChild* child : studies().Children())
      if (child != keep) child->close();
    QApplication::processEvents();
  }

  SilentUi ui;
  fs::path home;
  std::unique_ptr<shell::ShellContext> context;
  std::unique_ptr<shell::TMDIForm> form;
};

Program* program = nullptr;  // the program the benchmarks after the first share

// Waits until every window's show timer has fired, then paints the main window with all of
// them.
void PaintWhenShown(Program& p) {
  for (;;) {
    bool waiting = false;
    for (MdiChild* child : p.studies().Children()) {
      QTimer& timer = child->show_timer();
      if (!timer.isActive()) continue;
      waiting = true;
    }
    if (!waiting) break;
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  benchmark::DoNotOptimize(p.form->grab());
}

// Runs `answer` on the modal dialog the next call opens, as soon as it is up.
void AnswerModal(std::function<void(QWidget&)> answer) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    timer->stop();
    timer->deleteLater();
    answer(*modal);
  });
  timer->start(0);
}

void PressEnter(QWidget& dialog) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr || !dialog.isAncestorOf(target)) target = &dialog;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

// Start: a fresh copy of the library per iteration (untimed), so that every start is the
// first one, without a saved desktop.
void BM_Start(benchmark::State& state) {
  const std::string library = LibraryFolder();
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path copy = CopyLibrary(library, "start");
    state.ResumeTiming();
    {
      Program p;
      std::string problem;
      if (!p.Start(copy, problem)) {
        state.SkipWithError(problem.c_str());
        break;
      }
      PaintWhenShown(p);
      state.PauseTiming();
      state.counters["windows"] = double(p.studies().Children().size());
    }
    std::error_code ec;
    fs::remove_all(copy, ec);
    state.ResumeTiming();
  }
}

MdiChild* OnePassageWindow(Program& p, const char* reference, const DisplayFlags& flags) {
  p.CloseAllBut(nullptr);
  MdiChild* passage = p.studies().OpenPassageWindow(p.Verse(reference), p.Version("KJV"), flags);
  PaintWhenShown(p);
  return passage;
}

void BM_ViewPassage(benchmark::State& state) {
  Program& p = *program;
  OnePassageWindow(p, "Ge 1:1", {false, false, false});
  const char* const references[] = {"Joh 3:16", "Ps 23:1"};
  int turn = 0;
  for (auto _ : state) {
    const char* reference = references[turn++ % 2];
    AnswerModal([reference](QWidget& modal) {
      if (auto* dialog = qobject_cast<InputDialogView*>(&modal)) {
        dialog->text_box().setEditText(QString::fromLatin1(reference));
        dialog->open_new_window().setChecked(false);
      }
      PressEnter(modal);
    });
    p.form->PressFunctionKey(2);
    PaintWhenShown(p);
  }
  state.counters["windows"] = double(p.studies().Children().size());
  p.CloseAllBut(nullptr);
}

// The caret on the first `what` of content paragraph k, `skip` bytes into it.
void CaretOn(MdiChild& child, int k, std::string_view what, size_t skip) {
  const ParagraphBuffer& buffer = child.window()->buffer;
  const std::string paragraph(buffer.Paragraph(k));
  const size_t at = paragraph.find(what);
  if (at == std::string::npos) return;
  child.box().SetCaretPosition(buffer.VisibleOffset(k) +
                               VisibleLength(paragraph, at + skip, INT_MAX) + 1);
}

void BM_LexiconFromStrongs(benchmark::State& state) {
  Program& p = *program;
  MdiChild* passage = OnePassageWindow(p, "Joh 3:16", {true, false, false});
  const int k = passage->window()->state.NoteNmbr - passage->passage()->range1().first + 1;
  for (auto _ : state) {
    CaretOn(*passage, k, "loved <25", 7);
    passage->HandleDoubleClick();
    PaintWhenShown(p);
    if (p.studies().Children().size() < 2) {
      state.SkipWithError("no lexicon window opened");
      break;
    }
    state.PauseTiming();
    p.CloseAllBut(passage);
    state.ResumeTiming();
  }
  p.CloseAllBut(nullptr);
}

void BM_Search(benchmark::State& state, const char* word) {
  Program& p = *program;
  MdiChild* passage = OnePassageWindow(p, "Ge 1:1", {false, false, false});
  for (auto _ : state) {
    AnswerModal([word](QWidget& modal) {
      if (auto* dialog = qobject_cast<shell::TSearch*>(&modal))
        dialog->text_box().setEditText(QString::fromLatin1(word));
      PressEnter(modal);
    });
    p.form->PressFunctionKey(7);
    while (p.form->search_timer().isActive())
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PaintWhenShown(p);
    if (p.studies().Children().size() < 2) {
      state.SkipWithError("no result window opened");
      break;
    }
    state.PauseTiming();
    p.CloseAllBut(passage);
    state.ResumeTiming();
  }
  p.CloseAllBut(nullptr);
}

void BM_PageDown(benchmark::State& state) {
  Program& p = *program;
  MdiChild* passage = OnePassageWindow(p, "Ge 1:1", {false, false, false});
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&passage->box(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&passage->box(), &release);
    PaintWhenShown(p);
  }
  p.CloseAllBut(nullptr);
}

// Six windows (three passage windows in three versions, a lexicon entry, a verse note and a
// topic) saved as a desktop once; each iteration loads it in place of the open windows.
void BM_SixWindowDesktop(benchmark::State& state) {
  Program& p = *program;
  p.CloseAllBut(nullptr);
  StudyWindows& w = p.studies();
  w.OpenPassageWindow(p.Verse("Joh 3:16"), p.Version("KJV"), {true, false, false});
  w.OpenPassageWindow(p.Verse("Ge 1:1"), p.Version("WEB"));
  w.OpenPassageWindow(p.Verse("Ps 23:1"), p.Version("RV1909"));
  w.OpenNoteWindow("", ContentType::kGreek, 0, 25);
  const std::vector<std::string>& sets = p.context->settings.modules.of(ContentType::kNote).names;
  const int mhcc = int(std::find(sets.begin(), sets.end(), "MHCC") - sets.begin());
  w.OpenNoteWindow("", ContentType::kNote, mhcc < int(sets.size()) ? mhcc : 0, p.Verse("Joh 3:1"));
  w.OpenNoteWindow("", ContentType::kTopic, 0, 1);
  PaintWhenShown(p);
  const std::string file = p.context->host.ToDos(p.home) + "desktop.six";
  p.form->SaveDesktopAs(file, "Six windows");
  for (auto _ : state) {
    if (!p.form->LoadDesktop(file, false)) {
      state.SkipWithError("the desktop does not load");
      break;
    }
    PaintWhenShown(p);
  }
  state.counters["windows"] = double(w.Children().size());
  p.CloseAllBut(nullptr);
}

}  // namespace

}  // namespace versara::bench

int main(int argc, char** argv) {
  using namespace versara::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::string library = LibraryFolder();
  const fs::path copy = CopyLibrary(library, "shared");
  auto started = std::make_unique<Program>();
  std::string problem;
  if (!started->Start(copy, problem)) {
    std::fprintf(stderr, "versara_response_bench: %s\n", problem.c_str());
    return 1;
  }
  program = started.get();
  benchmark::AddCustomContext("library", library);
  auto add = [](const char* name, std::function<void(benchmark::State&)> run) {
    benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond)->UseRealTime();
  };
  add("Start/first_windows", BM_Start);
  add("Passage/F2_enter", BM_ViewPassage);
  add("Lexicon/double_click_25", BM_LexiconFromStrongs);
  add("Search/F7_enter/love", [](benchmark::State& s) { BM_Search(s, "love"); });
  add("Search/F7_enter/the", [](benchmark::State& s) { BM_Search(s, "the"); });
  add("Passage/page_down", BM_PageDown);
  add("Desktop/six_windows", BM_SixWindowDesktop);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  started.reset();
  std::error_code ec;
  fs::remove_all(copy, ec);
  return 0;
}
