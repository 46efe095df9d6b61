// TMdiChild for note windows (notes, topics, lexicon entries) and picture windows: their
// content, their context-menu commands and what they ask the other windows to open.
#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>

#include "store/messages/message_numbers.h"
#include "windows/model/editor_window.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/display_text.h"
#include "windows/study/image_pane.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {

// Says yes to Select Note without knowing whether any note set is selected; MenuStateNow withdraws
// it when the submenu is empty. Printing needs both a printer and its settings, as PrintWindow
// does.
bool NoteCommandAvailable(int command, const StudyWindows& owner) {
  switch (command) {
    case kCmdNext:
    case kCmdPrevious:
    case kCmdSelectNote:
    case kCmdContext:
    case kCmdHelp:
    case kCmdUserNote:
    case kCmdEditNote:
    case kCmdWordWrap:
    case kCmdRotateCarousel:
      return true;
    case kCmdPrintWindow:
      return owner.printer() != nullptr && owner.printer_settings() != nullptr;
    default:
      // The clipboard commands belong to the clipboard export.
      return false;
  }
}

bool MdiChild::BuildNoteContent(bool restoring) {
  WindowServices& services = owner_->services();
  if (services.settings.ShowHints)
    box_->setToolTip(FromDisplay(services.store.messages.GetMessage(message_number::kHint)));
  // The text scrolls in its own control.
  box_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  note_ = std::make_unique<NoteWindow>(*window_, services);
  // Both callbacks are set before Start, so whatever Start sets off finds them in place. They
  // capture this window, and the item number is read when the callback runs, so it follows the
  // window as it steps from note to note.
  note_->open = [this](const NoteRequest& request) { CarryOut(request); };
  note_->may_edit = [this, &services](ContentType type, int module) {
    return ModuleMayBeEdited(services.store, type, module, window_->state.NoteNmbr);
  };
  note_->Start(restoring);
  return true;
}

// Turns a model's request into a call on the owner, and does nothing once the window or its owner
// is gone. Passages and verse lists inherit this window's display flags; for the editor, the line
// and character come from the window's state.
void MdiChild::CarryOut(const NoteRequest& request) {
  if (owner_ == nullptr || window_ == nullptr) return;
  const WindowState& s = window_->state;
  const DisplayFlags flags{s.StrongsFlg != 0, s.FootNotesFlg != 0, s.VariantsFlg != 0};
  switch (request.kind) {
    case NoteRequest::Kind::kNote:
      owner_->OpenNoteWindow(request.language, request.type, request.module, request.item);
      break;
    case NoteRequest::Kind::kImage:
      owner_->OpenImageWindow(request.language, request.module, request.item);
      break;
    case NoteRequest::Kind::kPassage:
      owner_->OpenPassageWindow(request.item, request.version, flags);
      break;
    case NoteRequest::Kind::kVerseList:
      owner_->RequestCrossReferences(request.version, request.item, flags);
      break;
    case NoteRequest::Kind::kEditor:
      owner_->RequestEditor(TypeNumber(request.type), request.module, s.NoteChar, s.NoteLine,
                            request.item);
      break;
  }
}

void MdiChild::NoteDoubleClick() {
  // The control's caret must reach the buffer first, since the word lookup below works on the
  // buffer and would otherwise use an old position.
  box_->CopyCaretTo(window_->buffer);
  if (note_->FollowLink()) return;
  // No link at the caret: the word is looked up as a definition.
  WindowServices& services = owner_->services();
  const DoubleClickTarget target = VerseDoubleClick(
      window_->buffer, window_->state, window_->state.NoteNmbr, services.store, services.settings);
  if (target.action != DoubleClickTarget::Action::kNone) owner_->RequestNote(target);
}

