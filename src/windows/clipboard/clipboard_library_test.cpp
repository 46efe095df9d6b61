// The clipboard commands over the default library (the tests skip without it): Copy Verse,
// Add Verse, Copy as RTF and Copy Window in passage windows of KJV, SBLGNT and WLC, and the
// export of a range, read back from the process's clipboard; the RTF is read by unrtf.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QMdiArea>
#include <QMimeData>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "shell/launch.h"
#include "shell/program_start.h"
#include "shell/shell_context.h"
#include "store/versions/display_unicode.h"
#include "testing/default_library.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"
#include "windows/clipboard/window_clipboard.h"
#include "windows/model/verse_export_dialog.h"
#include "windows/rtfview/gui_test_app.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {
namespace {

constexpr char kUnrtf[] = "/usr/bin/unrtf";

// The text unrtf reads from an RTF document, its banner lines dropped. unrtf's own text
// output shows no characters beyond ASCII, so a copy of its text configuration writes them as
// "&#N;", which are decoded here.
std::string ReadWithUnrtf(const std::string& rtf, const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "copy.rtf";
  std::ofstream(file, std::ios::binary) << rtf;
  {
    // The installed configuration is copied into dir with one entry added; -P in the command below
    // makes unrtf read the copy.
    std::ifstream in("/usr/share/unrtf/text.conf", std::ios::binary);
    std::ofstream conf(dir / "text.conf", std::ios::binary);
    conf << in.rdbuf() << "unisymbol_print\n\t&#%;\n";
  }
  const std::string command =
      std::string(kUnrtf) + " -P " + dir.string() + " --text " + file.string() + " 2>/dev/null";
  std::string out;
  // If the pipe cannot be opened, the output stays empty and so does the result.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
    pclose(pipe);
  }
  std::string text;
  // For "&#7960;" the semicolon is 6 characters on, the four digits between give U+1F18, and i
  // moves to the semicolon so that the loop continues behind it. An "&#" whose next semicolon is
  // ten or more characters away is kept as ordinary text.
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t end = out.find(';', i);
    if (out.compare(i, 2, "&#") == 0 && end != std::string::npos && end - i < 10) {
      AppendUtf8(text, char32_t(std::stoul(out.substr(i + 2, end - i - 2))));
      i = end;
    } else {
      text.push_back(out[i]);
    }
  }
  std::string body;
  size_t start = 0;
  // A last line without a line break ends at the end of the text; it gets a "\n" in the body like
  // the other lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.rfind("###", 0) != 0 && line.rfind("-----", 0) != 0) body += line + "\n";
    start = end + 1;
  }
  return body;
}

// Runs the window commands against a started engine and looks at the result on the process's
// clipboard. SetUp builds the chain in the order of its needs: library folder, engine, study
// windows, then the commands installed in them. Tests open a window with Passage, run a command
// with Run, and read the outcome with Text, Rtf or RtfByName.
class ClipboardLibraryTest : public ::testing::Test {
 protected:
  // The application must exist before the first fixture object is constructed, not just before
  // SetUp: the fixture holds a widget, and its Clipboard member asks QGuiApplication for the
  // clipboard in its constructor.
  static void SetUpTestSuite() { testing::GuiTestApp(); }
  void SetUp() override {
    if (!testing::HasDefaultLibrary())
      GTEST_SKIP() << "no library in " << testing::DefaultLibrary();
    context = std::make_unique<shell::ShellContext>(ui);
    std::string problem;
    ASSERT_TRUE(shell::EnterHomeFolder(
        context->host, QString::fromStdString(testing::DefaultLibrary().string()), problem))
        << problem;
    shell::ProgramStart start(context->store, context->settings);
    start.Begin({});
    ASSERT_TRUE(start.StartEngine()) << start.problem();
    area.resize(1000, 700);
    area.show();
    windows = std::make_unique<StudyWindows>(area, context->services);
    // Fixed fonts stand in for the main window's printer fonts, so RTF copies do not depend on
    // settings.
    commands = std::make_unique<WindowClipboard>(clipboard, context->services, [] {
      return DocumentFonts{"Times New Roman", 12};
    });
    commands->Install(*windows);
    // The clipboard belongs to the process and would otherwise still hold what the previous test
    // copied.
    clipboard.ClipboardClear();
  }
  // The installed commands hold a pointer to the WindowClipboard, which is declared last and so
  // destroyed first; the windows therefore go before it here. After a skipped SetUp this still
  // runs, and resetting the empty pointer does nothing.
  void TearDown() override { windows.reset(); }

