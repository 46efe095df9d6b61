/*
 * Builds the export text in one buffer with a size limit. ExportRanges turns a verse list into
 * ranges; VerseExport then takes them one at a time, writing the verses and a citation for each.
 * The version must be selected beforehand and stay selected, as the verse text is fetched during
 * Add. Finish comes once, after the last range, because it appends the closing brace to the buffer
 * itself.
 */
#include "windows/model/verse_export.h"

#include <algorithm>

#include "store/core/text.h"
#include "store/versions/display_unicode.h"
#include "store/versions/unicode_text.h"
#include "windows/model/clipboard_copy.h"
#include "windows/model/clipboard_text.h"

namespace versara {

std::vector<ExportRange> ExportRanges(const std::vector<int16_t>& entries) {
  std::vector<ExportRange> ranges;
  const size_t n = std::min(entries.size(), kExportEntryLimit);
  size_t i = 0;
  while (i < n) {
    const int v = entries[i];
    if (v <= 0 || v > kMaxVersionVerses) {  // a version switch or a stray 0
      ++i;
      continue;
    }
    // The last verse is never below the first: 20, 0, 10 gives the range 20 to 20.
    if (i + 2 < n && entries[i + 1] == 0 && entries[i + 2] > 0) {
      ranges.push_back({v, std::max<int>(v, entries[i + 2])});
      i += 3;
      continue;
    }
    ExportRange range{v, v};
    ++i;
    // The run stops before a verse that is followed by 0, as that verse begins a triple: 4, 5, 6,
    // 0, 9 gives 4 to 5 and then 6 to 9.
    while (i < n && entries[i] == range.last + 1 && !(i + 1 < n && entries[i + 1] == 0)) {
      ++range.last;
      ++i;
    }
    ranges.push_back(range);
  }
  return ranges;
}

std::string CitationReference(References& refs, const ExportRange& range) {
  std::string text = refs.VerseToRef(range.first, kFullReferenceStyle);
  if (range.last == range.first) return text;
  const int book = refs.BookOf(range.first), chapter = refs.ChapterOf(range.first);
  text += "-";
  // Only the parts that differ from the first verse are repeated: book, chapter and verse, chapter
  // and verse, or the verse alone.
  if (refs.BookOf(range.last) != book)
    return text + refs.VerseToRef(range.last, kFullReferenceStyle);
  if (refs.ChapterOf(range.last) != chapter)
    text += std::to_string(refs.ChapterOf(range.last)) + ":";
  return text + std::to_string(refs.VerseOf(range.last));
}

VerseExport::VerseExport(WindowServices& services, std::string name, bool rtf,
                         const DocumentFonts& printer)
    : services_(services), name_(text::Upper(text::Cut(name, kExportNameCapacity))), rtf_(rtf) {
  if (rtf_) buffer_ = PrintHeader(services.writer, printer);
}

size_t VerseExport::Length() const {
  return rtf_ ? buffer_.size() : CharacterCount(buffer_);
}

void VerseExport::Append(const std::string& text, size_t limit) {
  // The comparison keeps the unsigned subtraction from wrapping round when the buffer is already
  // full.
  const size_t room = Length() >= limit ? 0 : limit - Length();
  buffer_ += rtf_ ? text.substr(0, room) : CutCharacters(text, room);
}

void VerseExport::Add(const ExportRange& range) {
  for (int v = range.first; v <= range.last; ++v) {
    if (v != range.first) Append(" ", kExportLimit);
    std::string line;
    const int result = rtf_ ? PrintVerseText(services_, v, kUnlabelledStyle, line)
                            : PlainVerseText(services_, v, kUnlabelledStyle, line);
    // An invalid verse ends the range, but the citation below is still written.
    if (result == kVerseTextInvalidVerse) break;
    line += "\r\n";
    const size_t length = rtf_ ? line.size() : CharacterCount(line);
    // A verse is added whole or not at all, and a shorter one after it may still fit. The limit
    // lies 31998 - 31742 = 256 characters below that of the buffer, which leaves space for a
    // citation.
    if (Length() + length < kExportVerseLimit) buffer_ += line;
  }
  // The citation is Western text: in plain mode it is converted like any other display text.
  std::string citation = " (" + CitationReference(services_.store.refs, range) + " " + name_ + ")";
  if (!rtf_) citation = DisplayToUnicodeText(citation, DisplayFont::kWindows);
  Append(citation + (rtf_ ? "\\par \\par " : "\r\n\r\n"), kExportLimit);
}

std::string VerseExport::Finish() {
  if (rtf_) Append("}", kExportLimit);
  return buffer_;
}

}  // namespace versara
