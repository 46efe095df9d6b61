/*
 * Exercises the editor on a small canon and checks that the working list, the reference lines, the
 * selection and the verse texts agree after each edit. The fixture opens a version first and the
 * editor second, with the store's lists still empty. Verse numbers run through the whole Bible, so
 * 1 is Ge 1:1 and 31102 is Re 22:21. The last test calls CutVerseText alone and needs no fixture.
 */
#include "windows/model/verse_list_editor.h"

#include <gtest/gtest.h>

#include "windows/model/model_test_fixture.h"

namespace versara::testing {
namespace {

FixtureModule TextCanon() {
  WordModule w(CanonModule());
  w.Verse(1, "In the beginning").Verse(2, "And the earth").Verse(6, "And God said");
  return w.Build();
}

class VerseListEditorTest : public ModelTest {
 protected:
  void SetUp() override {
    OpenVersion(TextCanon());
    editor.Open();
  }
  VerseList Verses(std::initializer_list<int> v) { return VerseList(v.begin(), v.end()); }

  VerseListEditor editor{services};
};

TEST_F(VerseListEditorTest, ARangeAddsOneLinePerVerseAndShowsTheFirst) {
  ASSERT_TRUE(editor.Add("Ge 1:1-3"));
  EXPECT_EQ(editor.lines(), (std::vector<std::string>{"Ge 1:1", "Ge 1:2", "Ge 1:3"}));
  EXPECT_EQ(editor.working(), Verses({1, 2, 3}));
  EXPECT_EQ(store.lists.current_verse_list, Verses({1, 2, 3}));  // the scratch list
  EXPECT_EQ(editor.selected(), 0);
  ASSERT_EQ(editor.verse_texts().lines.size(), 1u);
  EXPECT_NE(editor.verse_texts().lines[0].find("In the beginning"), std::string::npos)
      << editor.verse_texts().lines[0];
  EXPECT_FALSE(editor.verse_texts().scroll_bar);
  // The user's list waits for OK.
  EXPECT_TRUE(store.lists.user_verse_list.empty());
  editor.Commit();
  EXPECT_EQ(store.lists.user_verse_list, Verses({1, 2, 3}));
}

TEST_F(VerseListEditorTest, AnEntryThatDoesNotReadChangesNothing) {
  ASSERT_TRUE(editor.Add("Ex 1:1"));
  EXPECT_FALSE(editor.Add("Nowhere 9:9"));
  EXPECT_EQ(editor.rejected(), "#Nowhere 9:9");
  EXPECT_EQ(editor.lines(), (std::vector<std::string>{"Ex 1:1"}));
}

TEST_F(VerseListEditorTest, InsertGoesBeforeTheSelectedLineAndDeleteKeepsTheLineNumber) {
  ASSERT_TRUE(editor.Add("Ge 1:1, Ge 1:5"));
  editor.Select(1);
  ASSERT_TRUE(editor.Insert("Ge 1:2-3"));
  EXPECT_EQ(editor.working(), Verses({1, 2, 3, 5}));
  EXPECT_EQ(editor.selected(), 1);
  editor.Delete();
  EXPECT_EQ(editor.working(), Verses({1, 3, 5}));
  EXPECT_EQ(editor.selected(), 1);
  editor.Select(2);
  editor.Delete();
  EXPECT_EQ(editor.selected(), 1);  // the last line
  EXPECT_EQ(editor.Change(), "Ge 1:3");
  EXPECT_EQ(editor.working(), Verses({1}));
  editor.Delete();
  EXPECT_EQ(editor.selected(), -1);
  EXPECT_TRUE(editor.verse_texts().lines.empty());
  // Merge stays enabled because the store's current list still holds verses 2 and 3 from the last
  // insertion.
  EXPECT_EQ(editor.buttons(), (VerseListButtons{true, false, true, false}));
}

TEST_F(VerseListEditorTest, SortDropsRepeatsAndMergeAppendsTheCurrentList) {
  store.lists.user_verse_list = Verses({5, 3, 5, 1});
  editor.Open();
  // Nothing has been typed yet, so the current list is empty and merge is off.
  EXPECT_EQ(editor.buttons(), (VerseListButtons{true, true, false, true}));
  editor.Sort();
  EXPECT_EQ(editor.working(), Verses({1, 3, 5}));
  EXPECT_EQ(editor.lines().size(), 3u);
  store.lists.current_verse_list = Verses({31102, 2});
  EXPECT_TRUE(editor.buttons().merge);
  editor.Merge();
  EXPECT_EQ(editor.working(), Verses({1, 3, 5, 31102, 2}));
  EXPECT_EQ(editor.lines()[3], "Re 22:21");
  editor.Clear();
  EXPECT_TRUE(editor.lines().empty());
  EXPECT_TRUE(store.lists.user_verse_list.empty());
}

TEST_F(VerseListEditorTest, AWholeBibleStopsAtTheCapacity) {
  ASSERT_TRUE(editor.Add("Ge 1:1"));
  ASSERT_TRUE(editor.Add("Ge-Re"));
  ASSERT_TRUE(editor.Add("Ge-Re"));
  EXPECT_EQ(editor.working().size(), size_t(kVerseListCapacity));
  EXPECT_FALSE(editor.buttons().add);
  // Index 0 is the single verse added first; the whole-Bible entry then starts over at verse 1,
  // and repeats are kept until a sort.
  EXPECT_EQ(editor.working()[1], 1);
}

TEST_F(VerseListEditorTest, ContextOfTheFirstVerseShowsVersesOneToSix) {
  ASSERT_TRUE(editor.Add("Ge 1:1"));
  editor.ShowContext();
  const VerseTexts& texts = editor.verse_texts();
  // The range is max(1, 1 - 5) to 1 + 5, six verses.
  ASSERT_EQ(texts.lines.size(), 6u);
  EXPECT_EQ(texts.current_line, 0);
  EXPECT_TRUE(texts.scroll_bar);
  EXPECT_NE(texts.lines[5].find("And God said"), std::string::npos) << texts.lines[5];
}

TEST(CutVerseTextTest, LongTextsEndAfterAWholeWord) {
  const std::string word = "abcdefghi ";  // 10 characters
  std::string text;
  while (text.size() < 300) text += word;
  const std::string cut = CutVerseText(text);
  // Blanks sit at indexes 9, 19 and so on; the last one at or before index 250 is 249.
  EXPECT_EQ(cut, text.substr(0, 249) + "...");
  EXPECT_EQ(CutVerseText(text.substr(0, 254)), text.substr(0, 254));
  EXPECT_EQ(CutVerseText(std::string(300, 'x')), std::string(251, 'x') + "...");
}

}  // namespace
}  // namespace versara::testing
