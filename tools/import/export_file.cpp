/*
 * Cuts an export into entries and reads verse keys, without looking into the markup. The entries
 * are views into the content passed in, so that buffer must outlive them. ParseVerseKey takes the
 * key of such an entry and copies the book name out of it.
 */
#include "import/export_file.h"

namespace versara::import {

namespace {

std::string_view SkipPreamble(std::string_view content) {
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  while (!content.empty() && (content[0] == '\n' || content[0] == '\r' || content[0] == ' '))
    content.remove_prefix(1);
  return content;
}

bool ReadNumber(std::string_view text, int& value) {
  // Five digits at most keep the value at 99999 or less, so it cannot overflow an int.
  if (text.empty() || text.size() > 5) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

std::string EntryTooLong(std::string_view source, std::string_view key, size_t bytes) {
  // An entry of exactly kMaxEntryMarkup bytes still passes.
  if (bytes <= kMaxEntryMarkup) return "";
  return std::string(source) + ": the entry " + std::string(key) + " holds " +
         std::to_string(bytes) + " bytes of markup, more than " + std::to_string(kMaxEntryMarkup);
}

bool LooksLikeExport(std::string_view content) {
  return SkipPreamble(content).substr(0, 3) == "$$$";
}

std::vector<ExportEntry> ReadExportEntries(std::string_view content) {
  std::vector<ExportEntry> entries;
  size_t pos = 0;
  bool open = false;
  size_t text_start = 0;
  // Ends the entry begun last, if there is one, and drops all line ends behind its text, so blank
  // lines before the next key line vanish too.
  auto close = [&](size_t end) {
    if (!open) return;
    size_t stop = end;
    while (stop > text_start && (content[stop - 1] == '\n' || content[stop - 1] == '\r')) --stop;
    entries.back().text = content.substr(text_start, stop > text_start ? stop - text_start : 0);
  };
  while (pos < content.size()) {
    size_t line_end = content.find('\n', pos);
    if (line_end == std::string_view::npos) line_end = content.size();
    // Looked for at line starts only; "$$$" within a line stays text.
    if (content.compare(pos, 3, "$$$") == 0) {
      close(pos);
      std::string_view key = content.substr(pos + 3, line_end - pos - 3);
      if (!key.empty() && key.back() == '\r') key.remove_suffix(1);
      entries.push_back({key, {}});
      open = true;
      // A key line that ends the file without a line end gives an empty text at the end of the
      // content.
      text_start = line_end < content.size() ? line_end + 1 : line_end;
    }
    pos = line_end + 1;
  }
  close(content.size());
  return entries;
}

bool ParseVerseKey(std::string_view key, std::string& book, int& chapter, int& verse) {
  while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
  // The last blank separates the place, so "I Samuel 3:4" gives the book "I Samuel" and the place
  // "3:4".
  const size_t blank = key.rfind(' ');
  if (blank == std::string_view::npos || blank == 0) return false;
  const std::string_view place = key.substr(blank + 1);
  const size_t colon = place.find(':');
  if (colon == std::string_view::npos) return false;
  // The chapter may already be set when the verse fails, so the outputs count only after a true
  // result.
  if (!ReadNumber(place.substr(0, colon), chapter) || !ReadNumber(place.substr(colon + 1), verse))
    return false;
  book = std::string(key.substr(0, blank));
  return true;
}

}  // namespace versara::import
