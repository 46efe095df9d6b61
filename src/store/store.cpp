/*
 * Wires the parts of the store together and runs their startup and shutdown. Members are
 * constructed in the order the class declares them, and each takes references only to earlier
 * ones, so moving a declaration can hand out a part that is not built yet.
 */
#include "store/store.h"

#include "store/messages/message_lists.h"
#include "store/messages/startup_messages.h"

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
      renderer(versions, refs, decoder, replacements, paragraphs),
      search(versions, refs, reader, decoder, renderer, replacements),
      resources(io, config, versions, refs, replacements),
      links(resources, refs, config, messages),
      note_sets(io, config, bible_ctl, messages) {
  // The renderer is built before the resources, so it reaches them through this hook when it is
  // called.
  renderer.has_user_note = [this](int v) { return resources.HasNote(0, v); };
  note_sets.on_map_written = [this] { resources.ForgetNoteMaps(); };
  // The common-word bitmaps lie beside the selected version's module files.
  search.module_folder = [this](int i) {
    return i >= 0 && i < kMaxDirectories ? config.directory_list[size_t(i)] : std::string();
  };
}

Store::~Store() {
  // The members are still alive here; they are destroyed after this body, in reverse order.
  resources.CloseEntry();
  versions.ShutdownEngine();
  messages.Release();
}

int Store::LoadMessageFile() {
  int status = messages.LoadMessages(io, MessageFileName(config.hd_path, config.language));
  std::vector<std::string> words = RangeWords(messages);
  // An empty word leaves the range word already set.
  for (size_t i = 0; i < words.size() && i < refs.range_words.size(); ++i)
    if (!words[i].empty()) refs.range_words[i] = words[i];
  return status;
}

int Store::StartEngine(std::string_view command) {
  int result = startup.ParseConfigFile(command);
  if (result != 0) return result;
  // Needs the base directory from the configuration, hence after the parse.
  paragraphs.Load(io, config.base_directory);
  refs.current_ref = CurrentRef{};
  search_range.from = 1;
  replacements.ClearReplacements(0);
  return 0;
}

}  // namespace versara
