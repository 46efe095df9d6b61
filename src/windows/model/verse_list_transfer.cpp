/*
 * Moves verse lists between files and the store's shared lists. Import checks that the path
 * survives the trip to a DOS name and back, then lets the store read the file into its lists.
 * Export builds the whole new content in memory, old text first when appending, and hands it over
 * in a single write_file call. Failures come back as a result with a message.
 */
#include "windows/model/verse_list_transfer.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace versara {

namespace {

constexpr char kLineEnd[] = "\r\n";

VerseListTransferResult Failed(std::string message) {
  return {false, std::move(message)};
}

}  // namespace

int VerseListLineSize(int printer_line_size) {
  // A size out of range is replaced by the default, not moved to the nearest limit.
  if (printer_line_size < kMinPrinterLineSize || printer_line_size > kMaxPrinterLineSize)
    return kDefaultPrinterLineSize;
  return printer_line_size;
}

VerseListTransferResult VerseListTransfer::Import(const std::filesystem::path& file, bool append) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error))
    return Failed("cannot read " + file.string() + ": no such file");
  // The store reads files by their DOS names, which match names regardless of case: a
  // name that leads to another file (one differing only in case) is refused.
  const std::filesystem::path meant = std::filesystem::absolute(file, error).lexically_normal();
  const std::string dos = store_.host.ToDos(meant);
  const std::optional<std::filesystem::path> found = store_.host.ToHost(dos);
  if (dos.empty() || !found || found->lexically_normal() != meant)
    return Failed("cannot read " + file.string() +
                  ": another file in its folder has the same name in other letter case");
  const int result = store_.lists.ImportVerseList(store_.io, store_.refs, dos, append);
  if (result != verse_list_result::kDone) return Failed("cannot read " + file.string());
  return {true, {}};
}

VerseListTransferResult VerseListTransfer::Export(const std::filesystem::path& file, bool append,
                                                  std::string_view search_text, int line_size) {
  std::string content;
  std::error_code error;
  // Appending to a file that does not exist is the same as writing a new one.
  if (append && std::filesystem::exists(file, error)) {
    // Binary mode keeps the old line ends as they are, so they go back unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return Failed("cannot read " + file.string());
    std::ostringstream old;
    old << in.rdbuf();
    content = old.str();
  }
  for (const std::string& line : FormatVerseListLines(store_.refs, store_.lists.current_verse_list,
                                                      search_text, VerseListLineSize(line_size)))
    content += line + kLineEnd;
  const FileStatus status = write_file(file, content);
  if (!status.ok()) return Failed(status.message);
  return {true, {}};
}

}  // namespace versara
