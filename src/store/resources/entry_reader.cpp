/*
 * Finds an entry by scanning the file from its start for the key, then hands out its text lines by
 * number. Open stores path and key so that Line can repeat the scan through Seek when an earlier
 * number is asked for; lines_read_ and ended_ keep the position between calls.
 */
#include "store/resources/entry_reader.h"

#include "store/messages/message_box.h"

namespace versara {

namespace {

constexpr std::string_view kCodesAfterBackslash = "^~@%\\_";

}  // namespace

bool IsHeaderLine(std::string_view line) {
  return line.size() >= 5 && line[0] != ' ';
}

std::string EntryReader::ReplaceLoneBackslashes(std::string_view line) {
  std::string out(line);
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '\\') continue;
    if (i + 1 < out.size() && kCodesAfterBackslash.find(out[i + 1]) != std::string_view::npos) {
      ++i;  // a two-character code stays whole, so "\\" is one code
      continue;
    }
    out[i] = '|';
  }
  return out;
}

bool EntryReader::Open(std::string_view path, std::string_view key, EntryReaderOptions options) {
  Close();
  path_ = std::string(path);
  key_ = std::string(key);
  options_ = options;
  return Seek();
}

bool EntryReader::Seek() {
  if (file_) io_.VBClose(file_);
  lines_read_ = 0;
  ended_ = false;
  if (key_.size() != 5 || path_.empty()) return false;
  if (!io_.VBOpen(path_, io_kind::kTextRead, file_)) {
    file_ = nullptr;
    return false;
  }
  std::string line;
  while (io_.VBGetLine(file_, line)) {
    // For an empty line, line[0] is the null character, so it passes the first test and fails the
    // compare.
    if (line[0] != ' ' && line.compare(0, 5, key_) == 0) return true;
  }
  io_.VBClose(file_);
  return false;
}

bool EntryReader::Line(int n, std::string& line) {
  line.clear();
  if (!file_ || n < 1) return false;
  if (n <= lines_read_ && !Seek()) return false;
  if (ended_) return false;
  std::string stored;
  while (lines_read_ < n) {
    if (!io_.VBGetLine(file_, stored)) {
      ended_ = true;
      return false;
    }
    if (!stored.empty() && stored[0] != ' ') {
      // The header just read cannot be put back, so ended_ keeps a later call from reading on into
      // the next entry.
      ended_ = true;
      if (options_.report_format && (stored[0] < '0' || stored[0] > '9'))
        ui_.ShowMessageBox(kInvalidNoteFormat, box_kind::kWarning, "");
      return false;
    }
    ++lines_read_;
  }
  if (stored.empty()) stored.push_back(' ');
  line = options_.rwp_backslashes ? ReplaceLoneBackslashes(stored) : stored;
  return true;
}

void EntryReader::Close() {
  if (file_) io_.VBClose(file_);
  file_ = nullptr;
  lines_read_ = 0;
  ended_ = true;
}

}  // namespace versara
