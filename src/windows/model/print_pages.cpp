/*
 * Wraps text into lines and sets lines on numbered pages. WrapPrintText keeps no state; PlainPager
 * collects its output in out_ and tracks the position on the page in counter_. Line and Heading
 * both write through Emit, which calls PageHeader once the counter has reached the page size.
 */
#include "windows/model/print_pages.h"

#include <algorithm>

namespace versara {

namespace {

// The byte offset of every unit of the text, and its end.
std::vector<size_t> UnitStarts(std::string_view text, WrapUnit unit) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // A byte with the top bits 10 continues a UTF-8 character and starts no unit.
    if (unit == WrapUnit::kBytes || (c & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

size_t Characters(std::string_view text) {
  return size_t(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

std::vector<std::string> WrapPrintText(std::string_view text, int width, WrapUnit unit,
                                       bool keep_blank) {
  std::vector<std::string> lines;
  // A width of at least 1 makes every pass consume some text, so the loop ends.
  width = std::max(width, 1);
  while (!text.empty()) {
    const std::vector<size_t> starts = UnitStarts(text, unit);
    const int units = int(starts.size()) - 1;
    size_t cut = text.size();  // the end of the line
    size_t resume = text.size();
    if (units > width) {
      cut = starts[size_t(width)];
      resume = cut;
      // The nearest blank wins, and the one further back on a tie: at width 10 with blanks at 7
      // and 12, the line is cut at 12. A blank at position 0 is not used, as it would give an
      // empty line.
      for (int d = 0; width - d >= 1 || d <= kWrapLookAhead; ++d) {
        const int back = width - d;
        if (back >= 1 && text[starts[size_t(back)]] == ' ') {
          cut = starts[size_t(back)];
          resume = cut + 1;
          break;
        }
        const int ahead = width + d;
        if (d > 0 && d <= kWrapLookAhead && ahead < units && text[starts[size_t(ahead)]] == ' ') {
          cut = starts[size_t(ahead)];
          resume = cut + 1;
          break;
        }
      }
    }
    const size_t end = text.substr(0, cut).find_first_of("\r\n");
    if (end != std::string_view::npos) {
      cut = end;
      resume = end + 1;
      // CR LF counts as one break, so "a\r\nb" gives two lines, not three.
      if (text[end] == '\r' && resume < text.size() && text[resume] == '\n') ++resume;
    }
    // True only for a cut at a blank: a cut at the width has resume equal to cut, and a line break
    // has another character there.
    if (keep_blank && resume == cut + 1 && text[cut] == ' ') ++cut;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(resume);
  }
  return lines;
}

PlainPager::PlainPager(PlainPageFormat format) : format_(std::move(format)) {}

void PlainPager::PageHeader() {
  if (pages_ > 0) out_ += kFormFeed;
  ++pages_;
  std::string number = std::to_string(pages_);
  if (!format_.version.empty()) number += "/" + format_.version;
  const size_t width = size_t(std::max(format_.line_size, 1));
  std::string title = format_.title;
  // Cut to the line size, counting characters.
  while (Characters(title) > width) {
    // Steps back to the first byte of the last character, so that the title never ends in half of
    // one.
    size_t last = title.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(title[last]) & 0xC0) == 0x80) --last;
    title.erase(last);
  }
  const size_t title_width = Characters(title);
  std::string line((width - title_width) / 2, ' ');
  line += title;
  const size_t used = Characters(line);
  const size_t number_width = number.size();
  // Pushes the number to the right edge: at width 65 a title of 5 characters ends at 35, and page
  // "1" gets 29 blanks before it. Without room one blank still separates them.
  line += used + number_width < width ? std::string(width - used - number_width, ' ') : " ";
  line += number;
  out_ += std::string(size_t(format_.left_margin), ' ') + line + "\n\n";
  counter_ = kFirstLineAfterHeader;
}

void PlainPager::Emit(std::string_view text) {
  // Checked before writing, so a full page is followed by a new header only when another line
  // comes.
  if (counter_ >= format_.page_size) PageHeader();
  if (!text.empty()) out_ += std::string(size_t(format_.left_margin), ' ');
  out_ += text;
  out_ += '\n';
  ++counter_;
}

void PlainPager::Line(std::string_view text) {
  Emit(text);
  // The blank line is left out at the end of a page, where it would open the next one.
  if (format_.double_space && counter_ < format_.page_size) Emit("");
}

void PlainPager::Heading(const std::vector<std::string>& lines) {
  // The cast keeps the comparison signed: before the first page the difference is negative, so a
  // heading there starts the page without a blank line above it.
  if (format_.page_size - counter_ < int(lines.size()))
    counter_ = format_.page_size;  // no room: the heading starts the next page
  else
    Emit("");
  for (const std::string& line : lines) Emit(line);
}

std::string PlainPager::Text(bool file_end) const {
  // With no page written the result stays empty even when file_end is set.
  if (file_end && pages_ > 0) return out_ + kFormFeed;
  return out_;
}

}  // namespace versara
