#include "windows/model/same_verse.h"

#include <gtest/gtest.h>

#include "windows/model/model_test_fixture.h"

namespace versara {
namespace {

// Three versions numbered differently: the common canon, the canon with the WEB's two extra
// verses, and an Old Testament alone.
class SameVerseTest : public testing::ModelTest {
 protected:
  SameVerseTest() {
    testing::FixtureModule ot;
    const testing::FixtureModule canon = testing::CanonModule();
    ot.books.assign(canon.books.begin(), canon.books.begin() + 39);
    testing::WriteModule(dir.path() / "kjv", canon);
    testing::WriteModule(dir.path() / "web", testing::WebLikeModule());
    testing::WriteModule(dir.path() / "ot", ot);
    store.config.directory_list[0] = dir.Dos("kjv") + "\\";
    store.config.directory_list[1] = dir.Dos("web") + "\\";
    store.config.directory_list[2] = dir.Dos("ot") + "\\";
    store.config.last_directory = 2;
    store.config.version_names = {{"KJV", 0, 1}, {"WEB", 1, 1}, {"OT", 2, 1}};
  }
  int VerseOf(int version, const char* ref) {
    EXPECT_EQ(store.versions.SetVOpt(version, 0, 0, 0), 0);
    return store.refs.ParseRef(ref);
  }
};

TEST_F(SameVerseTest, GoesThroughBookChapterAndVerse) {
  const struct {
    int from;
    const char* ref;
    int to;
    const char* expected;
  } cases[] = {
      {0, "Re 22:21", 1, "Re 22:21"},  // verse 31102 in one, 31104 in the other
      {1, "Re 22:21", 0, "Re 22:21"},
      {1, "3Jo 1:15", 0, "3Jo 1:14"},  // past the end of the chapter: its last verse
      {0, "Mal 4:6", 2, "Mal 4:6"},
      {0, "Joh 3:16", 2, "Ge 1:1"},  // a book the other version lacks: its first verse
      {2, "Ps 119:176", 1, "Ps 119:176"},
      {1, "Ge 1:1", 1, "Ge 1:1"},
  };
  for (const auto& c : cases) {
    const int verse = VerseOf(c.from, c.ref);
    ASSERT_GT(verse, 0) << c.ref;
    const int found = SameVerseIn(store, verse, c.from, c.to);
    EXPECT_EQ(found, VerseOf(c.to, c.expected)) << c.from << " " << c.ref << " -> " << c.to;
  }
}

}  // namespace
}  // namespace versara
