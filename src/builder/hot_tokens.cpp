// The hot tokens: the most frequent short tokens of the sorted frequency file get the
// one-byte codes of the text, from the version's encoding offset (the codes below it are
// the control codes of the text) up to 127, and are stored in Version.dat.
#include <algorithm>
#include <string>
#include <vector>

#include "builder/builder_run.h"
#include "builder/hot_token_codes.h"

namespace versara {

namespace {

constexpr size_t kHotRecord = 16;
constexpr size_t kHotTokenText = 9;

}  // namespace

bool BuilderRun::HotTokens(std::string_view path) {
  IoLib& io = store.io;
  LogLine("HotTokens Starting");
  IoFile* file = nullptr;
  if (!io.VBOpen(path, io_kind::kBinaryRead, file)) {
    LogLine("Unable to Open File " + std::string(path));
    return false;
  }
  const int first_code = FirstHotCode(record);
  const int slots = HotTokenSlots(record);
  // Characters 7..16 of the first records: the token (9) and the flag column.
  std::vector<std::string> entries;
  char buffer[kHotRecord];
  while (int(entries.size()) < slots) {
    int count = int(kHotRecord);
    if (!io.VBGetBlock(file, buffer, count) || count != int(kHotRecord)) break;
    entries.emplace_back(buffer + 6, kHotRecord - 6);
  }
  io.VBClose(file);

  // Exchange sort, ascending as strings.
  for (size_t i = 0; i + 1 < entries.size(); ++i)
    for (size_t j = i + 1; j < entries.size(); ++j)
      if (entries[j] < entries[i]) std::swap(entries[i], entries[j]);

  for (size_t k = 0; k < entries.size(); ++k) {
    const std::string& e = entries[k];
    const size_t code = size_t(first_code) + k;
    size_t m = kHotTokenText;
    while (m > 0 && e[m - 1] == ' ') --m;
    if (m == 0) m = kHotTokenText;  // a token of blanks only
    record.hot_texts[code] = e.substr(0, m);
    record.hot_flags[code] = e[kHotTokenText] != ' ' || e[0] == ' ' ? 0x80 : 0;
  }

  const std::string version_path = destination_folder + "Version.dat";
  const auto bytes = record.Serialize();
  if (!io.VBOpen(version_path, io_kind::kBinaryCreate, file)) {
    LogLine("Unable to Open File " + version_path);
    return false;
  }
  bool ok = io.VBPutBlock(file, bytes.data(), uint32_t(bytes.size()));
  if (io.VBClose(file) != 0 || !ok) {
    LogLine("Unable to Open File " + version_path);
    return false;
  }
  io.DeleteFile(path);
  LogLine("HotTokens Ended");
  return true;
}

}  // namespace versara
