#include "store/config/bible_ctl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store/config/config_test_fixture.h"

namespace versara {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using BibleCtlTest = ConfigTest;

const char kHeader[] =
    "; Versara configuration\r\n"
    "; VsrVersion=703\r\n"
    "; CDPATH d:\\vsr\\\r\n"
    "; HDPATH C:\\VSR\\\r\n"
    "; LANGUAGE Eng \"Arial Narrow\" \"Lucida Console\" TranslateDosToWindows\r\n";

TEST_F(BibleCtlTest, InsertLineOrdersVersionAndNoteLinesByKey) {
  for (const char* line : {
           "; head",
           "2d=\"c:\\b\\web|WEB\"",
           " n=\"c:\\h\\notes\"",
           "2d=\"c:\\b\\asv|ASV\"",
           " l=\"c:\\vsr\"",
           "2n=\"c:\\h\\abc\"",
           "2d=\"c:\\b\\zzz|ZZZ\" ; Moved to Hard Disk",
           "2d=\"c:\\other\\web|web\"",     // same key as WEB: replaces it
           "2d=\"c:\\b\\kjv|KJVERSION1\"",  // key cut to 8 characters
           "2d=\"c:\\b\\kjv2|KJVERSION2\"",
           "2d=\"c:\\b\\unnamed1\"",  // no key: appended, never replaced
           "2d=\"c:\\b\\unnamed2\"",
       })
    bible_ctl.InsertLine(line);
  EXPECT_THAT(bible_ctl.lines,
              ElementsAre("; head", "2d=\"c:\\b\\asv|ASV\"", "2d=\"c:\\b\\kjv2|KJVERSION2\"",
                          "2d=\"c:\\other\\web|web\"", "2n=\"c:\\h\\abc\"", " n=\"c:\\h\\notes\"",
                          " l=\"c:\\vsr\"", "2d=\"c:\\b\\zzz|ZZZ\" ; Moved to Hard Disk",
                          "2d=\"c:\\b\\unnamed1\"", "2d=\"c:\\b\\unnamed2\""));
  EXPECT_EQ(BibleCtl::LineKey("2d=\"c:\\b\\zzz|ZZZ\" ; Moved to Hard Disk"), "zzz");
  EXPECT_EQ(BibleCtl::LineKey(" l=\"c:\\vsr\""), "");
}

TEST_F(BibleCtlTest, LoadTakesTheSpecialLines) {
  dir.Write("Bible.Win", std::string(kHeader) + "2d=\"c:\\vsr\\bible\\kjv|KJV\"\r\n");
  bible_ctl.Load(Home());
  EXPECT_EQ(bible_ctl.lines.size(), 6u);
  EXPECT_EQ(bible_ctl.revision, "703");
  EXPECT_EQ(bible_ctl.language, "Eng");
  EXPECT_EQ(bible_ctl.cd_path, "d:\\vsr\\");
  EXPECT_EQ(bible_ctl.hd_path, "c:\\vsr\\");
  EXPECT_EQ(bible_ctl.DialogFont(), "Arial Narrow");
  EXPECT_EQ(bible_ctl.SecondFont(), "Lucida Console");
  EXPECT_TRUE(bible_ctl.TranslateDosToWindows());
  EXPECT_EQ(bible_ctl.discard_reason, "");

  dir.Write("Bible.Win", "; VsrVersion=704\r\n; LANGUAGE Ger \"Tahoma\"\r\n");
  bible_ctl.Load(Home());
  EXPECT_EQ(bible_ctl.language, "Ger");
  EXPECT_EQ(bible_ctl.DialogFont(), "Tahoma");
  EXPECT_EQ(bible_ctl.SecondFont(), "Courier");  // not named: the current setting
  EXPECT_FALSE(bible_ctl.TranslateDosToWindows());
}

TEST_F(BibleCtlTest, OldRevisionOrMissingLanguageDiscardsTheFile) {
  struct Case {
    const char* content;
    const char* reason;
  };
  for (const Case& c : {
           Case{"; VsrVersion=702\r\n; LANGUAGE Eng\r\n", "older than 703"},
           Case{"; LANGUAGE Eng\r\n2d=\"c:\\kjv|KJV\"\r\n", "no configuration revision"},
           Case{"; VsrVersion=703\r\n; LANGUAGE\r\n", "names no language"},
       }) {
    SCOPED_TRACE(c.content);
    dir.Write("Bible.Win", c.content);
    bible_ctl.allow_delete = false;
    bible_ctl.Load(Home());
    EXPECT_THAT(bible_ctl.discard_reason, HasSubstr(c.reason));
    EXPECT_TRUE(bible_ctl.lines.empty());
    EXPECT_EQ(bible_ctl.language, "***");
    EXPECT_EQ(bible_ctl.revision, "");
    EXPECT_EQ(dir.Read("Bible.Win"), c.content);  // reported, not deleted

    bible_ctl.allow_delete = true;
    bible_ctl.Load(Home());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Bible.Win"));
  }
  // A file without a language line keeps "***" and is not discarded for it.
  dir.Write("Bible.Win", "; VsrVersion=703\r\n");
  bible_ctl.Load(Home());
  EXPECT_EQ(bible_ctl.lines.size(), 1u);
  EXPECT_EQ(bible_ctl.language, "***");
}

TEST_F(BibleCtlTest, SaveWritesEveryLineWithCrLf) {
  const std::string content =
      std::string(kHeader) + " l=\"c:\\vsr\"\r\n2d=\"c:\\vsr\\kjv|KJV\"\r\n";
  dir.Write("Bible.Win", content);
  bible_ctl.Load(Home());
  ASSERT_TRUE(bible_ctl.Save(Home("copy\\")) == false);  // no such folder
  ASSERT_TRUE(bible_ctl.Save(Home()));
  EXPECT_EQ(dir.Read("Bible.Win"), content);
  bible_ctl.InsertLine("2d=\"c:\\vsr\\asv|ASV\"");
  ASSERT_TRUE(bible_ctl.Save(Home()));
  EXPECT_THAT(dir.Read("Bible.Win"), HasSubstr(" l=\"c:\\vsr\"\r\n2d=\"c:\\vsr\\asv|ASV\"\r\n2d="));
}

TEST_F(BibleCtlTest, DirectoryLineGivesPathAndRemembersTheName) {
  for (const char* line :
       {" l=\"c:\\vsr\"", "2d=\"c:\\my bible\\kjv|KJV\"", " d=c:\\web|web", "2d=\"c:\\asv"})
    bible_ctl.lines.push_back(line);
  EXPECT_EQ(bible_ctl.DirectoryLine(0), "c:\\my bible\\kjv");
  EXPECT_EQ(bible_ctl.LastVersionName(), "KJV");
  EXPECT_EQ(bible_ctl.DirectoryLine(1), "c:\\web");
  EXPECT_EQ(bible_ctl.LastVersionName(), "WEB");
  EXPECT_EQ(bible_ctl.DirectoryLine(2), "c:\\asv");  // no names, no closing quote
  EXPECT_EQ(bible_ctl.LastVersionName(), "");
  EXPECT_EQ(bible_ctl.DirectoryLine(3), "");
  EXPECT_EQ(bible_ctl.LastVersionName(), "");
  EXPECT_EQ(bible_ctl.DirectoryLine(-1), "");
}

TEST_F(BibleCtlTest, DamagedFilesAreReadWithoutHarm) {
  std::string junk = "; VsrVersion=703\r\n; LANGUAGE Eng \"unclosed\r\n";
  for (int i = 0; i < 2000; ++i) junk.push_back(char((i * 131) % 256));
  junk += "\r\n2d=\"c:\\" + std::string(300, 'x') + "|" + std::string(300, 'N') + "\r\n";
  junk += "2d=\r\n2n=\r\n d\r\n";
  dir.Write("Bible.Win", junk);
  bible_ctl.Load(Home());
  EXPECT_EQ(bible_ctl.revision, "703");
  EXPECT_EQ(bible_ctl.DialogFont(), "unclosed");
  for (int n = 0; n < 10; ++n) bible_ctl.DirectoryLine(n);
  EXPECT_TRUE(bible_ctl.Save(Home()));
  for (const std::string& line : bible_ctl.lines) EXPECT_LE(line.size(), 255u);
}

}  // namespace
}  // namespace versara
