// The chunk codec over a whole stream: the KJV as plain text (with a library) and the test
// bitmap, compressed and expanded in pieces of 65535 bytes with one state per stream.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

#include "bench_library.h"
#include "bench_registry.h"
#include "builder/codec/chunk_codec.h"
#include "test_bitmap.h"

namespace versara::bench {

namespace {

using builder::CompressBytes;
using builder::ExpandBytes;

void Compress(benchmark::State& state, const std::vector<uint8_t>& input) {
  std::vector<uint8_t> packed;
  for (auto _ : state) {
    packed = CompressBytes(input);
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
  state.counters["ratio"] = double(packed.size()) / double(input.size());
}

void Expand(benchmark::State& state, const std::vector<uint8_t>& input) {
  const std::vector<uint8_t> packed = CompressBytes(input);
  std::vector<uint8_t> output;
  for (auto _ : state) {
    if (!ExpandBytes(packed, output)) {
      state.SkipWithError("the stream did not expand");
      break;
    }
    benchmark::DoNotOptimize(output.data());
  }
  if (output != input) state.SkipWithError("the expanded stream differs from the input");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}

// The inputs live as long as the programme: the registered benchmarks refer to them.
const std::vector<uint8_t>& Keep(std::vector<uint8_t> bytes) {
  static std::deque<std::vector<uint8_t>> kept;  // a deque never moves its elements
  kept.push_back(std::move(bytes));
  return kept.back();
}

void RegisterPair(const char* compress, const char* expand, const std::vector<uint8_t>& input) {
  benchmark::RegisterBenchmark(compress, [&input](benchmark::State& s) {
    Compress(s, input);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(expand, [&input](benchmark::State& s) {
    Expand(s, input);
  })->Unit(benchmark::kMillisecond);
}

}  // namespace

void RegisterCodecBenchmarks(BenchLibrary* library) {
  if (library) {
    const std::string text = library->PlainText();
    RegisterPair("Codec/compress_kjv_text", "Codec/expand_kjv_text",
                 Keep(std::vector<uint8_t>(text.begin(), text.end())));
  }
  RegisterPair("Codec/compress_bitmap", "Codec/expand_bitmap", Keep(MakeTestBitmap()));
}

}  // namespace versara::bench
