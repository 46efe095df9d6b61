// libFuzzer target over the module readers: the byte decoders on the raw input, and a whole
// fixture module of which one file is replaced, patched or cut by the input and then read
// through every path. A damaged module may only end in FatalErrorException.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "store/config/configuration.h"
#include "store/core/fatal_error.h"
#include "store/core/search_range.h"
#include "store/io/iolib.h"
#include "store/refs/references.h"
#include "store/text/module_reader.h"
#include "store/text/text_exercise.h"
#include "store/text/verse_decoder.h"
#include "store/versions/version_registry.h"
#include "testing/module_writer.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace {

using namespace versara;
using Files = std::map<std::string, std::vector<uint8_t>>;

// Built once and then kept unchanged: every input damages its own copy, so runs do not affect each
// other through this map.
const Files& IntactFiles() {
  static const Files files = [] {
    testing::FixtureModule base = testing::SmallModule();
    base.flags |= 0x80 | 0x01 | 0x08;
    base.strongs_base = 20000;
    testing::WordModule w(base);
    w.Hot(5, "And").Hot(6, "Lord", 0x80);
    std::string words;
    // The 45 words w100 to w144 take the dictionary past 32 tokens, so damage can also hit a
    // second record.
    for (int i = 0; i < 45; ++i) words += "w" + std::to_string(100 + i) + " ";
    w.Words(words)
        .Verse(1, "@1 in the beginning God %430 created __, the heaven @0 note @0")
        .Verse(2, "$5 the earth @4 was @4 became @4 void __.")
        .Verse(5, "x @3 y @3 z")
        .Verse(11, "$6 said %3056 w120 w144")
        .Verse(14, "the end __.");
    return testing::ModuleFileBytes(w.Build());
  }();
  return files;
}

void FuzzDecoders(const uint8_t* data, size_t size) {
  std::vector<int16_t> verses;
  ModuleReader::DecodeVerseList({data, size}, kMaxVersionVerses, verses);
  // One check against the largest block size covers the reads of all three sizes.
  if (size >= 67)
    for (int block : {35, 51, 67})
      for (int k = 0; k < 32; ++k) ModuleReader::DecodePackedBlock(data, block, k);
  // One byte chooses the position and 32 are the codes; the suffix area takes what is left and may
  // be empty.
  if (size >= 33) {
    char out[kMaxTokenText];
    int length = 0;
    ModuleReader::FrontDecode(data + 1, {data + 33, size - 33}, data[0] % 32, out, length);
  }
}

// Byte 0 of the input picks the file, byte 1 the kind of damage, and the rest is its material. The
// map is ordered by name, so an input hits the same file on every run.
Files Damage(const uint8_t* data, size_t size) {
  Files files = IntactFiles();
  // Too short to describe any damage, so the intact module is read.
  if (size < 2) return files;
  auto it = files.begin();
  std::advance(it, data[0] % files.size());
  std::vector<uint8_t>& bytes = it->second;
  const uint8_t* rest = data + 2;
  const size_t left = size - 2;
  switch (data[1] % 3) {
    case 0:  // the file replaced by the input
      bytes.assign(rest, rest + left);
      break;
    case 1:  // xor patches: two bytes of offset, one of value
      // Only whole triples are applied, and the check for an empty file keeps the modulo below
      // from dividing by zero.
      for (size_t i = 0; i + 2 < left && !bytes.empty(); i += 3) {
        size_t at = size_t(rest[i] | rest[i + 1] << 8) % bytes.size();
        bytes[at] ^= rest[i + 2];
      }
      break;
    default:  // cut, then the input appended
      // The + 1 allows a cut at any length from 0 to the full size, and keeps the divisor above
      // zero for an empty file.
      if (left >= 2) bytes.resize(size_t(rest[0] | rest[1] << 8) % (bytes.size() + 1));
      if (left > 2) bytes.insert(bytes.end(), rest + 2, rest + left);
      break;
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDecoders(data, size);

  static testing::TempDir dir;
  testing::WriteFiles(dir.path() / "module", Damage(data, size));
  testing::ScriptedUi ui;
  HostFiles host;
  PrintSpool spool;
  IoLib io(host, ui, spool);
  Configuration config;
  config.directory_list[0] = dir.Dos("module\\");
  config.last_directory = 0;
  config.version_names = {{"FIX", 0, 1}, {"FIX2", 0, 2}};
  SearchRange range;
  VersionRegistry versions(io, config, range);
  References refs(versions, range);
  ModuleReader reader(versions);
  VerseDecoder decoder(versions, refs, reader);
  try {
    // Both version names are selected, and the limits bound the work when a damaged header claims
    // huge counts: at most 2 * 8 * 300 = 4800 verse reads.
    ExerciseTextPaths(versions, reader, decoder, 2, 300, 3000);
  } catch (const FatalErrorException&) {
  }
  // Reached after a normal end and after a fatal error alike; any other exception escapes and is
  // reported as a crash.
  versions.ShutdownEngine();
  return 0;
}
