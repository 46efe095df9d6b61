// Test support: the layers below and up to a version registry, over a temporary folder
// (the platform stand-ins, the I/O layer, a configuration and a search range). Fixtures
// derive from it and list their modules in `config`.
#pragma once

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "store/config/configuration.h"
#include "store/core/search_range.h"
#include "store/io/iolib.h"
#include "store/versions/version_registry.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara::testing {

struct RegistryLayers {
  TempDir dir;
  ScriptedUi ui;
  HostFiles host;
  PrintSpool spool;
  IoLib io{host, ui, spool};
  Configuration config;
  SearchRange range;
  VersionRegistry versions{io, config, range};
};

}  // namespace versara::testing
