/*
 * Shows a SelectionList as a list widget whose highlighting is copied from the model and never
 * decided by Qt. Mouse clicks, Space and the Shift+arrow toggles end in ClickRow, which changes
 * the model, repaints all rows from it and restores the scroll position. The model is held by
 * reference and must outlive the widget.
 */
#include "shell/module_list_box.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "windows/study/display_text.h"

namespace versara::shell {

ModuleListBox::ModuleListBox(SelectionList& model, bool shift_toggles, QWidget* parent)
    : QListWidget(parent), model_(model), shift_toggles_(shift_toggles) {
  // The model's flags are the selection; the list only shows them.
  setSelectionMode(QAbstractItemView::MultiSelection);
  // Scrolling by item makes the scroll bar's value a row index, which TopIndex and SetTopIndex
  // rely on.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  connect(this, &QListWidget::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) ClickRow(index.row());
  });
  // The second click of a double click is a click as well (it gives no clicked signal).
  connect(this, &QListWidget::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) ClickRow(index.row());
  });
}

void ModuleListBox::Fill(const std::vector<std::string>& texts) {
  clear();
  for (const std::string& text : texts) addItem(FromDisplay(text));
  ShowModelSelection();
  SetTopIndex(0);
}

void ModuleListBox::ClickRow(int row) {
  if (row < 0 || row >= count()) return;
  // Making a row current can scroll the list, so the top is saved first and put back after the
  // repaint. The signal goes out last, when model and list agree.
  const int top = TopIndex();
  setCurrentRow(row, QItemSelectionModel::NoUpdate);
  model_.Click(row);
  ShowModelSelection();
  SetTopIndex(top);
  emit toggled(row);
}

int ModuleListBox::TopIndex() const {
  return verticalScrollBar()->value();
}

void ModuleListBox::SetTopIndex(int top) {
  verticalScrollBar()->setValue(top);
}

void ModuleListBox::ShowModelSelection() {
  for (int row = 0; row < count(); ++row) item(row)->setSelected(model_.selected(row));
}

QItemSelectionModel::SelectionFlags ModuleListBox::selectionCommand(const QModelIndex&,
                                                                    const QEvent*) const {
  return QItemSelectionModel::NoUpdate;
}

void ModuleListBox::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const ListKeyEffect effect = SelectionListKey(event->key() == Qt::Key_Down, shift,
                                                    shift_toggles_, TopIndex(), count());
      // A negative toggle means no row changes. The new top is set afterwards because ClickRow
      // restores the old one.
      if (effect.toggle >= 0) ClickRow(effect.toggle);
      SetTopIndex(effect.top);
      event->accept();
      return;
    }
    case Qt::Key_Space:
      // Without a current row this passes -1, which ClickRow ignores.
      ClickRow(currentRow());
      event->accept();
      return;
    default:
      QListWidget::keyPressEvent(event);
  }
}

}  // namespace versara::shell
