/*
 * Shows a model's text in a Qt plain text control and carries out commands on it. Menu actions and
 * shortcut keys meet in RunCommand. Operations that rewrite text take a copy of it with Lines,
 * change the copy and put it back with SetLines, because the model and the text functions work on
 * line vectors and not on the Qt document. Caret moves are written into the window's state until
 * Detach cuts that connection. Start has to load the text before the commands have anything to
 * work on.
 */
#include "windows/study/editor_pane.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QKeyEvent>
#include <QTextBlock>

#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "windows/study/display_text.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {

namespace {

constexpr char kPrinterDevice[] = "PRN";

// The Load, Open and Save As submenus list their types in the same order, so the offset from a
// submenu's first item is enough. kEditOpenDefinition is 281 and kEditOpenNote 279, which gives
// offset 2 and kGreek.
ContentType TypeOfEntryCommand(int offset) {
  switch (offset) {
    case 0:
      return ContentType::kNote;
    case 1:
      return ContentType::kTopic;
    case 2:
      return ContentType::kGreek;
    default:
      return ContentType::kTextFile;
  }
}

}  // namespace

EditorPane::EditorPane(QWidget* parent, MdiChild& child, StudyWindows& owner, EditorWindow& model)
    : QPlainTextEdit(parent),
      child_(child),
      owner_(owner),
      model_(model),
      menu_(this, owner.services().store.messages) {
  setObjectName("MemoBox");
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(owner.editor_font ? owner.editor_font()
                            : QFontDatabase::systemFont(QFontDatabase::FixedFont));
  for (int command = kFirstEditCommand; command <= kEditHelp; ++command) {
    QAction* action = menu_.action(command);
    // A submenu header only opens its submenu, and RunCommand has no case for it.
    if (action->menu() != nullptr) continue;
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  }
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &EditorPane::RememberCaret);
}

// A Qt document has at least one block, so an empty text comes back as one empty line and not as
// an empty vector. The emptiness tests in this class rely on that.
EditorLines EditorPane::Lines() const {
  EditorLines lines;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
    lines.push_back(b.text().toStdString());
  return lines;
}

// Replaces the text through a cursor and not with setPlainText, which would throw away the undo
// history. The caret is saved first and put back within the limits of the new text.
void EditorPane::SetLines(const EditorLines& lines) {
  const LinePlace caret = Caret();
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(QString::fromStdString(JoinLines(lines)));
  SetCaret(caret);
}

// Lines count from 0 and columns from 1. The window state counts both from 1, hence the line + 1
// in RememberCaret and the line - 1 in Start.
LinePlace EditorPane::Caret() const {
  const QTextCursor cursor = textCursor();
  return {cursor.blockNumber(), cursor.positionInBlock() + 1};
}

void EditorPane::SetCaret(LinePlace place) {
  // Out-of-range places are pulled into the text: a negative line becomes the first, a line past
  // the end the last.
  QTextBlock block = document()->findBlockByNumber(std::max(place.line, 0));
  if (!block.isValid()) block = document()->lastBlock();
  QTextCursor cursor(block);
  // A block's length includes its separator, so length - 1 is the place after the last character.
  // Column 9 in a line of three characters gives clamp(8, 0, 3) = 3, the end of the line.
  cursor.setPosition(block.position() + std::clamp(place.column - 1, 0, block.length() - 1));
  setTextCursor(cursor);
  ensureCursorVisible();
}

void EditorPane::Detach() {
  detached_ = true;
  // Without this, later cursor changes would still write into the state of a window that has
  // closed.
  disconnect(this, &QPlainTextEdit::cursorPositionChanged, this, &EditorPane::RememberCaret);
  setEnabled(false);
}

void EditorPane::RememberCaret() {
  const LinePlace caret = Caret();
  WindowState& s = model_.window().state;
  s.NoteLine = caret.line + 1;
  s.NoteChar = caret.column;
}

