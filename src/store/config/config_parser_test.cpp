/*
 * Feeds small Bible.Win texts to the keyword reader and checks the return code (0 or 100), the
 * problem text and the resulting configuration. Parse takes the text as file content; some tests
 * call ParseConfigFile themselves to put keywords in the command, whose words are read before
 * those of the file. Both startup and config last for a whole test, and ParseConfigFile keeps
 * directories already listed, so these direct calls follow an InitEngine. The last test covers
 * NthWord alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store/config/config_test_fixture.h"

namespace versara {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Gives one text per entry: name, directory index, slot bit. The bit is 1, 2 or 4 for the first,
// second or third name of a directory, so "NASB 0 2" is the second name of directory 0.
std::vector<std::string> Names(const Configuration& c) {
  std::vector<std::string> out;
  for (const VersionNameEntry& e : c.version_names)
    out.push_back(e.name + " " + std::to_string(e.directory) + " " + std::to_string(e.slot_bit));
  return out;
}

using ParserTest = ConfigTest;

TEST_F(ParserTest, NoVersionDirectoryFails) {
  // The third text holds a keyword that is accepted: l fills the lexicon slots. It fails all the
  // same, because last_directory is still below 0 after the last word.
  for (std::string_view content : {"", "\r\n\r\n", "; VsrVersion=703\r\n l=\"c:\\vsr\\\"\r\n"}) {
    SCOPED_TRACE(content);
    EXPECT_EQ(Parse(content), 100);
    EXPECT_THAT(startup.parse_problem, HasSubstr("no version directory"));
  }
  // Without the file at all the problem says so, not that it names no version.
  startup.InitEngine();
  // The u in the command changes user_directory before Bible.Win is opened, so the file is looked
  // for, and reported, in the new folder.
  EXPECT_EQ(startup.ParseConfigFile("u \"" + Home("missing\\") + "\""), 100);
  EXPECT_EQ(startup.parse_problem, "there is no " + Home("missing\\") + "Bible.Win");
}

TEST_F(ParserTest, UpperCaseLineWithEqualsAndForwardSlashes) {
  // The "=" turns into a blank and "/" into a backslash, then each word is made lower case. Only
  // the names after the bar go back to upper case, and the path gains its closing backslash.
  ASSERT_EQ(Parse("D=C:/Bible/KJV|kjv\r\n"), 0);
  EXPECT_EQ(config.last_directory, 0);
  EXPECT_EQ(DirectoryFacts(0), "c:\\bible\\kjv\\ KJV - -");
  EXPECT_THAT(Names(config), ElementsAre("KJV 0 1"));
}

TEST_F(ParserTest, CommentsAreSkipped) {
  // "[" and "*" are turned into ";" before the line is split, so all three end a line in the same
  // way, at its start or after a value.
  ASSERT_EQ(Parse("[Versions]\r\n"
                  "* d c:\\star\r\n"
                  "; d c:\\semicolon\r\n"
                  "d c:\\bible\\kjv|KJV ;d c:\\after\r\n"
                  "d c:\\bible\\web|WEB [d c:\\bracket]\r\n"),
            0);
  EXPECT_EQ(config.last_directory, 1);
  EXPECT_EQ(config.directory_list[0], "c:\\bible\\kjv\\");
  EXPECT_EQ(config.directory_list[1], "c:\\bible\\web\\");
}

TEST_F(ParserTest, TwoNamesBySpaceUnderscoreOrHyphen) {
  // The quotes keep "KJV NASB" in one value; "_" and "-" become blanks only in the part after the
  // bar, so a folder name may contain them.
  for (std::string_view names : {"KJV NASB", "kjv_nasb", "KJV-NASB"}) {
    SCOPED_TRACE(names);
    ASSERT_EQ(Parse("2d=\"c:\\bible\\two|" + std::string(names) + "\"\r\n"), 0);
    EXPECT_EQ(DirectoryFacts(0), "c:\\bible\\two\\ KJV NASB -");
    EXPECT_THAT(Names(config), ElementsAre("KJV 0 1", "NASB 0 2"));
  }
}

TEST_F(ParserTest, NamesAreCutTo16CharactersAndKeptOncePerList) {
  ASSERT_EQ(Parse("d \"c:\\a|ONE TWO THREE FOUR\"\r\n"  // cut: "ONE TWO THREE FO"
                  "d \"c:\\b|TWO SIX\"\r\n"),           // TWO is listed already
            0);
  // The cut leaves "FO" as a fourth word, which is never read since a directory has three name
  // slots.
  EXPECT_EQ(DirectoryFacts(0), "c:\\a\\ ONE TWO THREE");
  // SIX keeps bit 2 from its place in the list of directory 1, although TWO before it was skipped
  // as a duplicate.
  EXPECT_THAT(Names(config), ElementsAre("ONE 0 1", "TWO 0 2", "THREE 0 4", "SIX 1 2"));
}

TEST_F(ParserTest, NamesAfterTildeUnlessPartOfAShortFolderName) {
  // The last "~" starts the names only if no backslash follows it. In c:\progra~1\web one does, so
  // the whole value is the path; in c:\progra~1\asv~ASV the second tilde splits.
  ASSERT_EQ(Parse("d c:\\bible\\kjv~KJV\r\nd c:\\progra~1\\web\r\nd c:\\progra~1\\asv~ASV\r\n"), 0);
  EXPECT_EQ(DirectoryFacts(0), "c:\\bible\\kjv\\ KJV - -");
  EXPECT_EQ(DirectoryFacts(1), "c:\\progra~1\\web\\ - - -");
  EXPECT_EQ(DirectoryFacts(2), "c:\\progra~1\\asv\\ ASV - -");
}

TEST_F(ParserTest, DuplicateDirectoryRecordedOnce) {
  ASSERT_EQ(Parse("2d=\"c:\\bible\\kjv|KJV\"\r\n"
                  "2d=\"C:\\BIBLE\\KJV\\|AV\"\r\n"
                  "2d=\"c:\\bible\\web|WEB\"\r\n"),
            0);
  // Paths are compared in lower case and with the closing backslash, so the second line equals the
  // first. It returns before taking a slot or storing AV, which leaves slot 1 to WEB.
  EXPECT_EQ(config.last_directory, 1);
  EXPECT_THAT(Names(config), ElementsAre("KJV 0 1", "WEB 1 1"));
}

TEST_F(ParserTest, The76thDirectoryIsIgnoredAndNamesStopAt100) {
  std::string content;
  for (int i = 1; i <= 76; ++i) {
    std::string n = std::to_string(100 + i);
    content += "2d=\"c:\\v\\d" + n + "|A" + n + " B" + n + " C" + n + "\"\r\n";
  }
  ASSERT_EQ(Parse(content), 0);
  EXPECT_EQ(config.last_directory, 74);
  // Name lists are stored for each accepted directory, even where the version name table is
  // already full; C175 is therefore here but not found below.
  EXPECT_EQ(DirectoryFacts(74), "c:\\v\\d175\\ A175 B175 C175");
  ASSERT_EQ(config.version_names.size(), 100u);
  // Directories 0..32 give three names each, directory 33 the hundredth.
  EXPECT_EQ(config.version_names[99].name, "A134");
  EXPECT_EQ(config.version_names[99].directory, 33);
  EXPECT_EQ(config.FindVersionName("c175"), -1);
  // Entries run directory by directory: B102 is the second name of directory 1, so its index is 1
  // * 3 + 1 = 4.
  EXPECT_EQ(config.FindVersionName("b102"), 4);
}

TEST_F(ParserTest, KeywordsMatchByPrefixInTableOrder) {
  // The first table entry that begins with the word wins. "d" also fits dp and "2" fits every
  // 2-keyword, so moving directory or 2directory down the table would change what these short
  // forms mean.
  for (std::string_view keyword : {"d", "di", "dir", "DIRECTORY", "2", "2d", "2dir"}) {
    SCOPED_TRACE(keyword);
    EXPECT_EQ(Parse(std::string(keyword) + " c:\\bible\\kjv|KJV\r\n"), 0);
    EXPECT_EQ(config.directory_list[0], "c:\\bible\\kjv\\");
  }
  // The quoted empty word needs its own check in MatchKeyword: every keyword begins with an empty
  // text, so it would otherwise count as directory.
  for (std::string_view keyword : {"dirx", "directoryx", "x", "2dx", "\"\""}) {
    SCOPED_TRACE(keyword);
    EXPECT_EQ(Parse("d c:\\bible\\web\r\n" + std::string(keyword) + " c:\\bible\\kjv\r\n"), 100);
    EXPECT_THAT(startup.parse_problem, HasSubstr("no keyword"));
  }
  EXPECT_EQ(Parse("d c:\\bible\\kjv\r\nlexicon\r\n"), 100);  // no value
  EXPECT_THAT(startup.parse_problem, HasSubstr("has no value"));
}

TEST_F(ParserTest, QuotedValuesAndWordsAcrossLines) {
  // A missing closing quote runs the word to the end of the line; a keyword may take its
  // value from the next line.
  ASSERT_EQ(Parse("2d=\"c:\\my bible\\kjv|KJV\r\nd\r\n\"c:\\bible\\web|WEB\"\r\n"), 0);
  EXPECT_EQ(DirectoryFacts(0), "c:\\my bible\\kjv\\ KJV - -");
  EXPECT_EQ(DirectoryFacts(1), "c:\\bible\\web\\ WEB - -");
}

TEST_F(ParserTest, QuestionMarkIsTheDriveOfTheFirstDirectory) {
  ASSERT_EQ(Parse("d ?:\\bible\\kjv\r\nd e:\\x\r\n"), 0);
  EXPECT_EQ(config.directory_list[0], "c:\\bible\\kjv\\");  // slot 0 held c:\bible\scholar\.
  // Each line is replaced when it is reached, so "?" sees the e: just stored in slot 0. Replacing
  // all lines on opening would still give c: here.
  ASSERT_EQ(Parse("d e:\\bible\\kjv\r\nd ?:\\bible\\web\r\n"), 0);
  EXPECT_EQ(config.directory_list[1], "e:\\bible\\web\\");
}

TEST_F(ParserTest, FirstDirectorySetsBaseAndUserDirectoryWithoutUserKeyword) {
  // The command names the first directory, so Bible.Win is read from its parent.
  dir.Write("Bible.Win", "d c:\\bible\\web|WEB\r\nl c:\\lex\r\n");
  startup.InitEngine();
  ASSERT_EQ(startup.ParseConfigFile("d \"" + Home("kjv") + "|KJV\""), 0);
  EXPECT_EQ(config.base_directory, Home());
  EXPECT_EQ(config.user_directory, Home());
  EXPECT_EQ(config.directory_list[1], "c:\\bible\\web\\");
  EXPECT_EQ(config.resource_dirs[0].directory, "c:\\lex\\greek");
  // With a trailing backslash the directory itself is the base.
  startup.InitEngine();
  // The parent is cut at the last backslash, which is now the closing one. Bible.Win is then
  // looked for inside kjv\, and its absence is no failure because the command has already named a
  // directory.
  ASSERT_EQ(startup.ParseConfigFile("d \"" + Home("kjv\\") + "\""), 0);
  EXPECT_EQ(config.base_directory, Home("kjv\\"));
  // After a user keyword the first directory leaves the base alone.
  ASSERT_EQ(Parse("d c:\\bible\\kjv\r\n"), 0);
  EXPECT_EQ(config.base_directory, Home());
}

TEST_F(ParserTest, ResourceKeywordsAndTheirFileNumbers) {
  // The radix code is two bytes, low byte first, right after the 3888 bytes of the map: 0x25 is
  // 37, which maps to 25. The explicit length 2 keeps the zero high byte; with one byte the code
  // would read as 0.
  dir.Write("extra.map", std::string(3888, '\0') + std::string("\x25\x00", 2));  // radix 25
  dir.Write("tsk.map", std::string(3888, '\0'));                                 // radix 50
  const std::string h = Home();
  ASSERT_EQ(Parse(" l=\"c:\\vsr\"\r\n"
                  "2l=\"" +
                  h +
                  "\"\r\n"
                  " t=\"c:\\vsr\\topics\"\r\n"
                  "2t=\"" +
                  h +
                  "2topics\"\r\n"
                  "2t=\"c:\\vsr\\3topics\"\r\n"
                  "2t=\"c:\\vsr\\4topics\"\r\n"
                  "2t=\"c:\\vsr\\5topics\"\r\n"  // a fourth extra topic set is ignored
                  " i=\"c:\\vsr\\image\"\r\n"
                  "2i=\"" +
                  h +
                  "2image\"\r\n"
                  "dp c:\\dp\r\n"
                  "2d=\"c:\\vsr\\bible\\kjv|KJV\"\r\n"
                  " n=\"" +
                  h +
                  "notes\"\r\n"
                  "2n=\"" +
                  h +
                  "nomap\"\r\n"  // no map: not a note set
                  "2n=\"" +
                  h +
                  "extra\"\r\n"
                  "2n=\"" +
                  h + "tsk\"\r\n"),
            0);
  // Slot numbers are part of the text because position carries meaning: nomap takes no slot, so
  // extra and tsk land in 11 and 12, and a fourth extra topic set would have overwritten the image
  // slot 8.
  std::vector<std::string> slots;
  for (int s = 0; s < kResourceSlots; ++s) {
    const ResourceSlot& r = config.resource_dirs[s];
    if (r.directory.empty()) continue;
    slots.push_back(std::to_string(s) + " " + r.directory + " " +
                    std::to_string(r.files_per_subdirectory) + " " +
                    std::to_string(r.largest_file));
  }
  EXPECT_THAT(slots, ElementsAre("0 c:\\vsr\\greek 50 3000", "1 " + h + "2greek 50 3000",
                                 "2 c:\\vsr\\hebrew 50 3000", "3 " + h + "2hebrew 50 3000",
                                 "4 c:\\vsr\\topics 50 3000", "5 " + h + "2topics 50 3000",
                                 "6 c:\\vsr\\3topics 12 3000", "7 c:\\vsr\\4topics 4 1000",
                                 "8 c:\\vsr\\image 1 200", "9 " + h + "2image 1 200",
                                 "10 " + h + "notes 50 3000", "11 " + h + "extra 25 3000",
                                 "12 " + h + "tsk 50 3000"));
  EXPECT_EQ(config.dp_directory, "c:\\dp\\");
  EXPECT_EQ(config.resource_kinds[resource_kind::kTopics].extra, 3);
  EXPECT_EQ(config.resource_kinds[resource_kind::kNotes].extra, 2);
  // Counted from the main note set as 0, so extra is 1 and tsk is 2.
  EXPECT_EQ(config.tsk_note_set, 2);
  EXPECT_EQ(config.ResourceDirectory(resource_kind::kNotes, 1), h + "extra");
  EXPECT_EQ(config.ResourceDirectory(resource_kind::kNotes, 3), "");
  EXPECT_EQ(config.ResourceDirectory(resource_kind::kGreek, 1), h + "2greek");
}

TEST_F(ParserTest, RelativeResourceNamesArePrefixedWithTheBase) {
  // Only a name without backslash and colon gets the base in front. That pass stops at the first
  // empty slot, so slot 4 is reached only while slots 0 to 3 are filled.
  ASSERT_EQ(Parse("d c:\\bible\\kjv\r\n t=topics\r\n"), 0);
  EXPECT_EQ(config.resource_dirs[0].directory, Home() + "greek");
  EXPECT_EQ(config.resource_dirs[4].directory, Home() + "topics");
  EXPECT_EQ(config.resource_dirs[10].directory, Home() + "notes");
}

TEST_F(ParserTest, NoteSetWithUnusableRadixKeepsFifty) {
  dir.Write("zero.map", std::string(3888, '\0') + std::string(2, '\0'));
  ASSERT_EQ(Parse("d c:\\bible\\kjv\r\n2n " + Home("zero") + "\r\n"), 0);
  EXPECT_EQ(Startup::ReadNoteSetRadix(io, Home("zero")), 0);
  // Slot 11 is the first extra note set. A radix of 0 must not replace the default, since note
  // numbers are divided by this value.
  EXPECT_EQ(config.resource_dirs[11].files_per_subdirectory, 50);
}

TEST_F(ParserTest, ValuesLongerThan64CharactersAreRefused) {
  const std::string long_path = "c:\\" + std::string(62, 'x');  // 65 characters
  EXPECT_EQ(Parse("d \"" + long_path + "|KJV\"\r\n"), 100);
  EXPECT_THAT(startup.parse_problem, HasSubstr("longer than 64"));
  EXPECT_EQ(Parse("d c:\\bible\\kjv\r\nl " + long_path + "\r\n"), 100);
  // Exactly 64 characters fit; the names do not count.
  const std::string fits = "c:\\" + std::string(61, 'x');
  ASSERT_EQ(Parse("d \"" + fits + "|KJV NASB\"\r\n"), 0);
  // The limit is checked before the closing backslash is added, so the stored text has 65
  // characters.
  EXPECT_EQ(config.directory_list[0], fits + "\\");
}

TEST_F(ParserTest, DamagedFilesEndInAResultNotACrash) {
  std::string junk;
  // 7919 is odd, so the bytes run through all 256 values before repeating, 16 times in all;
  // quotes, line ends and zero bytes are among them.
  for (int i = 0; i < 4096; ++i) junk.push_back(char((i * 7919) % 256));
  EXPECT_EQ(Parse(junk), 100);
  EXPECT_EQ(Parse("d \"c:\\" + std::string(300, 'k') + "|KJV\r\n"), 100);
  EXPECT_EQ(Parse(std::string(300, 'd') + "\r\n"), 100);
  // A comment line longer than a line reaches past 255 characters into a second piece.
  int result = Parse("; " + std::string(300, 'c') + "\r\nd c:\\bible\\kjv\r\n");
  // Either code passes: if the line is split, its second piece starts with c's that match no
  // keyword and gives 100; read whole, it is a comment and gives 0.
  EXPECT_TRUE(result == 0 || result == 100);
  EXPECT_EQ(Parse("d \"\r\n"), 100);  // an empty directory is no directory
  EXPECT_EQ(Parse("d\r\n"), 100);
  // The length 10 carries the zero byte and what follows it into the file; without it the text
  // would end after "a".
  EXPECT_EQ(Parse(std::string("d c:\\a\0b\r\n", 10)), 0);
}

TEST(NthWordTest, SplitsLikeBibleWin) {
  const std::string line = "; LANGUAGE Eng \"MS Sans Serif\" \"Courier\" TranslateDosToWindows";
  // Words count from 1, and ";" is an ordinary word here, whereas the keyword reader skips what
  // follows it.
  EXPECT_EQ(Startup::NthWord(line, 1), ";");
  EXPECT_EQ(Startup::NthWord(line, 3), "Eng");
  EXPECT_EQ(Startup::NthWord(line, 4), "MS Sans Serif");
  EXPECT_EQ(Startup::NthWord(line, 5), "Courier");
  EXPECT_EQ(Startup::NthWord(line, 6), "TranslateDosToWindows");
  EXPECT_EQ(Startup::NthWord(line, 7), "");
  EXPECT_EQ(Startup::NthWord(line, 0), "");
  EXPECT_EQ(Startup::NthWord("  a\r\nb  \"c d", 3), "c d");  // no closing quote
  // A quoted empty word takes up a number, so an empty result may mean such a word or a number out
  // of range.
  EXPECT_EQ(Startup::NthWord("\"\" x", 1), "");
  EXPECT_EQ(Startup::NthWord("\"\" x", 2), "x");
  EXPECT_EQ(Startup::NthWord("", 1), "");
}

}  // namespace
}  // namespace versara
