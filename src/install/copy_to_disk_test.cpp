// Copying modules from a medium mounted as d: into an empty home: what the CD offers, each
// kind's copy and its new Bible.Win line, the version opened from the disk afterwards, the
// dry run on little free space, and a failure or a cancel half-way that leaves nothing.
#include "install/copy_to_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/module_writer.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"
#include "testing/test_home.h"

namespace versara::install {
namespace {

namespace fs = std::filesystem;

// Sets up a medium as drive d: with one module of each kind, and a home that holds nothing but
// Bible.Win. The tests compare that file with bible_win to see whether a copy left it alone.
class CopyToDiskTest : public ::testing::Test {
 protected:
  CopyToDiskTest() {
    host.drives().Set('d', medium.path());
    // The real English message file is loaded because the tests look for its wording in the boxes.
    std::ifstream in(std::string(VERSARA_SOURCE_DIR) + "/data/MESSAGES.ENG", std::ios::binary);
    store.messages.LoadMessagesFromBytes(std::string((std::istreambuf_iterator<char>(in)), {}));
    testing::WriteModule(medium.path() / "bible/one", testing::OneVerseVersion(1, 1, "Light"));
    medium.Write("bible/_one.bat", "rem marker");
    // hebrew03 is left out, so the lexicon copy has to step over a missing number. The note folder
    // carries six letters of "mynotes", while the map has the full name.
    for (const char* file : {"greek00/g1", "greek03/g2", "hebrew00/h1", "hebrew06/h2",
                             "topics00/t00000", "topics03/t03000", "mynote00/n1", "mynote00/n2",
                             "mynotes.map", "charts00/p1", "charts00/.lock"})
      medium.Write(std::string("bible/") + file, std::string("bytes of ") + file);
    // The " n=" line names a folder on the disk, which the offer must pass over. Lines end in CR
    // LF, which HasLine relies on.
    bible_win =
        "; VsrVersion=703\r\n; CDPATH d:\\bible\\\r\n; LANGUAGE ENG\r\n"
        "2d=\"d:\\bible\\one|ONE\"\r\n"
        " l=\"d:\\bible\\\"\r\n"
        " t=\"d:\\bible\\topics\"\r\n"
        "2n=\"d:\\bible\\mynotes\"\r\n"
        " n=\"" +
        home.Dos("notes") +
        "\"\r\n"
        " i=\"d:\\bible\\charts\"\r\n";
    home.Write("Bible.Win", bible_win);
    store.config.hd_path = Hd();
    store.config.cd_path = "d:\\bible\\";
  }

  // Used as hd_path, so it has to end in a backslash: names are appended to it directly.
  std::string Hd() const { return store.host.ToDos(home.path()); }
  // The comment is spelled out instead of taken from kMovedComment, so a change to that text makes
  // the tests fail.
  std::string Line(const std::string& key, const std::string& path) const {
    return key + "\"" + Hd() + path + "\" ; Moved to Hard Disk";
  }
  // The line end is part of the search, so extra text after the expected line would not match.
  bool HasLine(const std::string& line) const {
    return home.Read("Bible.Win").find(line + "\r\n") != std::string::npos;
  }
  // Counts regular files at any depth, less Bible.Win. Empty folders do not show up here, so the
  // tests look for those by name.
  int HomeFiles() const {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(home.path())) n += e.is_regular_file();
    return n - 1;  // Bible.Win
  }

