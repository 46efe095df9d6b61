// Searches of the KJV as `versara search` runs them: the query through the index, then, where
// the engine asks for it, every candidate verse verified in its text.
#include <benchmark/benchmark.h>

#include <algorithm>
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
  int or_terms = 0;  // more than 0: the query, then that many words of the dictionary, by "|"
  // Words too frequent to have a verse list are taken without their verse bitmaps: every
  // verse is a candidate and is verified in its text.
  bool scan = false;
};

constexpr SearchCase kCases[] = {
    {"Search/word_love", "love", How::kWords},
    {"Search/prefix_lov*", "lov*", How::kWords},
    {"Search/phrase_in_the_beginning", "in the beginning", How::kPhrase},
    {"Search/strongs_G25", "25", How::kStrongs},
    {"Search/boolean_love&God~world@2commandments", "love & God ~ world @2 commandments",
     How::kWords},
    // "the" is too frequent to have its verses listed: without its bitmap every verse is
    // verified against every term of the query.
    {"Search/or_20_words", "the", How::kWords, 20, true},
    {"Search/or_200_words", "the", How::kWords, 200, true},
    {"Search/or_2000_words", "the", How::kWords, 2000, true},
    // Words in 16383 verses or more: through their verse bitmaps, and (scan) without them.
    {"Search/common_the", "the", How::kWords},
    {"Search/common_the_scan", "the", How::kWords, 0, true},
    {"Search/common_a*", "a*", How::kWords},
    {"Search/common_a*_scan", "a*", How::kWords, 0, true},
    {"Search/common_the&lord", "the & lord", How::kWords},
    {"Search/common_the&lord_scan", "the & lord", How::kWords, 0, true},
};

// The query with `terms` dictionary words spread over the dictionary, each with a verse list
// and nothing but letters, joined by "|".
std::string ManyTermQuery(Store& store, const char* first, int terms) {
  const int tokens = store.versions.state().number_of_tokens;
  std::string query = first;
  TokenRecord token;
  int added = 0;
  for (int n = 1; n <= tokens && added < terms; n += std::max(1, tokens / (terms * 2))) {
    store.reader.ReadTokenInto(n, token);
    const bool letters =
        token.text.size() >= 3 && std::all_of(token.text.begin(), token.text.end(), [](char ch) {
          return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        });
    if (!letters || token.list_length == 0) continue;
    query += " | " + token.text;
    ++added;
  }
  return query;
}

void RunSearch(benchmark::State& state, BenchLibrary& library, const SearchCase& c) {
  // Strong's numbers shown, as the tool selects the version for searching.
  library.Select(0, 0, 1);
  Store& store = library.store();
  store.search_range.from = 1;
  store.search_range.to = store.refs.NumberOfVerses();
  SearchEngine& engine = store.search;
  if (c.scan) {
    engine.module_folder = nullptr;
  } else {
    engine.module_folder = [&store](int i) { return store.config.directory_list[size_t(i)]; };
  }
  const std::string query = c.or_terms > 0 ? ManyTermQuery(store, c.query, c.or_terms) : c.query;
  VerseList verses;
  size_t candidates = 0;
  // The bitmaps are made before the timing when the module has none and none is cached.
  engine.SearchWords(query, verses);
  for (auto _ : state) {
    const int code = c.how == How::kPhrase    ? engine.SearchPhrase(query, verses)
                     : c.how == How::kStrongs ? engine.SearchStrongs(query, verses)
                                              : engine.SearchWords(query, verses);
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
  state.counters["terms"] = double(engine.terms().terms().size());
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
