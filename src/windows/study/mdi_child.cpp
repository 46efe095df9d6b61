/*
 * Puts one StudyWindow on screen as an MDI sub-window and passes events and output between Qt and
 * the content model. BuildContent creates the model that suits the window's kind, and the handlers
 * then test the model pointers to decide who gets a key, click or scroll. Output comes back
 * through the WindowView methods, which set the text, caption, scroll bar and caret. Handlers
 * check window_ and often flags.creating first, since Qt can deliver events while the content is
 * being built or after it has gone. On closing, the models are destroyed before the registry
 * finishes with the StudyWindow they refer to.
 */
#include "windows/study/mdi_child.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "store/messages/message_numbers.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/display_text.h"
#include "windows/study/editor_pane.h"
#include "windows/study/image_pane.h"
#include "windows/study/study_windows.h"
#include "windows/study/window_models.h"

namespace versara {

// Keys without a case arrive at the models as kOther. F2, F3, F5 and F8 are among them, which is
// why HandleKey tests its Ctrl shortcuts on the Qt code before this mapping.
Key KeyOf(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Escape:
      return Key::kEscape;
    case Qt::Key_Home:
      return Key::kHome;
    case Qt::Key_End:
      return Key::kEnd;
    case Qt::Key_F1:
      return Key::kF1;
    case Qt::Key_F10:
      return Key::kF10;
    case Qt::Key_Up:
      return Key::kUp;
    case Qt::Key_Down:
      return Key::kDown;
    case Qt::Key_Left:
      return Key::kLeft;
    case Qt::Key_Right:
      return Key::kRight;
    case Qt::Key_PageUp:
      return Key::kPageUp;
    case Qt::Key_PageDown:
      return Key::kPageDown;
    default:
      return Key::kOther;
  }
}

// The flags are passed by position as shift, ctrl, alt, so this order has to match the fields of
// Modifiers.
Modifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
          modifiers.testFlag(Qt::AltModifier)};
}

MdiChild::MdiChild(StudyWindows& owner, StudyWindow& window)
    : owner_(&owner), window_(&window), menu_(this, owner.services().store.messages) {
  setObjectName("MdiChild");
  // Qt deletes the object after an accepted close, so it must live on the heap and no pointer to
  // it may be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* body = new QWidget(this);
  auto* layout = new QHBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  box_ = new RtfView(body);
  // The window scrolls with its own scroll bar; the control has none.
  box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  bar_ = new QScrollBar(Qt::Vertical, body);
  bar_->setObjectName("VScrollBar");
  // The thumb moves the caption only; its release is the change.
  bar_->setTracking(false);
  bar_->hide();
  layout->addWidget(box_, 1);
  layout->addWidget(bar_);
  setWidget(body);
  // Qt sends a scroll area's keys to the widget itself but its mouse and wheel events to the
  // viewport, so both need the filter.
  box_->installEventFilter(this);
  box_->viewport()->installEventFilter(this);
  bar_->installEventFilter(this);

  show_timer_.setObjectName("ShowTimer");
  show_timer_.setSingleShot(true);
  connect(&show_timer_, &QTimer::timeout, this, &MdiChild::ShowByTimer);
  ConnectScrollBar();
  RemoveCloseShortcuts();

  for (int c = 1; c <= kContextMenuCommands; ++c) {
    if (c == kCmdSelectNote || c == kCmdVersion) continue;
    connect(menu_.action(c), &QAction::triggered, this, [this, c] { RunCommand(c); });
  }
  for (int i = 0; i < kSubmenuEntries; ++i) {
    for (QAction* entry : {menu_.note_entry(i), menu_.version_entry(i)}) {
      // The command and module are read from the entry when it is triggered, so refilling the
      // submenus needs no new connections.
      connect(entry, &QAction::triggered, this, [this, entry] {
        RunCommand(entry->data().toInt(), entry->property("module").toInt());
      });
    }
  }
  // Attached last: from here on the window can call the view, whose methods use box_ and bar_.
  window.AttachView(this);
}

// Covers a child destroyed without a close event. After closeEvent has finished the window, or
// after Detach, window_ is already null and the owner is not told again.
MdiChild::~MdiChild() {
  show_timer_.stop();
  // The editor's control goes before its model.
  delete editor_pane_;
  editor_pane_ = nullptr;
  if (window_ != nullptr && owner_ != nullptr) {
    StudyWindows* owner = owner_;
    ForgetModel();
    owner->Forget(*this);
  }
}

