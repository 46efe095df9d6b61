// Everything one run of the study program holds, in the order it is built: the platform
// stand-ins, the module store, the RTF writer with the fonts installed here, the settings the
// windows share, the window registry and the main window's own state. The UI seam is given:
// Qt message boxes in the program, a scripted double in tests.
#pragma once

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "platform/ui_services.h"
#include "shell/main_window_state.h"
#include "store/store.h"
#include "windows/document/rtf_writer.h"
#include "windows/rtfview/qt_font_metrics.h"
#include "windows/study/window_models.h"

namespace versara::shell {

struct ShellContext {
  explicit ShellContext(UiServices& ui_services, DriveMap drives = DriveMap::FromEnvironment())
      : ui(ui_services), host(std::move(drives)), store(host, ui, spool) {}
  ShellContext(const ShellContext&) = delete;
  ShellContext& operator=(const ShellContext&) = delete;

  UiServices& ui;
  HostFiles host;
  PrintSpool spool;
  Store store;
  QtFontMetrics metrics;
  RtfWriter writer{store.versions, store.replacements, metrics};
  ModelSettings settings;
  WindowRegistry registry{writer, ui, settings};
  WindowServices services{store, writer, settings, registry};
  MainWindowState state;
};

}  // namespace versara::shell
