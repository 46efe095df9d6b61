/*
 * Gives dialogs their common fonts, colours, keys and placing. QtFontOf and InterfaceFont turn
 * stored font choices into Qt fonts, and ApplyLanguageFont spreads a language's look over a form's
 * existing children, so it has to run after they are made. The remaining helpers stand alone and
 * keep no state of their own, apart from ArrowCursor, which works on the application's stack of
 * override cursors.
 */
#include "shell/dialog_conventions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <utility>
#include <vector>

#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

const QString kSansFallback = QStringLiteral("DejaVu Sans");
const QString kMonoFallback = QStringLiteral("DejaVu Sans Mono");

// Works on a copy of the widget's font, so size and weight stay as they are. The second family
// serves when the first is not installed.
void SetFamily(QWidget& widget, const QString& family) {
  QFont font = widget.font();
  font.setFamilies({family, kSansFallback});
  widget.setFont(font);
}

void SetColours(QWidget& widget, const LanguageLook& look) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Text, look.text);
  palette.setColor(QPalette::Base, look.background);
  widget.setPalette(palette);
}

}  // namespace

QFont QtFontOf(const FontChoice& choice, bool fixed_pitch) {
  QFont font;
  font.setFamilies({FromDisplay(choice.name), fixed_pitch ? kMonoFallback : kSansFallback});
  if (fixed_pitch) font.setStyleHint(QFont::Monospace);
  // A size of zero or less means none was chosen and becomes 10 points.
  font.setPointSize(choice.size > 0 ? choice.size : 10);
  font.setBold(choice.style & font_style::kBold);
  font.setItalic(choice.style & font_style::kItalic);
  font.setUnderline(choice.style & font_style::kUnderline);
  font.setStrikeOut(choice.style & font_style::kStrikeOut);
  return font;
}

QFont InterfaceFont(const std::string& name) {
  QFont font = QGuiApplication::font();
  // The name is cut to its stored capacity before it is converted for display; the size comes from
  // the application's font.
  font.setFamilies({FromDisplay(name.substr(0, kFontNameCapacity)), kSansFallback});
  return font;
}

// Clicks the button that belongs to a key and returns true when the key is used up; on false the
// caller passes it on. A null button means the dialog has no such action. A disabled button
// ignores the click, but the key still counts as used.
bool DialogKeys(QAbstractButton* ok, QAbstractButton* cancel, QAbstractButton* help,
                const QKeyEvent& key) {
  // The keypad's Enter carries a keypad modifier, which is not in this mask, so it works like
  // Return.
  if (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
  QAbstractButton* target = nullptr;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      target = ok;
      break;
    case Qt::Key_Escape:
      target = cancel;
      break;
    case Qt::Key_F1:
      target = help;
      break;
    default:
      return false;
  }
  if (target == nullptr) return false;
  target->click();
  return true;
}

void ApplyLanguageFont(QWidget& form, const LanguageLook& look) {
  const QString family = look.interface_family.left(int(kFontNameCapacity));
  // Rich-text views keep the fonts they have, though the form's font would reach them.
  std::vector<std::pair<QTextEdit*, QFont>> rich_fonts;
  for (QTextEdit* rich : form.findChildren<QTextEdit*>()) {
    QFont own = rich->font();
    // Setting family and size to their present values marks them as the widget's own. A font that
    // is merely inherited would otherwise change along with the form's.
    own.setFamilies(own.families().isEmpty() ? QStringList{own.family()} : own.families());
    own.setPointSizeF(own.pointSizeF());
    rich_fonts.emplace_back(rich, own);
  }
  // Reaches the children by inheritance, so the rich-text fonts must be collected before this line
  // and put back after it.
  SetFamily(form, family);
  for (auto& [rich, own] : rich_fonts) rich->setFont(own);
  for (QWidget* child : form.findChildren<QWidget*>()) {
    if (qobject_cast<QTextEdit*>(child) != nullptr) continue;  // rich-text views keep theirs
    if (auto* combo = qobject_cast<QComboBox*>(child)) {
      if (!look.combo_boxes_keep_font) combo->setFont(look.display_font);
      SetColours(*combo, look);
      const int height = QFontMetrics(combo->font()).height();
      // The minimum height is raised when the display font is taller than the box and is not
      // lowered again for a smaller font.
      if (height > combo->height()) combo->setMinimumHeight(height + 2);
      continue;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(child)) {
      // A combo box's own edit field follows the combo box.
      if (qobject_cast<QComboBox*>(edit->parentWidget()) != nullptr) continue;
      edit->setFont(look.display_font);
      SetColours(*edit, look);
      // Leaves 7 pixels for the frame and margins: a font 20 high asks for a field of 27.
      const int height = QFontMetrics(edit->font()).height() + 7;
      if (edit->height() < height) edit->setMinimumHeight(height);
      continue;
    }
    if (auto* list = qobject_cast<QAbstractItemView*>(child)) {
      SetFamily(*list, family);
      SetColours(*list, look);
      // An item view paints on its viewport, so that is the widget to refresh.
      list->viewport()->update();
      continue;
    }
    // The two class name tests match plain QFrame and QWidget exactly. Classes derived from them
    // are not touched here unless an earlier test names them, though they may still inherit the
    // form's font.
    if (qobject_cast<QAbstractButton*>(child) != nullptr ||
        qobject_cast<QGroupBox*>(child) != nullptr || qobject_cast<QLabel*>(child) != nullptr ||
        qobject_cast<QProgressBar*>(child) != nullptr ||
        child->metaObject()->className() == QStringLiteral("QFrame") ||
        child->metaObject()->className() == QStringLiteral("QWidget")) {
      SetFamily(*child, family);
    }
  }
}

// Shows the arrow for the object's lifetime, for instance over a busy cursor. Override cursors
// form a stack, so each push needs exactly one pop, and the destructor does it on every way out of
// the scope.
ArrowCursor::ArrowCursor() {
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}
ArrowCursor::~ArrowCursor() {
  QGuiApplication::restoreOverrideCursor();
}

// Places the dialog over the reference window, or over the primary screen when there is none. The
// reference should be a top-level window, since frameGeometry is in screen coordinates only for
// those.
void CentreDialog(QWidget& dialog, const QWidget* reference, int scale_quarters) {
  QRect ref;
  if (reference != nullptr) {
    ref = reference->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    ref = screen->geometry();
  }
  const QSize size = dialog.size();
  const Box box = CentredBox({0, 0, size.width(), size.height()},
                             {ref.left(), ref.top(), ref.width(), ref.height()}, scale_quarters);
  // Resizes just when CentredBox returned another size than the dialog has.
  if (box.width != size.width() || box.height != size.height())
    dialog.resize(box.width, box.height);
  dialog.move(box.left, box.top);
}

// Puts the buttons in a column to the right of the content. The dialog must not have a layout yet,
// and it takes over both content and buttons.
void LayOutBesideButtons(QWidget& dialog, QLayout* content,
                         std::initializer_list<QPushButton*> buttons) {
  auto* column = new QVBoxLayout;
  for (QPushButton* b : buttons) column->addWidget(b);
  // The stretch keeps the buttons together at the top.
  column->addStretch(1);
  auto* layout = new QHBoxLayout(&dialog);
  layout->addLayout(content, 1);
  layout->addLayout(column);
}

}  // namespace versara::shell