bool EditorPane::Start() {
  WindowState& s = model_.window().state;
  // NoteLine and NoteChar come from the note window, which shows no markup codes.
  const int line = s.NoteLine;
  // Line and column are copied before setPlainText, because the cursor change it causes can run
  // RememberCaret, which overwrites both fields.
  int column = s.NoteChar;
  EditorLines lines;
  if (!model_.Start(lines)) return false;
  setPlainText(QString::fromStdString(JoinLines(lines)));
  child_.setWindowTitle(FromDisplay(model_.caption()));
  setReadOnly(model_.read_only());
  menu_.SetReadOnly(model_.read_only());
  if (model_.read_only()) viewport()->setCursor(Qt::ForbiddenCursor);
  // With three lines and NoteLine 5, one line holding a space is appended and the caret goes to
  // its start, line index 3. Only one line is added, however far below the text NoteLine lies.
  if (int(lines.size()) < line) {
    // A new entry (or a caret below the text): a line of one space to write on.
    if (lines.size() == 1 && lines[0].empty()) {
      setPlainText(" ");
    } else {
      lines.emplace_back(" ");
      setPlainText(QString::fromStdString(JoinLines(lines)));
    }
    // The padded text becomes the model's unchanged text, so the added space isn't taken for the
    // user's edit.
    model_.MarkUnchanged(Lines());
    SetCaret({int(Lines().size()) - 1, 1});
  } else if (line > 0) {
    const std::string& text = lines[size_t(line - 1)];
    // The limit is fixed before the loop, so the growing column doesn't lengthen the scan. Each
    // backslash among the first `column` characters adds 2: column 4 in "\bold text" finds one and
    // becomes 6. SetCaret cuts off a result past the end of the line.
    const int before = std::min(column, int(text.size()));
    for (int k = 0; k < before; ++k)
      if (text[size_t(k)] == '\\') column += 2;
    SetCaret({line - 1, std::max(column, 1)});
  } else {
    SetCaret({0, 1});
  }
  return true;
}

// With the caret on line index 1 the new lines start at index 2. They come below the caret, so the
// place SetLines restores is still on the same line.
void EditorPane::InsertLines(const EditorLines& lines) {
  EditorLines text = Lines();
  const LinePlace caret = Caret();
  const bool empty = text.size() == 1 && text[0].empty();
  if (empty)
    text = lines;
  else
    text.insert(text.begin() + std::min<long>(caret.line + 1, long(text.size())), lines.begin(),
                lines.end());
  SetLines(text);
  model_.MarkModified();
}

// Runs a change on copies of the text and caret. When the change returns false the copies are
// dropped, and neither the control nor the modified mark is touched.
void EditorPane::Edit(const std::function<bool(EditorLines&, LinePlace&)>& change) {
  if (isReadOnly()) return;
  EditorLines lines = Lines();
  LinePlace caret = Caret();
  if (!change(lines, caret)) return;
  SetLines(lines);
  // Has to follow SetLines, which puts the old caret back; the change may have moved its copy.
  SetCaret(caret);
  model_.MarkModified();
}

// The title is read first because NextMessageLine continues from the message GetMessage has just
// looked up. On Cancel `text` keeps its value; on OK an empty answer is stored too, and Search
// then does nothing.
bool EditorPane::AskText(int message, std::string& text) {
  MessageCatalog& messages = owner_.services().store.messages;
  const QString title = FromDisplay(messages.GetMessage(message));
  const QString prompt = FromDisplay(messages.NextMessageLine());
  bool ok = false;
  const QString answer = QInputDialog::getText(this, title, prompt, QLineEdit::Normal,
                                               QString::fromStdString(text), &ok);
  // The cut counts UTF-16 units before the conversion to UTF-8, so the stored string can be longer
  // than 255 bytes.
  if (ok) text = answer.left(255).toStdString();
  return ok;
}

void EditorPane::Search(bool forward) {
  const std::string& s = model_.search_text;
  if (s.empty()) return;
  const EditorLines lines = Lines();
  const std::optional<LinePlace> found =
      forward ? FindNext(lines, Caret(), s) : FindPrevious(lines, Caret(), s);
  // When nothing is found the caret goes to the start of the text.
  SetCaret(found.value_or(LinePlace{0, 1}));
}

void EditorPane::Print() {
  IoLib& io = owner_.services().store.io;
  IoFile* device = nullptr;
  if (!io.VBOpen(kPrinterDevice, io_kind::kTextWrite, device)) return;
  std::string problem, bytes;
  for (const std::string& line : Lines()) {
    // A line that can't be converted is sent unconverted, so it still appears in the printout.
    if (!TextLineToFile(line, kEditorLineLimit * 16, bytes, problem)) bytes = line;
    // A failed write ends the loop but not the function, so the device is still closed.
    if (!io.VBPutLine(device, bytes)) break;
  }
  io.VBClose(device);
}

