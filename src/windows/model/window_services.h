// What the models of every window kind work with: the module store, the process-wide RTF
// writer, the main window's settings and the window registry.
#pragma once

#include "store/store.h"
#include "windows/document/rtf_writer.h"
#include "windows/model/model_settings.h"
#include "windows/model/window_registry.h"

namespace versara {

struct WindowServices {
  Store& store;
  RtfWriter& writer;
  ModelSettings& settings;
  WindowRegistry& registry;
};

}  // namespace versara
