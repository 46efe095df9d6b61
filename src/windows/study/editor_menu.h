// PopEdit, the context menu of note editor windows: 36 items (commands 257 to 292 in menu
// order, submenu headers included) with their captions from message 310 and their fixed
// shortcuts.
#pragma once

#include <QMenu>
#include <array>

namespace versara {

class MessageCatalog;

enum EditCommand : int {
  kEditFormat = 257,
  kEditCheck,
  kEditSearch,  // submenu
  kEditCount,
  kEditFix,
  kEditGlobal,
  kEditPattern,
  kEditReplace,
  kEditNext,
  kEditPrevious,
  kEditShift,
  kEditCopy,
  kEditCut,
  kEditPaste,
  kEditPrint,
  kEditClear,
  kEditLoad,  // submenu
  kEditLoadNote,
  kEditLoadTopic,
  kEditLoadDefinition,
  kEditLoadFile,
  kEditOpen,  // submenu
  kEditOpenNote,
  kEditOpenTopic,
  kEditOpenDefinition,
  kEditOpenFile,
  kEditSave,
  kEditSaveAs,  // submenu
  kEditSaveAsNote,
  kEditSaveAsTopic,
  kEditSaveAsDefinition,
  kEditSaveAsFile,
  kEditCancel,
  kEditSaveExit,
  kEditExit,
  kEditHelp,
};
inline constexpr int kFirstEditCommand = kEditFormat;
inline constexpr int kEditCommands = kEditHelp - kEditFormat + 1;  // 36

class EditorMenu {
 public:
  EditorMenu(QWidget* parent, MessageCatalog& messages);

  QMenu& menu() { return menu_; }
  // The item of a command (submenu headers included).
  QAction* action(int command) const { return actions_[size_t(command - kFirstEditCommand)]; }
  // The command of a key with modifiers, 0 when it is no shortcut of the menu.
  static int CommandOfKey(int qt_key, Qt::KeyboardModifiers modifiers);
  // The commands that change the text are disabled for a read-only text.
  void SetReadOnly(bool read_only);

 private:
  QMenu menu_;
  std::array<QAction*, kEditCommands> actions_{};
};

}  // namespace versara