  int Version(const char* name) {
    const int v = context->store.config.FindVersionName(name);
    EXPECT_GE(v, 0) << name;
    return v;
  }
  MdiChild& Passage(const char* version, const char* reference) {
    const int id = Version(version);
    context->store.versions.SetVOpt(id, 0, 0, 0);
    const int verse = context->store.refs.ParseRef(reference);
    MdiChild* child = windows->OpenPassageWindow(verse, id, {});
    EXPECT_NE(child, nullptr);
    return *child;
  }
  // The menu is prepared before the command runs, because CopyText and CopyRtf take their verse
  // from the child's menu_verse().
  bool Run(MdiChild& child, int command) {
    child.PrepareContextMenu();
    return child.RunCommand(command);
  }
  std::string Text() { return QGuiApplication::clipboard()->text().toStdString(); }
  // Reads Qt's clipboard directly instead of going through the Clipboard class, so the tests see
  // what another reader would get. No data gives an empty string.
  std::string Rtf() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data == nullptr ? std::string() : data->data(kRtfMimeType).toStdString();
  }
  std::string RtfByName() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data == nullptr ? std::string() : data->data(kRtfFormatName).toStdString();
  }
  void NeedUnrtf() {
    if (!std::filesystem::exists(kUnrtf)) GTEST_SKIP() << "unrtf is not installed";
  }

  // The order of the members matters: they are destroyed from the last to the first, so the
  // context outlives the windows and commands that use its services, and the user interface
  // outlives the context.
  testing::ScriptedUi ui;
  testing::TempDir dir;
  std::unique_ptr<shell::ShellContext> context;
  QMdiArea area;
  std::unique_ptr<StudyWindows> windows;
  Clipboard clipboard;
  std::unique_ptr<WindowClipboard> commands;
};

TEST_F(ClipboardLibraryTest, CopyVerseAndAddVerseGiveTheVersesEachFollowedByTwoSpaces) {
  MdiChild& genesis = Passage("KJV", "Ge 1:1");
  ASSERT_TRUE(Run(genesis, kCmdClipboardCopy));
  // The line of the verse: its short reference, the paragraph sign, the text.
  const std::string first = "Ge 1:1 \u00b6 In the beginning God created the heaven and the earth.";
  EXPECT_EQ(Text(), first + "  ");
  MdiChild& john = Passage("KJV", "Joh 11:35");
  ASSERT_TRUE(Run(john, kCmdClipboardAppend));
  // The two spaces after the first copy are what separates the verses; appending adds no separator
  // of its own.
  EXPECT_EQ(Text(), first + "  Joh 11:35 Jesus wept.  ");
  // Copy starts afresh.
  ASSERT_TRUE(Run(john, kCmdClipboardCopy));
  EXPECT_EQ(Text(), "Joh 11:35 Jesus wept.  ");
}

TEST_F(ClipboardLibraryTest, GreekAndHebrewVersesLeaveAsComposedUnicodeInReadingOrder) {
  // The context menu hides the plain copies in Greek and Hebrew windows; the commands
  // themselves are run here.
  MdiChild& greek = Passage("SBLGNT", "Joh 1:1");
  greek.PrepareContextMenu();
  commands->CopyText(greek, false);
  const QString greek_text = QString::fromStdString(Text());
  EXPECT_TRUE(greek_text.contains(QString::fromUtf8("Ἐν ἀρχῇ ἦν ὁ λόγος"))) << Text();
  // Text equal to its own NFC form is composed: the first letter has to be the single character
  // U+1F18, not an epsilon followed by a breathing mark.
  EXPECT_EQ(greek_text, greek_text.normalized(QString::NormalizationForm_C));

  MdiChild& hebrew = Passage("WLC", "Ge 1:1");
  hebrew.PrepareContextMenu();
  commands->CopyText(hebrew, false);
  const QString hebrew_text = QString::fromStdString(Text());
  // The first word of the verse comes first: bet, then resh.
  const qsizetype bet = hebrew_text.indexOf(QChar(0x05D1));
  ASSERT_GE(bet, 0) << Text();
  // The assertion before this rules out a bet that was not found, whose index of -1 would pass the
  // comparison. A missing resh gives -1 as well and fails it.
  EXPECT_LT(bet, hebrew_text.indexOf(QChar(0x05E8))) << Text();
  // Only the Hebrew run is put in reading order; the reference before it keeps its place.
  EXPECT_TRUE(hebrew_text.startsWith("Ge 1:1 ")) << Text();
  EXPECT_EQ(hebrew_text, hebrew_text.normalized(QString::NormalizationForm_C));
}

TEST_F(ClipboardLibraryTest, CopyAsRtfCarriesUnicodeThatUnrtfReadsBack) {
  NeedUnrtf();
  MdiChild& greek = Passage("SBLGNT", "Joh 1:1");
  ASSERT_TRUE(Run(greek, kCmdCopyRtf));
  const std::string rtf = Rtf();
  ASSERT_FALSE(rtf.empty());
  EXPECT_EQ(RtfByName(), rtf);
  EXPECT_EQ(rtf.rfind("{\\rtf\\ansi ", 0), 0u) << rtf;
  EXPECT_NE(rtf.find("\\u7960?"), std::string::npos) << rtf;  // Ἐ
  EXPECT_EQ(rtf.find("RIRudu"), std::string::npos) << rtf;
  const std::string read = ReadWithUnrtf(rtf, dir.path());
  EXPECT_NE(read.find("Ἐν ἀρχῇ ἦν ὁ λόγος"), std::string::npos) << read;
  // The plain form goes with it.
  EXPECT_EQ(Text().rfind("Joh 1:1 Ἐν ἀρχῇ", 0), 0u) << Text();

  MdiChild& hebrew = Passage("WLC", "Ge 1:1");
  ASSERT_TRUE(Run(hebrew, kCmdCopyRtf));
  // The same order test as for the plain copy, this time on what a separate RTF reader makes of
  // the document.
  const std::string hebrew_read = ReadWithUnrtf(Rtf(), dir.path());
  const QString text = QString::fromStdString(hebrew_read);
  const qsizetype bet = text.indexOf(QChar(0x05D1));
  ASSERT_GE(bet, 0) << hebrew_read;
  EXPECT_LT(bet, text.indexOf(QChar(0x05E8))) << hebrew_read;
}

