/*
 * Builds the popup menu once from catalog captions and maps keys to its commands. The constructor
 * walks the contiguous command numbers, so enum order, caption order and menu order have to stay
 * the same; the tables for submenus, shortcuts and text-changing commands refer to the same
 * numbers. The menu runs nothing itself: its owner connects to the actions and asks CommandOfKey
 * about key presses.
 */
#include "windows/study/editor_menu.h"

#include <string>
#include <vector>

#include "store/messages/message_catalog.h"
#include "store/messages/message_numbers.h"
#include "windows/study/display_text.h"

namespace versara {

namespace {

// Items that open a submenu, and the items each holds.
struct Submenu {
  int header;
  int first;
  int last;
};
constexpr Submenu kSubmenus[] = {{kEditSearch, kEditCount, kEditPrevious},
                                 {kEditLoad, kEditLoadNote, kEditLoadFile},
                                 {kEditOpen, kEditOpenNote, kEditOpenFile},
                                 {kEditSaveAs, kEditSaveAsNote, kEditSaveAsFile}};

struct Shortcut {
  int command;
  int key;
  Qt::KeyboardModifiers modifiers;
};
const Shortcut kShortcuts[] = {
    {kEditFormat, Qt::Key_F, Qt::ControlModifier},
    {kEditFix, Qt::Key_Insert, Qt::ControlModifier},
    {kEditGlobal, Qt::Key_T, Qt::ControlModifier},
    {kEditPattern, Qt::Key_S, Qt::ControlModifier},
    {kEditReplace, Qt::Key_R, Qt::ControlModifier},
    {kEditNext, Qt::Key_PageDown, Qt::ControlModifier},
    {kEditPrevious, Qt::Key_PageUp, Qt::ControlModifier},
    {kEditLoadFile, Qt::Key_L, Qt::ControlModifier},
    {kEditSave, Qt::Key_U, Qt::ControlModifier},
    {kEditSaveExit, Qt::Key_Z, Qt::ControlModifier},
    {kEditHelp, Qt::Key_F1, Qt::NoModifier},
};

// Commands that change the text or store it.
constexpr int kChanging[] = {
    kEditFormat,           kEditSave,       kEditSaveAs,   kEditSaveAsNote, kEditSaveAsTopic,
    kEditSaveAsDefinition, kEditSaveAsFile, kEditSaveExit, kEditPaste,      kEditCut,
    kEditGlobal,           kEditFix,        kEditShift,    kEditClear,      kEditLoad};

const Submenu* SubmenuOf(int command) {
  for (const Submenu& s : kSubmenus)
    if (command == s.header) return &s;
  return nullptr;
}

}  // namespace

EditorMenu::EditorMenu(QWidget* parent, MessageCatalog& messages) : menu_(parent) {
  menu_.setObjectName("PopEdit");
  std::vector<std::string> captions = messages.MessageLines(message_number::kEditorMenu);
  // Pads missing captions with empty strings and drops extra ones, so the index in the loop stays
  // in range whatever the catalog returns.
  captions.resize(kEditCommands);
  QMenu* into = &menu_;
  int submenu_last = 0;
  for (int command = kFirstEditCommand; command <= kEditHelp; ++command) {
    const QString caption = FromDisplay(captions[size_t(command - kFirstEditCommand)]);
    QAction* action = nullptr;
    if (const Submenu* s = SubmenuOf(command)) {
      QMenu* sub = menu_.addMenu(caption);
      action = sub->menuAction();
      into = sub;
      submenu_last = s->last;
    } else {
      action = into->addAction(caption);
      // The submenu's last item is still added to it before the target returns to the top menu:
      // 266 goes into the Search submenu, 267 into the top menu.
      if (command == submenu_last) into = &menu_;
    }
    action->setData(command);
    actions_[size_t(command - kFirstEditCommand)] = action;
  }
  for (const Shortcut& s : kShortcuts)
    action(s.command)->setShortcut(QKeySequence(s.key | s.modifiers));
  // The keys are the window's: the menu only shows them.
  for (QAction* a : actions_) a->setShortcutContext(Qt::WidgetShortcut);
}

int EditorMenu::CommandOfKey(int qt_key, Qt::KeyboardModifiers modifiers) {
  // Drops flags such as the keypad modifier, so Ctrl+PageDown on the numeric keypad matches as
  // well.
  modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  for (const Shortcut& s : kShortcuts)
    if (s.key == qt_key && s.modifiers == modifiers) return s.command;
  // Commands start at 257, so 0 can't be mistaken for one and callers can test the result as a
  // condition.
  return 0;
}

void EditorMenu::SetReadOnly(bool read_only) {
  // This greys the menu only. CommandOfKey still returns these commands, so EditorPane's Edit and
  // its Save commands test for read-only themselves.
  for (int command : kChanging) action(command)->setEnabled(!read_only);
}

}  // namespace versara
