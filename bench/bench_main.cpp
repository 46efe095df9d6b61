// versara_bench: the store's inner loops on the default library's KJV (or the library that
// VERSARA_LIBRARY names) and the chunk codec. Without a library only the codec's bitmap
// benchmarks run. Takes the usual Google Benchmark options (--benchmark_filter=...).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench_library.h"
#include "bench_registry.h"

int main(int argc, char** argv) {
  using namespace versara::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::string problem;
  std::unique_ptr<BenchLibrary> library = BenchLibrary::Open(LibraryFolder(), problem);
  if (library) {
    benchmark::AddCustomContext("library", library->folder());
    RegisterTextBenchmarks(*library);
    RegisterSearchBenchmarks(*library);
  } else {
    std::fprintf(stderr, "versara_bench: skipping the KJV benchmarks: %s\n", problem.c_str());
  }
  RegisterCodecBenchmarks(library.get());

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
