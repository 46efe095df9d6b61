// The medium's check files: the check value against values computed apart from this code,
// the fold at its edges, and a small medium written, verified, damaged and verified again.
#include "install/medium_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara::install {
namespace {

// The span only points into s, so the text behind it has to outlive the call that uses it.
std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(CheckValueTest, KnownValues) {
  // Computed once by a separate bit-by-bit CRC (0xA001 reflected, start 0xFFFF) and fold.
  std::string all(256, '\0');
  // Covers every byte value, so treating bytes above 127 as signed would change the result.
  for (int i = 0; i < 256; ++i) all[size_t(i)] = char(i);
  // The folds by hand: 0xEB70 has hours 0xE800, which become 0x6800 and give 0x6B70; 0xBFD7 has
  // minutes 0x07C0, which become 0x03C0 and give 0xBBD7.
  const struct {
    const char* name;
    std::string bytes;
    uint16_t value;
  } cases[] = {
      {"Text.Dat", "In the beginning", 0x6B70},  // hours folded (0xEB70)
      {"EMPTY.TXT", "", 0xBBD7},                 // minutes folded (0xBFD7)
      {"ReadMe.ENG", all, 0x7280},               // nothing to fold
      {"LongName.Dat", "x", 0x6168},             // exactly 12 characters
      {"longname.dat", "x", 0x6168},             // letter case does not count
      {"abcdefghijkl.mno", "x", 0x7258},         // only the first 12 characters count
      {"ABCDEFGHIJKLzzzz", "x", 0x7258},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckValue(c.name, Bytes(c.bytes)), c.value) << c.name;
  // The same content under two names must differ, which is how the verifier can notice a file put
  // in another's place.
  EXPECT_NE(CheckValue("a.b", Bytes("1")), CheckValue("c.b", Bytes("1")));
}

TEST(CheckValueTest, FoldKeepsEachFieldInRange) {
  // The pairs sit on both sides of each limit. 0xBFFF keeps hour 23 but folds minutes 63 to 31 and
  // units 31 to 15, giving 0xBBEF; 0xC000 is hour 24 and becomes 8. 0xB760, with hour 23 and
  // minute 59, stays unchanged.
  const struct {
    uint16_t in, out;
  } cases[] = {{0x0000, 0x0000}, {0xBFFF, 0xBBEF}, {0xC000, 0x4000}, {0xF800, 0x7800},
               {0x077F, 0x076F}, {0x0780, 0x0380}, {0x001D, 0x001D}, {0x001E, 0x000E},
               {0xFFFF, 0x7BEF}, {0xB760, 0xB760}};
  for (const auto& c : cases) EXPECT_EQ(FoldToDosTime(c.in), c.out) << std::hex << c.in;
}

TEST(CheckValueTest, NameCharacters) {
  // The loop variable is unsigned so that \x84 and \x87 arrive as 132 and 135, the two values
  // above 127 that are accepted.
  for (unsigned char c : std::string_view("AZaz09._:\\\x84\x87"))
    EXPECT_TRUE(ValidNameCharacter(c)) << c;
  for (unsigned char c : std::string_view(" -!~'$\x01\x80\xE4"))
    EXPECT_FALSE(ValidNameCharacter(c)) << c;
}

class MediumChecksTest : public ::testing::Test {
 protected:
  MediumChecksTest() {
    // Maps drive d: to the temporary folder, so the code under test can work with DOS paths.
    host.drives().Set('d', medium.path());
    medium.Write("setup", "boot");
    medium.Write("ReadMe.ENG", "read me\r\n");
    medium.Write("bible/kjv/Text.Dat", std::string(20000, 'k'));  // more than one block
    medium.Write("bible/kjv/Version.dat", "KJV");
    medium.Write("bible/Bible.Win", "; VsrVersion=703\r\n");
    medium.Write("bible/.lock", "never listed");
    medium.Write("archives/kjv.801", "archive");
  }

