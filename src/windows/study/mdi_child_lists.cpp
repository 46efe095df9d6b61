// Cross-reference and search-result windows: the list model over the window's text control,
// the verification of a search list in steps while the window is shown, and the context
// menu's commands on list entries.
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {

namespace {

// Verses verified per step: small enough that scrolling and keys stay prompt.
constexpr int kVerifyBatch = 200;

}  // namespace

bool MdiChild::BuildListContent(bool restoring) {
  WindowServices& services = owner_->services();
  WindowState& s = window_->state;
  verify_timer_.stop();
  if (!list_) {
    list_ = std::make_unique<VerseListWindow>(*window_, services);
    verify_timer_.setInterval(0);
    connect(&verify_timer_, &QTimer::timeout, this, &MdiChild::VerifyMore);
  }
  window_->flags.initialising = true;
  if (window_->kind() == WindowKind::kCrossReference) {
    if (s.XrefVerseNo == 0) s.XrefVerseNo = s.NoteNmbr;
    return list_->ShowCrossReferences();
  }
  // A restored window keeps the search text it was saved with.
  if (!restoring) s.SearchText = owner_->last_search_text().substr(0, kSearchTextCapacity);
  if (!list_->ShowSearchResults()) return false;
  if (!list_->verified()) verify_timer_.start();
  return true;
}

void MdiChild::VerifyMore() {
  if (!list_ || window_ == nullptr) {
    verify_timer_.stop();
    return;
  }
  if (list_->VerifyStep(kVerifyBatch)) return;
  verify_timer_.stop();
  if (list_->emptied()) {
    WindowServices& services = owner_->services();
    ShowNumberedMessage(services.store.messages, services.store.ui, message_number::kNothingFound,
                        "");
    window_->flags.closed_by_system = true;
    close();
  }
}

bool MdiChild::RunListCommand(int command, int module) {
  WindowServices& services = owner_->services();
  WindowState& s = window_->state;
  const DisplayFlags flags{s.StrongsFlg != 0, s.FootNotesFlg != 0, s.VariantsFlg != 0};
  if (command >= kVersionSubmenuBase) {
    services.settings.VersionSelection.MoveToFront(module);
    owner_->RebuildMenus();
    const auto& list = s.verse_list;
    const VerseList verses(list.begin() + 1, list.begin() + 1 + list_->count());
    owner_->OpenCrossReferenceWindow(verses, module, menu_verse_, flags);
    return true;
  }
  switch (command) {
    case kCmdNext:
      return list_->HandleKey(Key::kRight, {});
    case kCmdPrevious:
      return list_->HandleKey(Key::kLeft, {});
    case kCmdStrongs:
    case kCmdFootnotes:
    case kCmdVariants: {
      const bool done = command == kCmdStrongs     ? list_->ToggleStrongs()
                        : command == kCmdFootnotes ? list_->ToggleFootnotes()
                                                   : list_->ToggleVariants();
      if (done) owner_->RefreshStatus();
      return done;
    }
    case kCmdWordWrap:
      list_->ToggleWordWrap();
      return true;
    case kCmdRotateCarousel:
      if (RotateCarousel(*window_, services.settings)) list_->RefreshWindow();
      return true;
    default:
      // Context, VerseList, Xrefs, Select Note and printing act on the verse under the caret
      // as in passage windows.
      return RunVerseCommand(command, module);
  }
}

}  // namespace versara