TEST_F(ClipboardLibraryTest, CopyAsRtfKeepsTheItalicsOfSuppliedWords) {
  NeedUnrtf();
  MdiChild& genesis = Passage("KJV", "Ge 1:2");
  ASSERT_TRUE(Run(genesis, kCmdCopyRtf));
  const std::string rtf = Rtf();
  // The first space after \i0 ends the control word and is not text; the second is the space
  // between the words.
  EXPECT_NE(rtf.find("darkness \\i1 was\\i0  upon the face"), std::string::npos) << rtf;
  // The document ends with the verse's full stop, a space and the closing brace, so no \par
  // follows the text.
  EXPECT_EQ(rtf.substr(rtf.size() - 3), ". }") << rtf;
  const std::string read = ReadWithUnrtf(rtf, dir.path());
  EXPECT_NE(read.find("darkness was upon the face"), std::string::npos) << read;
}

TEST_F(ClipboardLibraryTest, CopyWindowPutsTheWholeChapterAsTextAndRtfAndKeepsTheCaret) {
  NeedUnrtf();
  MdiChild& genesis = Passage("KJV", "Ge 1:1");
  // Copying the window selects everything for a moment, so the position is noted beforehand and
  // compared afterwards.
  const int caret = genesis.box().CaretPosition();
  ASSERT_TRUE(Run(genesis, kCmdCopyWindow));
  EXPECT_EQ(genesis.box().CaretPosition(), caret);
  EXPECT_FALSE(genesis.box().textCursor().hasSelection());
  EXPECT_NE(Text().find("In the beginning God created"), std::string::npos);
  // Verse 31 is the last of the chapter, so finding it shows that the copy reaches the end of the
  // window's text and not only the verse under the caret.
  EXPECT_NE(Text().find("31 And God saw every thing"), std::string::npos) << Text();
  const std::string read = ReadWithUnrtf(Rtf(), dir.path());
  EXPECT_NE(read.find("And God saw every thing that he had made"), std::string::npos) << read;
}

TEST_F(ClipboardLibraryTest, ExportOfARangeInPlainTextAndRtf) {
  VerseExportDialog dialog(context->services);
  dialog.Open();
  dialog.ChooseVersion(Version("KJV"));
  dialog.set_rtf_mode(false);
  VerseExportResult plain = dialog.Export("Ge 1:1-3", false);
  ASSERT_TRUE(plain.done);
  // In plain text the supplied word keeps its square brackets. Each verse ends with CR LF and the
  // next one begins with a space, as does the reference line, which is followed by an empty line.
  EXPECT_EQ(plain.text,
            "In the beginning God created the heaven and the earth.\r\n"
            " And the earth was without form, and void; and darkness [was] upon the face of the "
            "deep. And the Spirit of God moved upon the face of the waters.\r\n"
            " And God said, Let there be light: and there was light.\r\n"
            " (Genesis 1:1-3 KJV)\r\n\r\n");

  // In RTF the supplied words are italics.
  dialog.set_rtf_mode(true);
  VerseExportResult kjv = dialog.Export("Ge 1:2", false);
  ASSERT_TRUE(kjv.done && kjv.rtf);
  // The dialog returns its document before conversion, together with the script type that
  // ExportRtf needs for the fonts.
  EXPECT_NE(ExportRtf(kjv.document, kjv.script_type).find("\\i1 was\\i0 "), std::string::npos)
      << kjv.document;

  // Asked for only at this point, so the checks above run even where unrtf is not installed.
  NeedUnrtf();
  dialog.ChooseVersion(Version("SBLGNT"));
  EXPECT_TRUE(dialog.rtf_mode());  // a Greek version switches RTF on
  VerseExportResult rtf = dialog.Export("Joh 1:1-2", false);
  ASSERT_TRUE(rtf.done && rtf.rtf);
  const std::string read = ReadWithUnrtf(ExportRtf(rtf.document, rtf.script_type), dir.path());
  EXPECT_NE(read.find("Ἐν ἀρχῇ ἦν ὁ λόγος"), std::string::npos) << read;
  // The closing reference must survive next to the Greek: Latin text in the same document may not
  // be converted as if it were in the script font.
  EXPECT_NE(read.find("(John 1:1-2 SBLGNT)"), std::string::npos) << read;
}

}  // namespace
}  // namespace versara
