// File: printing (14 to 19), Options: printer options (44), and Print Window in the study windows.
#pragma once

#include <QObject>
#include <QPrinter>
#include <memory>
#include <string>
#include <vector>

#include "shell/print_job.h"
#include "windows/model/print_options.h"
#include "windows/printing/printer_settings.h"

namespace versara {
class MdiChild;
}

namespace versara::shell {

class TMDIForm;

// The printer of the main window and the page geometry of its desktop. The geometry is read
// from the desktop whenever the desktop's values change (a desktop was loaded); the options
// dialog sets it for the run.
class PrintSetup : public QObject {
 public:
  explicit PrintSetup(TMDIForm& form);
  // The layout and settings in step with the desktop and the printer font.
  void Refresh();
  const PrinterLayout& layout() const { return layout_; }
  void set_layout(const PrinterLayout& layout);
  QPrinter& printer() { return printer_; }
  const PrinterSettings& settings() const { return settings_; }
  PrintFonts fonts() const;
  // Asks the system for the printer (its dialog offers the system's printers and a PDF
  // file); false when the user cancelled.
  bool ChoosePrinter(QWidget* parent);

 private:
  TMDIForm& form_;
  QPrinter printer_{QPrinter::HighResolution};
  PrinterLayout layout_;
  PrinterLayout desktop_layout_;
  PrinterSettings settings_;
};

// The print dialog of a kind and the printer options dialog, shown in the main window.
void OpenPrintDialog(TMDIForm& form, PrintSetup& setup, const PrintKindInfo& kind);
void OpenPrintOptions(TMDIForm& form, PrintSetup& setup);
// Print Window: the window's document on the printer, under its caption and page numbers.
void PrintStudyWindow(TMDIForm& form, PrintSetup& setup, MdiChild& child);
// The system's print queues.
std::vector<std::string> PrintQueues();

void InstallPrintCommands(TMDIForm& form);

}  // namespace versara::shell
