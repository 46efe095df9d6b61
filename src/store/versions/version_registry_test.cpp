/*
 * Runs the registry on small module directories, in which a test changes the part it is about. The
 * earlier tests call OpenVersion directly with no slot selected, so it fills the blank pair that
 * they read through state() and record(). The later ones add directories to the configuration and
 * go through UseVersion, SelectVersion, SetVOpt and CloseVersion, checking return codes, use
 * counts and which version is current. Fatal errors are compared by their message text.
 */
#include "store/versions/version_registry.h"

#include <gtest/gtest.h>

#include "store/versions/registry_fixture.h"

namespace versara::testing {
namespace {

TEST_F(RegistryTest, OpenVersionReadsRecordAndIndexHeaders) {
  ModuleContents mod;
  // The optional index of Strong's numbers; its second byte, 67, is the block size expected below.
  mod.xrefndxs = std::vector<uint8_t>{1, 67, 0, 0, 0, 0, 0};
  std::string d = WriteModule("kjv", mod);
  ASSERT_EQ(reg.OpenVersion(d), 0);
  const VersionState& st = reg.state();
  EXPECT_EQ(st.text_index_block, 35);
  EXPECT_EQ(st.xref_token_bytes, 35);
  EXPECT_EQ(st.xref_list_bytes, 51);
  // The sum of the two sizes before it, 35 + 51.
  EXPECT_EQ(st.xref_record_bytes, 86);
  EXPECT_EQ(st.number_of_tokens, 10);
  EXPECT_EQ(st.token_work_words, 20);
  EXPECT_EQ(st.strongs_index_block, 67);
  EXPECT_EQ(st.decoding.part_separator, 3);
  EXPECT_EQ(reg.record().number_of_verses, 600);
  EXPECT_FALSE(st.files.IsOpen(module_slot::kVersion));  // read once, then closed
  EXPECT_TRUE(st.files.IsOpen(module_slot::kXrefIndex));
}

TEST_F(RegistryTest, HeaderVariants) {
  ModuleContents mod;
  // The 51 in the second byte has no effect while the first byte is zero.
  mod.textndx = {0, 51, 0, 0, 0, 0, 0};     // byte 0 zero: block size 3
  // The sizes are still read, 35 + 67 = 102, but the 20 work words in the last two bytes are not
  // taken over.
  mod.xrefndx = {1, 35, 67, 10, 0, 20, 0};  // not the current layout: no token values
  ASSERT_EQ(reg.OpenVersion(WriteModule("old", mod)), 0);
  EXPECT_EQ(reg.state().text_index_block, 3);
  EXPECT_EQ(reg.state().xref_record_bytes, 102);
  EXPECT_EQ(reg.state().token_work_words, 0);
  EXPECT_EQ(reg.state().strongs_index_block, 0);  // no xrefndxs.dat
}

TEST_F(RegistryTest, MissingRequiredFileGives301) {
  // The six files a version must have. xrefndxs.dat is not among them, as a version opens without
  // it.
  for (const char* file :
       {"text.dat", "textndx.dat", "tokens.dat", "version.dat", "xref.dat", "xrefndx.dat"}) {
    SCOPED_TRACE(file);
    ModuleContents mod;
    mod.omit = {file};
    // A directory for each case, so that a file written for an earlier one cannot stand in for the
    // omitted file.
    std::string name = std::string("m_") + file;
    EXPECT_EQ(reg.OpenVersion(WriteModule(name, mod)), 301);
    // A failed open must not leave a file open in any slot, including those opened before the
    // missing one was reached.
    for (int slot = 0; slot < module_slot::kCount; ++slot)
      EXPECT_FALSE(reg.state().files.IsOpen(slot));
  }
}

TEST_F(RegistryTest, OldVersionCodeGives303) {
  ModuleContents mod;
  // 5 is the highest code refused and 6, tried below, the lowest accepted.
  mod.record.version_code = 5;
  EXPECT_EQ(reg.OpenVersion(WriteModule("old", mod)), 303);
  EXPECT_FALSE(reg.state().files.IsOpen(module_slot::kText));
  mod.record.version_code = 6;
  EXPECT_EQ(reg.OpenVersion(WriteModule("new", mod)), 0);
}

TEST_F(RegistryTest, StrongsBaseIsNormalised) {
  // With the Strong's bit 0x80 set, a stored base of 0 becomes 24000 and another base is kept;
  // without the bit the base becomes 0xFFFF.
  struct Case {
    uint8_t flags;
    uint16_t stored;
    uint16_t expected;
  } cases[] = {
      {0x84, 0, 24000},
      {0x84, 30000, 30000},
      {0x04, 24000, 0xFFFF},  // flag clear: no Strong's numbers whatever the base
      {0x04, 0, 0xFFFF},
  };
  int n = 0;
  for (const Case& c : cases) {
    ModuleContents mod;
    mod.record.flags = c.flags;
    mod.record.strongs_base = c.stored;
    ASSERT_EQ(reg.OpenVersion(WriteModule("s" + std::to_string(n++), mod)), 0);
    EXPECT_EQ(reg.record().strongs_base, c.expected) << int(c.flags) << " " << c.stored;
  }
}

TEST_F(RegistryTest, WesternBookNamesAreConvertedAndGntDirectoriesAreGreek) {
  ModuleContents mod;
  // The expected name has the same letters in the Windows code page, 0xE9 and 0xE8.
  mod.record.book_names[0] = "G\x82n\x8A";  // DOS e-acute, e-grave
  ASSERT_EQ(reg.OpenVersion(WriteModule("fr", mod)), 0);
  EXPECT_EQ(reg.record().book_names[0], "G\xE9n\xE8");

  // The same record, with code page 0 stored in it, goes into a directory named GNT; the name is
  // what brings code page 4 and the font.
  ASSERT_EQ(reg.OpenVersion(WriteModule("GNT", mod)), 0);
  EXPECT_EQ(reg.record().code_page, 4);
  EXPECT_EQ(reg.record().book_names[0], "G\xE9n\xE8");  // converted while still code page 0
  EXPECT_EQ(reg.state().font_name, "RIRudu");
}

TEST_F(RegistryTest, DamagedHeadersAreFatal) {
  ModuleContents mod;
  // The last two bytes are the work words, low byte first: 0 and 1 make 256 words, or 512 bytes.
  mod.xrefndx = {2, 35, 51, 10, 0, 0, 1};  // 256 words: the most allowed
  EXPECT_EQ(reg.OpenVersion(WriteModule("ok", mod)), 0);
  // 1 and 1 make 257 words, or 514 bytes, just over the limit.
  mod.xrefndx = {2, 35, 51, 10, 0, 1, 1};
  EXPECT_EQ(Fatal([&] { reg.OpenVersion(WriteModule("big", mod)); }),
            "XREFNDX TokenWork > 512 bytes");
  mod.xrefndx = {2, 0, 0, 10, 0, 20, 0};
  EXPECT_EQ(Fatal([&] { reg.OpenVersion(WriteModule("zero", mod)); }),
            "XREFNDX Invalid Record Size 0+0");
  // Starts again from a good module; the bad xrefndx.dat would otherwise still be in it and could
  // give its own error.
  mod = ModuleContents();
  // One more than the 66 books the tables have room for.
  mod.record.number_of_books = 67;
  std::string d = WriteModule("books", mod);
  EXPECT_EQ(Fatal([&] { reg.OpenVersion(d); }), "VERSION.DAT Invalid Book Tables in " + d);
  // The message must also have been shown to the user in a box.
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().text, "VERSION.DAT Invalid Book Tables in " + d);
}

TEST_F(RegistryTest, ShortFilesReadAsZeros) {
  ModuleContents mod;
  // An empty file reads as a zero first byte, which means block size 3.
  mod.textndx = {};
  ASSERT_EQ(reg.OpenVersion(WriteModule("short", mod)), 0);
  EXPECT_EQ(reg.state().text_index_block, 3);
  // The third byte is missing and reads as 0, hence 35+0 in the message.
  mod.xrefndx = {2, 35};
  EXPECT_EQ(Fatal([&] { reg.OpenVersion(WriteModule("s2", mod)); }),
            "XREFNDX Invalid Record Size 35+0");
  // A truncated version.dat reads as zeros past its end; an empty one has code 0 (old).
  auto raw = SmallRecord().Serialize();
  // 100 bytes include the number of verses at offset 9 but end long before the chapter table at
  // 3015. Its zeros then read as the 16-bit form with counts of 0, so chapter 1 has no verses.
  dir.WriteBytes("short/version.dat", std::vector<uint8_t>(raw.begin(), raw.begin() + 100));
  EXPECT_EQ(reg.OpenVersion(dir.Dos("short") + "\\"), 0);
  EXPECT_EQ(reg.record().number_of_verses, 600);
  EXPECT_EQ(reg.record().VersesInChapter(1), 0);
  dir.WriteBytes("short/version.dat", {});
  EXPECT_EQ(reg.OpenVersion(dir.Dos("short") + "\\"), 303);
}

TEST_F(RegistryTest, OverlongDirectoryIsRefused) {
  std::string d = WriteModule("kjv");
  // The closing backslash is taken off and "\." is added until the path has at least 64
  // characters. It still names the same directory, so its length is the reason for the refusal.
  std::string longer = d.substr(0, d.size() - 1);
  while (longer.size() < 64) longer += "\\.";
  EXPECT_EQ(reg.OpenVersion(longer + "\\"), 301);
}

TEST_F(RegistryTest, SelectingTheSelectedVersionChangesNothing) {
  int a = AddModule("a");
  int b = AddModule("b");
  ASSERT_EQ(reg.UseVersion(a), 0);
  VersionState* state = &reg.state();
  // A mark in the token cache that would be gone if selecting the same version cleared it.
  state->decoding.last_token = 300;
  int uses = reg.use_count(a);
  reg.SelectVersion(a);
  EXPECT_EQ(&reg.state(), state);
  EXPECT_EQ(reg.state().decoding.last_token, 300);
  EXPECT_EQ(reg.use_count(a), uses);

  // Selecting another version and coming back restores the state but clears the cache.
  reg.state().decoding.display_flags = 3;
  ASSERT_EQ(reg.UseVersion(b), 0);
  EXPECT_EQ(reg.selected(), b);
  // Version b has a state of its own, so the 3 set for a does not show here.
  EXPECT_EQ(reg.state().decoding.display_flags, 0);
  reg.SelectVersion(a);
  EXPECT_EQ(reg.state().decoding.display_flags, 3);
  EXPECT_EQ(reg.state().decoding.last_token, -1);
  EXPECT_EQ(reg.state().index, a);
  // SelectVersion does not count as a use; UseVersion does.
  EXPECT_EQ(reg.use_count(a), uses);
}

TEST_F(RegistryTest, UseCounts) {
  int a = AddModule("a");
  EXPECT_EQ(reg.UseVersion(a), 0);
  // Opening sets the count to 1 and the use adds one.
  EXPECT_EQ(reg.use_count(a), 2);
  EXPECT_EQ(reg.UseVersion(a), 0);
  EXPECT_EQ(reg.use_count(a), 3);
  EXPECT_TRUE(reg.is_open(a));
  // One close is enough however many uses were counted; the count drops from 3 to 0.
  reg.CloseVersion(a);
  EXPECT_FALSE(reg.is_open(a));
  EXPECT_EQ(reg.use_count(a), 0);
  EXPECT_EQ(reg.record().number_of_verses, 0);  // nothing open: the blank record
}

TEST_F(RegistryTest, EvictionClosesTheLeastUsedWithHighestIndexFirst) {
  int a = AddModule("a");
  int b = AddModule("b");
  int c = AddModule("c");
  // Makes the third open fail, so that a version has to be closed for it.
  reg.open_limit = 2;
  ASSERT_EQ(reg.UseVersion(a), 0);
  ASSERT_EQ(reg.UseVersion(b), 0);
  ASSERT_EQ(reg.UseVersion(c), 0);  // a and b used once each: b goes
  EXPECT_TRUE(reg.is_open(a));
  EXPECT_FALSE(reg.is_open(b));
  EXPECT_TRUE(reg.is_open(c));
  // Closing b made b the selected version for a moment; opening c must take that over, and the
  // record on the next line must not be the blank one.
  EXPECT_EQ(reg.selected(), c);
  EXPECT_EQ(reg.record().number_of_verses, 600);

  // Raises c to 3 while a stays at 2, so a is the one closed for b although its index is lower.
  ASSERT_EQ(reg.UseVersion(c), 0);  // c now used more than a
  ASSERT_EQ(reg.UseVersion(b), 0);
  EXPECT_FALSE(reg.is_open(a));
  EXPECT_TRUE(reg.is_open(b));
  EXPECT_TRUE(reg.is_open(c));
}

TEST_F(RegistryTest, OpenFailureWithNothingToEvictIsReported) {
  int a = AddModule("a");
  // A configured directory with no module in it. It also brings the number of directories to two,
  // so UseVersion goes on to look for a version to close.
  AddDirectory(dir.Dos("missing") + "\\");
  // No version may be open at all, and with none in use there is nothing to close either.
  reg.open_limit = 0;
  EXPECT_EQ(reg.UseVersion(a), 1);
  EXPECT_FALSE(reg.is_open(a));
  reg.open_limit = 5;
  // Index 1 is the missing directory; the 301 from OpenVersion reaches the caller as 1.
  EXPECT_EQ(reg.UseVersion(1), 1);  // missing files
  EXPECT_EQ(reg.UseVersion(-1), 1);
  // The first index past the end of the slots.
  EXPECT_EQ(reg.UseVersion(kMaxDirectories), 1);
}

TEST_F(RegistryTest, OpenVersionSlotFixesAbbreviationsAndSearchRange) {
  ModuleContents full;
  full.record.number_of_books = 66;
  full.record.number_of_verses = 500;
  // Differs from the built-in "Ge  ", so the replacement can be seen.
  full.record.book_abbrevs[0] = "Gen ";
  int a = AddModule("full", full);
  int b = AddModule("small");
  // Higher than the verse counts of both versions: the first lowers it to 500, and the 600 verses
  // of the second must not raise it.
  range.to = 31102;
  ASSERT_EQ(reg.UseVersion(a), 0);
  EXPECT_EQ(reg.record().book_abbrevs[0], "Ge  ");
  EXPECT_EQ(reg.record().book_abbrevs[64], "Jude");
  EXPECT_EQ(range.to, 500);
  ASSERT_EQ(reg.UseVersion(b), 0);
  EXPECT_EQ(reg.record().book_abbrevs[0], "Gen ");  // not a 66-book version
  EXPECT_EQ(range.to, 500);                         // only lowered
}

TEST_F(RegistryTest, SetVOptSelectsVersionAndOptions) {
  std::string d = WriteModule("tri");
  AddDirectory(d, 1);
  // A second name for directory 0 with slot bit 4, so both names lead to the same open version.
  config.version_names.push_back({"TRI2", 0, 4});
  ASSERT_EQ(reg.SetVOpt(1, 1, 1, 1), 0);
  EXPECT_EQ(reg.selected(), 0);
  EXPECT_EQ(reg.selected_name(), 1);
  EXPECT_EQ(reg.state().decoding.slot_bit, 4);
  // Footnotes give 1 and variants give 2.
  EXPECT_EQ(reg.state().decoding.display_flags, 3);
  EXPECT_TRUE(reg.state().decoding.strongs);
  // The version is already selected, yet its options must be replaced and not added to the earlier
  // ones.
  ASSERT_EQ(reg.SetVOpt(0, 0, 1, 0), 0);
  EXPECT_EQ(reg.state().decoding.slot_bit, 1);
  EXPECT_EQ(reg.state().decoding.display_flags, 2);
  EXPECT_FALSE(reg.state().decoding.strongs);
  // Opening counts 1 and the two calls one each.
  EXPECT_EQ(reg.use_count(0), 3);

  EXPECT_EQ(reg.SetVOpt(7, 0, 0, 0), 1);  // no such name
  // 3 is not one of the slot bits 1, 2 and 4; the version opens, and then the call is fatal.
  config.version_names.push_back({"BAD", 0, 3});
  EXPECT_EQ(Fatal([&] { reg.SetVOpt(2, 0, 0, 0); }), "SetVOpt Invalid MDSubPtr");
}

TEST_F(RegistryTest, NamesFontsAndDirectories) {
  std::string d = WriteModule("kjv");
  AddDirectory(d);
  // 17 characters, one more than VersionName returns.
  config.version_names[0].name = "KINGJAMESVERSION1";
  EXPECT_EQ(reg.VersionName(0), "KINGJAMESVERSION");
  EXPECT_EQ(reg.VersionName(1), "");
  EXPECT_EQ(reg.VersionName(-1), "");

  config.resource_dirs[0].directory = "c:\\bible\\greeklexicon\\";
  // Entry 10 is where the notes directories start, as the lookup of note 0 below shows. This path
  // has no closing backslash, unlike the one before it.
  config.resource_dirs[10].directory = "c:\\bible\\notes";
  EXPECT_EQ(reg.ResourceName(resource_kind::kGreek, 0), "GREEKLEX");
  EXPECT_EQ(reg.ResourceName(resource_kind::kNotes, 0), "NOTES");
  EXPECT_EQ(reg.ResourceName(resource_kind::kNotes, 5), "");

  EXPECT_TRUE(reg.IsVersionDirectory(d));
  // The directory is recognised with and without its closing backslash.
  EXPECT_TRUE(reg.IsVersionDirectory(d.substr(0, d.size() - 1)));
  EXPECT_FALSE(reg.IsVersionDirectory(dir.Dos("nothing")));
  ModuleContents old;
  // All the files are there, but a version code below 6 is not accepted.
  old.record.version_code = 5;
  EXPECT_FALSE(reg.IsVersionDirectory(WriteModule("old", old)));

  reg.script_fonts[0] = "Dialog";
  reg.script_fonts[4] = "Galatia";
  ModuleContents greek;
  greek.record.code_page = 4;
  AddModule("greek", greek);
  ASSERT_EQ(reg.UseVersion(1), 0);
  EXPECT_EQ(reg.VersionFont(4), "RIRudu");  // the version's own font
  // Code page 0 is not that of the selected version, so the name comes from script_fonts; 9 on the
  // next line lies outside its eight entries.
  EXPECT_EQ(reg.VersionFont(0), "Dialog");
  EXPECT_EQ(reg.VersionFont(9), "");
  // Without a font of its own the version falls back to entry 4 of script_fonts.
  reg.state().font_name.clear();
  EXPECT_EQ(reg.VersionFont(4), "Galatia");
}

TEST_F(RegistryTest, ShutdownClosesEverything) {
  AddModule("a");
  AddModule("b");
  ASSERT_EQ(reg.UseVersion(0), 0);
  ASSERT_EQ(reg.UseVersion(1), 0);
  reg.ShutdownEngine();
  EXPECT_FALSE(reg.is_open(0));
  EXPECT_FALSE(reg.is_open(1));
  // Closing selects the versions one by one, so this shows that the selection is cleared after the
  // last of them.
  EXPECT_EQ(reg.selected(), -1);
  EXPECT_EQ(reg.use_count(1), 0);
  ASSERT_EQ(reg.UseVersion(1), 0);  // and versions open again afterwards
}

}  // namespace
}  // namespace versara::testing
