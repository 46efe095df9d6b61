// Searches of the KJV as `versara search` runs them: the query through the index, then, where
// the engine asks for it, every candidate verse verified in its text.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_library.h"
#include "bench_registry.h"
#include "store/search/search_engine.h"

namespace versara::bench {

namespace {

enum class How { kWords, kPhrase, kStrongs };

struct SearchCase {
  const char* name;
  const char* query;
  How how;
};

constexpr SearchCase kCases[] = {
    {"Search/word_love", "love", How::kWords},
    {"Search/prefix_lov*", "lov*", How::kWords},
    {"Search/phrase_in_the_beginning", "in the beginning", How::kPhrase},
    {"Search/strongs_G25", "25", How::kStrongs},
    {"Search/boolean_love&God~world@2commandments", "love & God ~ world @2 commandments",
     How::kWords},
};

void RunSearch(benchmark::State& state, BenchLibrary& library, const SearchCase& c) {
  // Strong's numbers shown, as the tool selects the version for searching.
  library.Select(0, 0, 1);
  Store& store = library.store();
  store.search_range.from = 1;
  store.search_range.to = store.refs.NumberOfVerses();
  SearchEngine& engine = store.search;
  VerseList verses;
  size_t candidates = 0;
  for (auto _ : state) {
    const int code = c.how == How::kPhrase    ? engine.SearchPhrase(c.query, verses)
                     : c.how == How::kStrongs ? engine.SearchStrongs(c.query, verses)
                                              : engine.SearchWords(c.query, verses);
    if (code != kSearchOk) {
      state.SkipWithError("the search failed");
      break;
    }
    candidates = verses.size();
    if (engine.NeedsVerification()) {
      size_t kept = 0;
      for (int16_t v : verses)
        if (engine.VerifyVerse(v) == kVerseMatches) verses[kept++] = v;
      verses.resize(kept);
    }
    benchmark::DoNotOptimize(verses.data());
  }
  state.counters["hits"] = double(verses.size());
  state.counters["candidates"] = double(candidates);
}

}  // namespace

void RegisterSearchBenchmarks(BenchLibrary& library) {
  for (const SearchCase& c : kCases) {
    Register(c.name, library, [&c](benchmark::State& state, BenchLibrary& l) {
      RunSearch(state, l, c);
    })->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace versara::bench
