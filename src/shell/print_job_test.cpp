// Print jobs over the default library (the tests skip without it): a passage, a verse list
// of 285 verses and lexicon entries printed to PDF and read back with pdfinfo and pdftotext,
// RTF files read back with unrtf, and the printer port's `lp` command line.
#include "shell/print_job.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/launch.h"
#include "shell/print_delivery.h"
#include "shell/program_start.h"
#include "shell/shell_context.h"
#include "testing/default_library.h"
#include "testing/scripted_ui.h"
#include "windows/printing/qt_print_canvas.h"
#include "windows/rtfview/gui_test_app.h"

namespace versara::shell {
namespace {

namespace fs = std::filesystem;

// Runs the command through a shell and gathers its standard output until `fread` returns 0. Each
// chunk is appended with its length, so zero bytes survive. The exit status is dropped and a pipe
// that can't be opened gives an empty string, so callers judge success by the text alone.
std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// `command -v` exits with 0 only when the shell finds the tool on PATH. Its output is discarded so
// that it doesn't mix with the test log.
bool HasTool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Binary mode keeps form feeds and line ends as they were written. A file that can't be opened
// reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test its own context over the default library, the number of the KJV version and a
// scratch folder. `SetUp` enters the home folder, runs the program start and only then looks up
// the version, which needs the engine's store.
class PrintJobTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::GuiTestApp(); }
  void SetUp() override {
    if (!testing::HasDefaultLibrary())
      GTEST_SKIP() << "no library in " << testing::DefaultLibrary();
    // Built only after the library check, so a skipped test leaves `context` null and `dir` empty.
    context = std::make_unique<ShellContext>(ui);
    std::string problem;
    ASSERT_TRUE(EnterHomeFolder(
        context->host, QString::fromStdString(testing::DefaultLibrary().string()), problem))
        << problem;
    ProgramStart start(context->store, context->settings);
    start.Begin({});
    ASSERT_TRUE(start.StartEngine()) << start.problem();
    kjv = context->store.config.FindVersionName("KJV");
    ASSERT_GE(kjv, 0);
    // The process id keeps test processes that run at the same time out of each other's files.
    dir = fs::temp_directory_path() / ("print-job-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    // `TearDown` also runs after a skip or a failed assertion in `SetUp`, when `dir` may still be
    // empty.
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Fields not set here keep the defaults of `PrintRequest`, such as lexicon type 0 (Greek). Tests
  // change what they need on the returned copy.
  PrintRequest Request(PrintKind kind, std::string range) {
    PrintRequest r;
    r.kind = kind;
    r.version = kjv;
    r.range = std::move(range);
    r.title = "Print Test";
    return r;
  }
  // The job printed into a PDF file: its pages (pdfinfo) and text (pdftotext).
  std::pair<int, std::string> PrintPdf(PrintJob& job, const PrintRequest& request) {
    // Each call writes the same file name, so a later PDF replaces the earlier one within a test.
    const fs::path pdf = dir / "out.pdf";
    PrinterSettings settings;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, pdf.string(), settings);
    const int pages = PrintOnPrinter(printer, job, request, settings, PrintFonts{}, ui);
    const std::string info = Capture("pdfinfo '" + pdf.string() + "'");
    const size_t at = info.find("Pages:");
    EXPECT_NE(at, std::string::npos) << info;
    // Skips the six characters of "Pages:"; `atoi` then passes over the blanks before the number.
    // This compares the count the job returned with the one stored in the PDF.
    EXPECT_EQ(pages, std::atoi(info.c_str() + at + 6));
    // The final `-` makes pdftotext write to standard output, where `Capture` can read it.
    return {pages, Capture("pdftotext -enc UTF-8 '" + pdf.string() + "' -")};
  }

  testing::ScriptedUi ui;
  std::unique_ptr<ShellContext> context;
  int kjv = -1;
  fs::path dir;
};

TEST_F(PrintJobTest, PassageToPdfAndToAnRtfFile) {
  if (!HasTool("pdfinfo") || !HasTool("pdftotext")) GTEST_SKIP() << "no poppler-utils";
  PrintJob job(context->store, context->writer, context->settings);
  // The range crosses a chapter border, so the heading of John 4 has to come from the middle of
  // the job.
  const PrintRequest request = Request(PrintKind::kPassage, "jn 3:1-4:10");
  ASSERT_EQ(job.Collect(request), 0);
  const auto [pages, text] = PrintPdf(job, request);
  EXPECT_GE(pages, 2);
  EXPECT_NE(text.find("For God so loved the world"), std::string::npos);
  EXPECT_NE(text.find("John 4"), std::string::npos);           // the heading of the next chapter
  EXPECT_NE(text.find("Print Test /KJV"), std::string::npos);  // the page header

  // Comes after the PDF checks, so a machine without unrtf still runs those and skips just the RTF
  // half.
  if (!HasTool("unrtf")) GTEST_SKIP() << "no unrtf";
  const fs::path rtf = dir / "out.RTF";
  ASSERT_TRUE(WritePrintFile(rtf, job.RtfDocument(PrintFonts{})));
  const std::string back = Capture("unrtf --text '" + rtf.string() + "' 2>/dev/null");
  EXPECT_NE(back.find("For God so loved the world"), std::string::npos) << back.substr(0, 2000);
  EXPECT_NE(back.find("Print Test"), std::string::npos);
}

TEST_F(PrintJobTest, AVerseListOf285VersesFillsItsPages) {
  if (!HasTool("pdfinfo") || !HasTool("pdftotext")) GTEST_SKIP() << "no poppler-utils";
  Store& store = context->store;
  store.versions.SetVOpt(kjv, 0, 0, 0);
  VerseList& list = store.lists.current_verse_list;
  list.clear();
  const int psalm = store.refs.ParseRef("ps 119:1");
  // 176 consecutive verse numbers, which the job takes as one run.
  for (int v = psalm; v < psalm + 176; ++v) list.push_back(int16_t(v));  // one run
  const int romans = store.refs.ParseRef("ro 1:1");
  // Steps of two leave a gap after each verse, so none of the 109 joins its neighbour. The list
  // holds 176 + 109 = 285 verses in 1 + 109 = 110 runs.
  for (int k = 0; k < 109; ++k) list.push_back(int16_t(romans + 2 * k));  // single verses
  ASSERT_EQ(list.size(), 285u);
  PrintJob job(context->store, context->writer, context->settings);
  int calls = 0;
  job.progress = [&calls](int, int total) {
    EXPECT_EQ(total, 285);
    // True on every call: the callback counts the steps and never stops the job. The total it is
    // given counts verses, not runs.
    return ++calls > 0;
  };
  const PrintRequest request = Request(PrintKind::kVerseList, "");
  ASSERT_EQ(job.Collect(request), 0);
  EXPECT_EQ(calls, 110);  // one step per run
  const auto [pages, text] = PrintPdf(job, request);
  EXPECT_GE(pages, 10);
  EXPECT_NE(text.find("Psalms 119:1"), std::string::npos);
  EXPECT_NE(text.find("Romans 4:"), std::string::npos);

  // Plain pages of 59 lines: every page after the first starts with a form feed.
  const std::string plain = job.PlainText(PrinterLayout{}, true, ui);
  const long feeds = std::count(plain.begin(), plain.end(), '\f');
  EXPECT_GE(feeds, 10);
  std::istringstream in(plain);
  int longest = 0;
  for (std::string line; std::getline(in, line);) {
    // A line holding a form feed is left out of the measurement.
    if (line.find('\f') == std::string::npos)
      longest = std::max(longest, int(std::count_if(line.begin(), line.end(), [](char c) {
                           // Counts characters instead of bytes: UTF-8 continuation bytes have the
                           // form 10xxxxxx and are passed over. The two bytes CE B1 of a Greek
                           // alpha count as one, since B1 & C0 is 80.
                           return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                         })));
  }
  EXPECT_LE(longest, 6 + 65 + kWrapLookAhead);  // margin, line size, the blank looked for
}

TEST_F(PrintJobTest, CancellingStopsTheJob) {
  PrintJob job(context->store, context->writer, context->settings);
  // Positions up to 4 pass and the call with 5 returns false. As progress is asked before each
  // item, verse 5 is never collected.
  job.progress = [](int done, int) { return done < 5; };
  // Cancelling isn't an error: `Collect` still returns 0, and `cancelled()` tells the two endings
  // apart. What was collected before the stop can still be printed.
  ASSERT_EQ(job.Collect(Request(PrintKind::kPassage, "ge 1")), 0);
  EXPECT_TRUE(job.cancelled());
  const std::string plain = job.PlainText(PrinterLayout{}, false, ui);
  EXPECT_NE(plain.find("4 "), std::string::npos);
  // The first and last match are at the same place, so the opening verse isn't printed twice.
  EXPECT_EQ(plain.find("In the beginning"), plain.rfind("In the beginning"));
  EXPECT_EQ(plain.find("5 And God called"), std::string::npos);
}

TEST_F(PrintJobTest, LexiconEntriesShowGreekAndHebrewLetters) {
  if (!HasTool("pdfinfo") || !HasTool("pdftotext")) GTEST_SKIP() << "no poppler-utils";
  PrintJob greek(context->store, context->writer, context->settings);
  // For definitions the range is an entry number, here in the Greek lexicon because `lexicon_type`
  // stays 0.
  PrintRequest request = Request(PrintKind::kDefinitions, "26");
  ASSERT_EQ(greek.Collect(request), 0);
  auto [pages, text] = PrintPdf(greek, request);
  EXPECT_EQ(pages, 1);
  EXPECT_NE(text.find("ἀγάπη"), std::string::npos) << text;
  EXPECT_NE(text.find("love-feast"), std::string::npos);
  const std::string plain = greek.PlainText(PrinterLayout{}, false, ui);
  EXPECT_NE(plain.find("ἀγάπη"), std::string::npos) << plain;

  PrintJob hebrew(context->store, context->writer, context->settings);
  request = Request(PrintKind::kDefinitions, "430");
  request.lexicon_type = 1;
  ASSERT_EQ(hebrew.Collect(request), 0);
  std::tie(pages, text) = PrintPdf(hebrew, request);
  // Looks for a single letter, so the check doesn't depend on the order in which pdftotext returns
  // the letters of a word. The plain-text check below does compare the whole word.
  EXPECT_NE(text.find("\u05D0"), std::string::npos) << text;  // alef
  EXPECT_NE(text.find("supreme God"), std::string::npos);
  // Plain text leaves the program with its Hebrew in reading order.
  const std::string hebrew_plain = hebrew.PlainText(PrinterLayout{}, false, ui);
  EXPECT_NE(hebrew_plain.find("אלהים"), std::string::npos) << hebrew_plain;
}

TEST_F(PrintJobTest, InvalidRangeAndExegesisBeforeMatthew) {
  PrintJob job(context->store, context->writer, context->settings);
  EXPECT_EQ(job.Collect(Request(PrintKind::kPassage, "no such book")), kPrintInvalidRange);
  // Runs over the border between the testaments, so both the Hebrew and the Greek definitions are
  // due in one job. The same job object is used again after the refused range.
  PrintRequest request = Request(PrintKind::kPassage, "mal 4:5-mt 1:2");
  request.exegesis = true;
  ASSERT_EQ(job.Collect(request), 0);
  const std::string plain = job.PlainText(PrinterLayout{}, false, ui);
  const size_t matthew = plain.find("Matthew 1");
  const size_t hebrew = plain.find("(HEBREW");
  // The search starts at the Matthew heading, so a Greek section printed before it wouldn't count.
  const size_t greek = plain.find("(GREEK", matthew);
  ASSERT_NE(matthew, std::string::npos) << plain;
  ASSERT_NE(hebrew, std::string::npos) << plain;
  EXPECT_LT(hebrew, matthew);                    // Malachi's definitions come before Matthew 1:1
  EXPECT_NE(greek, std::string::npos) << plain;  // and Matthew's at the end
}

TEST_F(PrintJobTest, NotesWithTheVersesTheyName) {
  int tsk = -1;
  // Tries slots 0 to 9 and ends at the first match, because `tsk` is then no longer negative.
  for (int n = 0; n < 10 && tsk < 0; ++n)
    if (context->store.versions.ResourceName(4, n) == "TSK") tsk = n;
  if (tsk < 0) GTEST_SKIP() << "no TSK note set";
  PrintJob job(context->store, context->writer, context->settings);
  PrintRequest request = Request(PrintKind::kNotes, "jn 3:16");
  request.note_set = tsk;
  request.verse_text = true;
  ASSERT_EQ(job.Collect(request), 0);
  const std::string plain = job.PlainText(PrinterLayout{}, false, ui);
  EXPECT_NE(plain.find("John 3:16 (TSK)"), std::string::npos) << plain;
  EXPECT_NE(plain.find("Mt 4:8"), std::string::npos);
  EXPECT_NE(plain.find("the devil taketh him up"), std::string::npos);  // Matthew 4:8 itself

  // A passage with its verse notes.
  request = Request(PrintKind::kPassage, "jn 3:16");
  request.note_set = tsk;
  request.verse_notes = true;
  // Second `Collect` on the same job. Its content must replace the notes collected above, or an
  // earlier "Mt 4:8" could come ahead of the verse in the comparison below.
  ASSERT_EQ(job.Collect(request), 0);
  const std::string passage = job.PlainText(PrinterLayout{}, false, ui);
  EXPECT_LT(passage.find("For God so loved"), passage.find("Mt 4:8"));
}

TEST_F(PrintJobTest, TheTokensTitlePrintsTheWordIndex) {
  PrintJob job(context->store, context->writer, context->settings);
  PrintRequest request = Request(PrintKind::kPassage, "ge 1:1");
  // This title switches the job from the passage to the word index. The range stays valid, yet its
  // verse must not appear in the output.
  request.title = kTokensTitle;
  ASSERT_EQ(job.Collect(request), 0);
  const std::string plain = job.PlainText(PrinterLayout{}, false, ui);
  const int tokens = context->store.versions.state().number_of_tokens;
  ASSERT_GT(tokens, 10000);
  // With one token per line there are at least as many line ends as tokens; page headers and blank
  // lines only add to them.
  EXPECT_GE(std::count(plain.begin(), plain.end(), '\n'), tokens);
  // The six blanks are the left margin, and the line ends on both sides make sure the word stands
  // alone on its line.
  EXPECT_NE(plain.find("\n      Aaron\n"), std::string::npos);
  EXPECT_EQ(plain.find("In the beginning"), std::string::npos);
}

TEST_F(PrintJobTest, AnEmptyVerseListPrintsOnlyTheTitleAndHeader) {
  context->store.lists.current_verse_list.clear();
  PrintJob job(context->store, context->writer, context->settings);
  // An empty list is a valid job, not an invalid range.
  ASSERT_EQ(job.Collect(Request(PrintKind::kVerseList, "")), 0);
  const std::string plain = job.PlainText(PrinterLayout{}, false, ui);
  EXPECT_NE(plain.find("Print Test"), std::string::npos);
  EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 3);  // header, blank, empty line
  const std::string rtf = job.RtfDocument(PrintFonts{});
  EXPECT_EQ(rtf.find("{\\rtf"), 0u);
  EXPECT_NE(rtf.find("\\qc Print Test\\ul0  /KJV\\par"), std::string::npos) << rtf;
}

