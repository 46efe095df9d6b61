// The desktop files of a home folder: which one a start opens, the list the Desktop menu
// shows, and the file and title a new desktop gets.
#include "windows/model/desktop_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/temp_dir.h"
#include "windows/model/desktop_first_start.h"
#include "windows/model/desktop_list.h"

namespace versara {
namespace {

using testing::TempDir;

// Builds a desktop's first lines with CR LF endings, plus a fourth line that the head reader must
// leave alone.
std::string Head(int run, const std::string& title, int format = 703) {
  return "RunNumber=" + std::to_string(run) + "\r\nDeskTop=" + title +
         "\r\nVsrVersion=" + std::to_string(format) + "\r\nMdiTop=0\r\n";
}

TEST(DesktopChoiceTest, TheLastSavedOneUnlessATitleIsAskedFor) {
  TempDir dir;
  dir.Write("Desktop.001", Head(5, "Study of John"));
  dir.Write("DESKTOP.002", Head(9, "Genesis"));
  dir.Write("DeskTop.bak", Head(50, "A copy"));          // not numbered: passed over
  dir.Write("Desktop.007", Head(70, "Old", 702));        // an older format: passed over
  // The unreadable run number and the absent third line both read as 0, and format 0 is below 703.
  dir.Write("Desktop.008", "RunNumber=x\r\n");           // no format line
  dir.Write(".desktop.000.lock", "");                    // hidden: never listed
  dir.Write(".DeskTop.000.1a-2.tmp", Head(99, "Temp"));  // a killed save's leftover

  // Run 5 is taken first and then beaten by 9; the larger 50, 70 and 99 belong to files that are
  // not considered.
  StartupDesktop choice = ChooseStartupDesktop(dir.path(), "");
  ASSERT_TRUE(choice.file);
  EXPECT_EQ(choice.file->name, "desktop.002");
  EXPECT_EQ(choice.run_number, 9);
  choice = ChooseStartupDesktop(dir.path(), "STUDY of john");  // any letter case
  ASSERT_TRUE(choice.file);
  EXPECT_EQ(choice.file->name, "desktop.001");
  EXPECT_EQ(choice.run_number, 5);
  // The format is tested before the title, so the match in the 702 file is never seen and the
  // greatest run number decides.
  choice = ChooseStartupDesktop(dir.path(), "Old");  // a title of a passed-over file
  EXPECT_EQ(choice.file->name, "desktop.002");
  // Nothing is deleted.
  for (const char* name : {"DeskTop.bak", "Desktop.007", "Desktop.008"})
    EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;

  TempDir empty;
  EXPECT_FALSE(ChooseStartupDesktop(empty.path(), "").file);
}

TEST(DesktopChoiceTest, HeadLinesAndShownTitles) {
  const DesktopHead head = ReadDesktopHead(Head(12, "Mine"));
  EXPECT_EQ(head.run_number, 12);
  EXPECT_EQ(head.title, "Mine");
  EXPECT_EQ(head.format, 703);
  EXPECT_EQ(ReadDesktopHead("").run_number, 0);
  // These lines end in a bare line feed, and the third is empty.
  EXPECT_EQ(ReadDesktopHead("RunNumber=\nDeskTop=\n").format, 0);

  EXPECT_EQ(ShownDesktopTitle(Head(1, "Psalms"), "desktop.003"), "Psalms");
  // An empty title, a second line without an equals sign and an absent second line all fall back
  // to the file name.
  EXPECT_EQ(ShownDesktopTitle(Head(1, ""), "desktop.003"), "desktop.003");
  EXPECT_EQ(ShownDesktopTitle("RunNumber=1\r\nno equals\r\n", "desktop.003"), "desktop.003");
  EXPECT_EQ(ShownDesktopTitle("RunNumber=1", "desktop.003"), "desktop.003");
}

TEST(DesktopChoiceTest, ListSelectsTheCurrentTitleAndDeletes) {
  TempDir dir;
  dir.Write("DeskTop.000", Head(3, "Versara DeskTop"));
  dir.Write("Desktop.002", Head(4, "Genesis"));
  dir.Write("Desktop.001", Head(5, "Study of John"));
  // The files were written out of order, but the list is sorted by name, which puts "Study of
  // John" at index 1.
  DesktopList list(DesktopListMode::kDelete, dir.path(), "Study of John");
  ASSERT_EQ(list.items().size(), 3u);
  EXPECT_EQ(list.items()[0].title, "Versara DeskTop");
  EXPECT_EQ(list.items()[1].file.name, "desktop.001");
  EXPECT_EQ(list.selected(), 1);

  ASSERT_TRUE(list.DeleteSelected());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Desktop.001"));
  ASSERT_EQ(list.items().size(), 2u);
  // The selection stays at index 1, where "Genesis" has moved up; deleting that too leaves no
  // index 1, so it drops to the last item.
  EXPECT_EQ(list.SelectedItem()->title, "Genesis");  // the next one
  ASSERT_TRUE(list.DeleteSelected());
  EXPECT_EQ(list.SelectedItem()->title, "Versara DeskTop");  // the new last one
  ASSERT_TRUE(list.DeleteSelected());
  EXPECT_TRUE(list.items().empty());
  EXPECT_FALSE(list.DeleteSelected());

  // All three files are deleted by now, so no title can match and nothing is selected.
  EXPECT_EQ(DesktopList(DesktopListMode::kLoad, dir.path(), "x").selected(), -1);
}

TEST(DesktopChoiceTest, NewDesktopsTakeTheFirstFreeNumberAndATrimmedTitle) {
  TempDir dir;
  EXPECT_EQ(NewDesktopFileName(dir.path()), "Desktop.001");
  dir.Write("DESKTOP.001", "");  // taken in any letter case
  dir.Write("Desktop.003", "");
  EXPECT_EQ(NewDesktopFileName(dir.path()), "Desktop.002");
  // Fills every number from 001 to 100, including those already written above, so that no name is
  // left to give.
  for (int i = 1; i <= 100; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Desktop.%03d", i);
    dir.Write(name, "");
  }
  EXPECT_FALSE(NewDesktopFileName(dir.path()));

  EXPECT_EQ(NewDesktopTitle("   Study of John  "), "Study of John");
  EXPECT_EQ(NewDesktopTitle("    "), "");
  // Titles are cut to 80 characters, here from 90.
  EXPECT_EQ(NewDesktopTitle(std::string(90, 'a')).size(), 80u);
}

TEST(DesktopChoiceTest, FirstStartTakesWhatIsInstalled) {
  struct Case {
    const char* name;
    std::vector<std::string> versions, greek, notes;
    std::vector<int> holding;  // versions that hold the passage
    FirstStartModules expected;
  };
  // Expected values are indexes into the version, Greek and note lists, with -1 for none. In the
  // first row "KJV" is version 1, "greek" is 0 and "mhcc" is note 1. A note list holding only
  // "notes" gives -1, and "MHCC" matches in capitals. "KJV" is passed over for "WEB" when it lacks
  // the passage, and if no version holds the passage all three are -1, even with the other modules
  // installed.
  const Case cases[] = {
      {"everything", {"WLC", "KJV"}, {"greek"}, {"notes", "mhcc"}, {0, 1}, {1, 0, 1}},
      {"no notes, no lexicon", {"KJV"}, {}, {"notes"}, {0}, {0, -1, -1}},
      {"no KJV", {"WLC", "WEB"}, {"greek"}, {"MHCC"}, {1}, {1, 0, 0}},
      {"KJV without John", {"KJV", "WEB"}, {}, {}, {1}, {1, -1, -1}},
      {"nothing holds the passage", {"WLC"}, {"greek"}, {"mhcc"}, {}, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModuleLists modules;
    modules.of(ContentType::kVersion).names = c.versions;
    modules.of(ContentType::kGreek).names = c.greek;
    modules.of(ContentType::kNote).names = c.notes;
    // Answers from the row's list instead of opening a version; n is an index into the row's
    // versions.
    const auto holds = [&c](int n) {
      return std::find(c.holding.begin(), c.holding.end(), n) != c.holding.end();
    };
    EXPECT_EQ(FirstStartModulesOf(modules, holds), c.expected);
  }
}

}  // namespace
}  // namespace versara
