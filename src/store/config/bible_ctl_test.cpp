/*
 * Checks how Bible.Win is ordered, parsed, rewritten and shared between processes, using real
 * files in the fixture's folder. The tests put raw bytes there through dir, act through bible_ctl
 * or the static line functions, and compare the lines held in memory or the bytes on disk. Home()
 * gives the DOS name of the folder that dir reaches from the host side. The concurrency test
 * forks, because the lock has to hold between processes and not just between objects.
 */
#include "store/config/bible_ctl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>

#include "store/config/config_test_fixture.h"

namespace versara {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using BibleCtlTest = ConfigTest;

// Five lines that Load accepts. None has '=' as its third character, so none has a key and they
// keep their order. The home path is in upper case to show that Load lowers it.
const char kHeader[] =
    "; Versara configuration\r\n"
    "; VsrVersion=703\r\n"
    "; CDPATH d:\\vsr\\\r\n"
    "; HDPATH C:\\VSR\\\r\n"
    "; LANGUAGE Eng \"Arial Narrow\" \"Lucida Console\" TranslateDosToWindows\r\n";

// Lines are given out of order so that each rule of InsertLine is met: insert before a greater
// key, replace an equal key, append when there is no greater key or no key at all.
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
  // ZZZ follows the l= line because a key with no greater one of its kind goes to the end of all
  // lines, not to the end of the version lines. KJVERSION1 is gone: both names cut to "kjversio",
  // so the second replaced the first.
  EXPECT_THAT(bible_ctl.lines,
              ElementsAre("; head", "2d=\"c:\\b\\asv|ASV\"", "2d=\"c:\\b\\kjv2|KJVERSION2\"",
                          "2d=\"c:\\other\\web|web\"", "2n=\"c:\\h\\abc\"", " n=\"c:\\h\\notes\"",
                          " l=\"c:\\vsr\"", "2d=\"c:\\b\\zzz|ZZZ\" ; Moved to Hard Disk",
                          "2d=\"c:\\b\\unnamed1\"", "2d=\"c:\\b\\unnamed2\""));
  // The key ends at the closing quote, so the remark after it plays no part.
  EXPECT_EQ(BibleCtl::LineKey("2d=\"c:\\b\\zzz|ZZZ\" ; Moved to Hard Disk"), "zzz");
  EXPECT_EQ(BibleCtl::LineKey(" l=\"c:\\vsr\""), "");
}

// InsertLine serves as the reference here: the indexed ordering must give exactly the list that
// repeated insertion gives.
TEST_F(BibleCtlTest, LoadOrdersLinesAsInsertingThemOneByOneDoes) {
  // Version and note lines with few keys (so that keys repeat), lines of both kinds without
  // a key, and other lines, in a fixed pseudo-random order.
  std::mt19937 random(13);
  // Gives 0 to n - 1. The raw engine output is fixed by the C++ standard for a given seed, while
  // the library's distributions may differ between implementations.
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  // "KJV" collides with "kjv" once lowered, the quote in the fifth ends its key at "av",
  // "rv1909long" is cut to "rv1909lo", and "a" is a prefix of two others.
  const char* keys[] = {"kjv", "web", "asv", "KJV", "av\"", "nasb", "rv1909long", "a"};
  std::vector<std::string> read;
  for (int i = 0; i < 3000; ++i) {
    const std::string key = keys[pick(8)];
    const std::string n = std::to_string(i);
    switch (pick(6)) {
      case 0:
        // The number in the path keeps lines with equal keys distinct, so the comparison shows
        // which of them survived.
        read.push_back("2d=\"c:\\v" + n + "|" + key + "\"");
        break;
      case 1:
        read.push_back(" d=c:\\v" + n + "|" + key);
        break;
      case 2:
        read.push_back("2n=\"c:\\h\\" + key + "\"");
        break;
      case 3:
        // No '|' means no key, so such a line is appended and never replaced; the next case does
        // the same for notes without a backslash.
        read.push_back("2d=\"c:\\nameless" + n + "\"");
        break;
      case 4:
        read.push_back("2n=" + n);
        break;
      default:
        read.push_back("; line " + n);
        break;
    }
  }
  for (const std::string& line : read) bible_ctl.InsertLine(line);
  EXPECT_EQ(BibleCtl::OrderedLines(read), bible_ctl.lines);
}

