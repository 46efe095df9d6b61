/*
 * Copies the arguments of an opening request into a window's state fields and sets its flags for
 * the first content build.
 */
#include "windows/model/window_state.h"

#include "store/core/text.h"

namespace versara {

void ApplyInitialiseArgs(const InitialiseArgs& args, WindowState& state, WindowFlags& flags) {
  flags.initialising = true;
  flags.last_scroll_position = -1;
  flags.closing = false;
  state.FormId = KindNumber(args.kind);
  state.HelpId = args.help_id;
  state.NoteLang = text::Cut(args.language, kLanguageCapacity);
  state.NoteType = TypeNumber(args.content_type);
  // The field is one byte, so only module numbers 0 to 255 keep their value.
  state.NotePtr = uint8_t(args.module);
  state.NoteNmbr = int16_t(args.item);
  state.FileName = text::Cut(args.file_name, kFileNameCapacity);
  state.VersionId = args.version;
  state.verse_list = args.verse_list;
  state.NoteLine = args.line;
  state.NoteChar = args.character;
}

}  // namespace versara
