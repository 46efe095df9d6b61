// Build Module when something goes wrong: every stage's failure is logged and stops the
// build before the next stage, Cancel is honoured between the steps, and malformed sources
// end in messages, never in a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "builder/builder_run.h"
#include "builder/round_trip_source.h"
#include "store/core/fatal_error.h"
#include "store/core/text.h"
#include "store/store.h"
#include "testing/module_writer.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::SourceVersion;
using testing::VerseMaker;

class BuildFailureTest : public ::testing::Test {
 protected:
  BuildFailureTest() {
    TearDownFolders();
    run.time_text = [] { return std::string("00:00:00"); };
    run.source_folder = dir.Dos("src");
    run.destination_folder = dir.Dos("dst");
    run.working_folder = dir.Dos("work");
  }

  // Fresh folders with a good source.
  void TearDownFolders() {
    run.on_log = nullptr;
    for (const char* folder : {"src", "dst", "work"}) {
      fs::remove_all(dir.path() / folder);
      fs::create_directories(dir.path() / folder);
    }
    VerseMaker maker({}, 11);
    testing::SmallVersion("footnotes variants strongs 0", maker).Write(dir, "src");
  }

  // Runs Build Module; a fatal error counts as a failed build.
  bool Build() {
    bool ok = false;
    try {
      ok = run.Run(builder_command::kBuildModule);
    } catch (const FatalErrorException& e) {
      fatal = e.what();
    }
    log.clear();
    for (const std::string& line : run.log) log.push_back(line.substr(9));
    return ok;
  }
  bool Logged(std::string_view part) const {
    for (const std::string& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::string LogText() const {
    std::string out;
    for (const std::string& line : log) out += line + "\n";
    return out;
  }
  std::vector<std::string> SavedLog() const {
    std::vector<std::string> lines;
    std::string text = dir.Read("src/SysLog.Dat");
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text::Trim(text.substr(start, end - start)).substr(9));
    return lines;
  }
  // A directory in the way of a file the build writes (non-empty, so no delete removes it).
  void Block(const std::string& relative) { dir.Write(relative + "/in-the-way", "x"); }
  // The same in the folder the module is built in, once the build has made it.
  void BlockWhileBuilding(const std::string& name) {
    run.on_log = [this, name](const std::string& line) {
      if (line.ends_with("MakeVersion Completed")) Block("~dst/" + name);
    };
  }
  // The files of a folder, each with its size and a hash of its bytes (short to print).
  std::map<std::string, std::string> Files(const std::string& folder) const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path() / folder)) {
      const std::string name = entry.path().filename().string();
      const std::string bytes = dir.Read(folder + "/" + name);
      files[name] =
          std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>()(bytes));
    }
    return files;
  }

  testing::TempDir dir;
  testing::ScriptedUi ui;
  HostFiles host;
  PrintSpool spool;
  Store store{host, ui, spool};
  BuilderRun run{store};
  std::vector<std::string> log;
  std::string fatal;
};

