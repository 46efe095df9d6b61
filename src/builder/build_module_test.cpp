// The round trip of the module builder: sources built with Build Module, opened with the
// reader of the module store, and every verse shown back as its source has it, with the
// footnotes, variants and Strong's numbers shown and hidden; the concordance of the rarer
// words lists the verses that hold them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "builder/builder_run.h"
#include "builder/round_trip_source.h"
#include "store/core/text.h"
#include "store/store.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::IsSupersetOf;
using testing::ShowOptions;
using testing::SourceVersion;
using testing::VerseMaker;

// The verse line without the start and end marks the renderer puts around it.
std::string Words(std::string line) {
  if (line.rfind("|| ", 0) == 0) line.erase(0, 3);
  if (line.size() >= 3 && line.compare(line.size() - 3, 3, " ||") == 0)
    line.resize(line.size() - 3);
  return line;
}

// The word as the concordance keeps it: without the punctuation around it.
std::string Core(const std::string& word) {
  size_t first = 0, last = word.size();
  while (first < last && !std::isalnum(static_cast<unsigned char>(word[first]))) ++first;
  while (last > first && !std::isalnum(static_cast<unsigned char>(word[last - 1]))) --last;
  return text::Lower(word.substr(first, last - first));
}

class RoundTripTest : public ::testing::Test {
 protected:
  RoundTripTest() {
    for (const char* folder : {"src", "dst", "work"}) fs::create_directories(dir.path() / folder);
  }

  // Builds the version written into src; the log without its time stamps.
  bool Build(const SourceVersion& version, const std::string& destination = "dst") {
    version.Write(dir, "src");
    BuilderRun run(store);
    run.time_text = [] { return std::string("00:00:00"); };
    run.source_folder = dir.Dos("src");
    run.destination_folder = destination.empty() ? "" : dir.Dos(destination);
    run.working_folder = dir.Dos("work");
    bool ok = run.Run(builder_command::kBuildModule);
    log.clear();
    for (const std::string& line : run.log) log.push_back(line.substr(9));
    return ok;
  }
  std::string LogText() const {
    std::string out;
    for (const std::string& line : log) out += line + "\n";
    return out;
  }

  // Opens the module in `folder` with a store of its own and compares every verse under
  // every option set; reports the first few differences.
  void ExpectReadBack(const SourceVersion& version, const std::string& folder = "dst") {
    Store reader(host, ui, spool);
    reader.config.directory_list[0] = dir.Dos(folder) + "\\";
    reader.config.last_directory = 0;
    reader.config.version_names = {{"TRIP", 0, 1}};
    int differences = 0;
    std::ostringstream report;
    for (int o = 0; o < 8; ++o) {
      const ShowOptions options = ShowOptions::Of(o);
      ASSERT_EQ(reader.versions.SetVOpt(0, options.footnotes, options.variants, options.strongs),
                0);
      ASSERT_EQ(reader.versions.record().number_of_verses, version.Verses());
      for (int v = 1; v <= version.Verses(); ++v) {
        std::string line;
        reader.renderer.GetVerseText(v, 3, line);
        const testing::VerseText& source = version.Verse(v);
        if (Words(line) == source.shown[size_t(o)]) continue;
        if (++differences > 8) continue;
        report << "verse " << v << " (footnotes " << options.footnotes << ", variants "
               << options.variants << ", strongs " << options.strongs << ")\n  source:";
        for (const std::string& l : source.lines) report << " [" << l << "]";
        report << "\n  expected: " << source.shown[size_t(o)] << "\n  shown:    " << Words(line)
               << "\n";
      }
    }
    EXPECT_EQ(differences, 0) << report.str();
  }

  // The verse list of every rarer word is the list of verses whose source holds it.
  void ExpectConcordance(const SourceVersion& version, const VerseMaker& maker) {
    Store reader(host, ui, spool);
    reader.config.directory_list[0] = dir.Dos("dst") + "\\";
    reader.config.last_directory = 0;
    reader.config.version_names = {{"TRIP", 0, 1}};
    ASSERT_EQ(reader.versions.SetVOpt(0, 0, 0, 0), 0);
    std::map<std::string, std::vector<int16_t>> expected;
    for (int v = 1; v <= version.Verses(); ++v)
      for (const std::string& word : version.Verse(v).source_words) {
        std::vector<int16_t>& verses = expected[Core(word)];
        if (verses.empty() || verses.back() != v) verses.push_back(int16_t(v));
      }
    int checked = 0;
    for (const std::string& word : maker.rare_words()) {
      auto it = expected.find(word);
      const int n = reader.reader.FindToken(word);
      if (it == expected.end()) {
        EXPECT_EQ(n, 0) << word;
        continue;
      }
      ASSERT_GT(n, 0) << word;
      std::vector<int16_t> verses;
      EXPECT_EQ(reader.reader.TokenVerses(n, verses), 0) << word;
      EXPECT_EQ(verses, it->second) << word;
      ++checked;
    }
    EXPECT_GT(checked, 100);
  }

  testing::TempDir dir;
  testing::ScriptedUi ui;
  HostFiles host;
  PrintSpool spool;
  Store store{host, ui, spool};
  std::vector<std::string> log;
};

