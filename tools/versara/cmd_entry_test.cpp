// versara entry, link and notes, run as the built tool on a home folder with a version, a
// Greek lexicon, a topic, the user's note set and a message file with the link words.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "store/messages/message_catalog.h"
#include "testing/module_writer.h"
#include "testing/temp_dir.h"
#include "testing/test_home.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

using Lines = std::vector<std::string>;

// "λόγος" as the tool prints it: composed (NFC), the acute part of its letter.
constexpr const char* kLogos = "\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82";

// Each test gets a fresh home folder with the same small library, and every Tool call runs the
// built program anew. State therefore passes from one call to the next only through files in that
// folder, which is why a test can write a working file, run an import and then read the library
// back.
class EntryCommandTest : public ::testing::Test {
 protected:
  using Run = testing::ToolRun;

  void SetUp() override {
    // The two settings differ in depth: l= stops at the bible folder, while t= also carries the
    // start of the folder name, since the topic files below lie in bible/topics21 and
    // bible/topics03.
    const std::string bible = home.Dos("bible");
    testing::WriteTestHome(home, {{"kjv", "KJV", testing::CanonModule()}},
                           " l=\"" + bible + "\"\r\n t=\"" + bible + "\\topics\"\r\n");
    // The link words are matched against these lists. Each number under $$560 is the kind a word
    // stands for, so "greek" leads to kind 0. Without this file CmdLink would read links by their
    // last word.
    home.Write("MESSAGES.ENG",
               MessageCatalog::Seal("$$001 text Test messages\r\n(Rev 00030)\r\n"
                                    "$$560 kinds\r\n0 greek\r\n1 hebrew\r\n2 topic\r\n4 note\r\n"
                                    "$$561 link words\r\n0 see\r\n"));
    // A number in the first column opens an entry, and its text lines start with a space. Entry
    // 3056 has a header with a word after the number and neighbours on both sides, so tests can
    // see where reading stops and what an import leaves alone.
    Write("bible/greek03/g03050",
          {"03050", " other", "03056 logos", " \\~lo/gov\\~, a word", "   2. speech", "03057"});
    Write("bible/topics21/t23000", {"23000", " Letter index", " A \\\\1000\\\\"});
    // The map has no mark for the note on Mt 1:1 written below, so a bit found in its first byte
    // later must come from an import.
    std::vector<uint8_t> map(3890, 0);
    map[3888] = 80;
    home.WriteBytes("notes.map", map);
    Write("notes00/v00000", {"00001-Mt1.1", " Matthew's first verse"});
  }

  void Write(const std::string& relative, const Lines& lines) {
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    home.Write(relative, content);
  }
  // Line ends are stripped, so expected lists hold bare text. The CRLF that closes the last line
  // adds no empty entry.
  Lines ReadLines(const std::string& relative) const {
    Lines lines;
    std::istringstream in(home.Read(relative));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  Run Tool(const Lines& arguments) {
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), arguments);
  }

  testing::TempDir home;
};