void MdiChild::RemoveCloseShortcuts() {
  // The sub-window's own menu binds Ctrl+F4 and Ctrl+W to a silent close; those keys belong
  // to the main window's commands.
  if (QMenu* system = systemMenu()) {
    // Only the shortcuts go; the entries stay in the menu and still work with the mouse.
    for (QAction* action : system->actions()) action->setShortcuts({});
  }
}

// A drag reports through sliderMoved and sliderReleased, while arrows and paging come through
// valueChanged.
void MdiChild::ConnectScrollBar() {
  connect(bar_, &QScrollBar::valueChanged, this, &MdiChild::ScrollBarValueChanged);
  connect(bar_, &QScrollBar::sliderMoved, this, [this](int position) {
    if (passage_ && window_ && !window_->flags.creating) passage_->ThumbTrack(position);
    if (list_ && window_ && !window_->flags.creating) list_->ThumbTrack(position);
  });
  // With tracking off, value() still holds the place from before the drag when this signal
  // arrives, so the release passes sliderPosition().
  connect(bar_, &QScrollBar::sliderReleased, this, [this] {
    if (passage_ && window_ && !window_->flags.creating)
      passage_->ThumbRelease(bar_->sliderPosition());
    if (list_ && window_ && !window_->flags.creating) list_->ThumbRelease(bar_->sliderPosition());
  });
}

void MdiChild::ScrollBarValueChanged(int value) {
  if (window_ == nullptr || window_->flags.creating || bar_->isSliderDown()) return;
  if (list_) list_->ScrollBarChanged(value);
  if (passage_) passage_->ScrollBarChanged(value);
}

// Returns false when there is no window or its kind has no content here. Images and passages take
// no account of `restoring`.
bool MdiChild::BuildContent(bool restoring) {
  if (window_ == nullptr) return false;
  if (window_->kind() == WindowKind::kNote) return BuildNoteContent(restoring);
  if (window_->kind() == WindowKind::kImage) return BuildImageContent();
  if (window_->kind() == WindowKind::kCrossReference || window_->kind() == WindowKind::kSearch)
    return BuildListContent(restoring);
  if (window_->kind() == WindowKind::kEditor) return BuildEditorContent(restoring);
  if (window_->kind() != WindowKind::kPassage) return false;
  WindowServices& services = owner_->services();
  if (services.settings.ShowHints)
    box_->setToolTip(FromDisplay(services.store.messages.GetMessage(message_number::kHint)));
  passage_ = std::make_unique<PassageWindow>(*window_, services);
  passage_->Start();
  return true;
}

// Drops the content without closing the widget; a second call returns at once. The models go first
// because they refer to the StudyWindow, and window_ is null before the registry is called, so an
// event arriving meanwhile finds nothing to act on. The registry is asked first whether it still
// has the window.
void MdiChild::ForgetModel() {
  if (window_ == nullptr) return;
  WindowRegistry& registry = owner_->services().registry;
  window_->follow_verse = nullptr;
  verify_timer_.stop();
  passage_.reset();
  note_.reset();
  image_.reset();
  list_.reset();
  EndEditor();
  StudyWindow* window = window_;
  window_ = nullptr;
  if (registry.Contains(window)) {
    registry.BeginClose(*window);
    registry.FinishClose(*window);
  }
}

void MdiChild::Detach() {
  show_timer_.stop();
  ForgetModel();
  // Cleared last, because ForgetModel reaches the registry through owner_.
  owner_ = nullptr;
}

// Gives -1 for kinds that show no verses. SetRtf asks again for each document, so a change of the
// version record's code page takes effect with the next text.
int MdiChild::script_type() const {
  if (window_ == nullptr || !ShowsVerses(window_->kind())) return -1;
  return owner_->services().store.versions.record().code_page;
}

// ---- WindowView ----

Rect MdiChild::geometry() const {
  // The base class is named because this class's own geometry() returns a Rect. Rect starts with
  // the top: a window at x 10, y 20, sized 300 by 200, becomes {20, 10, 300, 200}.
  const QRect g = QMdiSubWindow::geometry();
  return {g.y(), g.x(), g.width(), g.height()};
}

void MdiChild::SetGeometry(const Rect& rect) {
  const QRect target(rect.left, rect.top, rect.width, rect.height);
  if (QMdiSubWindow::geometry() != target) setGeometry(target);
}

ShowState MdiChild::show_state() const {
  if (isMinimized()) return ShowState::kMinimised;
  if (isMaximized()) return ShowState::kMaximised;
  return ShowState::kNormal;
}

void MdiChild::RestoreNormal() {
  showNormal();
}

void MdiChild::SendToBack() {
  lower();
}

