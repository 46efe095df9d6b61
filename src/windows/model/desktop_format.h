// The data of a whole desktop: the global settings, the selections, the keyboard histories
// and one block per study window, as a desktop file holds them. Module references are held
// as module numbers within their kind; the file names them by short name (DesktopNames).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "windows/model/keyboard_history.h"
#include "windows/model/module_lists.h"
#include "windows/model/window_state.h"

namespace versara {

inline constexpr int kDesktopFormatVersion = 703;
inline constexpr int kDesktopFormatWithoutVersion = 699;
inline constexpr int kFunctionKeys = 12;
inline constexpr int kDefaultNoteKinds = 5;  // DefaultNotes= lines: module kinds 0 to 4
inline constexpr int kCommandCount = 100;    // command numbers 1 to 100
inline constexpr size_t kDesktopLineCapacity = 255;
inline constexpr size_t kDesktopKeyCapacity = 64;
inline constexpr size_t kDesktopTitleCapacity = 80;
inline constexpr size_t kDesktopPathCapacity = 64;
inline constexpr size_t kDefaultRangeCapacity = 32;
inline constexpr size_t kPrinterNameCapacity = 16;
inline constexpr size_t kDesktopFontNameCapacity = 32;
inline constexpr size_t kStoredSearchTextCapacity = 80;
inline constexpr int kStoredVerseListCapacity = 31102;

// Font style bits as desktops store them.
namespace desktop_style {
inline constexpr int kBold = 1;
inline constexpr int kItalic = 2;
inline constexpr int kUnderline = 4;
inline constexpr int kStrikeOut = 8;
}  // namespace desktop_style

struct DesktopFont {
  std::string name;  // at most 32 characters
  int32_t size = 10;
  int32_t style = 0;  // desktop_style bits
};

// The five fonts. The file cannot hold everything independently: the fixed display font
// shares the display style, the fixed printer font the printer size and style, and the
// printer style always includes the display style (see DesktopFontsConsistent).
struct DesktopFonts {
  DesktopFont display, fixed_display, printer, fixed_printer, editor;
};

// One study window: its state fields and its frame in pixels.
struct DesktopWindow {
  WindowState state;
  int32_t Top = 0, Left = 0, Height = 0, Width = 0;
};

struct DesktopData {
  int32_t RunNumber = 0;
  std::string DeskTop;  // the title, at most 80 characters
  int32_t VsrVersion = kDesktopFormatVersion;
  bool MdiSyncFlg = false;
  int32_t TileMode = 0;  // 0 none, 1 cascade .. 5 three-pane
  int32_t MdiTop = 0, MdiLeft = 0, MdiWidth = 0, MdiHeight = 0;
  int32_t EditorTop = 1, EditorLeft = 1, EditorWidth = 0, EditorHeight = 0;
  uint16_t VsrStyleHeight = 0, VsrStyleWidth = 0;
  int32_t ScreenHeight = 0, ScreenWidth = 0;
  bool WordWrap = true;
  bool ShowHints = true;
  bool ShowToolBar = true;
  bool NewWindowFlg = false;
  bool IconToolBar = false;
  std::vector<int16_t> user_verses;                    // the user verse list, without its count
  std::array<int32_t, kFunctionKeys> function_keys{};  // command numbers, 0 = unbound
  KeyboardHistory history;
  int32_t DefaultVersion = 0;
  bool DefaultStrongs = false, DefaultFootNotes = false, DefaultVariants = false;
  std::string SourcePath, DestinationPath, WorkingPath;  // at most 64 characters each
  std::string DefaultRange;                              // at most 32 characters
  int32_t TextColour = 0;                                // colour index 0..15
  int32_t BackgroundColour = 21;                         // colour index 0..36
  int32_t HighlightColour = 2;                           // colour index 0..15
  std::string Printer = "PRN";                           // at most 16 characters
  int32_t PrinterPageSize = 59, PrinterLineSize = 65, PrinterTopMargin = 6, PrinterLeftMargin = 6;
  DesktopFonts fonts;
  ModuleSelection Versions;  // kind-5 module numbers, -1 empty
  std::array<int32_t, kDefaultNoteKinds> DefaultNotes{};
  ModuleSelection Notes;  // kind-4 module numbers, -1 empty
  // In the order they are written: see DesktopSaveOrder.
  std::vector<DesktopWindow> windows;
};

// What module and command references are written as: the short names of the installed
// modules per kind, and the short name of each command (the text after "$" of its
// message-file line; empty when it has none), index = command number.
struct DesktopNames {
  ModuleLists modules;
  std::array<std::string, kCommandCount + 1> commands;
};

// Whether the fonts survive a write and read unchanged (see DesktopFonts).
bool DesktopFontsConsistent(const DesktopFonts& fonts);

// Version switches inside window verse lists: held as kVersionSwitchBase + k, stored as
// kStoredVersionSwitchBase + k. Other values pass unchanged.
int16_t StoredVerseEntry(int16_t held);
int16_t HeldVerseEntry(int32_t stored);

// The order windows are saved in: kinds 4 to 7 by ascending creation serial with the active
// one held back to the end of them, then kind 3; other kinds are not saved. Returns indexes
// into `windows`.
struct SavedWindowKey {
  int32_t kind = 0;
  int64_t serial = 0;
  bool active = false;
};
std::vector<size_t> DesktopSaveOrder(const std::vector<SavedWindowKey>& windows);

}  // namespace versara