TEST_F(PrintJobTest, PrinterPortRunsLpWithAnArgumentList) {
  const fs::path bin = dir / "bin";
  fs::create_directories(bin);
  const fs::path args = dir / "args", input = dir / "input";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before it is made executable and run.
  std::ofstream(bin / "lp") << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '"
                            << args.string() << "'\ncat > '" << input.string() << "'\n";
  fs::permissions(bin / "lp", fs::perms::owner_all);
  // Copied into a string because the pointer from `getenv` may not outlive the `setenv` below.
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
  ::unsetenv("VERSARA_LP");
  EXPECT_TRUE(SendToPrinterPort("office", "My $(title)", "page one\fpage two\n"));
  // The title arrives with its `$(...)` unexpanded, as one argument. Reading the file straight
  // after the call relies on `SendToPrinterPort` waiting for `lp` to finish.
  EXPECT_EQ(ReadFile(args), "-s\n-d\noffice\n-t\nMy $(title)\n");
  EXPECT_EQ(ReadFile(input), "page one\fpage two\n");
  // Removed so that its absence after the next call proves that `lp` wasn't started.
  fs::remove(args);
  EXPECT_FALSE(SendToPrinterPort("a;touch x", "", "text"));  // never handed to lp
  EXPECT_FALSE(fs::exists(args));
  EXPECT_TRUE(SendToPrinterPort("", "", "text"));  // the default queue
  // An empty queue and an empty title drop `-d` and `-t` together with their values.
  EXPECT_EQ(ReadFile(args), "-s\n");
  ::setenv("PATH", old_path.c_str(), 1);
}

}  // namespace
}  // namespace versara::shell
