// The printer settings a print job takes its page geometry and starting font from. The page
// geometry is in printer units: tenths of an inch across, sixths of an inch (lines) down.
#pragma once

#include <string>

namespace versara {

struct PrinterSettings {
  int page_size = 59;   // PrinterPageSize: sixths of an inch from the top of the page
  int line_size = 65;   // PrinterLineSize: tenths of an inch
  int top_margin = 6;   // PrinterTopMargin: sixths of an inch
  int left_margin = 6;  // PrinterLeftMargin: tenths of an inch
  std::string font_name = "Times New Roman";  // PrinterFontName
  int font_size = 12;                         // PrinterFontSize, points
};

}  // namespace versara
