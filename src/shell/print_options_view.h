// TPrintOptions: the printer options (Options > Set Printer Options): lines per page,
// characters per line, top and left margin, the English and Metric paper presets and the
// printer port. OK keeps the values in model().layout().
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "windows/model/print_options.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace versara {
class MessageCatalog;
}

namespace versara::shell {

inline constexpr int kPrintOptionsHelp = 30;
inline constexpr int kPrintOptionsMessage = 290;
inline constexpr int kPrinterPortsMessage = 292;

// The port names: the lines of message 292 after its first, up to an empty one.
std::vector<std::string> PrinterPorts(MessageCatalog& messages);

class TPrintOptions : public QDialog {
  Q_OBJECT

 public:
  // `queues`: the system's print queues, offered after the ports.
  TPrintOptions(QWidget* parent, MessageCatalog& messages, const PrinterLayout& layout,
                const std::vector<std::string>& queues);

  const PrintOptionsModel& model() const { return model_; }
  QSpinBox& page_size() { return *page_; }
  QSpinBox& line_size() { return *line_; }
  QSpinBox& top_margin() { return *top_; }
  QSpinBox& left_margin() { return *left_; }
  QCheckBox& english() { return *english_; }
  QCheckBox& metric() { return *metric_; }
  QComboBox& port() { return *port_; }
  QPushButton& help_button() { return *help_; }

  void CmdOkClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Show();

  PrintOptionsModel model_;
  QSpinBox* page_ = nullptr;
  QSpinBox* line_ = nullptr;
  QSpinBox* top_ = nullptr;
  QSpinBox* left_ = nullptr;
  QCheckBox* english_ = nullptr;
  QCheckBox* metric_ = nullptr;
  QComboBox* port_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
  bool showing_ = false;
};

}  // namespace versara::shell