// Save may alter the lines it is given, so after a successful save they are written back to the
// control.
void EditorPane::SaveAs(int command) {
  EditorLines lines = Lines();
  if (command == kEditSaveAsFile) {
    const QString file = QFileDialog::getSaveFileName(this);
    if (file.isEmpty()) return;
    const std::string dos = owner_.services().store.host.ToDos(file.toStdString());
    if (!dos.empty() && model_.Save(lines, false, dos)) SetLines(lines);
    return;
  }
  // Note, Topic, Definition: the working file, then the import dialog on it.
  if (!model_.Save(lines, false)) return;
  SetLines(lines);
  const ContentType type = TypeOfEntryCommand(command - kEditSaveAsNote);
  // The import dialog reads the file by name, so the save above has to succeed first.
  emit owner_.importFileRequested(TypeNumber(type), QString::fromStdString(model_.file_name()));
}

void EditorPane::EntryDialog(int command) {
  const bool load = command >= kEditLoadNote && command <= kEditLoadFile;
  const int offset = command - (load ? kEditLoadNote : kEditOpenNote);
  const EditorLines lines = Lines();
  // Trim makes the single-space line that Start writes for a new entry count as empty.
  const bool empty = lines.size() == 1 && text::Trim(lines[0]).empty();
  // Open with text here makes a new editor; Load (and Open on an empty text) uses this one.
  owner_.AskEditorEntry(this, TypeOfEntryCommand(offset), load || empty ? &child_ : nullptr);
}

void EditorPane::RunCommand(int command) {
  if (detached_) return;
  Store& store = owner_.services().store;
  switch (command) {
    case kEditFormat:
      Edit([](EditorLines& lines, LinePlace& caret) {
        return FormatParagraph(lines, caret.line) > 0;
      });
      break;
    case kEditCheck: {
      EditorLines lines = Lines();
      const std::optional<MarkupProblem> problem = model_.Check(lines);
      // Check can change the lines even when it reports a problem. Unchanged text isn't replaced,
      // which would add a needless undo step.
      if (lines != Lines() && !isReadOnly()) SetLines(lines);
      // Comes after SetLines, which would otherwise move the caret back from the problem.
      if (problem) SetCaret(problem->place);
      break;
    }
    case kEditCount:
      if (!model_.search_text.empty())
        ShowNumberedMessage(store.messages, store.ui, -editor_message::kCount,
                            std::to_string(CountMatches(Lines(), model_.search_text)));
      break;
    case kEditFix:
      Edit([this](EditorLines& lines, LinePlace& caret) {
        return FixAt(lines, caret, model_.search_text, model_.replacement_text);
      });
      break;
    case kEditGlobal:
      Edit([this](EditorLines& lines, LinePlace&) {
        return ReplaceAll(lines, model_.search_text, model_.replacement_text) > 0;
      });
      break;
    case kEditPattern:
      AskText(message_number::kEditorSearchDialog, model_.search_text);
      break;
    case kEditReplace:
      AskText(message_number::kEditorReplaceDialog, model_.replacement_text);
      break;
    case kEditNext:
    case kEditPrevious:
      Search(command == kEditNext);
      break;
    // Only notes the selected lines and switches the mode on; HandleKey does the shifting for each
    // Left or Right that follows. A selection ending at the start of a line includes that line.
    case kEditShift: {
      const QTextCursor cursor = textCursor();
      if (!cursor.hasSelection()) break;
      model_.shift_first = document()->findBlock(cursor.selectionStart()).blockNumber();
      model_.shift_last = document()->findBlock(cursor.selectionEnd()).blockNumber();
      shifting_ = true;
      break;
    }
    case kEditCopy:
      copy();
      break;
    case kEditCut:
      cut();
      break;
    case kEditPaste:
      paste();
      break;
    case kEditPrint:
      Print();
      break;
    case kEditClear: {
      const NumberedMessage box = store.messages.ComposeNumberedMessage(editor_message::kClear, "");
      if (store.ui.ShowMessageBox(box.body, box::kOkCancel | box::kIconQuestion, box.title) !=
          box::kAnswerOk)
        break;
      // setPlainText also drops the undo history, so undo doesn't bring the cleared text back.
      setPlainText("");
      setReadOnly(false);
      model_.MarkUnchanged(Lines());
      model_.search_text.clear();
      model_.replacement_text.clear();
      model_.shift_first = model_.shift_last = 0;
      break;
    }
    case kEditLoadNote:
    case kEditLoadTopic:
    case kEditLoadDefinition:
    case kEditLoadFile:
    case kEditOpenNote:
    case kEditOpenTopic:
    case kEditOpenDefinition:
    case kEditOpenFile:
      EntryDialog(command);
      break;
    case kEditSave:
    case kEditSaveExit: {
      if (isReadOnly()) break;
      EditorLines lines = Lines();
      // A failed save leaves the window open, also for kEditSaveExit.
      if (!model_.Save(lines, true)) break;
      if (lines != Lines()) SetLines(lines);
      if (command == kEditSaveExit) child_.close();
      break;
    }
    case kEditSaveAsNote:
    case kEditSaveAsTopic:
    case kEditSaveAsDefinition:
    case kEditSaveAsFile:
      SaveAs(command);
      break;
    case kEditCancel:
      if (model_.Cancel(Lines())) {
        // Set before close, so that MayClose answers true without running ExitCheck.
        cancelled_ = true;
        child_.close();
      }
      break;
    case kEditExit:
      child_.close();
      break;
    case kEditHelp:
      owner_.ShowHelp(kEditorHelp);
      break;
    default:
      break;
  }
}

