// Where a collected print job goes: the system printer (through the RTF printer on a
// QPrinter), a printer port (a print queue, the text sent through the spool `lp` with a
// fixed argument list) or a file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/ui_services.h"
#include "shell/print_job.h"
#include "windows/printing/printer_settings.h"

class QPrinter;

namespace versara::shell {

// Prints the job's RTF document on the printer; the title line is each page's header with
// the page number at its right; Double Space prints with double line spacing. The number
// of pages, or -1 when the printer could not be started.
int PrintOnPrinter(QPrinter& printer, const PrintJob& job, const PrintRequest& request,
                   const PrinterSettings& settings, const PrintFonts& fonts, UiServices& ui);

// Writes the text to the file (replacing it); false when it cannot be written.
bool WritePrintFile(const std::filesystem::path& path, const std::string& text);

// Sends the text to the queue (empty: the default queue) through `lp`; false when there is
// no `lp`, the queue name is not a safe one, or `lp` refused the job.
bool SendToPrinterPort(const std::string& queue, const std::string& title, const std::string& text);

}  // namespace versara::shell
