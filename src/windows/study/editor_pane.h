// MemoBox of a note editor window: a plain text control (Unicode lines) over the editor's
// model. It carries out the PopEdit commands and the editor's keys (Enter keeps the
// indentation, the search keys, Shift Text Lines with Left and Right) and follows the link
// of a double-clicked line.
#pragma once

#include <QPlainTextEdit>
#include <functional>

#include "windows/model/editor_window.h"
#include "windows/study/editor_menu.h"

namespace versara {

class MdiChild;
class StudyWindows;

class EditorPane : public QPlainTextEdit {
  Q_OBJECT

 public:
  EditorPane(QWidget* parent, MdiChild& child, StudyWindows& owner, EditorWindow& model);

  // StartEditor: the model's start, the text, the caption, the caret from NoteLine and
  // NoteChar, the read-only rule. False when there is no text to edit (too large).
  bool Start();
  // LoadIntoEditor: lines inserted after the caret's line (the whole text when it is empty).
  void InsertLines(const EditorLines& lines);

  EditorLines Lines() const;
  void SetLines(const EditorLines& lines);
  LinePlace Caret() const;
  void SetCaret(LinePlace place);

  // A PopEdit command (257..292).
  void RunCommand(int command);
  // The exit check at close: true when the window may close.
  bool MayClose();
  EditorMenu& edit_menu() { return menu_; }
  // The window has closed: the control takes no more input.
  void Detach();
  EditorWindow& model() { return model_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool HandleKey(QKeyEvent* event);
  void Edit(const std::function<bool(EditorLines&, LinePlace&)>& change);
  void Search(bool forward);
  bool AskText(int message, std::string& text);
  void Print();
  void SaveAs(int command);
  void EntryDialog(int command);
  void RememberCaret();

  MdiChild& child_;
  StudyWindows& owner_;
  EditorWindow& model_;
  EditorMenu menu_;
  bool cancelled_ = false;
  bool shifting_ = false;
  bool detached_ = false;
};

}  // namespace versara
