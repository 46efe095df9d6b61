// The state the main window owns beyond the settings the study windows share: function-key
// bindings, the tool bar, the five fonts, the current desktop, the remembered folders of the
// maintenance dialogs, and the flags of its start-up.
#pragma once

#include <cstdint>
#include <string>

#include "shell/function_keys.h"
#include "windows/model/module_texts.h"
#include "windows/study/window_models.h"

namespace versara::shell {

// Font style bits.
namespace font_style {
inline constexpr int kBold = 1;
inline constexpr int kItalic = 2;
inline constexpr int kUnderline = 4;
inline constexpr int kStrikeOut = 8;
}  // namespace font_style

inline constexpr size_t kFontNameCapacity = 32;

struct FontChoice {
  std::string name;  // at most 32 characters
  int size = 10;     // points
  int style = 0;     // font_style bits
};

// The display, fixed display, printer, fixed printer and editor fonts. The fixed display
// font shares the display font's style; the fixed printer font the printer font's size and
// style.
struct ProgramFonts {
  FontChoice display, fixed_display, printer, fixed_printer, editor;
  // The defaults before a desktop is read: the interface and fixed-pitch fonts of the
  // language ("MS Sans Serif" and "Courier" when none is named), 10 points, no style.
  static ProgramFonts Defaults(const std::string& interface_font, const std::string& fixed_font);
};

inline constexpr char kDefaultDesktopFile[] = "DeskTop.000";
inline constexpr char kDefaultDesktopTitle[] = "Versara DeskTop";

struct MainWindowState {
  FunctionKeyTable function_keys = DefaultFunctionKeys();
  ToolbarShape toolbar;  // 2 x 6, or 1 x 12 with the icon tool bar
  bool ShowToolBar = true;
  bool NewWindowFlg = false;
  EditorGeometry editor;
  ProgramFonts fonts;
  // The version folders of Bible.Win and the texts already shown about modules this run.
  ModuleTexts module_texts;

  std::string desktop_file;   // at most 64 characters
  std::string desktop_title;  // at most 80 characters
  int32_t run_number = 0;
  std::string source_path, destination_path, working_path;
  std::string current_search_text;  // at most 80 characters
  int search_version = 0;           // the version RequestSearchWindow recorded

  bool shown = false;             // gates LayoutToolbar and ShutDown
  bool startup_complete = false;  // gates retiling on resize and the desktop save at shutdown
  bool delete_bible_win_at_shutdown = false;  // asked for by the reconfigure command
  int dialog_scale = 0;                       // quarters; 0 until a dialog has measured it
};

}  // namespace versara::shell
