// TReconfigure (Utilities, Reconfigure System): asks whether the configuration is to be
// rebuilt. OK accepts (the caller sets the rebuild flag); Cancel closes.
#pragma once

#include <QDialog>
#include <functional>

#include "store/messages/message_catalog.h"

class QPushButton;

namespace versara::shell {

inline constexpr int kReconfigureMessage = 470;
inline constexpr int kReconfigureHelp = 49;

class TReconfigure : public QDialog {
  Q_OBJECT

 public:
  TReconfigure(QWidget* parent, MessageCatalog& messages);

  std::function<void(int context)> on_help;

  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace versara::shell
