/*
 * Checks IoLib against real files in a temporary directory, with a scripted UI that records
 * message boxes and a print spool that only collects its jobs. The test framework builds a new
 * fixture for each test, so open files, pending results and the last failed name do not carry
 * over. A test typically prepares bytes on disk, works through IoFile handles, then compares the
 * returned flags with what the directory holds afterwards. Fatal cases are checked by the
 * exception and by the exact text of the recorded box, so changing the wording of a message breaks
 * tests here.
 */
#include "store/io/iolib.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "store/core/fatal_error.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara {
namespace {

using ::testing::ElementsAre;

// Records a job even when it refuses it, so a test can tell a refused job from one that was never
// submitted.
class FakeSpool : public PrintSpool {
 public:
  bool Submit(const std::string& text) override {
    jobs.push_back(text);
    return accept;
  }
  std::vector<std::string> jobs;
  bool accept = true;
};

class IoLibTest : public ::testing::Test {
 protected:
  // Every line VBGetLine gives for a file of this content.
  std::vector<std::string> ReadLines(std::string_view content) {
    // Every call overwrites the same file, so one test can try many contents in turn.
    dir.Write("lines.txt", content);
    IoFile* f = nullptr;
    EXPECT_TRUE(io.VBOpen(dir.Dos("lines.txt"), io_kind::kTextRead, f));
    std::vector<std::string> lines;
    std::string line;
    while (io.VBGetLine(f, line)) lines.push_back(line);
    // A failed read empties the line. An empty line in the file gives the same text, so only the
    // returned flag marks the end.
    EXPECT_EQ(line, "");
    EXPECT_FALSE(io.VBGetLine(f, line));  // stays at the end
    EXPECT_EQ(io.VBClose(f), 0);
    return lines;
  }