TEST_F(BibleCtlTest, LoadTakesTheSpecialLines) {
  dir.Write("Bible.Win", std::string(kHeader) + "2d=\"c:\\vsr\\bible\\kjv|KJV\"\r\n");
  bible_ctl.Load(Home());
  // The five header lines and one version line.
  EXPECT_EQ(bible_ctl.lines.size(), 6u);
  EXPECT_EQ(bible_ctl.revision, "703");
  EXPECT_EQ(bible_ctl.language, "Eng");
  EXPECT_EQ(bible_ctl.cd_path, "d:\\vsr\\");
  // Only the home path goes through ShortLowerPath; the CD path is kept as written.
  EXPECT_EQ(bible_ctl.hd_path, "c:\\vsr\\");
  EXPECT_EQ(bible_ctl.DialogFont(), "Arial Narrow");
  EXPECT_EQ(bible_ctl.SecondFont(), "Lucida Console");
  EXPECT_TRUE(bible_ctl.TranslateDosToWindows());
  EXPECT_EQ(bible_ctl.discard_reason, "");

  // A second Load on the same object must drop what the first one set. "704" passes because
  // revisions are compared as strings against "703".
  dir.Write("Bible.Win", "; VsrVersion=704\r\n; LANGUAGE Ger \"Tahoma\"\r\n");
  bible_ctl.Load(Home());
  EXPECT_EQ(bible_ctl.language, "Ger");
  EXPECT_EQ(bible_ctl.DialogFont(), "Tahoma");
  EXPECT_EQ(bible_ctl.SecondFont(), "Courier");  // not named: the current setting
  // The language line decides this by its sixth word. Without that word the flag is off, although
  // a reset leaves it on.
  EXPECT_FALSE(bible_ctl.TranslateDosToWindows());
}

// Each content breaks one condition of Load, and the reason must name that condition.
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
    // The first pass must leave the file in place, because the second pass loads it again to see
    // it deleted.
    bible_ctl.allow_delete = false;
    bible_ctl.Load(Home());
    EXPECT_THAT(bible_ctl.discard_reason, HasSubstr(c.reason));
    EXPECT_TRUE(bible_ctl.lines.empty());
    // In the last case the bare LANGUAGE line had made this empty, so "***" shows that the fields
    // were reset after the discard.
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
  // The single version line gives the ordering nothing to move, so the file must come back byte
  // for byte.
  EXPECT_EQ(dir.Read("Bible.Win"), content);
  bible_ctl.InsertLine("2d=\"c:\\vsr\\asv|ASV\"");
  ASSERT_TRUE(bible_ctl.Save(Home()));
  // ASV sorts before KJV, so it lands between the l= line and the KJV line.
  EXPECT_THAT(dir.Read("Bible.Win"), HasSubstr(" l=\"c:\\vsr\"\r\n2d=\"c:\\vsr\\asv|ASV\"\r\n2d="));
}

// Runs `work` in two processes started at the same moment; true when both succeed.
bool InTwoProcessesAtOnce(const std::function<bool(int)>& work) {
  // The pipe is a starting gate: nothing is written to it, and a read returns only when every copy
  // of the write end is closed. Each child therefore closes its own copy before it waits.
  int start[2];
  if (::pipe(start) != 0) return false;
  pid_t children[2];
  for (int who = 0; who < 2; ++who) {
    children[who] = ::fork();
    // The child leaves through _exit, so it never returns into the test runner or runs its exit
    // handlers; its exit status carries the result.
    if (children[who] == 0) {
      ::close(start[1]);
      char go;
      (void)!::read(start[0], &go, 1);  // returns when the parent closes its end
      ::_exit(work(who) ? 0 : 1);
    }
  }
  ::close(start[0]);
  ::close(start[1]);
  bool ok = true;
  for (pid_t child : children) {
    int status = 0;
    // ok stands last so that the second child is still waited for when the first failed. The child
    // > 0 test keeps a failed fork, -1, from making waitpid wait for any child.
    ok = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0 && ok;
  }
  return ok;
}

TEST_F(BibleCtlTest, WritersInTwoProcessesLoseNoUpdate) {
  // One process registers note sets through Update, the other rewrites the file as the
  // start-up repairs do; each change must survive the other's.
  dir.Write("Bible.Win", kHeader);
  const std::string name = Home() + "Bible.Win";
  constexpr int kChanges = 15;
  // After the fork each process has its own copy of bible_ctl, so the file is all they share.
  ASSERT_TRUE(InTwoProcessesAtOnce([&](int who) {
    for (int i = 0; i < kChanges; ++i) {
      const std::string n = std::to_string(100 + i);
      if (who == 0) {
        if (!bible_ctl.Update(Home(), [&](BibleCtl& ctl) {
              // The keys set100 to set114 fit in 8 characters, so no note line replaces another.
              ctl.InsertLine("2n=\"c:\\h\\set" + n + "\"");
              return true;
            }))
          return false;
      } else {
        std::vector<std::string> lines;
        BibleCtl::ReadLines(io, name, lines);
        // ReviseLines runs the edit twice, first on these lines and then on a fresh reading under
        // the lock. Only the second result is written, so one repair line is added and not two.
        if (!BibleCtl::ReviseLines(io, name, lines, [&](std::vector<std::string>& lines) {
              lines.push_back("; repair " + n);
              return true;
            }))
          return false;
      }
    }
    return true;
  }));
  std::vector<std::string> lines;
  ASSERT_TRUE(BibleCtl::ReadLines(io, name, lines));
  for (int i = 0; i < kChanges; ++i) {
    const std::string n = std::to_string(100 + i);
    // A count of 0 would be a lost update, and 2 an edit applied twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2n=\"c:\\h\\set" + n + "\""), 1) << n;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "; repair " + n), 1) << n;
  }
}

