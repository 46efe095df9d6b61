// versara_codec_tool: the chunk codec over whole files, so that it can be timed against
// compress and gzip as a process of its own.
//
//   versara_codec_tool compress FILE     the compressed stream of FILE to standard output
//   versara_codec_tool expand FILE       the expanded stream of FILE to standard output
//   versara_codec_tool bitmap FILE       writes the benchmarks' test bitmap to FILE
//
// The file is read and written in pieces of 65535 bytes (a call's limit), with one state for
// the whole stream, as the archives and the compressed pictures use the codec.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "builder/codec/chunk_codec.h"
#include "test_bitmap.h"

namespace {

using versara::builder::CompressChunk;
using versara::builder::CompressorState;
using versara::builder::ExpandChunk;
using versara::builder::ExpanderState;

constexpr size_t kPiece = 65535;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One pass over the input: `step` takes the waiting input and the output space, updates
// both counts as the chunk calls do and says whether the stream is finished.
template <typename Step>
int Stream(std::FILE* in, std::FILE* out, Step step) {
  std::vector<uint8_t> input(kPiece), output(kPiece);
  size_t waiting = 0;
  bool at_end = false;
  for (;;) {
    if (!at_end && waiting < kPiece) {
      waiting += std::fread(input.data() + waiting, 1, kPiece - waiting, in);
      at_end = waiting < kPiece && (std::feof(in) || std::ferror(in));
      if (std::ferror(in)) {
        std::fprintf(stderr, "versara_codec_tool: cannot read the input\n");
        return 1;
      }
    }
    uint16_t consumed = uint16_t(waiting);
    uint16_t produced = uint16_t(output.size());
    const bool finished = step(input.data(), consumed, output.data(), produced, at_end);
    if (produced > 0 && std::fwrite(output.data(), 1, produced, out) != produced) {
      std::fprintf(stderr, "versara_codec_tool: cannot write the output\n");
      return 1;
    }
    std::memmove(input.data(), input.data() + consumed, waiting - consumed);
    waiting -= consumed;
    if (finished) return 0;
    if (at_end && consumed == 0 && produced == 0) {
      std::fprintf(stderr, "versara_codec_tool: the stream ends without its end code\n");
      return 1;
    }
  }
}

int Compress(std::FILE* in, std::FILE* out) {
  auto state = std::make_unique<CompressorState>();
  return Stream(in, out,
                [&](const uint8_t* i, uint16_t& n, uint8_t* o, uint16_t& space, bool last) {
                  return CompressChunk(i, n, o, space, *state, last);
                });
}

int Expand(std::FILE* in, std::FILE* out) {
  auto state = std::make_unique<ExpanderState>();
  const int result =
      Stream(in, out, [&](const uint8_t* i, uint16_t& n, uint8_t* o, uint16_t& space, bool last) {
        return ExpandChunk(i, n, o, space, *state, last);
      });
  if (result == 0 && (state->damaged() || !state->ended())) {
    std::fprintf(stderr, "versara_codec_tool: the compressed stream is damaged or cut short\n");
    return 1;
  }
  return result;
}

int WriteBitmap(const char* path) {
  const std::vector<uint8_t> bitmap = versara::bench::MakeTestBitmap();
  File out(std::fopen(path, "wb"));
  if (!out || std::fwrite(bitmap.data(), 1, bitmap.size(), out.get()) != bitmap.size() ||
      std::fclose(out.release()) != 0) {
    std::fprintf(stderr, "versara_codec_tool: cannot write %s\n", path);
    return 1;
  }
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: versara_codec_tool compress|expand|bitmap FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string_view command = argv[1];
  if (command == "bitmap") return WriteBitmap(argv[2]);
  if (command != "compress" && command != "expand") return Usage();
  File in(std::fopen(argv[2], "rb"));
  if (!in) {
    std::fprintf(stderr, "versara_codec_tool: cannot open %s\n", argv[2]);
    return 1;
  }
  const int result = command == "compress" ? Compress(in.get(), stdout) : Expand(in.get(), stdout);
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "versara_codec_tool: cannot write the output\n");
    return 1;
  }
  return result;
}
