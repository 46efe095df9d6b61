/*
 * Checks the header's byte layout and the names, folders and limits derived from kinds and numbers
 * against literal values, not against values computed by the same code. A changed expectation here
 * means a changed archive format or another place for restored files.
 */
#include "install/archive_format.h"

#include <gtest/gtest.h>

namespace versara::install {
namespace {

// The bytes within each field differ, so a swapped byte order cannot pass unnoticed.
TEST(ArchiveFormatTest, HeaderLayout) {
  EntryHeader h;
  h.number = -8;
  h.descriptor = Descriptor(3, StoredKind::kNamedFiles, true, true);
  h.date = 0x01020304;
  h.size = 0x0A0B0C0D;
  uint8_t bytes[kHeaderBytes];
  EncodeHeader(h, bytes);
  // The fields are little-endian: -8 is 0xFFF8, stored as F8 FF, and the descriptor 0x3403 is
  // stored as 03 34.
  const uint8_t expected[kHeaderBytes] = {0xF8, 0xFF, 0x03, 0x34, 0x04, 0x03,
                                          0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A};
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + kHeaderBytes),
            std::vector<uint8_t>(expected, expected + kHeaderBytes));
  const EntryHeader back = DecodeHeader(bytes);
  EXPECT_EQ(back.number, -8);
  EXPECT_EQ(back.kind_code(), 4);
  EXPECT_EQ(back.sub(), 3);
  EXPECT_TRUE(back.compressed());
  EXPECT_TRUE(back.from_cd());
  EXPECT_FALSE(KindOfCode(6));
  EXPECT_EQ(KindOfCode(5), StoredKind::kPictures);
}

TEST(ArchiveFormatTest, NamesAndFolders) {
  EXPECT_EQ(VolumeSuffix(1101, false), "101");
  EXPECT_EQ(VolumeSuffix(1103, true), "803");
  EXPECT_EQ(LastVolumeName("c:\\a\\kjv.112"), "c:\\a\\kjv.812");
  EXPECT_EQ(NumberedFileName(StoredKind::kHebrew, 8850), "h08850");
  EXPECT_EQ(NumberedFileName(StoredKind::kNotes, 0), "v00000");
  // Pairs such as 2999 and 3000 lie on both sides of a folder limit: the first stays in "00", the
  // second opens "03".
  struct Case {
    int n, per_folder;
    const char* digits;
  } cases[] = {{0, 3000, "00"},     {2999, 3000, "00"}, {3000, 3000, "03"},
               {31102, 3000, "30"}, {999, 1000, "00"},  {32767, 1000, "32"},
               {199, 200, "00"},    {200, 200, "02"},   {999, 200, "08"}};
  for (const Case& c : cases) EXPECT_EQ(SubdirectoryDigits(c.n, c.per_folder), c.digits) << c.n;
  EXPECT_EQ(FoldersMadeFirst(StoredKind::kHebrew, 0), (std::vector<std::string>{"00", "03", "06"}));
  // "00" to "32" without gaps.
  EXPECT_EQ(FoldersMadeFirst(StoredKind::kTopics, 3).size(), 33u);
  EXPECT_EQ(FoldersMadeFirst(StoredKind::kPictures, 0).back(), "08");
  EXPECT_EQ(KindFolderName(StoredKind::kHebrew, 1), "2hebre");
  EXPECT_EQ(KindFolderName(StoredKind::kGreek, 2), "");
}

TEST(ArchiveFormatTest, SafeNames) {
  for (const char* good : {"text.dat", "fonts.win", "a", "xrefndxs.dat"})
    EXPECT_TRUE(SafeName(good, kStoredNameLimit)) << good;
  // "thirteen.char" has 13 characters, one more than the limit, which "xrefndxs.dat" above fills
  // exactly.
  for (const char* bad : {"", "..", ".", "..\\x", "a\\b", "a/b", "c:x", "\\abs", "/abs", ".lock",
                          "x..y", "thirteen.char", "a\x01"})
    EXPECT_FALSE(SafeName(bad, kStoredNameLimit)) << bad;
}

}  // namespace
}  // namespace versara::install
