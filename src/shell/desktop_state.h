// What a desktop file holds of the program's own state: the main window's settings, the
// shared display settings, the fonts, the function keys, the histories and the selections,
// mapped to and from DesktopData. The study windows are added by the main window.
#pragma once

#include <vector>

#include "shell/main_window_state.h"
#include "shell/menu_captions.h"
#include "windows/model/desktop_format.h"
#include "windows/model/model_settings.h"

namespace versara::shell {

// The names references are written with: the installed modules' short names and the
// commands' short names of the message file.
DesktopNames DesktopNamesOf(const ModuleLists& modules,
                            const std::vector<ShortNameEntry>& commands);

// The global section of a desktop from the program's state. Values the program does not
// hold itself (colours, printer settings, screen and frame sizes) come from `kept`, the
// desktop last read or saved; its windows are dropped.
DesktopData DesktopOfState(const MainWindowState& state, const ModelSettings& settings,
                           const std::vector<int16_t>& user_verses, DesktopData kept);

// The state a read starts from: the current one with no arrangement, no synchronising, an
// empty user verse list, version 0 and note set 0 as the only selections and no windows.
DesktopData DesktopReadStart(DesktopData current);

// What a read desktop sets in the program's state (not the windows nor the frame).
void ApplyDesktopState(const DesktopData& data, MainWindowState& state, ModelSettings& settings);

FontChoice FontChoiceOf(const DesktopFont& font);
DesktopFont DesktopFontOf(const FontChoice& font);

}  // namespace versara::shell
