// The main window's settings that study windows and their dialogs read and change: the
// display defaults new windows copy, the arrangement, the module lists and selections, the
// keyboard histories. The main window owns one instance and saves it in its desktop.
#pragma once

#include <cstdint>
#include <string>

#include "windows/model/keyboard_history.h"
#include "windows/model/module_lists.h"

namespace versara {

// TileMode values.
enum TileMode : int {
  kTileNone = 0,
  kTileCascade = 1,
  kTileHorizontal = 2,
  kTileVertical = 3,
  kTileVerticalHorizontal = 4,
  kTileVsrStyle = 5,  // the three-pane layout
};

struct ModelSettings {
  // Display defaults that new windows copy, and that toggling a window's flag changes.
  bool default_strongs = false;
  bool default_footnotes = false;
  bool default_variants = false;
  bool WordWrap = true;     // copied into ChildWordWrap
  bool debug_flag = false;  // copied into DebugFlg
  bool ShowHints = true;
  // Developer diagnostics: captions carry the loaded ranges.
  bool developer_diagnostics = false;

  int TileMode = kTileNone;
  bool MdiSyncFlg = false;
  uint16_t VsrStyleHeight = 0;
  uint16_t VsrStyleWidth = 0;

  bool open_new_window = false;  // the last reference dialog's "Open New Window"
  std::string default_range;     // at most 32 characters, shown in the status line

  ModuleLists modules;
  ModuleSelection VersionSelection;
  ModuleSelection NoteSetSelection;
  KeyboardHistory history;

  int default_version() const { return modules.of(ContentType::kVersion).selected; }
  int default_note_set() const { return modules.of(ContentType::kNote).selected; }
};

}  // namespace versara
