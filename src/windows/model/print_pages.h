// Plain-text pages of a print job: the wrapping of a text into lines and the page format of
// fixed pages and lines (a page header with the title and page number, a form feed before
// every page after the first, the left margin, double spacing, headings that keep with
// their text).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versara {

// How the width of a text is counted when it is wrapped.
enum class WrapUnit {
  kBytes,       // RTF lines: bytes of the document
  kCharacters,  // plain text: UTF-8 characters
};

inline constexpr int kRtfWrapWidth = 248;
inline constexpr int kWrapLookAhead = 8;  // a blank is looked for up to this far beyond the width

// The text cut into lines: each line is taken from the front at a blank found alternately
// backwards from the width and forwards up to 8 beyond it (the whole rest when it fits);
// without a blank the line is cut at the width. A CR or LF cuts a line earlier. The blank
// a line is cut at is dropped, or kept at the end of the line (RTF, where a line end is no
// blank).
std::vector<std::string> WrapPrintText(std::string_view text, int width, WrapUnit unit,
                                       bool keep_blank = false);

struct PlainPageFormat {
  int page_size = 59;
  int line_size = 65;
  int left_margin = 6;
  bool double_space = false;
  std::string title;    // centred in the header (cut to the line size)
  std::string version;  // passages and verse lists: "/" and this follow the page number
};

inline constexpr int kFirstLineAfterHeader = 3;  // the header and the blank line after it
inline constexpr char kFormFeed = '\f';

class PlainPager {
 public:
  explicit PlainPager(PlainPageFormat format);
  // One line of text (wrapped already), a new page first when this one is full.
  void Line(std::string_view text);
  // A heading of `lines` lines: a new page when fewer lines are left on this one, else a
  // blank line; then the heading.
  void Heading(const std::vector<std::string>& lines);
  // The pages written so far, lines ended by "\n"; `file_end`: a final form feed when a
  // page header was written (as files whose name has an extension get).
  std::string Text(bool file_end = false) const;
  int pages() const { return pages_; }

 private:
  void Emit(std::string_view text);
  void PageHeader();

  PlainPageFormat format_;
  std::string out_;
  int counter_ = 9999;  // the first line starts a page
  int pages_ = 0;
};

}  // namespace versara