  // Passes no medium root, so Verify has to derive "d:" from the CD folder.
  VerifyResult Verify() {
    MediumVerifier verifier(io);
    return verifier.Verify("d:\\bible\\");
  }

  testing::TempDir medium;
  testing::ScriptedUi ui;
  HostFiles host;
  PrintSpool spool;
  // Members are initialised in the order of their declaration, so host, ui and spool must stay
  // above io, which is built from them.
  IoLib io{host, ui, spool};
};

TEST_F(MediumChecksTest, WrittenListCoversTheMediumInOrder) {
  const CheckWriteResult written = WriteMediumChecks(io, "d:\\", "d:\\bible\\");
  ASSERT_TRUE(written.written) << written.failure;
  // The names come out in lower case although the files were created in mixed case, and
  // bible/.lock is missing from the list. The order is that of the whole path strings, so the
  // files in the root come after those in archives and bible.
  EXPECT_EQ(medium.Read("bible/Filechk.Lst"),
            "\\archives\\kjv.801\r\n\\bible\\bible.win\r\n\\bible\\kjv\\text.dat\r\n"
            "\\bible\\kjv\\version.dat\r\n\\readme.eng\r\n\\setup\r\n");
  // Six files at two bytes each.
  EXPECT_EQ(std::filesystem::file_size(medium.path() / "bible/Filechk.CRC"), 12u);
  // Writing again lists the same files: the check files never list themselves.
  ASSERT_TRUE(WriteMediumChecks(io, "d:\\", "d:\\bible\\").written);
  EXPECT_EQ(std::filesystem::file_size(medium.path() / "bible/Filechk.CRC"), 12u);

  const VerifyResult result = Verify();
  EXPECT_EQ(result.count, 6);
  EXPECT_EQ(result.checked, 6);
  EXPECT_TRUE(result.errors.empty());
  EXPECT_EQ(result.outcome, CheckStatus::kAllCorrect);
}

TEST_F(MediumChecksTest, ChangedRenamedAndMissingFilesAreReported) {
  ASSERT_TRUE(WriteMediumChecks(io, "d:\\", "d:\\bible\\").written);
  {
    // Opening for both reading and writing keeps the existing content, so the file's length stays
    // the same and just one byte changes.
    std::fstream f(medium.path() / "bible/kjv/Text.Dat", std::ios::in | std::ios::out);
    // Offset 15000 lies in the second block of 8193 bytes, so the change is found only if the CRC
    // continues past the first block.
    f.seekp(15000);
    f.put('q');
  }
  // The old name is reported as missing. The new name is not, because the verifier looks only at
  // listed files.
  std::filesystem::rename(medium.path() / "ReadMe.ENG", medium.path() / "ReadMe.TXT");
  std::filesystem::remove(medium.path() / "archives/kjv.801");

  const VerifyResult result = Verify();
  EXPECT_EQ(result.checked, 6);
  // The numbers 1, 3 and 5 in the texts are positions in the sorted list, and the three undamaged
  // files add nothing.
  ASSERT_EQ(result.errors.size(), 3u);
  EXPECT_EQ(result.errors[0].status, CheckStatus::kCannotOpen);
  EXPECT_EQ(result.errors[0].text, "1/6 d:\\archives\\kjv.801");
  EXPECT_EQ(result.errors[1].status, CheckStatus::kValueDiffers);
  EXPECT_EQ(result.errors[1].text, "3/6 d:\\bible\\kjv\\text.dat");
  EXPECT_EQ(result.errors[2].status, CheckStatus::kCannotOpen);
  EXPECT_EQ(result.errors[2].text, "5/6 d:\\readme.eng");
  EXPECT_EQ(result.outcome, CheckStatus::kErrorsFound);
}

TEST_F(MediumChecksTest, HandWrittenListsAndDamagedCheckFiles) {
  // A renamed file listed under its new name differs: the name is part of the value. A
  // name with two spaces gives two lines for the name; a bad folder character one. The
  // check-value file's odd last byte is ignored; the fourth value has no list line.
  medium.Write("bible/a b c.txt", "spaces");
  medium.Write("bi-ble/x.txt", "dash");
  medium.Write("bible/renamed.dat", "KJV");
  auto value = [](const char* name, std::string_view bytes) {
    return CheckValue(name, Bytes(bytes));
  };
  // The first value is computed for version.dat while the list names renamed.dat with the same
  // content. The next two match their files, so those files earn character errors only.
  const uint16_t values[] = {value("version.dat", "KJV"), value("a b c.txt", "spaces"),
                             value("x.txt", "dash"), 0x1234};
  std::vector<uint8_t> crc;
  for (uint16_t v : values) crc.insert(crc.end(), {uint8_t(v), uint8_t(v >> 8)});
  crc.push_back(0x55);
  medium.WriteBytes("bible/Filechk.CRC", crc);
  // The first line has spaces around it and capital letters, which checks that a line is trimmed
  // and lower-cased before use.
  medium.Write("bible/Filechk.Lst",
               "  \\BIBLE\\Renamed.DAT  \r\n\\bible\\a b c.txt\r\n\\bi-ble\\x.txt\r\n");

  std::vector<std::vector<CheckStatus>> per_file;
  MediumVerifier verifier(io);
  verifier.file_checked = [&](int, std::string_view, const std::vector<CheckStatus>& s) {
    per_file.push_back(s);
  };
  const VerifyResult result = verifier.Verify("d:\\bible\\");
  // The file has 4 * 2 + 1 = 9 bytes, which make four values.
  EXPECT_EQ(result.count, 4);
  using S = CheckStatus;
  const std::vector<std::vector<S>> expected = {{S::kValueDiffers},
                                                {S::kBadFileName, S::kBadFileName},
                                                {S::kBadFolderName},
                                                {S::kCannotOpen}};
  EXPECT_EQ(per_file, expected);
  // One, two, one and one statuses make five errors. The last has no path, so its text ends with
  // the bare root.
  EXPECT_EQ(result.errors.size(), 5u);
  EXPECT_EQ(result.errors.back().text, "4/4 d:");
}

// The list is opened before the values. With neither file present the error names the list, and
// once the list exists it names the value file.
TEST_F(MediumChecksTest, MissingCheckFilesEndTheCheckAtOnce) {
  VerifyResult result = Verify();
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].status, CheckStatus::kCannotOpen);
  EXPECT_EQ(result.errors[0].text, "d:\\bible\\Filechk.Lst");
  medium.Write("bible/Filechk.Lst", "\\setup\r\n");
  result = Verify();
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].text, "d:\\bible\\Filechk.CRC");
  EXPECT_EQ(result.outcome, CheckStatus::kErrorsFound);
}

TEST_F(MediumChecksTest, StopsAtTheErrorLimitAndOnCancel) {
  std::string list;
  // 300 bytes make 150 values. Their content does not matter here, because none of the listed
  // files can be opened.
  std::vector<uint8_t> crc(2 * 150, 0);
  for (int i = 0; i < 150; ++i) list += "\\missing" + std::to_string(i) + "\r\n";
  medium.Write("bible/Filechk.Lst", list);
  medium.WriteBytes("bible/Filechk.CRC", crc);
  VerifyResult result = Verify();
  EXPECT_EQ(result.errors.size(), size_t(kCheckErrorLimit));
  // Each missing file gives exactly one error, so the number of files checked equals the limit of
  // errors.
  EXPECT_EQ(result.checked, kCheckErrorLimit);

  MediumVerifier verifier(io);
  int yields = 0;
  // With one error per file, yield is asked once per file, and the third answer stops the check at
  // file 3, before the poll after every tenth file comes into play.
  verifier.yield = [&] { return ++yields == 3; };
  result = verifier.Verify("d:\\bible\\");
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.checked, 3);
}

}  // namespace
}  // namespace versara::install
