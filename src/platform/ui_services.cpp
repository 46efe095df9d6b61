#include "platform/ui_services.h"

#include <cstdio>
#include <string>

namespace versara {

namespace {

// The characters 0x80-0x9F of code page 1252 (0 where the code page has none).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code page 1252 bytes as UTF-8 for the terminal.
std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    char32_t u = c;
    if (c >= 0x80 && c < 0xA0) u = kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : U'?';
    if (u < 0x80) {
      out += char(u);
    } else if (u < 0x800) {
      out += char(0xC0 | (u >> 6));
      out += char(0x80 | (u & 0x3F));
    } else {
      out += char(0xE0 | (u >> 12));
      out += char(0x80 | ((u >> 6) & 0x3F));
      out += char(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// The answer of the default button of a box style (the first button unless the style
// names the second or third as default).
int DefaultAnswer(int style) {
  static constexpr int kAnswers[6][3] = {
      {box::kAnswerOk, box::kAnswerOk, box::kAnswerOk},
      {box::kAnswerOk, box::kAnswerCancel, box::kAnswerCancel},
      {3, 4, 5},  // abort, retry, ignore
      {box::kAnswerYes, box::kAnswerNo, box::kAnswerCancel},
      {box::kAnswerYes, box::kAnswerNo, box::kAnswerNo},
      {4, box::kAnswerCancel, box::kAnswerCancel},  // retry, cancel
  };
  int buttons = style & 0x0F;
  if (buttons > 5) buttons = 0;
  int which = (style >> 8) & 0x03;
  if (which > 2) which = 0;
  return kAnswers[buttons][which];
}

}  // namespace

int ConsoleUi::ShowMessageBox(std::string_view text, int style, std::string_view title) {
  std::string line = prefix;
  if (!title.empty()) line += ToUtf8(title) + ": ";
  line += ToUtf8(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return DefaultAnswer(style);
}

void ConsoleUi::ShowStatus(std::string_view text) {
  if (quiet_status) return;
  std::string line = ToUtf8(text) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace versara
