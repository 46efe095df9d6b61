// The diagnostic dialogs: opened from the Utilities menu, and what each one shows.
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <fstream>

#include "shell/command_numbers.h"
#include "shell/diagnostics_mouse.h"
#include "shell/diagnostics_printer.h"
#include "shell/diagnostics_resources.h"
#include "shell/diagnostics_video.h"
#include "shell/mdi_form_test_fixture.h"

namespace versara::testing {
namespace {

using DiagnosticsTest = MdiFormTest;
using shell::Command;

// Covers the three steps of the conversion: the accelerator mark goes, trailing dots or a star are
// cut one by one, and a doubled ampersand survives as a single one.
TEST(CaptionAsTitle, DropsAcceleratorsAndEllipsis) {
  EXPECT_EQ(shell::CaptionAsTitle("Test &Mouse Buttons..."), "Test Mouse Buttons");
  EXPECT_EQ(shell::CaptionAsTitle("&Windows Resources*"), "Windows Resources");
  EXPECT_EQ(shell::CaptionAsTitle("Maps && Charts"), "Maps & Charts");
}

// Runs each menu command and checks which dialog came up by its object name. These names are set
// in the dialogs' constructors, so renaming one there breaks this test.
TEST_F(DiagnosticsTest, EachOpensFromTheUtilitiesMenu) {
  struct Item {
    Command command;
    const char* form;
  };
  for (const Item& item :
       {Item{Command::kUtilitiesDiagnosticsTestPrinter, "TPrinterTest"},
        Item{Command::kUtilitiesDiagnosticsTestMouse, "TMouseTest"},
        Item{Command::kUtilitiesDiagnosticsTestVGA, "TVideoTest"},
        Item{Command::kUtilitiesDiagnosticsWindowsResources, "TSystemResources"}}) {
    // RunCommand takes the command's number and does not show whether the menu item can be chosen,
    // so that is checked apart.
    EXPECT_TRUE(form->command(item.command)->isEnabled()) << item.form;
    // Both start empty on every round, so a command that opens nothing fails the comparison
    // instead of passing on the dialog before.
    QString opened, title;
    // The answer is arranged before the command runs, because a modal dialog holds up its caller
    // until it is closed.
    AnswerModal([&](QWidget& modal) {
      opened = modal.objectName();
      title = modal.windowTitle();
      // Escape closes every one of them.
      QTest::keyClick(&modal, Qt::Key_Escape);
    });
    form->RunCommand(CommandNumber(item.command));
    EXPECT_EQ(opened, item.form);
    EXPECT_FALSE(title.isEmpty());
    // A title taken over from the menu caption must have lost its accelerator mark.
    EXPECT_FALSE(title.contains('&')) << title.toStdString();
  }
}

// Sends events straight to the field and reads the tally from Report, so nothing depends on what
// is painted.
TEST(MouseTest, ShowsButtonsAndWheel) {
  // Qt needs an application object before the first widget is made.
  GuiTestApp();
  // The empty help function is allowed: the dialog tests it before calling.
  shell::TMouseTest dialog(nullptr, "Mouse", {});
  shell::MouseTestField& field = dialog.field();
  dialog.show();
  QTest::mousePress(&field, Qt::LeftButton, {}, QPoint(20, 30));
  EXPECT_TRUE(field.Report().contains("Left: DOWN, pressed 1")) << field.Report().toStdString();
  EXPECT_TRUE(field.Report().contains("Pointer: 20, 30"));
  QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(20, 30));
  QTest::mousePress(&field, Qt::RightButton, {}, QPoint(5, 5));
  // Releasing clears the down mark but keeps the count, so the left button still shows one press.
  EXPECT_TRUE(field.Report().contains("Left: up, pressed 1"));
  EXPECT_TRUE(field.Report().contains("Right: DOWN, pressed 1"));
  // Built by hand with an angle delta of 240 upwards, which at 120 a notch must read as 2.
  QWheelEvent wheel(QPointF(5, 5), field.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 240),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // sendEvent delivers at once, so the report can be read on the next line without running the
  // event loop.
  QApplication::sendEvent(&field, &wheel);
  EXPECT_TRUE(field.Report().contains("Wheel: 2 notches up")) << field.Report().toStdString();
}

TEST(VideoTest, ShowsTheScreen) {
  GuiTestApp();
  // Without a parent the dialog falls back on the primary screen, which is why the expected
  // geometry is taken from there.
  shell::TVideoTest dialog(nullptr, "Video", {});
  const QString facts = dialog.facts();
  const QRect geometry = QGuiApplication::primaryScreen()->geometry();
  EXPECT_TRUE(
      facts.contains(QString("Geometry: %1 x %2").arg(geometry.width()).arg(geometry.height())))
      << facts.toStdString();
  // The values differ from machine to machine, so just the labels are checked.
  EXPECT_TRUE(facts.contains("Colour depth: "));
  EXPECT_TRUE(facts.contains("Device pixel ratio: "));
}

// Saves a page into a temporary folder and looks at the file itself, then tries a path that cannot
// be written.
TEST(PrinterTest, TestPageGoesIntoAPdf) {
  GuiTestApp();
  TempDir dir;
  const QString path = QString::fromStdString((dir.path() / "page.pdf").string());
  shell::TPrinterTest dialog(nullptr, "Test Printer", {});
  ASSERT_TRUE(dialog.SaveAsPdf(path));
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // A PDF file begins with these five characters; the size check after it rules out a file with
  // little more than a header.
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_GT(pdf.size(), 1000);
  // Has to come before the second save, which replaces the result text.
  EXPECT_TRUE(dialog.result().contains(path));

  // The folder no/such does not exist, so the painter cannot begin and the failure must reach both
  // the return value and the label.
  EXPECT_FALSE(
      dialog.SaveAsPdf(QString::fromStdString((dir.path() / "no/such/page.pdf").string())));
  EXPECT_TRUE(dialog.result().contains("could not be printed"));
}

TEST_F(DiagnosticsTest, ResourcesShowMemorySpaceAndOpenLibraryFiles) {
  // Keeps a library file open while the report is made. The stream must live until
  // SystemResourceLines has returned, or its descriptor would be gone from the list.
  std::ifstream held(library.dir.path() / "MESSAGES.ENG");
  ASSERT_TRUE(held.is_open());
  const QStringList lines = shell::SystemResourceLines(context->host, context->store.config);
  const QString all = lines.join('\n');
  EXPECT_TRUE(all.contains("Memory installed: ")) << all.toStdString();
  // Installed memory must be a real figure, which needs a readable /proc/meminfo on the machine
  // running the test.
  EXPECT_FALSE(all.contains("Memory installed: unknown"));
  EXPECT_TRUE(all.contains("Home folder: " + QString::fromStdString(context->store.config.hd_path)))
      << all.toStdString();
  EXPECT_TRUE(all.contains(" free"));
  EXPECT_TRUE(all.contains("MESSAGES.ENG")) << all.toStdString();
}

}  // namespace
}  // namespace versara::testing