TEST_F(EntryCommandTest, EntriesAsPlainTextAndAsStored) {
  Run run = Tool({"entry", "greek", "3056"});
  ASSERT_EQ(run.status, 0) << run.errors;
  // Only the one stored leading space is dropped: "   2. speech" has its first character at
  // position 3, which leaves an indent of 2. With --raw all three spaces stay, as does the
  // transliterated Greek.
  EXPECT_EQ(run.lines, (Lines{std::string("~") + kLogos + "~, a word", "  2. speech"}));

  run = Tool({"entry", "greek", "--raw", "3056"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, (Lines{" \\~lo/gov\\~, a word", "   2. speech"}));

  // The reference arrives as two arguments, which CmdEntry joins to "Mt 1:1" before parsing it.
  run = Tool({"entry", "note", "Mt", "1:1"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, Lines{"Matthew's first verse"});

  run = Tool({"entry", "topic", "--module", "0", "23000"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, (Lines{"Letter index", "A '1000'"}));
}

// A topic's reference that names no verse (Exodus 3 has 22 verses) is named on standard
// error with its line; the entry is shown as it is.
TEST_F(EntryCommandTest, TopicReferencesThatNameNoVerseAreReported) {
  Write("bible/topics03/t03350",
        {"03386", " MIRACLES", "   #Ex 3:19, 29; 4:2", "   #Ge 1:1", "   #Mr 18:42; Ge 2:1"});
  Run run = Tool({"entry", "topic", "3386"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines,
            (Lines{"MIRACLES", "  #Ex 3:19, 29; 4:2", "  #Ge 1:1", "  #Mr 18:42; Ge 2:1"}));
  EXPECT_EQ(run.errors,
            "versara entry: topic 3386 line 2: no such verse: Ex 3:29\n"
            "versara entry: topic 3386 line 4: no such verse: Mr 18:42\n");

  // The same reference line read as a link reports the missing verse on standard output as
  // "skipped", next to the verses that were found.
  run = Tool({"link", "--kind", "topic", "#Ex 3:19, 29; 4:2"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, (Lines{"result 0", "language ENG", "kind 6", "number 0", "sub 0",
                              "verse Ex 3:19", "verse Ex 4:2", "skipped Ex 3:29"}));
}

TEST_F(EntryCommandTest, MissingEntriesAndBadArguments) {
  // Status 1 means that a well-formed request found nothing, status 2 that the arguments were
  // refused. The module "x" is refused before the kind or number is looked at.
  EXPECT_EQ(Tool({"entry", "greek", "3058"}).status, 1);
  EXPECT_EQ(Tool({"entry", "greek", "2717"}).status, 1);
  EXPECT_EQ(Tool({"entry", "lexicon", "1"}).status, 2);
  EXPECT_EQ(Tool({"entry", "greek"}).status, 2);
  EXPECT_EQ(Tool({"entry", "greek", "--module", "x", "1"}).status, 2);
  EXPECT_EQ(Tool({"link"}).status, 2);
  EXPECT_EQ(Tool({"notes", "copy", "greek", "1"}).status, 2);
}

TEST_F(EntryCommandTest, WhatALinkLeadsTo) {
  Run run = Tool({"link", "07225"});
  ASSERT_EQ(run.status, 0) << run.errors;
  // No --kind was given, so parsing starts from kind 0, yet the result is kind 1.
  EXPECT_EQ(run.lines, (Lines{"result 0", "language ENG", "kind 1", "number 7225", "sub 0"}));

  // "see" and "greek" come from the message file and override the topic kind the link is read in.
  run = Tool({"link", "--kind", "topic", "see", "greek", "3056"});
  EXPECT_EQ(run.lines, (Lines{"result 0", "language ENG", "kind 0", "number 3056", "sub 0"}));

  // "#5; 7-8" names neither book nor chapter; both come from --number. Mt 1:1 is parsed to verse
  // number 23146, which the result repeats, and the range 7-8 is printed verse by verse.
  run = Tool({"link", "--kind", "note", "--number", "Mt 1:1", "#5; 7-8"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, (Lines{"result 0", "language ENG", "kind 6", "number 23146", "sub 0",
                              "verse Mt 1:5", "verse Mt 1:7", "verse Mt 1:8"}));

  run = Tool({"link", "--kind", "note", "nothing"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.errors.find("'nothing' leads nowhere"), std::string::npos) << run.errors;
}

TEST_F(EntryCommandTest, ExportAndImportThroughTheWorkingFile) {
  Run run = Tool({"notes", "export", "greek", "3056"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadLines("G03056"), (Lines{"\\~lo/gov\\~, a word", "  2. speech"}));

  Write("G03056", {"rewritten"});
  run = Tool({"notes", "import", "greek", "3056"});
  EXPECT_EQ(run.status, 0) << run.errors;
  // The import writes a new header, so "logos" after the number is gone, while entries 3050 and
  // 3057 keep their lines.
  EXPECT_EQ(ReadLines("bible/greek03/g03050"),
            (Lines{"03050", " other", "03056", " rewritten", "03057"}));
  EXPECT_FALSE(std::filesystem::exists(home.path() / "G03056"));

  // A note's working file is named after its reference. The verse has no note yet, so --append
  // creates the entry after the existing one.
  Write("MT1.2", {"a second note"});
  run = Tool({"notes", "import", "note", "Mt", "1:2", "--append"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadLines("notes00/v00000"),
            (Lines{"00001-Mt1.1", " Matthew's first verse", "00002-Mt1.2", " a second note"}));
  // 0x40 is the second bit from the top, for the second note. The first note's bit stays clear
  // because the map began as zeros.
  EXPECT_EQ(uint8_t(home.Read("notes.map")[0]), 0x40);
}

// Every failure says what failed on standard error, with nothing on standard output.
TEST_F(EntryCommandTest, FailedTransfersSayWhatFailed) {
  // The cases fail at different stages: 2717 gets no working file path, 3058 gets one but
  // ExportEntry finds no entry, "Xx 1:1" is neither reference nor number, and 3051 has a line of
  // 300 characters where 254 fit.
  const struct {
    Lines args;
    const char* error;
  } cases[] = {
      {{"notes", "export", "greek", "2717"}, "there is no greek entry '2717'"},
      {{"notes", "export", "greek", "3058"}, "there is no greek entry '3058' to export"},
      {{"notes", "import", "note", "Xx 1:1"}, "no entry 'Xx 1:1'"},
      {{"notes", "import", "greek", "3051"}, "a line of "},
  };
  Write("G03051", {std::string(300, 'x')});
  for (const auto& c : cases) {
    const Run run = Tool(c.args);
    EXPECT_EQ(run.status, 1) << c.error;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
  }
  // A failed import must keep the working file, or the user's text would be lost.
  EXPECT_TRUE(std::filesystem::exists(home.path() / "G03051"));

  // A working file that is a link out of the library is neither written nor read.
  testing::TempDir outside;
  outside.Write("taken", "mine\n");
  std::filesystem::create_symlink(outside.path() / "taken", home.path() / "G03056");
  for (const char* action : {"export", "import"}) {
    const Run run = Tool({"notes", action, "greek", "3056"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("is a link out of the library"), std::string::npos) << run.errors;
  }
  // The unchanged target shows that export did not write through the link, and the link still
  // being there shows that import did not consume it.
  EXPECT_EQ(outside.Read("taken"), "mine\n");
  EXPECT_TRUE(std::filesystem::is_symlink(home.path() / "G03056"));
}

}  // namespace
}  // namespace versara::tool