  testing::TempDir dir;
  HostFiles host;
  testing::ScriptedUi ui;
  FakeSpool spool;
  // Declared last because it holds references to the members above. It is destroyed first, and its
  // destructor can still close files and submit print jobs while they exist.
  IoLib io{host, ui, spool};
};

TEST_F(IoLibTest, GetLineSplitsOnCrLfAndLf) {
  EXPECT_THAT(ReadLines(""), ElementsAre());
  EXPECT_THAT(ReadLines("abc"), ElementsAre("abc"));
  // The LF LF pair gives the empty third line, while the final CR LF ends "c" without starting a
  // fifth line.
  EXPECT_THAT(ReadLines("a\r\nb\n\nc\r\n"), ElementsAre("a", "b", "", "c"));
  EXPECT_THAT(ReadLines("\r\n"), ElementsAre(""));
  // A CR without LF belongs to the line.
  EXPECT_THAT(ReadLines("a\rb\r\nc\r"), ElementsAre("a\rb", "c\r"));
}

TEST_F(IoLibTest, GetLineCutsLongLinesAt255) {
  const std::string x255(255, 'x');
  // The 45 characters after the 255th are skipped up to the CR LF, so the next read starts at "y".
  EXPECT_THAT(ReadLines(std::string(300, 'x') + "\r\ny"), ElementsAre(x255, "y"));
  // A line end right after the 255th character ends the line, not an empty line.
  EXPECT_THAT(ReadLines(x255 + "\r\ny\n"), ElementsAre(x255, "y"));
  EXPECT_THAT(ReadLines(x255 + "\ny"), ElementsAre(x255, "y"));
  // The CR after the 255th character is not followed by LF, so it counts as part of the long line
  // and is skipped together with "z".
  EXPECT_THAT(ReadLines(x255 + "\rz\n"), ElementsAre(x255));
  // With no line end in 510 characters, the second half is dropped, not returned as a line of its
  // own.
  EXPECT_THAT(ReadLines(x255 + x255), ElementsAre(x255));
}

// The lines of a settled file are kept while it is unchanged; a rewrite of the same size in
// place, a new file and a removal are all seen, and a file changed just before it is read
// (within one tick of the coarse file clock) is never kept.
TEST_F(IoLibTest, ReadTextLinesKeepsAnUnchangedFileAndSeesEveryChange) {
  std::vector<std::string> lines;
  dir.Write("Bible.Win", "one\r\ntwo\r\n");
  ASSERT_TRUE(io.ReadTextLines(dir.Dos("bible.win"), lines));
  ASSERT_TRUE(io.ReadTextLines(dir.Dos("bible.win"), lines));
  EXPECT_EQ(io.text_file_reads(), 2);  // just written: not kept

  // With no settling time, a file counts as settled as soon as its time lies before the moment of
  // reading, which the short sleep ensures.
  io.text_settle_time = std::chrono::nanoseconds(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the file clock moves on
  ASSERT_TRUE(io.ReadTextLines(dir.Dos("BIBLE.WIN"), lines));
  ASSERT_TRUE(io.ReadTextLines(dir.Dos("Bible.Win"), lines));
  EXPECT_THAT(lines, ElementsAre("one", "two"));
  // Two calls raised the count only from 2 to 3: the second was served from the kept lines,
  // although it spells the name in another case.
  EXPECT_EQ(io.text_file_reads(), 3);

  // Both contents are 10 bytes long, so the size cannot give the change away and the file times
  // have to.
  dir.Write("Bible.Win", "uno\r\ndos\r\n");  // the same size, in place
  ASSERT_TRUE(io.ReadTextLines(dir.Dos("bible.win"), lines));
  EXPECT_THAT(lines, ElementsAre("uno", "dos"));
  std::filesystem::remove(dir.path() / "Bible.Win");
  EXPECT_FALSE(io.ReadTextLines(dir.Dos("bible.win"), lines));
  // The failed call must empty the caller's vector, or the lines of the removed file would pass
  // for current ones.
  EXPECT_TRUE(lines.empty());
  dir.Write("bible.win", "new\r\n");
  ASSERT_TRUE(io.ReadTextLines(dir.Dos("bible.win"), lines));
  EXPECT_THAT(lines, ElementsAre("new"));
}

TEST_F(IoLibTest, ReadAtGivesTheBytesFromAnOffsetOrMinusOneForNoFile) {
  dir.Write("Data.Bin", "abcdef");
  char bytes[4] = {};
  // Four bytes are asked for at offset 4 of a 6-byte file, so only "ef" is left to give.
  EXPECT_EQ(io.ReadAt(dir.Dos("data.bin"), 4, bytes, 4), 2);
  EXPECT_EQ(std::string(bytes, 2), "ef");
  EXPECT_EQ(io.ReadAt(dir.Dos("data.bin"), 6, bytes, 2), 0);  // at the end
  EXPECT_EQ(io.ReadAt(dir.Dos("data.bin"), 60, bytes, 2), 0);
  // Reading at or past the end is not a failure, so no file name is noted. Only the failed opening
  // below sets one.
  EXPECT_EQ(io.LastFailedFile(), "");
  EXPECT_EQ(io.ReadAt(dir.Dos("missing.bin"), 0, bytes, 2), -1);
  EXPECT_EQ(io.LastFailedFile(), dir.Dos("missing.bin"));
  EXPECT_EQ(io.ReadAt(dir.Dos(""), 0, bytes, 2), -1);  // a folder, as VBOpen refuses it
}

TEST_F(IoLibTest, PutLineEndsLinesWithCrLfButNotAFormFeed) {
  IoFile* f = nullptr;
  ASSERT_TRUE(io.VBOpen(dir.Dos("out.txt"), io_kind::kTextWrite, f));
  EXPECT_TRUE(io.VBPutLine(f, "one"));
  EXPECT_TRUE(io.VBPutLine(f, "\f"));
  // The form feed flushes what was written so far.
  EXPECT_EQ(dir.Read("out.txt"), "one\r\n\f");
  EXPECT_TRUE(io.VBPutLine(f, ""));
  EXPECT_TRUE(io.VBPutLine(f, "two"));
  EXPECT_EQ(io.VBClose(f), 0);
  // VBClose takes the handle by reference and sets it to null, so the same variable can go
  // straight into the next VBOpen.
  EXPECT_EQ(f, nullptr);
  // The form feed has no line end of its own. The CR LF right after it is the empty line.
  EXPECT_EQ(dir.Read("out.txt"), "one\r\n\f\r\ntwo\r\n");

  // Kind 1 replaces, kind 8 appends and creates a missing file.
  ASSERT_TRUE(io.VBOpen(dir.Dos("out.txt"), io_kind::kTextWrite, f));
  io.VBClose(f);
  // Nothing was written between opening and closing, so the opening alone emptied the file.
  EXPECT_EQ(dir.Read("out.txt"), "");
  ASSERT_TRUE(io.VBOpen(dir.Dos("log.txt"), io_kind::kTextAppend, f));
  io.VBPutLine(f, "a");
  io.VBClose(f);
  ASSERT_TRUE(io.VBOpen(dir.Dos("log.txt"), io_kind::kTextAppend, f));
  io.VBPutLine(f, "b");
  io.VBClose(f);
  EXPECT_EQ(dir.Read("log.txt"), "a\r\nb\r\n");
}

TEST_F(IoLibTest, TextFilesWorkOnlyInTheirDirection) {
  dir.Write("in.txt", "line\r\n");
  IoFile* in = nullptr;
  IoFile* out = nullptr;
  ASSERT_TRUE(io.VBOpen(dir.Dos("in.txt"), io_kind::kTextRead, in));
  ASSERT_TRUE(io.VBOpen(dir.Dos("out.txt"), io_kind::kTextWrite, out));
  std::string line = "stale";
  // The wrong direction is reported by the flag and a nonzero result. Mixing text and binary
  // operations is fatal instead.
  EXPECT_FALSE(io.VBGetLine(out, line));
  EXPECT_EQ(line, "");
  EXPECT_NE(IoLib::LastResult(out), 0);
  EXPECT_FALSE(io.VBPutLine(in, "x"));
  EXPECT_NE(IoLib::LastResult(in), 0);
  io.CloseAllFiles();
  EXPECT_EQ(dir.Read("in.txt"), "line\r\n");
}

TEST_F(IoLibTest, BlocksAndWordsRoundTrip) {
  IoFile* f = nullptr;
  ASSERT_TRUE(io.VBOpen(dir.Dos("data.bin"), io_kind::kBinaryCreate, f));
  EXPECT_TRUE(io.VBPutBlock(f, "ABCD", 4));
  EXPECT_TRUE(io.VBPutWord(f, 0x1234));
  EXPECT_TRUE(io.VBPutBlock(f, "", 0));
  // Four bytes of block, two of word and none from the empty block, which succeeds without moving
  // the position.
  EXPECT_EQ(io.VBTell(f), 6);
  io.VBClose(f);
  // Words are stored low byte first, so 0x1234 becomes 34 12 on disk.
  EXPECT_EQ(dir.Read("data.bin"), std::string("ABCD\x34\x12", 6));

  ASSERT_TRUE(io.VBOpen(dir.Dos("data.bin"), io_kind::kBinaryRead, f));
  char buf[8] = {};
  int count = 3;
  EXPECT_TRUE(io.VBGetBlock(f, buf, count));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::string(buf, 3), "ABC");
  count = 8;  // only 3 are left
  // A short block is still a success, with count lowered to what was read. Only a read that gets
  // nothing returns false.
  EXPECT_TRUE(io.VBGetBlock(f, buf, count));
  EXPECT_EQ(count, 3);
  count = 8;
  EXPECT_FALSE(io.VBGetBlock(f, buf, count));  // end of file
  EXPECT_EQ(count, 0);
  EXPECT_EQ(io.VBGetWord(f), 0);
  ASSERT_TRUE(io.VBSeek(f, 4));
  EXPECT_EQ(io.VBGetWord(f), 0x1234);
  // One byte is left at offset 5. The word comes back as 0, not as the half that could be read.
  ASSERT_TRUE(io.VBSeek(f, 5));
  EXPECT_EQ(io.VBGetWord(f), 0);           // a short read gives 0
  EXPECT_FALSE(io.VBPutBlock(f, "x", 1));  // opened for reading only
  io.VBClose(f);

  // Kind 6 updates in place from position 0, keeping the rest.
  ASSERT_TRUE(io.VBOpen(dir.Dos("data.bin"), io_kind::kBinaryUpdate, f));
  EXPECT_EQ(io.VBTell(f), 0);
  EXPECT_TRUE(io.VBPutBlock(f, "ab", 2));
  io.VBClose(f);
  EXPECT_EQ(dir.Read("data.bin"), std::string("abCD\x34\x12", 6));
}

TEST_F(IoLibTest, PutBlockRefusesMoreThan65535Bytes) {
  IoFile* f = nullptr;
  ASSERT_TRUE(io.VBOpen(dir.Dos("big.bin"), io_kind::kBinaryCreate, f));
  std::vector<uint8_t> data(65536, 7);
  EXPECT_FALSE(io.VBPutBlock(f, data.data(), 65536));
  EXPECT_TRUE(io.VBPutBlock(f, data.data(), 65535));
  io.VBClose(f);
  // The size shows that the refused block was not written in part: only the 65535 bytes of the
  // second call are there.
  EXPECT_EQ(io.FileSizeOf(dir.Dos("big.bin")), 65535);
}

// On a null handle reads behave as at the end of a file and writes report success, without any
// message box.
TEST_F(IoLibTest, NullFilesGiveTheirFixedResults) {
  IoFile* f = nullptr;
  std::string line = "stale";
  int count = 5;
  char buf[5];
  EXPECT_FALSE(io.VBGetLine(f, line));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(io.VBPutLine(f, "x"));
  EXPECT_FALSE(io.VBGetBlock(f, buf, count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(io.VBGetWord(f), 0);
  EXPECT_TRUE(io.VBPutBlock(f, "abc", 3));
  EXPECT_TRUE(io.VBPutWord(f, 1));
  EXPECT_EQ(io.VBClose(f), 0);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(IoLibTest, FailedOpenLeavesItsResultForVBCloseOfNull) {
  // A non-null junk value, never dereferenced, makes it visible that a failed VBOpen sets the
  // handle to null itself.
  IoFile* f = reinterpret_cast<IoFile*>(1);
  EXPECT_FALSE(io.VBOpen(dir.Dos("missing.txt"), io_kind::kTextRead, f));
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(io.VBClose(f), 2);  // file not found
  EXPECT_EQ(io.VBClose(f), 0);  // taken
  EXPECT_FALSE(io.VBOpen(dir.Dos("missing.bin"), io_kind::kBinaryRead, f));
  EXPECT_FALSE(io.VBOpen(dir.Dos("missing.bin"), io_kind::kBinaryUpdate, f));
  // Kind 1 creates a missing file but not a missing folder.
  EXPECT_FALSE(io.VBOpen(dir.Dos("no-dir\\x.txt"), io_kind::kTextWrite, f));
  EXPECT_FALSE(io.VBOpen(dir.Dos(), io_kind::kBinaryRead, f));  // a directory
  EXPECT_EQ(io.OpenFileCount(), 0);
}

TEST_F(IoLibTest, OpensCaseInsensitivelyAndCreatesInTheCallersSpelling) {
  dir.Write("FONTS.MAP", "map\r\n");
  IoFile* f = nullptr;
  ASSERT_TRUE(io.VBOpen(dir.Dos("Fonts.Map"), io_kind::kTextRead, f));
  std::string line;
  EXPECT_TRUE(io.VBGetLine(f, line));
  EXPECT_EQ(line, "map");
  // The stored name is the short lower-case path, whatever spelling the caller or the disk uses.
  EXPECT_EQ(IoLib::Name(f), io.ShortLowerPath(dir.Dos("fonts.map")));
  io.VBClose(f);

  // An existing file is replaced under its own name; a new one keeps the given spelling.
  ASSERT_TRUE(io.VBOpen(dir.Dos("fonts.map"), io_kind::kTextWrite, f));
  io.VBClose(f);
  ASSERT_TRUE(io.VBOpen(dir.Dos("NewFile.Dat"), io_kind::kBinaryCreate, f));
  io.VBClose(f);
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  // The directory iterator gives no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ElementsAre("FONTS.MAP", "NewFile.Dat"));
  EXPECT_EQ(dir.Read("FONTS.MAP"), "");
}

TEST_F(IoLibTest, LongNamesOpenTheFileMeantButAreStoredCut) {
  std::string sub(70, 'd');
  dir.Write(sub + "/f.txt", "deep");
  IoFile* f = nullptr;
  ASSERT_TRUE(io.VBOpen(dir.Dos(sub + "\\F.TXT"), io_kind::kTextRead, f));
  std::string line;
  EXPECT_TRUE(io.VBGetLine(f, line));
  EXPECT_EQ(line, "deep");
  // The folder name alone has 70 characters, more than the 64 kept. The file can only have been
  // opened by its full name.
  EXPECT_EQ(IoLib::Name(f).size(), 64u);
  io.VBClose(f);
}

TEST_F(IoLibTest, InvalidKindsAreFatal) {
  // 2, 3 and 7 are the gaps between the valid kinds; 9, 10 and -1 lie outside them.
  for (int kind : {2, 3, 7, 9, 10, -1}) {
    SCOPED_TRACE(kind);
    ui.boxes.clear();
    IoFile* f = nullptr;
    EXPECT_THROW(io.VBOpen("C:\\Some\\File.TXT", kind, f), FatalErrorException);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Invalid I/O Type c:\\some\\file.txt");
    EXPECT_EQ(f, nullptr);
  }
  EXPECT_EQ(io.OpenFileCount(), 0);
}

TEST_F(IoLibTest, MixedKindIsFatalWithTheOperationNumber) {
  dir.Write("Mixed.Txt", "x\r\n");
  IoFile* text = nullptr;
  IoFile* binary = nullptr;
  ASSERT_TRUE(io.VBOpen(dir.Dos("Mixed.Txt"), io_kind::kTextRead, text));
  // The same file may be open twice at once, here as text and as binary, each with its own handle.
  ASSERT_TRUE(io.VBOpen(dir.Dos("Mixed.Txt"), io_kind::kBinaryRead, binary));
  // Ends before the closing bracket; each case adds it with its operation number.
  const std::string name = "IoLib-1 Mixed fileType <" + io.ShortLowerPath(dir.Dos("Mixed.Txt"));
  std::string line;
  char buf[2];
  int count = 2;
  struct Case {
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[&] { io.VBGetLine(binary, line); }, name + "> 1"},
      {[&] { io.VBPutLine(binary, "x"); }, name + "> 2"},
      {[&] { io.VBGetBlock(text, buf, count); }, name + "> 3"},
      {[&] { io.VBGetWord(text); }, name + "> 4"},
      {[&] { io.VBPutBlock(text, buf, 2); }, name + "> 5"},
      {[&] { io.VBPutWord(text, 1); }, name + "> 6"},
      {[&] { io.VBSeek(text, 0); }, name + "> 7"},
  };
  for (const Case& c : cases) {
    ui.boxes.clear();
    EXPECT_THROW(c.call(), FatalErrorException);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, c.message);
  }
  EXPECT_EQ(ui.close_requests, int(std::size(cases)));
}

TEST_F(IoLibTest, ClosingAHandleThatIsNotOnTheList) {
  dir.Write("Stale.Txt", "");
  IoFile* f = nullptr;
  ASSERT_TRUE(io.VBOpen(dir.Dos("Stale.Txt"), io_kind::kTextRead, f));
  // VBClose nulls only the variable it is given, so this copy still holds the address of the
  // closed entry.
  IoFile* copy = f;
  io.VBClose(f);
  EXPECT_EQ(io.VBClose(copy), 0);
  EXPECT_EQ(copy, nullptr);
  EXPECT_TRUE(ui.boxes.empty());

  io.maintenance_mode = true;
  ASSERT_TRUE(io.VBOpen(dir.Dos("Stale.Txt"), io_kind::kTextRead, f));
  // Opened while f is still open, so it cannot get the same address. The copy is therefore
  // certainly stale when it is closed below.
  IoFile* other = nullptr;
  ASSERT_TRUE(io.VBOpen(dir.Dos("Stale.Txt"), io_kind::kTextRead, other));
  copy = f;
  io.VBClose(f);
  EXPECT_THROW(io.VBClose(copy), FatalErrorException);
  EXPECT_EQ(copy, nullptr);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "Invalid FP Pointer in VBClose " + io.ShortLowerPath(dir.Dos("Stale.Txt")));
  // The fatal close leaves the other entry on the list.
  EXPECT_EQ(io.OpenFileCount(), 1);
}

TEST_F(IoLibTest, CloseAllFilesEmptiesTheList) {
  IoFile* a = nullptr;
  IoFile* b = nullptr;
  ASSERT_TRUE(io.VBOpen(dir.Dos("a.txt"), io_kind::kTextWrite, a));
  ASSERT_TRUE(io.VBOpen(dir.Dos("b.bin"), io_kind::kBinaryCreate, b));
  io.VBPutLine(a, "kept");
  EXPECT_EQ(io.OpenFileCount(), 2);
  io.CloseAllFiles();
  EXPECT_EQ(io.OpenFileCount(), 0);
  // The line reaches the disk although the file was never closed through its own handle.
  EXPECT_EQ(dir.Read("a.txt"), "kept\r\n");
}

TEST_F(IoLibTest, PrnGoesToTheSpoolWhenClosed) {
  for (const char* name : {"PRN", "prn", "Prn"}) {
    spool.jobs.clear();
    IoFile* f = nullptr;
    ASSERT_TRUE(io.VBOpen(name, io_kind::kTextWrite, f));
    EXPECT_EQ(IoLib::Name(f), "prn");
    EXPECT_TRUE(io.VBPutLine(f, "Genesis 1:1"));
    EXPECT_TRUE(io.VBPutLine(f, "\f"));
    // Even a form feed, which flushes a disk file, submits nothing. The whole text goes out as one
    // job on closing.
    EXPECT_TRUE(spool.jobs.empty());
    EXPECT_EQ(io.VBClose(f), 0);
    EXPECT_THAT(spool.jobs, ElementsAre("Genesis 1:1\r\n\f"));
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "PRN"));

