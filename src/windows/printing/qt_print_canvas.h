// The printer canvas over Qt: a QPainter on a QPrinter (the system printer through CUPS, or
// a PDF file). Fonts are measured on the printer's own resolution, so measuring works
// before and without a started document.
#pragma once

#include <QFont>
#include <QPainter>
#include <memory>
#include <string>

#include "windows/printing/print_canvas.h"
#include "windows/printing/printer_settings.h"

class QPrinter;

namespace versara {

class QtPrintCanvas : public PrintCanvas {
 public:
  explicit QtPrintCanvas(QPrinter& printer);
  ~QtPrintCanvas() override;

  int DotsPerInchX() const override;
  int DotsPerInchY() const override;
  bool BeginDocument() override;
  void NewPage() override;
  void EndDocument() override;
  void SetFont(const PrintFont& font) override;
  int TextWidth(std::string_view utf8) override;
  int TextHeight(std::string_view utf8) override;
  void DrawText(int x, int y, std::string_view utf8) override;

  int pages() const { return pages_; }

 private:
  QPrinter& printer_;
  QPainter painter_;
  QFont font_;
  int pages_ = 0;
};

// Sets the printer up to write a PDF file: the whole sheet is the page (the margins are the
// print job's own), Letter paper unless the page size needs a longer sheet.
void SetUpPdfPrinter(QPrinter& printer, const std::string& path, const PrinterSettings& settings);

}  // namespace versara