TEST_F(BibleCtlTest, UpdateThatDeclinesOrCannotWriteLeavesTheFile) {
  dir.Write("Bible.Win", kHeader);
  // The change alters the lines in memory before it declines, so the unchanged file shows that
  // Update did not save them. Declining is not an error, hence the empty save_error.
  EXPECT_FALSE(bible_ctl.Update(Home(), [](BibleCtl& ctl) {
    ctl.InsertLine("2d=\"c:\\x|X\"");
    return false;
  }));
  EXPECT_EQ(bible_ctl.save_error, "");
  EXPECT_EQ(dir.Read("Bible.Win"), kHeader);
  EXPECT_FALSE(bible_ctl.Update(Home("missing\\"), [](BibleCtl&) { return true; }));
  EXPECT_THAT(bible_ctl.save_error, HasSubstr("missing"));
  // A drive letter without a host folder is told apart from a missing folder by its message.
  EXPECT_FALSE(bible_ctl.Save("q:\\nowhere\\"));
  EXPECT_THAT(bible_ctl.save_error, HasSubstr("no drive holds q:\\nowhere\\Bible.Win"));
}

TEST_F(BibleCtlTest, DirectoryLineGivesPathAndRemembersTheName) {
  // The lines are pushed directly, past InsertLine, so their order is the one given here. The l=
  // line is not counted, which makes the KJV line number 0.
  for (const char* line :
       {" l=\"c:\\vsr\"", "2d=\"c:\\my bible\\kjv|KJV\"", " d=c:\\web|web", "2d=\"c:\\asv"})
    bible_ctl.lines.push_back(line);
  // The value is cut at the last '|', which removes the closing quote too; the path with its space
  // must still come out whole.
  EXPECT_EQ(bible_ctl.DirectoryLine(0), "c:\\my bible\\kjv");
  EXPECT_EQ(bible_ctl.LastVersionName(), "KJV");
  EXPECT_EQ(bible_ctl.DirectoryLine(1), "c:\\web");
  EXPECT_EQ(bible_ctl.LastVersionName(), "WEB");
  EXPECT_EQ(bible_ctl.DirectoryLine(2), "c:\\asv");  // no names, no closing quote
  EXPECT_EQ(bible_ctl.LastVersionName(), "");
  EXPECT_EQ(bible_ctl.DirectoryLine(3), "");
  // A call past the end also clears the name left by an earlier call.
  EXPECT_EQ(bible_ctl.LastVersionName(), "");
  EXPECT_EQ(bible_ctl.DirectoryLine(-1), "");
}

TEST_F(BibleCtlTest, DamagedFilesAreReadWithoutHarm) {
  std::string junk = "; VsrVersion=703\r\n; LANGUAGE Eng \"unclosed\r\n";
  // 131 is odd, so the sequence runs through all 256 byte values before it repeats, NUL, CR, LF
  // and quotes among them.
  for (int i = 0; i < 2000; ++i) junk.push_back(char((i * 131) % 256));
  junk += "\r\n2d=\"c:\\" + std::string(300, 'x') + "|" + std::string(300, 'N') + "\r\n";
  // Version and note lines with nothing after the '=', and a line too short to be either kind.
  junk += "2d=\r\n2n=\r\n d\r\n";
  dir.Write("Bible.Win", junk);
  bible_ctl.Load(Home());
  EXPECT_EQ(bible_ctl.revision, "703");
  // A quoted word that is never closed runs to the end of its line.
  EXPECT_EQ(bible_ctl.DialogFont(), "unclosed");
  // The results do not matter here; the calls only have to return, also for numbers past the last
  // version line.
  for (int n = 0; n < 10; ++n) bible_ctl.DirectoryLine(n);
  EXPECT_TRUE(bible_ctl.Save(Home()));
  for (const std::string& line : bible_ctl.lines) EXPECT_LE(line.size(), 255u);
}

}  // namespace
}  // namespace versara
