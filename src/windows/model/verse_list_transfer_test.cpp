/*
 * Runs imports and exports on files in the fixture's directory and compares the bytes written and
 * the store's lists. Exports start from the current list, which the tests fill by hand, while
 * imports are judged mainly by the user's list. A failing write is simulated by swapping the
 * write_file function.
 */
#include "windows/model/verse_list_transfer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "windows/model/model_test_fixture.h"

namespace versara::testing {
namespace {

class VerseListTransferTest : public ModelTest {
 protected:
  void SetUp() override { OpenVersion(CanonModule()); }
  VerseList Verses(std::initializer_list<int> v) { return VerseList(v.begin(), v.end()); }
  std::string Read(const std::filesystem::path& file) {
    // Binary reading lets the comparisons see each carriage return and line feed as it was
    // written.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  VerseListTransfer transfer{store};
};

// Verses of one chapter are joined by commas, another chapter of the same book follows after two
// spaces, and a new book starts a new line.
constexpr char kLightFile[] = "* light\r\n\r\n# Ge 1:1,2  3:4\r\n# Ex 1:1\r\n";

TEST_F(VerseListTransferTest, ExportWritesTheFormatAndImportReadsItBack) {
  const int ge34 = Verse(kGenesis, 3, 4), ex11 = Verse(kExodus, 1, 1);
  store.lists.current_verse_list = Verses({1, 2, ge34, ex11});
  const auto file = dir.path() / "Verse.lst";
  ASSERT_TRUE(transfer.Export(file, false, "light").ok);
  EXPECT_EQ(Read(file), kLightFile);

  // Verse 31102 is not in the file, so whether it survives tells a replacing import from an
  // appending one.
  store.lists.user_verse_list = Verses({31102});
  ASSERT_TRUE(transfer.Import(file, false).ok);
  EXPECT_EQ(store.lists.user_verse_list, Verses({1, 2, ge34, ex11}));
  store.lists.user_verse_list = Verses({31102});
  ASSERT_TRUE(transfer.Import(file, true).ok);
  EXPECT_EQ(store.lists.user_verse_list, Verses({31102, 1, 2, ge34, ex11}));
  EXPECT_EQ(store.lists.current_verse_list, store.lists.user_verse_list);

  // Append adds a second block after the first.
  store.lists.current_verse_list = Verses({ex11});
  ASSERT_TRUE(transfer.Export(file, true, "").ok);
  // With an empty search text there is no search line, and the block starts with its blank line.
  EXPECT_EQ(Read(file), std::string(kLightFile) + "\r\n# Ex 1:1\r\n");
}

TEST_F(VerseListTransferTest, ABadLineIsPassedOverAndAMissingFileChangesNothing) {
  const auto file = dir.Write("bad.lst", "# Ge 1:1\r\n# Nowhere 3:3\r\nnoise\r\n# Ge 1:3\r\n");
  ASSERT_TRUE(transfer.Import(file, false).ok);
  EXPECT_EQ(store.lists.user_verse_list, Verses({1, 3}));
  const VerseListTransferResult missing = transfer.Import(dir.path() / "none.lst", false);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find("none.lst"), std::string::npos);
  EXPECT_EQ(store.lists.user_verse_list, Verses({1, 3}));
}

TEST_F(VerseListTransferTest, ANameThatWouldReachAnotherFileIsRefused) {
  dir.Write("case.lst", "# Ge 1:1\r\n");
  const auto upper = dir.Write("Case.lst", "# Ge 1:2\r\n");
  const VerseListTransferResult result = transfer.Import(upper, false);
  // Both outcomes are accepted as long as the text of case.lst is not imported under the name
  // Case.lst.
  if (result.ok) {
    EXPECT_EQ(store.lists.user_verse_list, Verses({2}));  // the file meant, or none
  } else {
    EXPECT_NE(result.message.find("Case.lst"), std::string::npos) << result.message;
    EXPECT_TRUE(store.lists.user_verse_list.empty());
  }
  ASSERT_TRUE(transfer.Import(dir.path() / "case.lst", false).ok);
  EXPECT_EQ(store.lists.user_verse_list, Verses({1}));
}

TEST_F(VerseListTransferTest, LongListsWrapAtThePrinterLineSize) {
  for (int v = 1; v <= 31; ++v) store.lists.current_verse_list.push_back(int16_t(v));
  const auto file = dir.path() / "wrap.lst";
  ASSERT_TRUE(transfer.Export(file, false, "", 40).ok);
  // "# Ge 1:1,2,...": ended before a reference once longer than 40 characters, and
  // continued with the book and chapter.
  const std::string text = Read(file);
  // Up to verse 14 the line has 39 characters, which is not past 40, so 15 still goes on and makes
  // it 42. The 2s count the line ends on either side.
  EXPECT_EQ(text.substr(0, 2 + 42 + 2), "\r\n# Ge 1:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\r\n");
  EXPECT_NE(text.find("\r\n# Ge 1:16,17,"), std::string::npos) << text;
  ASSERT_TRUE(transfer.Import(file, false).ok);
  EXPECT_EQ(store.lists.user_verse_list, store.lists.current_verse_list);
}

TEST_F(VerseListTransferTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  const auto file = dir.Write("old.lst", "# Ge 1:1\r\n");
  store.lists.current_verse_list = Verses({2});
  // The stub touches no file, so the old content can survive only if Export itself does not write
  // to the target.
  transfer.write_file = [](const std::filesystem::path& target, std::string_view) {
    return FileStatus{28, "cannot write " + target.string() + ": No space left on device"};
  };
  const VerseListTransferResult result = transfer.Export(file, false, "");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("No space left"), std::string::npos);
  EXPECT_EQ(Read(file), "# Ge 1:1\r\n");
}

}  // namespace
}  // namespace versara::testing
