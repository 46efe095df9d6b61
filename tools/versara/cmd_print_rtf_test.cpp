// versara print-rtf, run as the built tool: a passage document from versara rtf printed into
// a PDF file, read back with pdftotext.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/canon.h"
#include "testing/module_writer.h"
#include "testing/temp_dir.h"

namespace versara::tool {
namespace {

constexpr char kPdfToText[] = "/usr/bin/pdftotext";

// The absolute verse number of the first verse of a chapter in the common canon.
int FirstVerseOf(const std::string& book, int chapter) {
  int v = 1;
  for (const testing::CanonBook& b : testing::Canon()) {
    if (b.name == book) {
      for (int c = 1; c < chapter; ++c) v += b.verses_per_chapter[size_t(c - 1)];
      return v;
    }
    for (int count : b.verses_per_chapter) v += count;
  }
  return -1;
}

class PrintRtfCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WordModule module(testing::CanonModule());
    const int first = FirstVerseOf("Psalms", 23);
    ASSERT_GT(first, 0);
    for (int k = 0; k < 6; ++k) {
      std::string text = "The LORD is my shepherd __; I shall not want __.";
      for (int n = 0; n < 6; ++n) text += " He maketh me to lie down in green pastures __.";
      module.Verse(first + k, text);
    }
    testing::WriteModule(home.path() / "kjv", module.Build());
    home.Write("Bible.Win", "; Versara configuration\r\n; VsrVersion=703\r\n2d=\"" +
                                home.Dos("kjv") + "|KJV\"\r\n");
    home.Write("MESSAGES.ENG", "0 message file of the test home folder\r\n");
  }

  struct Run {
    int status = -1;
    std::string out;
  };
  // A command line run by bash in the home folder, standard error joined to the output.
  Run Shell(const std::string& command) {
    Run run;
    const std::string line = "cd '" + home.path().string() + "' && HOME='" + home.path().string() +
                             "' " + command + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) return run;
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  std::string Versara(const std::string& arguments) {
    return "'" VERSARA_TOOL_PATH "' --home '" + home.path().string() + "' " + arguments;
  }
  // The text of each page of the PDF file.
  std::vector<std::string> Pages(const std::string& pdf) {
    const Run text = Shell(std::string(kPdfToText) + " -layout " + pdf + " -");
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t feed; (feed = text.out.find('\f', start)) != std::string::npos; start = feed + 1) {
      pages.push_back(text.out.substr(start, feed - start));
    }
    return pages;
  }

  testing::TempDir home;
};

TEST_F(PrintRtfCommandTest, PrintsThePassageWithItsHeaderOnEveryPage) {
  if (!std::filesystem::exists(kPdfToText)) GTEST_SKIP() << "poppler-utils is not installed";
  Run run = Shell(Versara("rtf ps 23 > ps23.rtf"));
  ASSERT_EQ(run.status, 0) << run.out;
  run = Shell(Versara("print-rtf --pdf out.pdf --title \"Psalm 23\" ps23.rtf"));
  ASSERT_EQ(run.status, 0) << run.out;
  std::vector<std::string> pages = Pages("out.pdf");
  ASSERT_GE(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Psalm 23"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("1 The LORD is my shepherd; I shall not want."), std::string::npos)
      << pages[0];

  // Short pages: the caption and the page number head every one of them.
  run = Shell(Versara(
      "print-rtf --pdf short.pdf --title \"Psalm 23\" --page-size 22 --line-size 40 ps23.rtf"));
  ASSERT_EQ(run.status, 0) << run.out;
  pages = Pages("short.pdf");
  ASSERT_GE(pages.size(), 3u);
  std::string all;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    const std::string first_line = pages[p].substr(0, pages[p].find('\n'));
    EXPECT_NE(first_line.find("Psalm 23"), std::string::npos) << first_line;
    EXPECT_NE(first_line.find(std::to_string(p + 1)), std::string::npos) << first_line;
    all += pages[p];
  }
  EXPECT_NE(all.find("6 The LORD"), std::string::npos) << all;
}

TEST_F(PrintRtfCommandTest, ErrorsAreReported) {
  Run run = Shell(Versara("print-rtf --pdf out.pdf missing.rtf"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("cannot read missing.rtf: No such file"), std::string::npos) << run.out;
  run = Shell(Versara("print-rtf --pdf out.pdf ."));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("cannot read .: it is a folder"), std::string::npos) << run.out;
  home.Write("a.rtf", "{\\rtf\\ansi x}\r\n");
  run = Shell(Versara("print-rtf --pdf . a.rtf"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("cannot write .: it is a folder"), std::string::npos) << run.out;
  run = Shell(Versara("print-rtf --pdf out.pdf --page-size 300 a.rtf"));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("--page-size must be a number from 16 to 255"), std::string::npos);
  // A control word outside the printer's vocabulary is named; the rest is printed.
  home.Write("b.rtf", "{\\rtf\\ansi one \\super two}\r\n");
  run = Shell(Versara("print-rtf --pdf b.pdf b.rtf"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Invalid RTF Code \\super ** "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("b.rtf: 1 error in the RTF document"), std::string::npos) << run.out;
  EXPECT_TRUE(std::filesystem::exists(home.path() / "b.pdf"));
}

// On a full disk the PDF file is not completed: the earlier file stays, and nothing is left
// beside it. The disk is a small tmpfs in a namespace of its own.
TEST_F(PrintRtfCommandTest, FullDiskKeepsTheEarlierFile) {
  Run run = Shell(Versara("rtf ps 23 > ps23.rtf"));
  ASSERT_EQ(run.status, 0) << run.out;
  std::filesystem::create_directory(home.path() / "full");
  run = Shell(
      "unshare -rm sh -c 'mount -t tmpfs -o size=8k tmpfs full && echo mounted && "
      "echo old > full/out.pdf && " +
      Versara("print-rtf --pdf full/out.pdf ps23.rtf") +
      "; echo status $?; cat full/out.pdf; ls -A full'");
  if (run.out.find("mounted") == std::string::npos) GTEST_SKIP() << "no tmpfs: " << run.out;
  EXPECT_NE(run.out.find("cannot write full/out.pdf"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("status 1\nold\nout.pdf\n"), std::string::npos) << run.out;
}

// The command-line tool stays free of Qt: the printing program is a separate process.
TEST_F(PrintRtfCommandTest, ToolLinksNoQt) {
  // The libraries it needs at run time (none when it is linked statically).
  const Run run = Shell("readelf -d '" VERSARA_TOOL_PATH "'");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("libQt"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace versara::tool
