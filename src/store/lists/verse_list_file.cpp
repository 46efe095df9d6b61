#include "store/lists/verse_list_file.h"

#include <string>
#include <vector>

namespace versara {

namespace {

// The opening of a reference line: "#", then " " + book + " ".
std::string LineStart(const std::string& book) {
  return "# " + book + " ";
}

// Writes one line; a failure closes the file and is fatal with `fatal`.
void PutLine(IoLib& io, IoFile*& file, std::string_view line, int fatal) {
  if (io.VBPutLine(file, line)) return;
  io.VBClose(file);
  io.IoFatal(fatal, false);
}

// A line the reader had to cut: up to its last separator, so that the part of a reference
// left at its end is not read as some other verse.
std::string_view UpToLastSeparator(std::string_view line) {
  const size_t cut = line.find_last_of(", ");
  return cut == std::string_view::npos ? std::string_view() : line.substr(0, cut);
}

}  // namespace

std::vector<std::string> FormatVerseListLines(References& refs, const VerseList& list,
                                              std::string_view search_text, int line_size) {
  std::vector<std::string> lines;
  if (!search_text.empty()) lines.push_back("* " + std::string(search_text));
  lines.emplace_back();

  std::string line;
  std::string book;
  int book_index = -1;
  int chapter = 0;
  for (int16_t v : list) {
    if (refs.VerseToRef(v, 0).empty()) continue;
    const CurrentRef& ref = refs.current_ref;
    const std::string c = std::to_string(ref.chapter);
    const std::string verse = std::to_string(ref.verse_in_chapter);
    if (ref.book != book_index) {
      if (!line.empty()) lines.push_back(std::move(line));
      book_index = ref.book;
      book = refs.BookAbbrev(ref.book);
      line = LineStart(book) + c + ":" + verse;
    } else {
      const std::string piece = ref.chapter == chapter ? "," + verse : "  " + c + ":" + verse;
      if (line.size() > size_t(line_size) || line.size() + piece.size() > kVerseListLineLimit) {
        // The continuation line repeats the book and the chapter.
        lines.push_back(std::move(line));
        line = LineStart(book) + c + ":" + verse;
      } else {
        line += piece;
      }
    }
    chapter = ref.chapter;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

int WriteVerseListFile(IoLib& io, References& refs, std::string_view path, const VerseList& list,
                       std::string_view search_text, bool append, int line_size) {
  const std::vector<std::string> lines = FormatVerseListLines(refs, list, search_text, line_size);
  IoFile* file = nullptr;
  if (!io.VBOpen(path, append ? io_kind::kTextAppend : io_kind::kTextWrite, file))
    return verse_list_result::kCannotOpen;
  // The search line and the empty line, then the reference lines.
  const size_t first_reference = search_text.empty() ? 1 : 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    int fatal = verse_list_fatal::kSearchLine;
    if (i >= first_reference)
      fatal = i + 1 == lines.size() ? verse_list_fatal::kLastLine : verse_list_fatal::kInnerLine;
    PutLine(io, file, lines[i], fatal);
  }
  // Buffered lines that cannot be written show only at the close.
  io.IoFatal(verse_list_fatal::kLastLine, io.VBClose(file) == 0);
  return verse_list_result::kDone;
}

bool ReadVerseListLine(References& refs, std::string_view line, VerseList& list) {
  if (line.find('#') == std::string_view::npos) return false;
  if (list.empty())
    refs.current_ref = CurrentRef{};
  else
    refs.VerseToRef(list.back(), 0);
  RangeList ranges;
  if (refs.ParseRefList(line, ranges) != 0 || ranges.entries.empty()) return false;
  ranges.kind = kVerseListKind;
  ExpandRangeList(list, ranges);
  return true;
}

int ReadVerseListFile(IoLib& io, References& refs, std::string_view path, VerseList& list) {
  IoFile* file = nullptr;
  if (!io.VBOpen(path, io_kind::kTextRead, file)) return verse_list_result::kCannotOpen;
  std::string line;
  while (list.size() < size_t(kVerseListCapacity) && io.VBGetLine(file, line)) {
    std::string_view text = line;
    if (io.LineWasCut(file)) text = UpToLastSeparator(text);
    ReadVerseListLine(refs, text, list);
  }
  io.VBClose(file);
  return verse_list_result::kDone;
}

}  // namespace versara
