// TPrinter: the print dialog of File > Print (passage, verse list, notes, definitions,
// topics). Its captions come from the kind's message block; a caption beginning with "~"
// disables its box (or the range field). The popup menu (right click or Shift+F10) offers
// the versions, note sets, lexicons or topic sets to print from. OK hands the request to
// the caller, which prints it and says whether the dialog closes.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "shell/print_job.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace versara {
class MessageCatalog;
}

namespace versara::shell {

inline constexpr int kPrintPopupEntries = 26;

// One popup entry: what choosing it selects.
struct PrintChoice {
  std::string name;
  int type = 0;  // content type of the module
  int module = 0;
};

class TPrinter : public QDialog {
  Q_OBJECT

 public:
  // `request` holds the kind, the defaults of the modules and the printer port.
  TPrinter(QWidget* parent, MessageCatalog& messages, const PrintKindInfo& kind,
           PrintRequest request, std::vector<PrintChoice> choices, int current_choice);

  // OK: the request read from the controls; true closes the dialog.
  std::function<bool(TPrinter&, const PrintRequest&)> on_ok;
  std::function<void(int context)> on_help;

  PrintRequest Request() const;
  QCheckBox& format() { return *boxes_[0]; }
  QCheckBox& double_space() { return *boxes_[1]; }
  QCheckBox& exegesis() { return *boxes_[2]; }
  QCheckBox& verse_notes() { return *boxes_[3]; }
  QCheckBox& verse_text() { return *boxes_[4]; }
  QLineEdit& range() { return *range_; }
  QLineEdit& title() { return *title_; }
  QLineEdit& output() { return *output_; }
  QMenu& popup() { return *popup_; }
  QLabel& chosen() { return *chosen_; }
  void Choose(int entry);
  void CmdOkClick();
  // The range field shows the position in the range while a job runs.
  void ShowProgress(int done, int total);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Browse();

  PrintKindInfo kind_;
  PrintRequest request_;
  std::vector<PrintChoice> choices_;
  std::array<QCheckBox*, 5> boxes_{};
  QLabel* range_label_ = nullptr;
  QLineEdit* range_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* output_ = nullptr;
  QLabel* chosen_ = nullptr;
  QMenu* popup_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace versara::shell
