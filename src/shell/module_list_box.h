// The multi-select list of a selection dialog (SVList, NtsList) as a view of the dialog's
// SelectionList: a click or Space toggles an item in the list model, and the highlighting
// of every item is then reset from the model's selected flags, with the list kept where it
// was scrolled. Up and Down scroll the list one item; in the version list Shift+Up and
// Shift+Down toggle the top visible item (and Shift+Down then scrolls).
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

#include "windows/model/selection_list.h"

namespace versara::shell {

class ModuleListBox : public QListWidget {
  Q_OBJECT

 public:
  ModuleListBox(SelectionList& model, bool shift_toggles, QWidget* parent = nullptr);

  // Fills the list with the display texts; the highlighting follows the model.
  void Fill(const std::vector<std::string>& texts);
  // A click on the item at row (as a mouse click delivers it).
  void ClickRow(int row);
  // The index of the item at the top of the visible list.
  int TopIndex() const;
  void SetTopIndex(int top);
  // Every item's highlighting from the model's selected flags.
  void ShowModelSelection();

 signals:
  void toggled(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The user's clicks and keys never select by themselves: the model decides.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  SelectionList& model_;
  bool shift_toggles_;
};

}  // namespace versara::shell
