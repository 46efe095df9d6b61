// Note, lexicon and topic windows opened from a passage of the default library (a copy of
// /tmp/lib; the tests skip without it): a Strong's number double-clicked in John 3:16,
// stepping through the lexicon, a topic link and Esc back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "builder/codec/image_files.h"
#include "shell/mdi_form.h"
#include "shell/program_start.h"
#include "shell/shell_test_fixture.h"
#include "testing/default_library.h"
#include "windows/document/visible_length.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/image_pane.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {
namespace {

namespace fs = std::filesystem;
using testing::AnswerModal;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A copy of the default library with its Bible.Win pointing at the copy.
class LibraryCopy {
 public:
  bool Make() {
    std::string problem;
    if (!testing::HasDefaultLibrary() || !testing::CopyDefaultLibrary(dir, problem)) return false;
    std::string config = ReadAll(dir.path() / "Bible.Win");
    const std::string to = text::Lower(dir.Dos());
    // A picture module with one small chart, compressed as the builder compresses it.
    config += " i=\"" + to + "image\"\r\n";
    dir.Write("Bible.Win", config);
    fs::create_directories(dir.path() / "image00");
    QImage chart(120, 80, QImage::Format_RGB32);
    chart.fill(Qt::darkGreen);
    const fs::path bitmap = dir.path() / "image00" / "i00019.bmp";
    if (!chart.save(QString::fromStdString(bitmap.string()), "BMP")) return false;
    return builder::CompressImageFile(bitmap, dir.path() / "image00" / "i00019.VSR") ==
           builder::ImageConversion::kDone;
  }
  testing::TempDir dir;
};

class NoteWindowsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::GuiTestApp(); }
  void SetUp() override {
    if (!library.Make()) GTEST_SKIP() << "no library in " << testing::DefaultLibrary();
    context = std::make_unique<shell::ShellContext>(ui, DriveMap());
    std::string problem;
    ASSERT_TRUE(shell::EnterHomeFolder(
        context->host, QString::fromStdString(library.dir.path().string()), problem))
        << problem;
    shell::ProgramStart start(context->store, context->settings);
    start.Begin({});
    form = std::make_unique<shell::TMDIForm>(*context);
    form->resize(1100, 800);
    form->show();
    ASSERT_TRUE(form->FormShow()) << form->start_problem();
  }
  void TearDown() override {
    if (form != nullptr) form->close();
    form.reset();
  }

  StudyWindows& studies() { return form->studies(); }
  MdiChild* Active() { return studies().Active(); }
  // John 3:16 of the KJV with Strong's numbers.
  MdiChild* OpenJohn3v16WithStrongs() {
    Store& store = context->store;
    const int kjv = store.config.FindVersionName("KJV");
    store.versions.SetVOpt(kjv, 0, 0, 0);
    MdiChild* child =
        studies().OpenPassageWindow(store.refs.ParseRef("Joh 3:16"), kjv, {true, false, false});
    QApplication::processEvents();
    return child;
  }
  // A double click on the first `what` of content paragraph k of the window.
  // Returns where it put the caret.
  int DoubleClickOn(MdiChild& child, int k, std::string_view what, size_t skip = 0) {
    const ParagraphBuffer& buffer = child.window()->buffer;
    const std::string paragraph(buffer.Paragraph(k));
    size_t at = paragraph.find(what);
    EXPECT_NE(at, std::string::npos) << paragraph;
    at += skip;
    RtfView& box = child.box();
    const int caret = buffer.VisibleOffset(k) + VisibleLength(paragraph, at, INT_MAX) + 1;
    box.SetCaretPosition(caret);
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, box.cursorRect().center());
    QApplication::processEvents();
    return caret;
  }
  // The first content paragraph of the window that holds `what`, or 0.
  int ParagraphWith(MdiChild& child, std::string_view what) {
    const ParagraphBuffer& buffer = child.window()->buffer;
    for (int k = 1; k < buffer.last(); ++k)
      if (buffer.Paragraph(k).find(what) != std::string_view::npos) return k;
    return 0;
  }
  // The family of the text that holds `word` in the window's document.
  QString FamilyOf(MdiChild& child, const QString& word) {
    QTextDocument* document = child.box().document();
    const QTextCursor found = document->find(word);
    if (found.isNull()) return {};
    QTextCursor inside(found);
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat().font().family();
  }

  LibraryCopy library;
  testing::ScriptedUi ui;
  std::unique_ptr<shell::ShellContext> context;
  std::unique_ptr<shell::TMDIForm> form;
};