void MdiChild::BringToFront() {
  raise();
}

void MdiChild::SetRtf(std::string_view document, ColourRef background) {
  box_->set_script_type(script_type());
  box_->SetRtf(document, background);
}

void MdiChild::SetRawText(std::string_view document, ColourRef background) {
  box_->SetRawText(document, background);
}

void MdiChild::SetCaption(std::string_view caption) {
  setWindowTitle(FromDisplay(caption));
}

void MdiChild::SetScrollBar(const ScrollBarState& bar) {
  // Without the blocker, setting the range or value would emit valueChanged, and the model would
  // take its own update for scrolling by the user.
  const QSignalBlocker blocker(bar_);
  // The range comes before the position because Qt clamps the value to it: with an old maximum of
  // 10, a position of 25 would end up as 10.
  bar_->setRange(bar.minimum, bar.maximum);
  bar_->setPageStep(bar.large_change);
  bar_->setSingleStep(bar.small_change);
  bar_->setValue(bar.position);
  bar_->setEnabled(bar.enabled);
  bar_->setVisible(bar.visible);
}

void MdiChild::SetWordWrap(bool wrap) {
  box_->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  // Unwrapped lines can be wider than the window, so a horizontal bar is allowed only then.
  box_->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void MdiChild::PlaceCaret(int offset, bool to_top) {
  if (!to_top) {
    box_->SetCaretPosition(offset);
    return;
  }
  // To the end first, then back: the paragraph becomes the top line.
  box_->SetCaretPosition(box_->caret_map().visible_length());
  box_->SetCaretPosition(offset);
  box_->ScrollToTop(offset);
}

// The steps run in turn and the last setFocus wins, so an editor pane gets the focus ahead of the
// text box.
void MdiChild::TakeFocus() {
  if (QMdiArea* area = mdiArea(); area != nullptr && area->activeSubWindow() != this && isVisible())
    area->setActiveSubWindow(this);
  if (box_->isVisible() && box_->isEnabled()) box_->setFocus();
  if (image_pane_ != nullptr && image_pane_->isVisible()) image_pane_->setFocus();
  if (editor_pane_ != nullptr) editor_pane_->setFocus();
}

void MdiChild::StartShowTimer() {
  // Starting a running timer restarts it, so several calls in quick succession lead to one
  // ShowByTimer.
  show_timer_.start(kShowDelayMs);
}

void MdiChild::ShowByTimer() {
  if (window_ == nullptr) return;
  raise();
  if (!isVisible()) show();
  if (editor_pane_ == nullptr) box_->show();
  TakeFocus();
  // The verse is read when the timer fires, so a change during the delay is respected.
  if (passage_) passage_->PositionOnVerse(window_->state.NoteNmbr);
  if (note_) box_->SetCaretPosition(window_->buffer.caret);
}

// ---- events ----

void MdiChild::closeEvent(QCloseEvent* event) {
  // An editor asks before its changed text goes; Cancel keeps the window open.
  if (window_ != nullptr && owner_ != nullptr && editor_ != nullptr && !window_->flags.closing &&
      !EditorMayClose()) {
    // The close was refused, so the mark is taken back; otherwise it would still stand at the next
    // close.
    window_->flags.closed_by_system = false;
    event->ignore();
    return;
  }
  if (window_ != nullptr && owner_ != nullptr) {
    WindowRegistry& registry = owner_->services().registry;
    // When the registry declines to begin, the teardown is skipped and the event just goes on to
    // the base class.
    if (registry.BeginClose(*window_)) {
      show_timer_.stop();
      window_->follow_verse = nullptr;
      verify_timer_.stop();
      passage_.reset();
      note_.reset();
      list_.reset();
      image_.reset();  // its expanded picture goes with it
      EndEditor();
      StudyWindow* closing = window_;
      // Nulled before FinishClose and ChildClosed, so that handlers they set off return early and
      // the destructor does not report the child a second time.
      window_ = nullptr;
      const CloseOutcome outcome = registry.FinishClose(*closing);
      owner_->ChildClosed(*this, outcome);
    }
  }
  QMdiSubWindow::closeEvent(event);
}

void MdiChild::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  // Sizes set while the window is being created are not reported to the owner.
  if (window_ != nullptr && owner_ != nullptr && !window_->flags.creating)
    owner_->ChildResized(*this);
}