  testing::TempDir medium;
  testing::TempDir home;
  testing::ScriptedUi ui;
  // host, ui and spool are declared before store, which is built from them and destroyed before
  // them.
  HostFiles host;
  PrintSpool spool;
  Store store{host, ui, spool};
  std::string bible_win;
};

TEST_F(CopyToDiskTest, OfferListsWhatIsConfiguredOnTheCd) {
  CopyToDisk copy(store);
  CdOffer offer = copy.Offer();
  EXPECT_TRUE(offer.lexicons && offer.topics && offer.pictures);
  EXPECT_EQ(offer.note_sets, std::vector<std::string>{"mynotes"});  // not the disk's "notes"
  ASSERT_EQ(offer.versions.size(), 1u);
  EXPECT_EQ(offer.versions[0].folder, "one");
  // The configured name is ONE; the offer reads lower-cased lines, so it comes back as "one".
  EXPECT_EQ(offer.versions[0].display, "one");

  store.config.cd_path.clear();
  EXPECT_TRUE(copy.Offer().Empty());
}

TEST_F(CopyToDiskTest, VersionOpensFromTheDiskCopy) {
  CopyToDisk copy(store);
  const CopyOutcome outcome = copy.CopyVersion("one");
  ASSERT_TRUE(outcome.copied) << outcome.failure;
  // The names part is in upper case again, although the lookup lower-cased the whole line.
  EXPECT_EQ(outcome.new_line, Line("2d=", "one|ONE"));
  EXPECT_TRUE(HasLine(outcome.new_line));
  EXPECT_TRUE(HasLine(" l=\"d:\\bible\\\""));  // the other lines stay
  EXPECT_TRUE(fs::exists(home.path() / "_one.bat"));
  // The copy keeps the date of the original file.
  EXPECT_EQ(host.FileTime(home.Dos("one/version.dat")),
            host.FileTime("d:\\bible\\one\\version.dat"));
  // The rewritten line no longer contains the CD path, so the version drops out of the offer.
  EXPECT_TRUE(copy.Offer().versions.empty());

  // A new start without the medium finds the version on the disk.
  home.Write("MESSAGES.ENG", "0 message file\r\n");
  // This host gets no drive d:, so whatever opens below must come from the home folder.
  HostFiles no_cd;
  no_cd.change_process_directory = false;
  Store later(no_cd, ui, spool);
  // The current directory is set before the startup calls that look for the home directory.
  later.host.SetCurrentDirectory(Hd());
  later.startup.ReadSystemDirectories();
  later.startup.FindHomeDirectory();
  later.startup.InitEngine();
  later.startup.allow_delete = false;
  ASSERT_TRUE(later.startup.OPTINIT()) << later.startup.optinit_problem;
  ASSERT_EQ(later.StartEngine("u \"" + later.config.hd_path + "\""), 0);
  const int index = later.config.FindVersionName("ONE");
  ASSERT_GE(index, 0);
  // rfind from position 0 returning 0 means that the version's directory begins with the home
  // path.
  EXPECT_EQ(later.config.directory_list[size_t(later.config.version_names[size_t(index)].directory)]
                .rfind(Hd(), 0),
            0u);
  EXPECT_EQ(later.versions.SetVOpt(index, 0, 0, 0), 0);
}

TEST_F(CopyToDiskTest, EachKindRewritesItsOwnLine) {
  CopyToDisk copy(store);
  CopyOutcome outcome = copy.CopyLexicons();
  ASSERT_TRUE(outcome.copied) << outcome.failure;
  // Two Greek files and two Hebrew ones, from hebrew00 and hebrew06.
  EXPECT_EQ(outcome.files, 4);
  // The lexicon line names the home folder itself, with no folder name after it.
  EXPECT_TRUE(HasLine(Line(" l=", "")));
  EXPECT_TRUE(fs::exists(home.path() / "hebrew06/h2"));

  outcome = copy.CopyTopics();  // no 3topics or 4topics: nothing to say about them
  ASSERT_TRUE(outcome.copied) << outcome.failure;
  EXPECT_EQ(outcome.files, 2);
  EXPECT_TRUE(HasLine(Line(" t=", "topics")));

  outcome = copy.CopyPictures();
  ASSERT_TRUE(outcome.copied) << outcome.failure;
  EXPECT_EQ(outcome.files, 1);  // the hidden lock file stays behind
  EXPECT_TRUE(HasLine(Line(" i=", "charts")));

  // The mixed-case name is lowered by the copy before it is looked up.
  outcome = copy.CopyNoteSet("MyNotes");
  ASSERT_TRUE(outcome.copied) << outcome.failure;
  // The two notes and the map.
  EXPECT_EQ(outcome.files, 3);
  EXPECT_TRUE(HasLine(Line("2n=", "mynotes")));
  EXPECT_TRUE(fs::exists(home.path() / "mynotes.map"));
  // Covers all four copies above: none of them showed a message.
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(copy.Offer().note_sets.empty());
  EXPECT_FALSE(copy.Offer().lexicons || copy.Offer().topics || copy.Offer().pictures);
}

TEST_F(CopyToDiskTest, DryRunRefusesWhatWouldNotFit) {
  CopyToDisk copy(store);
  // Room for exactly three clusters. Each non-empty file takes at least one, so the count is at 0
  // or below by the third file and the copy is refused.
  copy.free_space = [](std::string_view) { return int64_t(3 * 32768); };
  int64_t last_left = 0;
  copy.dry_run_left = [&](int64_t left) { last_left = left; };
  const CopyOutcome outcome = copy.CopyVersion("one");  // more than three files
  EXPECT_FALSE(outcome.copied);
  // The callback runs before the refusal, so it has seen the figure that caused it.
  EXPECT_LE(last_left, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("not enough free space"), std::string::npos);
  EXPECT_EQ(HomeFiles(), 0);
  EXPECT_EQ(home.Read("Bible.Win"), bible_win);
}

TEST_F(CopyToDiskTest, FailureOrCancelHalfWayLeavesNothing) {
  // The second file cannot be written: a folder of its name is in the way.
  fs::create_directories(home.path() / "mynote00/n2");
  CopyToDisk copy(store);
  CopyOutcome outcome = copy.CopyNoteSet("mynotes");
  EXPECT_FALSE(outcome.copied);
  EXPECT_FALSE(fs::exists(home.path() / "mynote00/n1"));
  EXPECT_TRUE(fs::is_directory(home.path() / "mynote00/n2"));  // not ours to remove
  EXPECT_EQ(home.Read("Bible.Win"), bible_win);
  // First the box that names the file, then the general one for the note set.
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_NE(ui.boxes[0].text.find("d:\\bible\\mynote00\\n2"), std::string::npos);
  EXPECT_NE(ui.boxes[1].text.find("note set could not be copied"), std::string::npos);
  // Cleared away so that the count of home files below starts from 0.
  fs::remove_all(home.path() / "mynote00");

  int files = 0;
  // The first two calls come from the dry run over g1 and g2. The third comes just before g1 is
  // copied: that file is still written, then the cancel takes effect and the roll-back removes it
  // together with greek00.
  copy.yield = [&] { return ++files == 3; };
  outcome = copy.CopyLexicons();
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_FALSE(outcome.copied);
  EXPECT_EQ(HomeFiles(), 0);
  EXPECT_FALSE(fs::exists(home.path() / "greek00"));
  EXPECT_EQ(home.Read("Bible.Win"), bible_win);
}

TEST_F(CopyToDiskTest, NoteSetWithoutItsMapIsNotCopied) {
  // The notes are copied before the map is looked for, so the empty home at the end shows that
  // they were removed again.
  fs::remove(medium.path() / "bible/mynotes.map");
  CopyToDisk copy(store);
  const CopyOutcome outcome = copy.CopyNoteSet("mynotes");
  EXPECT_FALSE(outcome.copied);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("d:\\bible\\mynotes.map"), std::string::npos);
  EXPECT_EQ(HomeFiles(), 0);
  EXPECT_EQ(home.Read("Bible.Win"), bible_win);
}