TEST_F(NoteWindowsTest, StrongsNumberOpensTheGreekEntryInItsScript) {
  MdiChild* passage = OpenJohn3v16WithStrongs();
  ASSERT_NE(passage, nullptr);
  const int k =
      passage->passage()->window().state.NoteNmbr - passage->passage()->range1().first + 1;
  DoubleClickOn(*passage, k, "loved <25", 7);
  MdiChild* lexicon = Active();
  ASSERT_NE(lexicon, nullptr);
  ASSERT_NE(lexicon->note(), nullptr);
  const WindowState& s = lexicon->window()->state;
  EXPECT_EQ(s.NoteType, TypeNumber(ContentType::kGreek));
  EXPECT_EQ(s.NoteNmbr, 25);
  EXPECT_EQ(lexicon->windowTitle().left(4), "25 (");
  const QString text = lexicon->box().toPlainText();
  // The screen keeps the letters and their accents apart; composed, they are the word.
  const QString composed = text.normalized(QString::NormalizationForm_C);
  EXPECT_TRUE(composed.contains(QString::fromUtf8("ἀγαπάω"))) << text.toStdString();
  EXPECT_TRUE(FamilyOf(*lexicon, text.mid(text.indexOf(QChar(0x03b3)) - 2, 4)).contains("Galatia"));

  // Right and Left step through the entries.
  QTest::keyClick(&lexicon->box(), Qt::Key_Right);
  EXPECT_EQ(s.NoteNmbr, 26);
  QTest::keyClick(&lexicon->box(), Qt::Key_Left);
  EXPECT_EQ(s.NoteNmbr, 25);
}

TEST_F(NoteWindowsTest, TopicLinkOpensTheTopicAndEscReturns) {
  MdiChild* topic = studies().OpenNoteWindow("", ContentType::kTopic, 0, 1);
  ASSERT_NE(topic, nullptr);
  QApplication::processEvents();
  const WindowState& s = topic->window()->state;
  ASSERT_EQ(s.NoteNmbr, 1);
  EXPECT_TRUE(topic->box().toPlainText().trimmed().startsWith("AARON"));
  const int k = ParagraphWith(*topic, "PRIEST 3948");
  ASSERT_GT(k, 0);
  const int caret = DoubleClickOn(*topic, k, "PRIEST", 2);
  // A topic followed from a topic shows in the same window, the way back on its stack.
  EXPECT_EQ(Active(), topic);
  EXPECT_EQ(s.NoteNmbr, 3948);
  EXPECT_EQ(s.NoteStack, 1);
  EXPECT_TRUE(topic->box().toPlainText().trimmed().startsWith("PRIEST"));
  QTest::keyClick(&topic->box(), Qt::Key_Escape);
  EXPECT_EQ(s.NoteNmbr, 1);
  EXPECT_EQ(s.NoteStack, 0);
  EXPECT_EQ(topic->window()->buffer.caret, caret);
  EXPECT_EQ(topic->box().CaretPosition(), caret);
  // With the stack empty, Esc closes the window.
  QTest::keyClick(&topic->box(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(studies().Children().empty());
}

TEST_F(NoteWindowsTest, APictureShowsAtItsSizeAndItsExpandedFileGoes) {
  MdiChild* picture = studies().OpenImageWindow("", 0, 19);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->image_pane(), nullptr);
  QApplication::processEvents();
  EXPECT_EQ(picture->windowTitle(), "19 (IMAGE)");
  EXPECT_EQ(picture->image_pane()->picture().size(), QSize(120, 80));
  EXPECT_EQ(picture->image_pane()->viewport()->size(), QSize(120, 80));
  EXPECT_EQ(picture->window()->state.HelpId, 99);
  // The expanded bitmap is gone once shown; the module keeps its compressed file.
  EXPECT_TRUE(fs::exists(library.dir.path() / "image00" / "i00019.VSR"));
  EXPECT_FALSE(fs::exists(library.dir.path() / "image00" / "i00019.bmp"));
  // The picture menu's captions come from message 320.
  EXPECT_EQ(picture->image_pane()->action(kImgCopy)->text(), "&Copy to Clipboard");
  QTest::keyClick(picture->image_pane(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(studies().Children().empty());
  // A picture the module does not hold opens no window.
  EXPECT_EQ(studies().OpenImageWindow("", 0, 20), nullptr);
  EXPECT_TRUE(studies().Children().empty());
}

}  // namespace
}  // namespace versara
