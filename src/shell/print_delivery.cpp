/*
 * Delivers a collected job in one of three ways: pages on a QPrinter, bytes in a file, or text
 * piped to the spool program. Each function reports failure through its return value and leaves
 * the message to the caller.
 */
#include "shell/print_delivery.h"

#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <fstream>

#include "platform/print_spool.h"
#include "windows/printing/print_rtf.h"
#include "windows/printing/qt_print_canvas.h"

namespace versara::shell {

namespace {

constexpr int kDoubleSpacing = 4;  // half lines
constexpr int kSpoolTimeoutMs = 30000;

}  // namespace

int PrintOnPrinter(QPrinter& printer, const PrintJob& job, const PrintRequest& request,
                   const PrinterSettings& settings, const PrintFonts& fonts, UiServices& ui) {
  QtPrintCanvas canvas(printer);
  TPrintRTF print(canvas, settings, ui);
  print.SetScriptType(job.script_type());
  if (!print.BeginDocument()) return -1;
  if (request.double_space) print.SetLineSpacing(kDoubleSpacing);
  if (std::string title = job.TitleLine(); !title.empty()) {
    // The page number goes at the right of the title line.
    const std::string end = "\\par ";
    title.replace(title.size() - end.size(), end.size(), "\\qr %n\\par ");
    print.SetPageHeader(title);
  }
  // The title is left out of the body because it is already the page header.
  print.PrintDocument(job.RtfDocument(fonts, false));
  print.EndDocument();
  return print.page_count();
}

bool WritePrintFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), std::streamsize(text.size()));
  // Closing flushes the buffer, so a write error that shows up only then is still seen by the test
  // below.
  out.close();
  return bool(out);
}

bool SendToPrinterPort(const std::string& queue, const std::string& title,
                       const std::string& text) {
  // An empty name passes and stands for the default queue.
  if (!queue.empty() && !ValidQueueName(queue)) return false;
  const std::optional<std::filesystem::path> lp = PrintSpool::FindLp();
  if (!lp) return false;
  QStringList args;
  for (const std::string& a : SpoolArguments(queue, title)) args << QString::fromStdString(a);
  QProcess process;
  // Program and arguments are passed separately, with no shell to interpret the title or queue
  // name.
  process.start(QString::fromStdString(lp->string()), args);
  if (!process.waitForStarted()) return false;
  process.write(text.data(), qint64(text.size()));
  // End of input tells lp that the text is complete.
  process.closeWriteChannel();
  if (!process.waitForFinished(kSpoolTimeoutMs)) {
    process.kill();
    // Waits for the killed process to end before QProcess is destroyed.
    process.waitForFinished();
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace versara::shell
