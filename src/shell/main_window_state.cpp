/*
 * Builds the five starting fonts from two names: an empty name gets its fallback, either is cut to
 * kFontNameCapacity, and the printer and editor fonts are copies, so they follow the same
 * fallback.
 */
#include "shell/main_window_state.h"

#include "store/core/text.h"

namespace versara::shell {

ProgramFonts ProgramFonts::Defaults(const std::string& interface_font,
                                    const std::string& fixed_font) {
  ProgramFonts fonts;
  fonts.display = {
      text::Cut(interface_font.empty() ? "MS Sans Serif" : interface_font, kFontNameCapacity), 10,
      0};
  fonts.fixed_display = {text::Cut(fixed_font.empty() ? "Courier" : fixed_font, kFontNameCapacity),
                         10, 0};
  fonts.printer = fonts.display;
  fonts.fixed_printer = fonts.fixed_display;
  fonts.editor = fonts.fixed_display;
  return fonts;
}

}  // namespace versara::shell
