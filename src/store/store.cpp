#include "store/store.h"

namespace versara {

Store::Store(HostFiles& host_files, UiServices& ui_services, PrintSpool& spool)
    : host(host_files),
      ui(ui_services),
      io(host_files, ui_services, spool),
      bible_ctl(io),
      startup(io, config, bible_ctl),
      versions(io, config, search_range),
      refs(versions, search_range),
      reader(versions),
      decoder(versions, refs, reader),
      replacements(ui_services),
      renderer(versions, refs, decoder, replacements, paragraphs) {}

Store::~Store() {
  versions.ShutdownEngine();
}

int Store::StartEngine(std::string_view command) {
  int result = startup.ParseConfigFile(command);
  if (result != 0) return result;
  paragraphs.Load(io, config.base_directory);
  refs.current_ref = CurrentRef{};
  search_range.from = 1;
  replacements.ClearReplacements(0);
  return 0;
}

}  // namespace versara
