// Decoding and rendering of KJV verses: GETEXT of one verse, its verse line, a whole chapter
// into a passage window's paragraph buffer, and every verse of the Bible as a line.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_library.h"
#include "bench_registry.h"
#include "windows/document/paragraph_buffer.h"
#include "windows/document/rtf_writer.h"

namespace versara::bench {

namespace {

constexpr char kVerse[] = "Joh 3:16";
constexpr char kChapterStart[] = "Joh 3:1";

void Getext(benchmark::State& state, BenchLibrary& library) {
  library.Select(0, 0, 0);
  const int v = library.Verse(kVerse);
  VerseDecoder& decoder = library.store().decoder;
  for (auto _ : state) {
    decoder.GETEXT(v);
    benchmark::DoNotOptimize(decoder.verse.count);
  }
  state.counters["tokens"] = decoder.verse.count;
}

void GetVerseText(benchmark::State& state, BenchLibrary& library) {
  library.Select(0, 0, 0);
  const int v = library.Verse(kVerse);
  Store& store = library.store();
  store.replacements.SetReplacementGroup(0);
  std::string line;
  for (auto _ : state) {
    store.renderer.GetVerseText(v, 0, line);
    benchmark::DoNotOptimize(line.data());
  }
  state.counters["bytes"] = double(line.size());
}

// A passage window opening on John 3: the document header, then each verse of the chapter
// rendered as a screen paragraph and added before the trailer.
void RenderChapter(benchmark::State& state, BenchLibrary& library) {
  library.Select(0, 0, 0);
  Store& store = library.store();
  const int first = library.Verse(kChapterStart);
  References& refs = store.refs;
  const int book = refs.BookOf(first), chapter = refs.ChapterOf(first);
  int count = 0;
  while (refs.BookOf(first + count) == book && refs.ChapterOf(first + count) == chapter) ++count;
  RtfWriter writer(store.versions, store.replacements);
  writer.InstallMarkupTable();
  writer.SetRenderMode(rmScreen);
  ParagraphBuffer buffer(writer, store.ui);
  std::string line;
  for (auto _ : state) {
    buffer.Reset(true);
    for (int v = first; v < first + count; ++v) {
      writer.RenderScreenVerse(store.renderer, v, line);
      if (!buffer.ParaInsert(buffer.last(), line)) state.SkipWithError("the chapter did not fit");
    }
    benchmark::DoNotOptimize(buffer.total_length());
  }
  state.counters["verses"] = count;
  state.counters["rtf_bytes"] = buffer.total_length();
}

// Every verse of the KJV as its verse line (what `versara show` of the whole Bible does
// before the conversion to UTF-8).
void AllVerseLines(benchmark::State& state, BenchLibrary& library) {
  library.Select(0, 0, 0);
  Store& store = library.store();
  store.replacements.SetReplacementGroup(0);
  const int verses = store.refs.NumberOfVerses();
  std::string line;
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int v = 1; v <= verses; ++v) {
      store.renderer.GetVerseText(v, 1, line);
      bytes += line.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["verses"] = verses;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

}  // namespace

void RegisterTextBenchmarks(BenchLibrary& library) {
  Register("GETEXT/Joh_3:16", library, Getext);
  Register("GetVerseText/Joh_3:16", library, GetVerseText);
  Register("RenderChapter/Joh_3", library, RenderChapter);
  Register("GetVerseText/all_verses", library, AllVerseLines)->Unit(benchmark::kMillisecond);
}

}  // namespace versara::bench
