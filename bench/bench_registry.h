// The groups of benchmarks, registered by the benchmark programme's main once it knows
// whether the library is there.
#pragma once

#include <benchmark/benchmark.h>

#include "bench_library.h"

namespace versara::bench {

void RegisterTextBenchmarks(BenchLibrary& library);
void RegisterSearchBenchmarks(BenchLibrary& library);
// The bitmap benchmarks always; those over the KJV text only with a library.
void RegisterCodecBenchmarks(BenchLibrary* library);

// A benchmark that works on the library.
template <typename Function>
benchmark::internal::Benchmark* Register(const char* name, BenchLibrary& library,
                                         Function function) {
  return benchmark::RegisterBenchmark(
      name, [&library, function](benchmark::State& state) { function(state, library); });
}

}  // namespace versara::bench