bool MdiChild::RunNoteCommand(int command, int module) {
  WindowServices& services = owner_->services();
  WindowState& s = window_->state;
  if (command >= kNoteSubmenuBase && command < kNoteSubmenuBase + kSubmenuEntries) {
    services.settings.NoteSetSelection.MoveToFront(module);
    // The item number stays and only the note set changes, so the reader sees the same place in
    // another set.
    owner_->OpenNoteWindow(s.NoteLang, ContentType::kNote, module, s.NoteNmbr);
    return true;
  }
  switch (command) {
    case kCmdNext:
    case kCmdPrevious:
      note_->NoteStep(command == kCmdNext);
      return true;
    case kCmdContext:
      note_->Context();
      return true;
    case kCmdUserNote:
      note_->UserNote();
      return true;
    case kCmdEditNote:
      // Editing starts at a caret position, so the buffer needs the control's current one before
      // the model is asked.
      box_->CopyCaretTo(window_->buffer);
      note_->EditNote();
      return true;
    case kCmdWordWrap:
      note_->ToggleWordWrap();
      return true;
    case kCmdPrintWindow:
      PrintWindow();
      return true;
    case kCmdRotateCarousel:
      if (RotateCarousel(*window_, services.settings)) note_->RefreshWindow(s.NoteNmbr);
      return true;
    default:
      return false;
  }
}

// Returns false when there is no picture or it can't be loaded. The creating and initialising
// flags are cleared only on success, at the very end.
bool MdiChild::BuildImageContent() {
  WindowServices& services = owner_->services();
  window_->state.HelpId = kImageHelp;
  image_ = std::make_unique<ImageWindow>(*window_, services);
  if (!image_->ShowImage()) return false;
  image_pane_ = new ImagePane(widget(), services.store.messages);
  image_pane_->on_command = [this](int command) { RunImageCommand(command); };
  image_pane_->installEventFilter(this);
  widget()->layout()->addWidget(image_pane_);
  box_->hide();
  box_->setEnabled(false);
  const bool loaded = image_pane_->Load(QString::fromStdString(image_->picture_file().string()));
  // Comes before the check of `loaded` so that the picture is released after a failed load too. It
  // must not move above Load, which reads the picture's file.
  image_->ReleasePicture();
  if (!loaded) return false;

  // The window takes the picture's size where the frame's area has room for it, and is
  // centred in that area.
  const ArrangementArea area = owner_->Area();
  // What the sub-window's border and title add around its content. It is subtracted from the area
  // to get the room for the picture and added back for the outer size. With an area of 1000 by
  // 700, a frame of 16 by 40 and 4 for the pane's own border, the room is 980 by 656; a fitted
  // size of 400 by 300 gives an outer size of 420 by 344, placed at 290, 178.
  const QSize frame = size() - widget()->size();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize picture = image_pane_->image().size();
  const int frame_width = image_pane_->frameWidth() * 2;
  const PictureFit fit =
      FitPicture(picture.width(), picture.height(), area.width - frame.width() - frame_width,
                 area.height - frame.height() - frame_width, bar);
  const QSize outer(fit.client_width + frame.width() + frame_width,
                    fit.client_height + frame.height() + frame_width);
  resize(outer);
  // A window larger than the area would get a negative position; the limit of 0 keeps its top left
  // corner, and so its title, in view.
  move(std::max((area.width - outer.width()) / 2, 0),
       std::max((area.height - outer.height()) / 2, 0));
  window_->flags.creating = false;
  window_->flags.initialising = false;
  return true;
}

void MdiChild::RunImageCommand(int command) {
  if (image_pane_ == nullptr || owner_ == nullptr) return;
  switch (command) {
    case kImgCopy:
      image_pane_->CopyToClipboard();
      break;
    case kImgPrint:
    case kImgPrintAsIs: {
      QPrinter local;
      // Without a printer from the owner a temporary one serves this job. The dialog works
      // directly on the printer it is given, so choices made on the owner's printer stay with it.
      QPrinter& printer = owner_->printer() != nullptr ? *owner_->printer() : local;
      QPrintDialog dialog(&printer, this);
      if (dialog.exec() == QDialog::Accepted) image_pane_->Print(printer, command == kImgPrintAsIs);
      break;
    }
    case kImgHelp:
      owner_->ShowHelp(kImageHelp);
      break;
    default:
      break;
  }
}

}  // namespace versara
