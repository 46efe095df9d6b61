// The openers of note and picture windows.
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {

MdiChild* StudyWindows::OpenNoteWindow(const std::string& language, ContentType type, int module,
                                       int item) {
  if (StudyWindow* reuse = services_.registry.ReuseInThreePane(WindowKind::kNote)) {
    MdiChild* child = ChildOf(reuse);
    // Reuse needs both the child and its note view; when either is absent a new window is opened
    // instead.
    if (child != nullptr && child->note() != nullptr) {
      child->note()->TakeEntry(language, type, module, item);
      child->TakeFocus();
      emit statusLineRefresh();
      return child;
    }
  }
  InitialiseArgs args;
  args.kind = WindowKind::kNote;
  args.help_id = HelpIdOf(WindowKind::kNote);
  args.language = language;
  args.content_type = type;
  args.module = module;
  args.item = item;
  args.version = services_.settings.default_version();
  args.line = 1;
  args.character = 1;
  // The flags are filled by position: Strong's numbers, footnotes, variants. A new note starts
  // from the defaults in the settings, while a reused one gets no flags here.
  const ModelSettings& s = services_.settings;
  return InitialiseWindow(args, {s.default_strongs, s.default_footnotes, s.default_variants});
}

MdiChild* StudyWindows::OpenImageWindow(const std::string& language, int module, int item) {
  // Pictures do not ask the registry for a window to reuse, so each call goes through
  // InitialiseWindow, with no display flag set.
  InitialiseArgs args;
  args.kind = WindowKind::kImage;
  args.help_id = HelpIdOf(WindowKind::kImage);
  args.language = language;
  args.content_type = ContentType::kImage;
  args.module = module;
  args.item = item;
  args.version = services_.settings.default_version();
  return InitialiseWindow(args, {});
}

}  // namespace versara