TEST_F(BuildFailureTest, EveryStageFailureIsLoggedAndStopsTheBuild) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string message;     // part of a log line (or of the status line)
    const char* next_stage;  // a line of the next stage, never reached
  };
  const std::string src = text::WithBackslash(dir.Dos("src"));
  const std::string work = text::WithBackslash(dir.Dos("work"));
  const Case cases[] = {
      {"no Copyrite.Dat", [this] { fs::remove(dir.path() / "src/Copyrite.Dat"); },
       "Unable to Copy " + src + "Copyrite.Dat", "MakeVersion Starting"},
      {"no ID.Dat", [this] { fs::remove(dir.path() / "src/ID.Dat"); },
       "Unable to Copy " + src + "ID.Dat", "MakeVersion Starting"},
      {"no Version.Inp", [this] { fs::remove(dir.path() / "src/Version.Inp"); },
       "MakeVersion - Open failed for " + src + "Version.Inp", "CheckVerses Started"},
      {"a book file missing", [this] { fs::remove(dir.path() / "src/Bet"); },
       "File Not Found " + src + "Bet", "Tokenizing Starting"},
      {"a verse missing", [this] { dir.Write("src/Bet", "1:1 a\r\n1:2 b\r\n1:4 c\r\n1:3 d\r\n"); },
       "Missing Before Verse", "Tokenizing Starting"},
      {"a token too big",
       [this] {
         dir.Write("src/Bet", "1:1 a\r\n1:2 b\r\n1:3 c\r\n1:4 " + std::string(31, 'x') + "\r\n");
       },
       "Token Too Big", "Sort Starting"},
      {"a footnote left open",
       [this] { dir.Write("src/Bet", "1:1 a {b\r\n1:2 b\r\n1:3 c\r\n1:4 d}\r\n"); },
       "Runaway FootNote before", "Sort Starting"},
      {"a Strong's number too large",
       [this] { dir.Write("src/Bet", "1:1 a 9000\r\n1:2 b\r\n1:3 c\r\n1:4 d\r\n"); },
       "Invalid Strongs Number \"9000\"", "Sort Starting"},
      {"the merge cannot write", [this] { Block("work/HotToken"); },
       "Unable to Open " + work + "HotToken", "HotTokens Starting"},
      {"the index optimisation cannot write", [this] { Block("work/IXA.DAT"); },
       "Unable to Open Output file IXA.DAT", "Creating Text Module"},
      {"the text module cannot be created", [this] { BlockWhileBuilding("textndx.dat"); },
       "Unable to create file - TextNdx", "Text Module Created"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDownFolders();
    c.damage();
    EXPECT_FALSE(Build());
    EXPECT_TRUE(Logged(c.message) || run.status.find(c.message) != std::string::npos)
        << c.message << "\n"
        << LogText() << "status: " << run.status;
    EXPECT_FALSE(Logged(c.next_stage)) << LogText();
    EXPECT_EQ(fatal, "");
    EXPECT_EQ(SavedLog(), std::vector<std::string>(log.begin(), log.end() - 1));
    // Nothing reached the destination, and the folder the module was built in is gone.
    EXPECT_TRUE(fs::is_empty(dir.path() / "dst"));
    EXPECT_FALSE(fs::exists(dir.path() / "~dst"));
  }
}

