// What every dialog of the program does alike: the standard keys (Enter, Escape and F1 to
// OK, Cancel and Help), the interface font and colours of its controls, and its place over
// the main window.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <initializer_list>
#include <string>

#include "shell/centre_dialog.h"
#include "shell/main_window_state.h"

class QAbstractButton;
class QKeyEvent;
class QLayout;
class QPushButton;
class QWidget;

namespace versara::shell {

// A font of the settings as a Qt font. The family is named explicitly, with a font that is
// installed here behind it for names this system lacks (the classic "MS Sans Serif" and
// "Courier" among them): DejaVu Sans, or DejaVu Sans Mono for a fixed-pitch font.
QFont QtFontOf(const FontChoice& font, bool fixed_pitch = false);
// The interface font of the language, at the application's size.
QFont InterfaceFont(const std::string& name);

// DialogKeys: with Shift, Ctrl or Alt held nothing happens; otherwise Enter clicks ok,
// Escape cancel and F1 help, each only when given. True when the key was used (the caller
// consumes the event).
bool DialogKeys(QAbstractButton* ok, QAbstractButton* cancel, QAbstractButton* help,
                const QKeyEvent& key);

// What ApplyLanguageFont gives the controls.
struct LanguageLook {
  QString interface_family;  // at most 32 characters
  QFont display_font;        // edit fields and (most) combo boxes
  QColor text;
  QColor background;
  // Combo boxes keep their own font (the search dialog and the word wheel).
  bool combo_boxes_keep_font = false;
};

// The layout of the dialogs with a column of buttons: `content` on the left, taking the
// room, and the buttons at the top of a column on the right.
void LayOutBesideButtons(QWidget& dialog, QLayout* content,
                         std::initializer_list<QPushButton*> buttons);

// ApplyLanguageFont: the form and its buttons, check boxes, radio buttons, group boxes,
// progress bars, labels and panels take the interface font; list views take it too with the
// text and background colours; combo boxes and edit fields take the display font and the
// colours and grow to fit it. Menus, rich-text views, scroll bars and timers stay as they are.
void ApplyLanguageFont(QWidget& form, const LanguageLook& look);

// The arrow cursor while a dialog is up; the previous cursor comes back afterwards.
class ArrowCursor {
 public:
  ArrowCursor();
  ~ArrowCursor();
  ArrowCursor(const ArrowCursor&) = delete;
  ArrowCursor& operator=(const ArrowCursor&) = delete;
};

// CentreDialog over `reference` (the main window once it is shown; null: the screen).
void CentreDialog(QWidget& dialog, const QWidget* reference, int scale_quarters);

}  // namespace versara::shell
