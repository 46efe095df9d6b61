// Searches for words too frequent to have a verse list, over the default library (the tests
// skip without it): with the verse bitmaps of those words the results are those of the
// verification of every verse, and the bitmaps come from a file of the module's that is
// checked against the module files, made once when there is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/search/common_word_files.h"
#include "store/search/search_test_harness.h"
#include "testing/default_library.h"

namespace versara {
namespace {

namespace fs = std::filesystem;

struct Query {
  const char* version;
  const char* text;
  bool phrase = false;
  int from = 0;  // a search range when above 0
  int to = 0;
};

const Query kQueries[] = {
    {"KJV", "the"},
    {"KJV", "and"},
    {"KJV", "a*"},
    {"KJV", "the & lord"},
    {"KJV", "the | love"},
    {"KJV", "love ~ the"},
    {"KJV", "in the beginning", true},
    {"KJV", "the", false, 23146, 24216},  // Matthew
    {"KJV", "lord ~ and", false, 1, 1533},
    {"RV1909", "de"},
    {"RV1909", "y"},
    {"RV1909", "amor ~ y", false, 30000, 31102},
};

class CommonWordLibraryTest : public ::testing::Test, public testing::SearchHarness {
 protected:
  void SetUp() override {
    if (!testing::HasDefaultLibrary()) GTEST_SKIP() << "no default library";
    const fs::path library = testing::DefaultLibrary();
    config.directory_list[0] = host.ToDos(library / "kjv");
    config.directory_list[1] = host.ToDos(library / "rv1909");
    for (std::string& d : config.directory_list)
      if (!d.empty() && d.back() != '\\') d += '\\';
    config.last_directory = 1;
    config.version_names = {{"KJV", 0, 1}, {"RV1909", 1, 1}};
    cache = dir.path() / "cache";
    engine.common_words().set_cache_folder(cache);
  }

  void Select(const std::string& version) {
    ASSERT_EQ(versions.SetVOpt(version == "KJV" ? 0 : 1, 0, 0, 0), 0);
  }
  void UseBitmaps(bool use) {
    if (use) {
      engine.module_folder = [this](int i) { return config.directory_list[size_t(i)]; };
    } else {
      engine.module_folder = nullptr;
    }
  }
  std::vector<int> Run(const Query& q) {
    range.from = q.from > 0 ? q.from : 1;
    range.to = q.to > 0 ? q.to : refs.NumberOfVerses();
    return Verified(q.text, q.phrase);
  }

  fs::path cache;
};

TEST_F(CommonWordLibraryTest, BitmapsGiveTheVersesOfTheVerseByVerseVerification) {
  for (const Query& q : kQueries) {
    SCOPED_TRACE(std::string(q.version) + " " + q.text);
    Select(q.version);
    UseBitmaps(false);
    const std::vector<int> scanned = Run(q);
    ASSERT_EQ(code, kSearchOk);
    ASSERT_TRUE(engine.NeedsVerification());
    UseBitmaps(true);
    const std::vector<int> listed = Run(q);
    ASSERT_EQ(code, kSearchOk);
    EXPECT_EQ(listed.size(), scanned.size());
    EXPECT_EQ(listed, scanned);
    EXPECT_FALSE(scanned.empty());
    // Only a phrase of several words is still verified.
    EXPECT_EQ(engine.NeedsVerification(), q.phrase);
  }
}

// Without a list "the" let every verse near a verse with love through, and the verification
// kept those that hold either word: love verses with no "the" within two verses came out too.
// With the bitmap each side must lie within two verses of a verse of the other.
TEST_F(CommonWordLibraryTest, ProximityToAFrequentWordHoldsOnBothSides) {
  Select("KJV");
  const Query near{"KJV", "the @2 love"};
  UseBitmaps(false);
  const std::vector<int> the = Run({"KJV", "the"});
  const std::vector<int> love = Run({"KJV", "love"});
  std::vector<int> expected;
  auto near_one_of = [](int v, const std::vector<int>& others) {
    auto it = std::lower_bound(others.begin(), others.end(), v - 2);
    return it != others.end() && *it <= v + 2;
  };
  for (int v = 1; v <= refs.NumberOfVerses(); ++v) {
    const bool has_the = std::binary_search(the.begin(), the.end(), v);
    const bool has_love = std::binary_search(love.begin(), love.end(), v);
    if ((has_the && near_one_of(v, love)) || (has_love && near_one_of(v, the)))
      expected.push_back(v);
  }
  UseBitmaps(true);
  const std::vector<int> listed = Run(near);
  EXPECT_FALSE(engine.NeedsVerification());
  EXPECT_EQ(listed, expected);
  // Ps 70:4 holds love, and no verse from Ps 70:2 to 71:1 holds "the".
  EXPECT_FALSE(std::binary_search(listed.begin(), listed.end(), 14976));
}

TEST_F(CommonWordLibraryTest, TheBitmapsAreMadeOnceAndNotTrustedWhenTheyDoNotMatch) {
  // A copy of the module without the builder's file: the bitmaps must be made.
  const fs::path module = dir.path() / "kjv";
  fs::create_directories(module);
  for (const auto& e : fs::directory_iterator(testing::DefaultLibrary() / "kjv"))
    if (e.path().filename() != kCommonWordsFile)
      fs::copy_file(e.path(), module / e.path().filename());
  config.directory_list[0] = dir.Dos("kjv") + "\\";
  Select("KJV");
  UseBitmaps(true);
  const Query the{"KJV", "the"};
  const std::vector<int> first = Run(the);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(cache)) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  const fs::path file = files[0];
  const auto written = fs::last_write_time(file);