TEST_F(CopyToDiskTest, MissingLinesAreReported) {
  // Replaces the fixture's configuration with a single version line that has no names part.
  home.Write("Bible.Win", "; VsrVersion=703\r\n; LANGUAGE ENG\r\n2d=\"d:\\bible\\two\"\r\n");
  testing::WriteModule(medium.path() / "bible/two", testing::OneVerseVersion(1, 1, "Two"));
  CopyToDisk copy(store);
  // With no bar in the value, the folder name is displayed.
  EXPECT_EQ(copy.Offer().versions[0].display, "two");
  const struct {
    // A plain function pointer is enough, because the lambdas below capture nothing and get the
    // copier as an argument.
    CopyOutcome (*run)(CopyToDisk&);
    const char* text;
  } cases[] = {
      {[](CopyToDisk& c) { return c.CopyLexicons(); }, "No lexicons are listed"},
      {[](CopyToDisk& c) { return c.CopyTopics(); }, "This topic set is not listed"},
      {[](CopyToDisk& c) { return c.CopyPictures(); }, "No pictures are listed"},
      {[](CopyToDisk& c) { return c.CopyNoteSet("mynotes"); }, "This note set is not listed"},
      {[](CopyToDisk& c) { return c.CopyVersion("one"); }, "This version is not listed"},
  };
  for (const auto& c : cases) {
    // Each case must show exactly one box of its own, so those of the case before are dropped.
    ui.boxes.clear();
    EXPECT_FALSE(c.run(copy).copied) << c.text;
    ASSERT_EQ(ui.boxes.size(), 1u) << c.text;
    EXPECT_NE(ui.boxes[0].text.find(c.text), std::string::npos) << ui.boxes[0].text;
  }
  // A version line without names gets a line without a names part.
  const CopyOutcome two = copy.CopyVersion("two");
  ASSERT_TRUE(two.copied) << two.failure;
  EXPECT_EQ(two.new_line, Line("2d=", "two"));
}

}  // namespace
}  // namespace versara::install
