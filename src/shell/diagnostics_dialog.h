// The frame the diagnostic dialogs share: a body for the test's own controls, then Close
// and Help. Enter and Escape close it, F1 asks for its help context.
#pragma once

#include <QDialog>
#include <functional>

class QPushButton;
class QVBoxLayout;

namespace versara::shell {

class DiagnosticDialog : public QDialog {
  Q_OBJECT

 public:
  // title: the menu item's caption; help: called with help_context.
  DiagnosticDialog(QWidget* parent, const QString& title, int help_context,
                   std::function<void(int)> help);

  QVBoxLayout& body() { return *body_; }
  QPushButton& close_button() { return *close_; }
  QPushButton& help_button() { return *help_button_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QVBoxLayout* body_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

// A menu caption as a title: "Test &Mouse Buttons..." becomes "Test Mouse Buttons".
QString CaptionAsTitle(QString caption);

}  // namespace versara::shell
