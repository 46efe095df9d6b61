// Test Printer: prints a test page (its frame on the printable area, a centimetre grid,
// font sizes, grey steps, the printer's name and resolution) on a printer chosen in the
// print dialog, or into a PDF file.
#pragma once

#include <QString>

#include "shell/diagnostics_dialog.h"

class QPrinter;
class QLabel;

namespace versara::shell {

inline constexpr int kPrinterTestHelp = 237;

// Paints the test page on the printer, which must be set up; false when the printer cannot
// start a page.
bool PrintTestPage(QPrinter& printer, const QString& title);

class TPrinterTest : public DiagnosticDialog {
  Q_OBJECT

 public:
  TPrinterTest(QWidget* parent, const QString& title, std::function<void(int)> help);

  void PrintClick();
  // Writes the page into the PDF file `path`; the result is shown in the dialog.
  bool SaveAsPdf(const QString& path);
  QString result() const;

 private:
  void ShowResult(bool printed, const QString& where);

  QString title_;
  QLabel* result_ = nullptr;
};

}  // namespace versara::shell