  // A second engine (a second process) takes the file as it is.
  SearchEngine other{versions, refs, reader, decoder, renderer, replacements};
  other.common_words().set_cache_folder(cache);
  other.module_folder = engine.module_folder;
  VerseList verses;
  ASSERT_EQ(other.SearchWords("the", verses), kSearchOk);
  EXPECT_FALSE(other.NeedsVerification());
  EXPECT_EQ(std::vector<int>(verses.begin(), verses.end()), first);
  EXPECT_EQ(fs::last_write_time(file), written);

  // A damaged file is made again: the result stays that of the verses' texts.
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(200);
    f.put('\x55');
  }
  SearchEngine third{versions, refs, reader, decoder, renderer, replacements};
  third.common_words().set_cache_folder(cache);
  third.module_folder = engine.module_folder;
  ASSERT_EQ(third.SearchWords("the", verses), kSearchOk);
  EXPECT_EQ(std::vector<int>(verses.begin(), verses.end()), first);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<ModuleStamps> stamps = StampModule(host, config.directory_list[0]);
  ASSERT_TRUE(stamps);
  const std::string folder = fs::absolute(module).lexically_normal().string();
  EXPECT_TRUE(ParseCommonWordBitmaps({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                                     *stamps, folder, refs.NumberOfVerses()));

  // Made for other module files (another date or size): passed over.
  ModuleStamps other_stamps = *stamps;
  other_stamps[0].mtime_ns += 1;
  EXPECT_FALSE(
      ParseCommonWordBitmaps({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                             other_stamps, folder, refs.NumberOfVerses()));
  EXPECT_FALSE(
      ParseCommonWordBitmaps({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                             *stamps, folder + "x", refs.NumberOfVerses()));
}

// A library built by this system's builder has the bitmaps beside its modules: they are
// taken as they are, and nothing is written to the cache.
TEST_F(CommonWordLibraryTest, TheBuildersFileBesideTheModuleIsUsed) {
  const fs::path beside = testing::DefaultLibrary() / "kjv" / kCommonWordsFile;
  if (!fs::exists(beside)) GTEST_SKIP() << "the library was built without the bitmaps";
  Select("KJV");
  UseBitmaps(false);
  const std::vector<int> scanned = Run({"KJV", "the & lord"});
  UseBitmaps(true);
  EXPECT_EQ(Run({"KJV", "the & lord"}), scanned);
  EXPECT_FALSE(engine.NeedsVerification());
  EXPECT_FALSE(fs::exists(cache));
}

}  // namespace
}  // namespace versara
