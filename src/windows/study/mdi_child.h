// TMdiChild: one study window of the frame. A sub-window of the MDI area that hosts the
// window's rich-text control (MWPBox) and, for verse windows, its own vertical scroll bar
// (VScrollBar); it shows what the window's model asks of it (WindowView) and passes keys,
// clicks, scroll-bar moves, resizing, activation and closing to the models.
#pragma once

#include <QMdiSubWindow>
#include <QTimer>
#include <memory>

#include "windows/model/verse_list_window.h"
#include "windows/study/study_context_menu.h"
#include "windows/study/window_models.h"

class QScrollBar;

namespace versara {

class EditorPane;
class EditorWindow;
class ImagePane;
class RtfView;
class StudyWindows;

// The show timer brings a window forward, shows and focuses its text and places the caret
// once its content is built. It only has to wait for the window to be mapped, which the event
// loop does before a 0 ms timer fires: the same order as a longer wait, without the reader
// waiting 300 ms for every window.
inline constexpr int kShowDelayMs = 0;

class MdiChild : public QMdiSubWindow, public WindowView {
  Q_OBJECT

 public:
  // A new window for `window`, which it shows from now on (AttachView).
  MdiChild(StudyWindows& owner, StudyWindow& window);
  ~MdiChild() override;

  // The content steps of InitialiseWindow for the window's kind, once the registry has
  // filled its state (restoring: from a desktop). False when the kind has no view yet, or a
  // picture window found no picture.
  bool BuildContent(bool restoring = false);
  // Null once the window has closed.
  StudyWindow* window() const { return window_; }
  PassageWindow* passage() const { return passage_.get(); }
  NoteWindow* note() const { return note_.get(); }
  ImageWindow* image() const { return image_.get(); }
  VerseListWindow* list() const { return list_.get(); }
  EditorWindow* editor() const { return editor_.get(); }
  EditorPane* editor_pane() const { return editor_pane_; }
  // Search windows verify the rest of their list in steps while the window is shown.
  QTimer& verify_timer() { return verify_timer_; }
  ImagePane* image_pane() const { return image_pane_; }
  RtfView& box() { return *box_; }
  QScrollBar& scroll_bar() { return *bar_; }
  StudyContextMenu& context_menu() { return menu_; }
  QTimer& show_timer() { return show_timer_; }

  // The context menu prepared for the verse under the caret, and opened at a position.
  void PrepareContextMenu();
  void ShowContextMenu(const QPoint& global);
  // A context-menu command (1..21) or submenu entry (769.., 1025..; `module` its module);
  // false when the window does not offer it now.
  bool RunCommand(int command, int module = -1);
  bool CommandAvailable(int command) const;
  // The verse the context menu's commands act on.
  int menu_verse() const { return menu_verse_; }

  // A key in the window; true when it was the window's (the key is consumed).
  bool HandleKey(int qt_key, Qt::KeyboardModifiers modifiers);
  void HandleClick();
  void HandleDoubleClick();

  // Opens what a note window or an editor asks for (a link followed, the editor).
  void CarryOut(const NoteRequest& request);

  // Ends the window's model without a close (the owner goes away first).
  void Detach();

  // WindowView.
  Rect geometry() const override;
  void SetGeometry(const Rect& rect) override;
  ShowState show_state() const override;
  void RestoreNormal() override;
  void SendToBack() override;
  void BringToFront() override;
  void SetRtf(std::string_view document, ColourRef background) override;
  void SetRawText(std::string_view document, ColourRef background) override;
  void SetCaption(std::string_view caption) override;
  void SetScrollBar(const ScrollBarState& bar) override;
  void SetWordWrap(bool wrap) override;
  void PlaceCaret(int offset, bool to_top) override;
  void TakeFocus() override;
  void StartShowTimer() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowByTimer();
  void ScrollBarValueChanged(int value);
  void ConnectScrollBar();
  void RemoveCloseShortcuts();
  MenuState MenuStateNow();
  bool RunVerseCommand(int command, int module);
  void PrintWindow();
  void Xrefs(int verse);
  void ForgetModel();
  int script_type() const;
  // Note and picture windows (mdi_child_notes.cpp).
  bool BuildNoteContent(bool restoring);
  bool BuildImageContent();
  bool RunNoteCommand(int command, int module);
  void RunImageCommand(int command);
  void NoteDoubleClick();
  // Editor windows (mdi_child_editor.cpp).
  bool BuildEditorContent(bool restoring);
  bool EditorMayClose();
  void EndEditor();
  // Cross-reference and search windows (mdi_child_lists.cpp).
  bool BuildListContent(bool restoring);
  bool RunListCommand(int command, int module);
  void VerifyMore();

  StudyWindows* owner_;
  StudyWindow* window_;
  std::unique_ptr<PassageWindow> passage_;
  std::unique_ptr<NoteWindow> note_;
  std::unique_ptr<ImageWindow> image_;
  std::unique_ptr<VerseListWindow> list_;
  std::unique_ptr<EditorWindow> editor_;
  EditorPane* editor_pane_ = nullptr;
  QTimer verify_timer_;
  ImagePane* image_pane_ = nullptr;
  RtfView* box_ = nullptr;
  QScrollBar* bar_ = nullptr;
  StudyContextMenu menu_;
  QTimer show_timer_;
  int menu_verse_ = 0;
};

// The context-menu commands a note window carries out.
bool NoteCommandAvailable(int command, const StudyWindows& owner);

// The window-model key of a Qt key (kOther for the keys the models do not name).
Key KeyOf(int qt_key);
Modifiers ModifiersOf(Qt::KeyboardModifiers modifiers);

}  // namespace versara
