/*
 * Writes small files into a temporary folder, opens them in the slots of one ModuleFiles and
 * checks the bytes, sizes and open states that come back. A file has to be written before its slot
 * is opened, and the slot opened before it is read. The fixture is built anew for each test, so no
 * slot is open at the start. Content checks use slots of both kinds, since memory and disk must
 * give the same answers.
 */
#include "store/io/module_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store/core/fatal_error.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara {
namespace {

class ModuleFilesTest : public ::testing::Test {
 protected:
  // DREAD into a buffer one byte longer than asked, prefilled with 0xAA.
  std::vector<uint8_t> Read(int slot, uint32_t count, uint32_t offset) {
    // The extra byte is a guard. 0xAA is neither the zero fill nor a character of the test files,
    // so a byte that DREAD fails to write also shows up in the comparison.
    std::vector<uint8_t> buf(count + 1, 0xAA);
    files.DREAD(slot, count, buf.data(), offset);
    EXPECT_EQ(buf.back(), 0xAA) << "wrote past count";
    buf.pop_back();
    return buf;
  }
  static std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

  testing::TempDir dir;
  HostFiles host;
  testing::ScriptedUi ui;
  // Declared last, so destroyed first: it keeps pointers to host and ui, which must outlive it.
  ModuleFiles files{host, ui};
};

TEST_F(ModuleFilesTest, SlotTable) {
  const char* names[] = {"id.dat",      "text.dat", "textndx.dat", "tokens.dat",
                         "version.dat", "xref.dat", "xrefndx.dat", "xrefndxs.dat"};
  for (int slot = 0; slot < module_slot::kCount; ++slot) {
    EXPECT_STREQ(ModuleFiles::FileName(slot), names[slot]);
    // Plain numbers pin the slot positions independently of the module_slot constants.
    EXPECT_EQ(ModuleFiles::HeldInMemory(slot), slot == 2 || slot == 3 || slot == 6 || slot == 7);
  }
}

// The same reads from a slot held in memory and from one read from disk.
TEST_F(ModuleFilesTest, DreadZeroFillsPastTheEnd) {
  // The case on disk differs from the names opened below, so opening must ignore case.
  dir.Write("TEXTNDX.DAT", "ABCDEF");
  dir.Write("Text.Dat", "ABCDEF");
  ASSERT_TRUE(files.OpenModuleFile(module_slot::kTextIndex, dir.Dos("textndx.dat")));
  ASSERT_TRUE(files.OpenModuleFile(module_slot::kText, dir.Dos("text.dat")));
  EXPECT_EQ(files.Memory(module_slot::kTextIndex).size(), 6u);
  EXPECT_TRUE(files.Memory(module_slot::kText).empty());
  for (int slot : {module_slot::kTextIndex, module_slot::kText}) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(files.IsOpen(slot));
    EXPECT_EQ(files.Size(slot), 6);
    EXPECT_EQ(Read(slot, 3, 1), Bytes("BCD"));
    EXPECT_EQ(Read(slot, 6, 0), Bytes("ABCDEF"));
    // Two of the four bytes exist, at offsets 4 and 5; the rest are zeros. The explicit length
    // keeps the view from ending at the first zero.
    EXPECT_EQ(Read(slot, 4, 4), Bytes(std::string_view("EF\0\0", 4)));
    EXPECT_EQ(Read(slot, 4, 6), std::vector<uint8_t>(4, 0));
    // As a signed 32-bit value this offset would be -16; it must count as far past the end.
    EXPECT_EQ(Read(slot, 2, 0xFFFFFFF0u), std::vector<uint8_t>(2, 0));
    EXPECT_EQ(Read(slot, 0, 3), std::vector<uint8_t>());
  }
}

TEST_F(ModuleFilesTest, ReadModuleFileContinuesAndZeroFills) {
  dir.Write("xref.dat", "12345");
  ASSERT_TRUE(files.OpenModuleFile(module_slot::kXref, dir.Dos("xref.dat")));
  uint8_t buf[4];
  // Leaves the position at 2, so the next read finds three bytes and zero-fills the fourth.
  files.DREAD(module_slot::kXref, 2, buf, 0);
  files.ReadModuleFile(module_slot::kXref, 4, buf);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 4), Bytes(std::string_view("345\0", 4)));
}

TEST_F(ModuleFilesTest, EmptyFileInMemoryReadsAsZeros) {
  dir.Write("tokens.dat", "");
  ASSERT_TRUE(files.OpenModuleFile(module_slot::kTokens, dir.Dos("tokens.dat")));
  EXPECT_EQ(Read(module_slot::kTokens, 3, 0), std::vector<uint8_t>(3, 0));
}

TEST_F(ModuleFilesTest, OpenFailuresAndClosing) {
  EXPECT_FALSE(files.OpenModuleFile(module_slot::kStrongsIndex, dir.Dos("xrefndxs.dat")));
  EXPECT_FALSE(files.IsOpen(module_slot::kStrongsIndex));
  EXPECT_FALSE(files.OpenModuleFile(module_slot::kText, dir.Dos()));  // a directory
  // Equals kCount, one past the last slot.
  EXPECT_FALSE(files.OpenModuleFile(8, dir.Dos("text.dat")));

  dir.Write("xrefndx.dat", "xy");
  dir.Write("text.dat", "xy");
  ASSERT_TRUE(files.OpenModuleFile(module_slot::kXrefIndex, dir.Dos("xrefndx.dat")));
  ASSERT_TRUE(files.OpenModuleFile(module_slot::kText, dir.Dos("text.dat")));
  files.CloseModuleFile(module_slot::kXrefIndex);
  files.CloseModuleFile(module_slot::kXrefIndex);  // no longer open: nothing happens
  EXPECT_FALSE(files.IsOpen(module_slot::kXrefIndex));
  EXPECT_TRUE(files.Memory(module_slot::kXrefIndex).empty());
  files.CloseModuleFiles();
  EXPECT_FALSE(files.IsOpen(module_slot::kText));
}

TEST_F(ModuleFilesTest, DreadOnAClosedSlotIsASeekError) {
  uint8_t buf[2];
  // The box is shown before the exception leaves DREAD, so both can be checked.
  EXPECT_THROW(files.DREAD(module_slot::kText, 2, buf, 0), FatalErrorException);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Seek Error");
}

TEST_F(ModuleFilesTest, MovingHandsTheSlotsOver) {
  dir.Write("tokens.dat", "tok");
  dir.Write("xref.dat", "ref");
  ASSERT_TRUE(files.OpenModuleFile(module_slot::kTokens, dir.Dos("tokens.dat")));
  ASSERT_TRUE(files.OpenModuleFile(module_slot::kXref, dir.Dos("xref.dat")));
  // One slot of each kind is moved. The source stays usable with its slots closed, which lets it
  // be queried here and assigned to again below.
  ModuleFiles moved(std::move(files));
  EXPECT_FALSE(files.IsOpen(module_slot::kXref));
  ASSERT_TRUE(moved.IsOpen(module_slot::kXref));
  uint8_t buf[3];
  moved.DREAD(module_slot::kXref, 3, buf, 0);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 3), Bytes("ref"));
  moved.DREAD(module_slot::kTokens, 3, buf, 0);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 3), Bytes("tok"));
  files = std::move(moved);
  EXPECT_TRUE(files.IsOpen(module_slot::kTokens));
  EXPECT_FALSE(moved.IsOpen(module_slot::kTokens));
}

}  // namespace
}  // namespace versara