  // A job the spool refuses is a failed close.
  spool.accept = false;
  IoFile* f = nullptr;
  ASSERT_TRUE(io.VBOpen("prn", io_kind::kTextWrite, f));
  EXPECT_NE(io.VBClose(f), 0);
}

TEST_F(IoLibTest, IoFatalNamesTheCallersNumber) {
  io.IoFatal(17, true);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_THROW(io.IoFatal(17, false), FatalErrorException);
  ASSERT_EQ(ui.boxes.size(), 1u);
  // No opening or writing has failed yet, so the message has no name in parentheses.
  EXPECT_EQ(ui.boxes[0].text, "Fatal Error No. 17");

  // The file whose opening or writing failed last is named; a later opening clears it.
  IoFile* f = nullptr;
  const std::string missing = dir.Dos("missing.txt");
  EXPECT_FALSE(io.VBOpen(missing, io_kind::kTextRead, f));
  EXPECT_THROW(io.IoFatal(51, false), FatalErrorException);
  EXPECT_EQ(ui.boxes.back().text, "Fatal Error No. 51 (" + missing + ")");
  // On Linux this device opens normally but fails every write for lack of space, which tests a
  // failed write. Elsewhere the step is skipped.
  if (std::filesystem::exists("/dev/full")) {
    ASSERT_TRUE(io.VBOpen("c:\\dev\\full", io_kind::kBinaryCreate, f));
    EXPECT_FALSE(io.VBPutBlock(f, "x", 1));
    io.VBClose(f);
    // The name noted by the failed write outlasts the close of that file.
    EXPECT_THROW(io.IoFatal(4, false), FatalErrorException);
    EXPECT_EQ(ui.boxes.back().text, "Fatal Error No. 4 (c:\\dev\\full)");
  }
  ASSERT_TRUE(io.VBOpen(dir.Dos("new.txt"), io_kind::kTextWrite, f));
  io.VBClose(f);
  EXPECT_THROW(io.IoFatal(5, false), FatalErrorException);
  EXPECT_EQ(ui.boxes.back().text, "Fatal Error No. 5");
}

}  // namespace
}  // namespace versara