TEST_F(RoundTripTest, ThreeBooksWithFootnotesVariantsAndStrongsNumbers) {
  VerseMaker maker({}, 1);
  const SourceVersion version = testing::SmallVersion("footnotes variants strongs 0", maker);
  ASSERT_TRUE(Build(version)) << LogText();
  EXPECT_THAT(log, IsSupersetOf({"MakeVersion Completed", "CheckVerses Completed", "Merge Starting",
                                 "HotTokens Ended", "Creating Text Module", "Process Completed"}));
  for (const char* name : {"version.dat", "text.dat", "textndx.dat", "tokens.dat", "xref.dat",
                           "xrefndx.dat", "xrefndxs.dat", "Copyrite.Dat", "ID.Dat"})
    EXPECT_TRUE(host.Exists(dir.Dos("dst\\") + name)) << name;
  // The work files are gone.
  for (const auto& entry : fs::directory_iterator(dir.path() / "work"))
    ADD_FAILURE() << "left in the working folder: " << entry.path().filename();
  ExpectReadBack(version);
  ExpectConcordance(version, maker);

  // The module's version record: 5 chapters, one of them of 228 verses (16-bit counts).
  Store reader(host, ui, spool);
  reader.config.directory_list[0] = dir.Dos("dst") + "\\";
  reader.config.last_directory = 0;
  reader.config.version_names = {{"TRIP", 0, 1}};
  ASSERT_EQ(reader.versions.SetVOpt(0, 0, 0, 1), 0);
  EXPECT_EQ(reader.versions.record().number_of_chapters, 5);
  EXPECT_EQ(reader.versions.record().VersesInChapter(2), 228);
  EXPECT_TRUE(reader.versions.record().HasStrongs());
}

TEST_F(RoundTripTest, SixtySixBooks) {
  VerseMaker maker({}, 2);
  const SourceVersion version = testing::CanonVersion("footnotes variants strongs 0", maker);
  ASSERT_TRUE(Build(version)) << LogText();
  ExpectReadBack(version);
  ExpectConcordance(version, maker);
}

TEST_F(RoundTripTest, ACaseSensitiveVersionKeepsEveryWordAsWritten) {
  VerseMaker maker({.footnotes = true, .variants = true, .strongs = false, .mixed_case = true}, 3);
  SourceVersion version = testing::SmallVersion("case footnotes variants", maker);
  version.fonts_map =
      "* Western letters\r\nSetEuropeanDefaults\r\nDefaultFont \"Times New Roman\"\r\n";
  version.line_end = "\n";
  ASSERT_TRUE(Build(version)) << LogText();
  EXPECT_EQ(dir.Read("dst/Fonts.Map"), version.fonts_map);
  EXPECT_FALSE(host.Exists(dir.Dos("dst\\xrefndxs.dat")));
  ExpectReadBack(version);
}

TEST_F(RoundTripTest, AHugeVersionWritesEveryCodeInSixteenBits) {
  VerseMaker maker({}, 4);
  const SourceVersion version = testing::SmallVersion("huge footnotes variants strongs 0", maker);
  ASSERT_TRUE(Build(version)) << LogText();
  ExpectReadBack(version);
  ExpectConcordance(version, maker);
}

TEST_F(RoundTripTest, APlainVersionBuiltIntoItsSourceFolder) {
  VerseMaker maker({.footnotes = false, .variants = false, .strongs = false}, 5);
  const SourceVersion version = testing::SmallVersion("", maker);
  // No destination: the module is built beside its source.
  ASSERT_TRUE(Build(version, "")) << LogText();
  EXPECT_TRUE(host.Exists(dir.Dos("src\\text.dat")));
  EXPECT_FALSE(host.Exists(dir.Dos("src\\xrefndxs.dat")));
  ExpectReadBack(version, "src");
}

TEST_F(RoundTripTest, ARebuildGivesTheSameModule) {
  VerseMaker maker({}, 6);
  const SourceVersion version = testing::SmallVersion("footnotes variants strongs 0", maker);
  ASSERT_TRUE(Build(version)) << LogText();
  std::map<std::string, std::string> first;
  for (const auto& entry : fs::directory_iterator(dir.path() / "dst"))
    first[entry.path().filename().string()] = dir.Read("dst/" + entry.path().filename().string());

  // The store has the module open when it is built again.
  store.config.directory_list[0] = dir.Dos("dst") + "\\";
  store.config.last_directory = 0;
  store.config.version_names = {{"TRIP", 0, 1}};
  ASSERT_EQ(store.versions.SetVOpt(0, 1, 1, 1), 0);
  ASSERT_TRUE(Build(version)) << LogText();
  for (const auto& [name, bytes] : first) EXPECT_EQ(dir.Read("dst/" + name), bytes) << name;
  // The version opens again from its new files.
  ASSERT_EQ(store.versions.SetVOpt(0, 1, 1, 1), 0);
  std::string line;
  store.renderer.GetVerseText(1, 3, line);
  EXPECT_EQ(Words(line), version.Verse(1).shown[7]);
}

TEST_F(RoundTripTest, CheckVersesAloneMakesTheVersionRecordWhenMissing) {
  VerseMaker maker({}, 7);
  const SourceVersion version = testing::SmallVersion("footnotes variants strongs 0", maker);
  version.Write(dir, "src");
  BuilderRun run(store);
  run.source_folder = dir.Dos("src");
  run.destination_folder = dir.Dos("dst");
  run.working_folder = dir.Dos("work");
  EXPECT_TRUE(run.Run(builder_command::kCheckVerses));
  EXPECT_TRUE(host.Exists(dir.Dos("dst\\version.dat")));
  EXPECT_FALSE(host.Exists(dir.Dos("dst\\text.dat")));
}

}  // namespace
}  // namespace versara
