// Printing of our RTF documents: TPrintRTF interprets the small RTF vocabulary the program
// writes and draws the text word by word on a printer canvas, with the page geometry of the
// printer settings, a page header with page numbers, and automatic line and page breaks. It
// is not a general RTF reader: a control word outside its table is reported as an error.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui_services.h"
#include "store/versions/display_unicode.h"
#include "windows/printing/print_canvas.h"
#include "windows/printing/printer_settings.h"

namespace versara {

inline constexpr size_t kPageHeaderCapacity = 255;
inline constexpr size_t kPrintFontNameCapacity = 32;
inline constexpr int kPrintFonts = 9;  // font numbers 1..9

inline constexpr char kInvalidRtfCode[] = "Invalid RTF Code ";
inline constexpr char kUndefinedRtfCode[] = "PrntRTF - Undefined RTF Code ";
inline constexpr char kPrintErrorTitle[] = "TPrintRTF";
// A document's errors are reported one by one up to this many; one more report then tells
// that the rest go unreported (each is a message box in the program).
inline constexpr int kReportedRtfErrors = 10;
inline constexpr char kMoreRtfErrors[] = "PrntRTF - Too many RTF errors: the rest are not reported";
// The longest line or word an error quotes; longer ones are cut around the word.
inline constexpr size_t kQuotedRtfText = 255;

// The control words, in the order they are looked up: the first entry whose text is a
// prefix of the word wins.
enum class RtfCode {
  kAnsi,
  kBold,
  kColourTable,
  kColour,
  kFirstIndent,
  kFontTable,
  kFontSize,
  kFont,
  kItalic,
  kLeftIndent,
  kParagraphDefault,
  kParagraph,
  kPlain,
  kRtf,
  kUnderline,
  kOpenBrace,
  kCloseBrace,
  kCentre,
  kRight
};
inline constexpr std::array<std::string_view, 19> kRtfCodes = {
    "\\ansi", "\\b",   "\\colortbl;", "\\cf",  "\\fi", "\\fonttbl", "\\fs", "\\f",  "\\i", "\\li",
    "\\pard", "\\par", "\\plain",     "\\rtf", "\\ul", "\\{",       "\\}",  "\\qc", "\\qr"};

class TPrintRTF {
 public:
  // Create: the printer's resolution, the line height of the settings' font; output is not
  // suppressed; then Reset.
  TPrintRTF(PrintCanvas& canvas, const PrinterSettings& settings, UiServices& ui);

  // "%n" in the text stands for the page number. At most 255 characters.
  void SetPageHeader(std::string_view text);
  // Lines are drawn mirrored from the right end of the line width.
  void SetRightToLeft(bool right_to_left) { right_to_left_ = right_to_left; }
  // Measure only: no document is started and nothing is drawn or ejected, while positions
  // and page counts advance as when printing.
  void SetSuppressOutput(bool suppress) { suppress_ = suppress; }
  // The code page of the version printed, which gives the display table of \f5 (negative:
  // \f5 is read by its font name).
  void SetScriptType(int script_type) { script_type_ = script_type; }

  // Reset, then start the printer document unless output is suppressed. False when the
  // printer cannot be started.
  bool BeginDocument();
  // The document processed one line at a time (lines end with CR LF; a NUL ends it).
  void PrintDocument(std::string_view text);
  void PrintLine(std::string_view line);
  // Ends the printer document unless output is suppressed.
  void EndDocument();

  // Geometry in printer units: tenths of an inch across, sixths of an inch down. BeginDocument
  // takes the geometry from the settings again, so these follow it.
  void SetLeftMargin(int tenths);
  void SetLineWidth(int tenths);
  void SetTopMargin(int sixths);
  void SetPageHeight(int sixths);
  // Line spacing in half lines, 2 (single) to 4; other values are 2.
  void SetLineSpacing(int half_lines);

  // State, for the callers that measure and for tests. Positions are device pixels.
  int page_count() const { return page_count_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int line_height() const { return line_height_; }
  int line_number() const { return line_number_; }
  int page_height() const { return page_height_; }
  int line_width() const { return line_width_; }
  // The name the font table gave font number n (1..9).
  const std::string& font_name(int n) const { return font_names_[size_t(n - 1)]; }
  const PrintFont& font() const { return state_.font; }
  int font_number() const { return state_.number; }
  // The errors of the document reported, in order (at most kReportedRtfErrors and the
  // notice that the rest are not), and the number of errors found in it, reported or not.
  const std::vector<std::string>& errors() const { return errors_; }
  int error_count() const { return error_count_; }

 private:
  // The font in force: the face and style the canvas draws with, the font table's name and
  // number, and the display table of its text.
  struct FontState {
    PrintFont font;
    std::string name;
    int number = 0;
    DisplayFont table = DisplayFont::kWindows;
  };

  void Reset();
  void ApplyFont();
  void MeasureLineHeight();
  void SelectFont(int number);
  void PrintText(std::string_view token);
  // Starts a page; the text that asked for it goes on at x of the first line.
  void NewPage(int x);
  void ReadFontTable(std::string_view table);
  void ControlWord(std::string_view word, std::string_view line, size_t& i);
  void ReportError(std::string text);
  void ReportInvalidCode(std::string_view word, std::string_view line);
  std::string ToUtf8(std::string_view display) const;
  int Pixels(int twips) const;
  // Positions, indents and widths are summed in 64 bits and kept within +-2^30 pixels, far
  // beyond any page, so that no sum of them overflows whatever the text measures.
  static int Bounded(int64_t pixels);

  PrintCanvas& canvas_;
  const PrinterSettings& settings_;
  UiServices& ui_;
  int dpi_x_ = 0;
  int dpi_y_ = 0;
  // Geometry in device pixels.
  int left_margin_ = 0;
  int top_margin_ = 0;
  int line_width_ = 0;
  int page_height_ = 0;
  int line_spacing_ = 2;
  int line_height_ = 0;
  // Position: x from the left indent, y from the top margin.
  int x_ = 0;
  int y_ = 0;
  int first_indent_ = 0;
  int left_indent_ = 0;
  int line_number_ = 0;
  int page_count_ = 0;
  std::string header_;
  bool right_to_left_ = false;
  bool suppress_ = false;
  bool no_page_yet_ = true;
  bool in_header_ = false;
  int group_depth_ = 0;
  int script_type_ = -1;
  bool started_ = false;  // the canvas's document is open
  std::array<std::string, kPrintFonts> font_names_;
  FontState state_;
  std::vector<std::string> errors_;
  int error_count_ = 0;
};

// Print Window: the window's whole document under the page header "\ul1 \qc " caption
// "\ul0\qr %n\par " (the caption underlined and centred, the page number at the right).
// False when the printer cannot be started.
bool PrintWindowDocument(TPrintRTF& printer, std::string_view caption, std::string_view document);

}  // namespace versara