bool EditorPane::MayClose() {
  if (cancelled_ || detached_) return true;
  EditorLines lines = Lines();
  return model_.ExitCheck(lines);
}

bool EditorPane::HandleKey(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Shift mode is tested before the shortcuts. Plain Left and Right stay in it; another key ends
  // it and is then handled as usual below.
  if (shifting_) {
    if (mods == Qt::NoModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) {
      Edit([this, key](EditorLines& lines, LinePlace&) {
        ShiftLines(lines, model_.shift_first, model_.shift_last, key == Qt::Key_Right);
        return true;
      });
      return true;
    }
    shifting_ = false;
  }
  if (const int command = EditorMenu::CommandOfKey(key, mods)) {
    RunCommand(command);
    return true;
  }
  // Uses the same step as kEditFix but with an empty replacement, so the match is removed.
  if (key == Qt::Key_Delete && mods == Qt::ControlModifier) {
    Edit([this](EditorLines& lines, LinePlace& caret) {
      return FixAt(lines, caret, model_.search_text, "");
    });
    return true;
  }
  if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
    child_.close();
    return true;
  }
  if (key == Qt::Key_F10 && mods == Qt::ShiftModifier) {
    menu_.menu().popup(mapToGlobal(cursorRect().center()));
    return true;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier && !isReadOnly()) {
    // At the end of a line the new line starts at the line's indentation.
    const QTextCursor cursor = textCursor();
    const QString line = cursor.block().text();
    // Inside a line Qt's own Enter splits the text, without added indentation.
    if (cursor.positionInBlock() < line.size()) return false;
    insertPlainText("\n" + QString::fromStdString(IndentOf(line.toStdString())));
    return true;
  }
  return false;
}

void EditorPane::keyPressEvent(QKeyEvent* event) {
  if (detached_) return;
  // The editor's keys come before Qt's: Ctrl+Z saves and exits here instead of undoing, and
  // Ctrl+Insert runs kEditFix instead of copying.
  if (HandleKey(event)) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void EditorPane::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt handles the click first, so the cursor is already on the clicked line when its text is
  // looked up.
  QPlainTextEdit::mouseDoubleClickEvent(event);
  if (detached_) return;
  const QTextCursor cursor = textCursor();
  const QTextBlock block = document()->findBlock(cursor.selectionEnd());
  if (const std::optional<NoteRequest> request = model_.LinkOnLine(block.text().toStdString()))
    child_.CarryOut(*request);
}

void EditorPane::contextMenuEvent(QContextMenuEvent* event) {
  menu_.menu().popup(event->globalPos());
}

}  // namespace versara