// Returning true keeps the event from the control. Keys that HandleKey does not want and plain
// clicks go on to it.
bool MdiChild::eventFilter(QObject* watched, QEvent* event) {
  if (window_ == nullptr || owner_ == nullptr) return QMdiSubWindow::eventFilter(watched, event);
  const bool in_box = watched == box_ || watched == box_->viewport();
  switch (event->type()) {
    case QEvent::KeyPress:
      if (watched == box_ || watched == bar_ ||
          (image_pane_ != nullptr && watched == image_pane_)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (HandleKey(key->key(), key->modifiers())) return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      // Acts on the release because the press has already moved the caret, which HandleClick
      // reads. Qt also sends a release after a double click, so HandleClick runs then too.
      if (watched == box_->viewport() &&
          static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        HandleClick();
      break;
    case QEvent::MouseButtonDblClick:
      if (watched == box_->viewport() &&
          static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        HandleDoubleClick();
        return true;
      }
      break;
    case QEvent::ContextMenu:
      if (in_box) {
        ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      break;
    case QEvent::Wheel:
      // The text moves with the window's scroll bar, a verse per notch.
      if (watched == box_->viewport() && (passage_ || list_)) {
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // Only the sign counts: a delta of 120 or 240 is one Up step, -120 one Down step. A delta
        // of 0, as from sideways scrolling, is swallowed without a step.
        if (dy != 0) HandleKey(dy > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        return true;
      }
      break;
    default:
      break;
  }
  return QMdiSubWindow::eventFilter(watched, event);
}

// The order of precedence is the Ctrl shortcuts, then the keys shared by the window kinds, then
// the content model. True means the key was used up.
bool MdiChild::HandleKey(int qt_key, Qt::KeyboardModifiers modifiers) {
  if (window_ == nullptr || window_->flags.creating) return false;
  const Modifiers mods = ModifiersOf(modifiers);
  // The context menu's fixed Ctrl shortcuts.
  if (mods.ctrl && !mods.shift && !mods.alt) {
    int command = 0;
    switch (qt_key) {
      case Qt::Key_F2:
        command = kCmdRotateCarousel;
        break;
      case Qt::Key_F3:
        command = kCmdXrefs;
        break;
      case Qt::Key_F5:
        command = kCmdContext;
        break;
      case Qt::Key_F8:
        command = kCmdEditNote;
        break;
      default:
        break;
    }
    if (command != 0) {
      // No menu has been opened on this path, so its state is prepared here before the command
      // runs.
      PrepareContextMenu();
      RunCommand(command);
      return true;
    }
  }
  const Key key = KeyOf(qt_key);
  switch (SharedKey(*window_, key, mods)) {
    case SharedKeyAction::kTopicBack:
      if (note_) note_->GoBack();  // note windows go back one topic
      return true;
    case SharedKeyAction::kClose:
      // An accepted close clears window_ and the models, so nothing here may touch them
      // afterwards.
      close();
      return true;
    case SharedKeyAction::kHomeHelp:
      owner_->ShowHelp(kHomeKeyHelp);
      return true;
    case SharedKeyAction::kHelp:
      owner_->ShowHelp(window_->state.HelpId);
      return true;
    case SharedKeyAction::kContextMenu:
      ShowContextMenu(QCursor::pos());
      return true;
    case SharedKeyAction::kNone:
      break;
  }
  // Image and editor windows have none of these models, so their remaining keys come back as
  // false.
  if (note_ != nullptr) return note_->HandleKey(key, mods);
  if (list_ != nullptr) return list_->HandleKey(key, mods);
  return passage_ != nullptr && passage_->HandleKey(key, mods);
}

void MdiChild::HandleClick() {
  if (passage_ && !window_->flags.creating) passage_->Click(box_->CaretPosition());
  if (note_ && !window_->flags.creating) note_->Click(box_->CaretPosition());
  if (list_ && !window_->flags.creating) list_->Click(box_->CaretPosition());
}

// Notes have their own handling. Windows without a passage or list ignore the double click, as
// does a window still being created.
void MdiChild::HandleDoubleClick() {
  if (note_ && !window_->flags.creating) {
    NoteDoubleClick();
    return;
  }
  if ((!passage_ && !list_) || window_->flags.creating) return;
  WindowServices& services = owner_->services();
  // The buffer has to know the control's caret before the verse under it and the double-click
  // target are worked out.
  box_->CopyCaretTo(window_->buffer);
  const int verse = passage_ ? passage_->VerseUnderCaret() : list_->VerseUnderCaret();
  const DoubleClickTarget target =
      VerseDoubleClick(window_->buffer, window_->state, verse, services.store, services.settings);
  if (target.action != DoubleClickTarget::Action::kNone) owner_->RequestNote(target);
}

}  // namespace versara
