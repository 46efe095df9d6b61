/*
 * Maps a key press to an action that the caller carries out, and separately moves a window on to
 * its next module by writing its state. The key lookup reads the window but changes nothing in it.
 * Neither function redraws anything, so a true result from the rotation leaves the rebuild to the
 * caller.
 */
#include "windows/model/window_keys.h"

#include "windows/model/window_kinds.h"

namespace versara {

SharedKeyAction SharedKey(const StudyWindow& window, Key key, Modifiers mods) {
  if (window.flags.creating) return SharedKeyAction::kNone;
  switch (key) {
    case Key::kEscape:
      return window.state.NoteStack > 0 ? SharedKeyAction::kTopicBack : SharedKeyAction::kClose;
    // Ctrl+Home is left to the kind's own keys, and so is plain Home in image and editor windows.
    case Key::kHome:
      return !mods.ctrl && IsTiledKind(window.kind()) ? SharedKeyAction::kHomeHelp
                                                      : SharedKeyAction::kNone;
    case Key::kF1:
      return SharedKeyAction::kHelp;
    case Key::kF10:
      return mods.shift ? SharedKeyAction::kContextMenu : SharedKeyAction::kNone;
    default:
      return SharedKeyAction::kNone;
  }
}

bool RotateCarousel(StudyWindow& window, const ModelSettings& settings) {
  WindowState& s = window.state;
  if (window.kind() == WindowKind::kNote) {
    const ContentType type = window.content_type();
    if (IsResource(type)) {
      s.NotePtr = uint8_t(NextModuleOfKind(settings.modules.of(type), s.NotePtr));
      return true;
    }
    if (type == ContentType::kNote) {
      s.NotePtr = uint8_t(NextInCarousel(settings.NoteSetSelection,
                                         settings.modules.of(ContentType::kNote), s.NotePtr));
      return true;
    }
    return false;
  }
  if (!ShowsVerses(window.kind())) return false;
  s.VersionId = NextInCarousel(settings.VersionSelection,
                               settings.modules.of(ContentType::kVersion), s.VersionId);
  // Copied after VersionId is stepped, so that NotePtr follows the new version and not the old
  // one.
  s.NotePtr = uint8_t(s.VersionId);
  return true;
}

}  // namespace versara
