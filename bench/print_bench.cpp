// versara_print_bench: the RTF print interpreter over documents of growing length, measuring
// only (no printer): a line of unknown control words, each an error, beside a line of plain
// words. Both should grow in proportion to the document. PlainParagraphs is the way plain
// print jobs take: every paragraph read to Unicode text on its own, under the header.
//
//     cmake --build build-release --target versara_print_bench
//     build-release/bench/versara_print_bench
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui_services.h"
#include "windows/printing/print_rtf.h"
#include "windows/printing/rtf_plain_text.h"

namespace versara::bench {

namespace {

// Every character 6 dots wide and 12 high at 72 dots per inch; nothing is drawn.
class NullCanvas : public PrintCanvas {
 public:
  int DotsPerInchX() const override { return 72; }
  int DotsPerInchY() const override { return 72; }
  bool BeginDocument() override { return true; }
  void NewPage() override {}
  void EndDocument() override {}
  void SetFont(const PrintFont&) override {}
  int TextWidth(std::string_view utf8) override { return int(utf8.size() * 6); }
  int TextHeight(std::string_view) override { return 12; }
  void DrawText(int, int, std::string_view) override {}
};

class SilentUi : public UiServices {
 public:
  int ShowMessageBox(std::string_view, int, std::string_view) override { return box::kAnswerOk; }
};

std::string Document(int words, bool unknown) {
  std::string line = "{\\rtf\\ansi ";
  for (int n = 0; n < words; ++n) line += unknown ? "\\zz" + std::to_string(n % 10) + " " : "word ";
  return line + "end\\par }\r\n";
}

void PrintDocument(benchmark::State& state, bool unknown) {
  const std::string document = Document(int(state.range(0)), unknown);
  NullCanvas canvas;
  SilentUi ui;
  PrinterSettings settings;
  TPrintRTF print(canvas, settings, ui);
  print.SetSuppressOutput(true);
  for (auto _ : state) {
    print.BeginDocument();
    print.PrintDocument(document);
    print.EndDocument();
    benchmark::DoNotOptimize(print.error_count());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document.size()));
  state.counters["errors"] = print.error_count();
  state.counters["pages"] = print.page_count();
}

void UnknownControlWords(benchmark::State& state) {
  PrintDocument(state, true);
}
void PlainWords(benchmark::State& state) {
  PrintDocument(state, false);
}

// Paragraphs of a verse's length (about 30 words, one Greek run), each converted alone.
void PlainParagraphs(benchmark::State& state) {
  const std::string header =
      "{\\rtf\\ansi {\\fonttbl {\\f1 Arial;}{\\f3 RIRudu;}}\\pard\\plain\\f1\\fs20 ";
  std::string paragraph = "\\li0\\fi0 ";
  for (int n = 0; n < 30; ++n) paragraph += "word ";
  paragraph += "\\f3 a)ga/ph \\f1 end\\par \r\n";
  SilentUi ui;
  size_t lines = 0;
  for (auto _ : state) {
    for (int n = 0; n < state.range(0); ++n)
      lines += RtfToPlainLines(header, paragraph, 0, ui).size();
    benchmark::DoNotOptimize(lines);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

BENCHMARK(PlainParagraphs)->RangeMultiplier(8)->Range(64, 1 << 15)->Complexity();
BENCHMARK(UnknownControlWords)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();
BENCHMARK(PlainWords)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

}  // namespace

}  // namespace versara::bench
