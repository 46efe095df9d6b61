// TMdiChild for note editor windows: the plain text control over the editor's model in place
// of the rich-text control, the exit check at close and the refresh of the windows that show
// a saved entry.
#include <QLayout>
#include <QStyle>
#include <QTimer>

#include "windows/model/editor_window.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/editor_pane.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {

bool MdiChild::BuildEditorContent(bool restoring) {
  WindowServices& services = owner_->services();
  window_->state.HelpId = kEditorHelp;
  editor_ = std::make_unique<EditorWindow>(*window_, services);
  const ContentType type = window_->content_type();
  const int module = window_->state.NotePtr;
  const int item = window_->state.NoteNmbr;
  editor_->refresh_others = [this, type, module, item] {
    if (owner_ == nullptr) return;
    owner_->RefreshEntry(type, module, item);
    // The rebuilt windows take the focus (some once events are processed); the edit goes on
    // here.
    raise();
    TakeFocus();
    QTimer::singleShot(0, this, [this] {
      if (window_ == nullptr) return;
      raise();
      TakeFocus();
    });
  };
  editor_->configuration_saved = [this] {
    if (owner_ != nullptr && owner_->configuration_saved) owner_->configuration_saved();
  };
  box_->hide();
  box_->setEnabled(false);
  editor_pane_ = new EditorPane(widget(), *this, *owner_, *editor_);
  widget()->layout()->addWidget(editor_pane_);
  if (!editor_pane_->Start()) return false;
  // Every further editor goes down and right of the ones before it; the first one's place
  // is remembered.
  const int others = int(owner_->Editors().size()) - 1;
  if (others > 0 && !restoring) {
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    move(pos() + QPoint(step * others, step * others));
  } else if (!restoring) {
    const QRect g = QMdiSubWindow::geometry();
    owner_->editor_geometry() = {g.y(), g.x(), g.width(), g.height()};
  }
  window_->flags.creating = false;
  window_->flags.initialising = false;
  StartShowTimer();
  return true;
}

bool MdiChild::EditorMayClose() {
  if (editor_pane_ == nullptr) return true;
  const QRect g = QMdiSubWindow::geometry();
  owner_->editor_geometry() = {g.y(), g.x(), g.width(), g.height()};
  return editor_pane_->MayClose();
}

void MdiChild::EndEditor() {
  if (editor_ == nullptr) return;
  // A working file the editor still has is removed with it.
  if (editor_->is_entry()) owner_->services().store.io.DeleteFile(editor_->file_name());
  // The control goes with the window; until then it does nothing more.
  if (editor_pane_ != nullptr) editor_pane_->Detach();
}

}  // namespace versara