TEST_F(BuildFailureTest, AFailedCancelledOrFatalBuildLeavesTheOldModule) {
  ASSERT_TRUE(Build()) << LogText();
  EXPECT_FALSE(fs::exists(dir.path() / "~dst"));
  const std::map<std::string, std::string> old_module = Files("dst");
  ASSERT_TRUE(old_module.count("Text.Dat") && old_module.count("Version.dat"));
  std::map<std::string, std::string> old_bytes;
  for (const auto& [name, unused] : old_module) old_bytes[name] = dir.Read("dst/" + name);

  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"a late stage fails", [this] { BlockWhileBuilding("TEXTNDX.OPT"); }},
      {"a book is missing", [this] { fs::remove(dir.path() / "src/Bet"); }},
      {"cancelled at the last step",
       [this] {
         run.on_log = [this](const std::string& line) {
           if (line.find("Text Module Created") != std::string::npos) run.Cancel();
         };
       }},
      {"a fatal error", [this] { dir.Write("src/Fonts.Map", "ab 065 097 *\r\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Another version, so that a module put in place by mistake would show.
    TearDownFolders();
    VerseMaker maker({}, 12);
    testing::SmallVersion("footnotes variants strongs 0", maker).Write(dir, "src");
    for (const auto& [name, bytes] : old_bytes) dir.Write("dst/" + name, bytes);
    c.damage();
    fatal.clear();
    EXPECT_FALSE(Build()) << LogText();
    EXPECT_EQ(Files("dst"), old_module);
    EXPECT_FALSE(fs::exists(dir.path() / "~dst"));
  }
}

// A build killed while it moved its files into place left the plan of the moves; the next
// build carries out the rest of it first. A folder of the staging name that a killed build
// left without a plan is removed; one that is not a staging folder stops the build.
TEST_F(BuildFailureTest, WhatAKilledBuildLeftIsCompletedOrRemoved) {
  const std::string dst = (dir.path() / "dst").string();
  dir.Write("dst/text.dat", "old text");
  dir.Write("dst/version.dat", "old version");
  dir.Write("dst/xrefndxs.dat", "old strongs");
  dir.Write("~dst/.building", dst + "\n");
  dir.Write("~dst/Version.dat", "new version");  // Text.Dat had been moved already
  dir.Write("~dst/.ready", "move\tText.Dat\t" + dst + "/text.dat\nmove\tVersion.dat\t" + dst +
                               "/version.dat\ndelete\t" + dst + "/xrefndxs.dat\n");
  fs::remove(dir.path() / "src/Copyrite.Dat");  // the build itself stops at once
  EXPECT_FALSE(Build());
  EXPECT_TRUE(Logged("Unable to Copy ")) << LogText();
  EXPECT_EQ(Files("dst").size(), 2u);
  EXPECT_EQ(dir.Read("dst/text.dat"), "old text");
  EXPECT_EQ(dir.Read("dst/version.dat"), "new version");
  EXPECT_FALSE(fs::exists(dir.path() / "~dst"));

  dir.Write("~dst/.building", dst + "\n");
  dir.Write("~dst/Text.Dat", "half");
  EXPECT_FALSE(Build());
  EXPECT_FALSE(fs::exists(dir.path() / "~dst"));
  EXPECT_EQ(dir.Read("dst/text.dat"), "old text");

  dir.Write("~dst/mine", "a folder of the user's");
  EXPECT_FALSE(Build());
  EXPECT_TRUE(Logged("Folder in the Way " + text::WithBackslash(dir.Dos("~dst")))) << LogText();
  EXPECT_EQ(dir.Read("~dst/mine"), "a folder of the user's");
}

TEST_F(BuildFailureTest, TheTextIndexThatCannotBeCompressedFailsTheBuild) {
  BlockWhileBuilding("TEXTNDX.OPT");
  EXPECT_FALSE(Build());
  EXPECT_TRUE(Logged("Text Module Created")) << LogText();
  EXPECT_TRUE(Logged("Unable to open output file")) << LogText();
}

TEST_F(BuildFailureTest, CancelBetweenAnyTwoStepsEndsTheBuildWithItsLogSaved) {
  int checks = 0;
  run.process_events = [&] { ++checks; };
  ASSERT_TRUE(Build()) << LogText();
  ASSERT_GT(checks, 17);  // before and after the stages and each of the eleven sorts

  const int all = checks;
  for (int k = 1; k <= all; ++k) {
    SCOPED_TRACE("cancelled at check " + std::to_string(k));
    TearDownFolders();
    int seen = 0;
    run.process_events = [&] {
      if (++seen == k) run.Cancel();
    };
    EXPECT_FALSE(Build());
    ASSERT_FALSE(SavedLog().empty());
    EXPECT_EQ(SavedLog().back(), "Operation Cancelled") << LogText();
    // Nothing after the cancel but the end of the run.
    EXPECT_EQ(log.back(), "Process Completed");
    EXPECT_EQ(log[log.size() - 2], "Operation Cancelled") << LogText();
  }
}

TEST_F(BuildFailureTest, MoreThanFiveHundredMessagesAbortTheRun) {
  std::string book;
  for (int i = 1; i <= 4; ++i) book += "1:" + std::to_string(i) + " a\r\n";
  for (int i = 0; i < 600; ++i) book += "7:" + std::to_string(i + 1) + " wrong\r\n";
  dir.Write("src/Bet", book);
  EXPECT_FALSE(Build());
  EXPECT_TRUE(Logged("Too Many Errors. Process Aborted"));
  EXPECT_FALSE(Logged("Tokenizing Starting"));
  EXPECT_THAT(SavedLog(), Contains("Operation Cancelled"));
}

TEST_F(BuildFailureTest, AFatalErrorOfAStageRestoresTheStoreAndSavesTheLog) {
  testing::WriteModule(dir.path() / "module", testing::SmallModule());
  store.config.directory_list[0] = dir.Dos("module\\");
  store.config.last_directory = 0;
  store.config.version_names = {{"SMALL", 0, 1}};
  ASSERT_EQ(store.versions.SetVOpt(0, 1, 1, 0), 0);
  dir.Write("src/Fonts.Map", "ab 065 097 *\r\n");  // a field of two characters

  EXPECT_FALSE(Build());
  EXPECT_THAT(fatal, HasSubstr("Invalid Font Entry"));
  EXPECT_EQ(store.io.OpenFileCount(), 0);
  EXPECT_THAT(SavedLog(), Contains("MakeVersion Completed"));
  // The build closed every open version; the store selects them again as before.
  EXPECT_EQ(store.versions.selected(), -1);
  ASSERT_EQ(store.versions.SetVOpt(0, 1, 1, 0), 0);
  EXPECT_EQ(store.versions.record().number_of_books, 3);
}

TEST_F(BuildFailureTest, MalformedSourcesEndInMessagesNotCrashes) {
  std::mt19937 random(5);
  auto noise = [&](size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = char(random());
    return s;
  };
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"Version.Inp of noise", [&] { dir.Write("src/Version.Inp", noise(3000)); }},
      {"Version.Inp with its header only",
       [&] { dir.Write("src/Version.Inp", "books 3 verses 5\r\n"); }},
      {"Version.Inp of 67 books",
       [&] { dir.Write("src/Version.Inp", "books 67\r\nA a 1 1\r\n1\r\n"); }},
      {"Version.Inp with negative counts",
       [&] { dir.Write("src/Version.Inp", "books 1 verses 1 chapters 1\r\nA Alp 1 1\r\n-5\r\n"); }},
      {"a book of noise", [&] { dir.Write("src/Bet", noise(20000)); }},
      {"a book of noise lines",
       [&] {
         std::string s;
         for (int i = 0; i < 200; ++i) s += "1:" + std::to_string(i % 5) + " " + noise(40) + "\r\n";
         dir.Write("src/Bet", s);
       }},
      {"an empty book", [&] { dir.Write("src/Bet", ""); }},
      {"odd verse markers",
       [&] {
         dir.Write("src/Bet", "99999:99999 a\r\n0:0 b\r\n1: c\r\n:1 d\r\n1:1:1 e\r\n1:2 f\r\n");
       }},
      {"lines of 1000 characters",
       [&] {
         dir.Write("src/Bet",
                   "1:1 " + std::string(1000, 'a') + "\r\n1:2 " + std::string(999, '{') + "\r\n");
       }},
      {"stray markers",
       [&] { dir.Write("src/Bet", "1:1 } a\r\n1:2 {{{ b\r\n1:3 | | | | | c\r\n1:4 }]\r\n"); }},
      {"a verse of ten thousand words",
       [&] {
         std::string s = "1:1 a\r\n1:2 b\r\n1:3 c\r\n1:4";
         for (int i = 0; i < 10000; ++i) s += i % 12 == 0 ? "\r\n" + std::string("word") : " word";
         dir.Write("src/Bet", s + "\r\n");
       }},
      {"Hotokens.Dat of noise", [&] { dir.Write("work/Hotokens.Dat", noise(5000)); }},
      {"a Fonts.Map of noise", [&] { dir.Write("src/Fonts.Map", noise(500)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDownFolders();
    c.damage();
    fatal.clear();
    Build();
    EXPECT_FALSE(log.empty());
    // Either the run ended in its own messages, or in a fatal error of the module store.
    EXPECT_TRUE(log.back() == "Process Completed" || !fatal.empty()) << LogText();
    // The store is itself again.
    EXPECT_EQ(store.versions.selected(), -1);
  }
}

}  // namespace
}  // namespace versara
