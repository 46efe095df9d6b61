// The openers of the windows that show verse lists: search results and cross references.
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {

namespace {

// A reused list window takes the new list and flags and shows them.
void TakeList(StudyWindow& window, std::vector<int16_t> list, int version, int verse,
              const DisplayFlags& flags) {
  // The narrowing casts keep 8 bits of the version in NotePtr and 16 bits of the verse in NoteNmbr
  // and XrefVerseNo; VersionId gets the version uncast.
  WindowState& s = window.state;
  s.verse_list = std::move(list);
  s.VersionId = version;
  s.NotePtr = uint8_t(version);
  s.NoteNmbr = int16_t(verse);
  s.XrefVerseNo = int16_t(verse);
  // SearchPtr starts again at 1, so no value set for the old, perhaps longer list stays with the
  // new one.
  s.SearchPtr = 1;
  s.StrongsFlg = flags.strongs ? 1 : 0;
  s.FootNotesFlg = flags.footnotes ? 1 : 0;
  s.VariantsFlg = flags.variants ? 1 : 0;
}

}  // namespace

MdiChild* StudyWindows::OpenSearchWindow(int version, const DisplayFlags& flags) {
  const VerseList& result = services_.store.lists.current_verse_list;
  if (result.empty()) return nullptr;
  // A search has no verse of its own, so 0 is passed as the verse.
  return OpenListWindow(WindowKind::kSearch, ContentType::kSearch,
                        SearchWindowList(result, services_.store.search.SaveSearch()), version, 0,
                        flags);
}

MdiChild* StudyWindows::OpenCrossReferenceWindow(const std::vector<int16_t>& verses, int version,
                                                 int verse, const DisplayFlags& flags) {
  if (verses.empty()) return nullptr;
  return OpenListWindow(WindowKind::kCrossReference, ContentType::kCrossReference,
                        CrossReferenceWindowList(verses), version, verse, flags);
}

MdiChild* StudyWindows::OpenListWindow(WindowKind kind, ContentType type, std::vector<int16_t> list,
                                       int version, int verse, const DisplayFlags& flags) {
  if (StudyWindow* reuse = services_.registry.ReuseInThreePane(kind)) {
    // A registry window without an MdiChild falls through to a new window. The list is moved only
    // inside this branch, so it is still whole for the arguments below.
    if (MdiChild* child = ChildOf(reuse)) {
      TakeList(*reuse, std::move(list), version, verse, flags);
      reuse->state.NoteType = TypeNumber(type);
      // The new list and type are in the state before the content is built. A failed build returns
      // nullptr, with no focus change and no status line signal.
      if (!child->BuildContent()) return nullptr;
      child->TakeFocus();
      emit statusLineRefresh();
      return child;
    }
  }
  InitialiseArgs args;
  args.kind = kind;
  args.help_id = HelpIdOf(kind);
  args.content_type = type;
  args.module = version;
  args.item = verse;
  args.version = version;
  args.verse_list = std::move(list);
  return InitialiseWindow(args, flags);
}

void StudyWindows::RequestCrossReferences(int version, int verse, const DisplayFlags& flags) {
  // The verses come from the store's current verse list, so that list must be filled before this
  // call; an empty one opens nothing.
  OpenCrossReferenceWindow(services_.store.lists.current_verse_list, version, verse, flags);
}

}  // namespace versara
