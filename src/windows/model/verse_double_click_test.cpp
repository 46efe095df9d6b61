// Double clicks in a passage window: Strong's numbers, verse numbers and plain words.
#include "windows/model/verse_double_click.h"

#include <gtest/gtest.h>

#include <climits>

#include "windows/document/visible_length.h"
#include "windows/model/model_test_fixture.h"

namespace versara {
namespace {

using testing::kJohn;
using testing::RecordingView;
using Action = DoubleClickTarget::Action;

constexpr int kJohn3v16 = 26137;
constexpr int kFirstNtVerse = 23146;

class VerseDoubleClickTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    testing::FixtureModule base = testing::CanonModule();
    base.flags |= version_flag::kStrongs;
    testing::WordModule w(base);
    w.Verse(kJohn3v16, "For God so loved %25 the world").Verse(kJohn3v16 + 1, "sent 12 men");
    w.Verse(1, "In the beginning God %430 created");
    OpenVersion(w.Build());
    settings.default_strongs = true;
    settings.modules.of(ContentType::kGreek).names = {"GREEK", "2GREEK"};
    settings.modules.of(ContentType::kGreek).selected = 1;
    settings.modules.of(ContentType::kHebrew).names = {"HEBREW"};
  }
  // Double click with the caret before the first occurrence of `what` in paragraph k.
  DoubleClickTarget ClickOn(PassageWindow& p, int k, std::string_view what, int shift = 0) {
    ParagraphBuffer& buffer = p.window().buffer;
    const std::string paragraph(buffer.Paragraph(k));
    const size_t at = paragraph.find(what);
    EXPECT_NE(at, std::string::npos) << paragraph;
    buffer.caret =
        uint16_t(buffer.VisibleOffset(k) + VisibleLength(paragraph, at, INT_MAX) + shift);
    return VerseDoubleClick(buffer, p.window().state, p.VerseUnderCaret(), store, settings);
  }
  RecordingView view;
};

TEST_F(VerseDoubleClickTest, StrongsNumbersOpenTheirDefinition) {
  PassageWindow& p = OpenPassage(kJohn3v16, view);
  DoubleClickTarget t = ClickOn(p, 16, "25>", 1);
  EXPECT_EQ(t.action, Action::kOpenNote);
  EXPECT_FALSE(t.verse_number);
  EXPECT_EQ(t.content_type, ContentType::kGreek);
  EXPECT_EQ(t.item, 25);
  EXPECT_EQ(t.module, 1);  // the first module stands for the default one
  // An Old Testament number is Hebrew.
  p.GoToVerse(1);
  t = ClickOn(p, 1, "0430>");
  EXPECT_EQ(t.content_type, ContentType::kHebrew);
  EXPECT_EQ(t.item, 430);
}

TEST_F(VerseDoubleClickTest, PlainNumbersAndWordsWithoutALinkDoNothing) {
  PassageWindow& p = OpenPassage(kJohn3v16, view);
  EXPECT_EQ(ClickOn(p, 17, "12 ").action, Action::kNone);
  EXPECT_EQ(ClickOn(p, 16, "loved").action, Action::kNone);  // no topic module
}

TEST_F(VerseDoubleClickTest, VerseNumbersOpenTheUsersNoteOrTheEditor) {
  PassageWindow& p = OpenPassage(kJohn3v16, view);
  DoubleClickTarget t = ClickOn(p, 16, "16 ");
  EXPECT_TRUE(t.verse_number);
  EXPECT_EQ(t.action, Action::kOpenEditor);
  EXPECT_EQ(t.item, kJohn3v16);
  // Two characters past the number still count; further on is the text.
  EXPECT_TRUE(ClickOn(p, 16, "16 ", 3).verse_number);
  EXPECT_FALSE(ClickOn(p, 16, "16 ", 5).verse_number);

  // Note set 0 has a note on the verse (notes are numbered from Matthew 1:1).
  store.config.resource_dirs[kNoteSetSlot].directory = text::Lower(dir.Dos("notes"));
  std::vector<uint8_t> map(kNoteMapBytes + 2, 0);
  const int number = kJohn3v16 - kFirstNtVerse + 1;
  map[size_t(number - 1) / 8] = uint8_t(0x80 >> ((number - 1) % 8));
  map[kNoteMapBytes] = 80;
  dir.WriteBytes("notes.map", map);
  store.resources.ForgetNoteMaps();
  t = ClickOn(p, 16, "16 ");
  EXPECT_EQ(t.action, Action::kOpenNote);
  EXPECT_EQ(t.content_type, ContentType::kNote);
  EXPECT_EQ(t.module, 0);
  EXPECT_EQ(t.item, kJohn3v16);
}

TEST(WordAtCaretTest, DelimitersOnBothSides) {
  char after = 0;
  EXPECT_EQ(WordAtCaret("see <3056> here", 6, &after), "3056");
  EXPECT_EQ(after, '>');
  EXPECT_EQ(WordAtCaret("see <3056> here", 4, &after), "3056");  // on the "<"
  EXPECT_EQ(WordAtCaret("a \"quoted\" word", 5), "quoted");
  EXPECT_EQ(WordAtCaret("(love), more", 2), "love");
  EXPECT_EQ(WordAtCaret("start only", 2), "");  // no delimiter before it
  EXPECT_EQ(WordAtCaret("x open end", 6), "");  // none after it
  EXPECT_EQ(WordAtCaret(" w\\par ", 1), "w");
  EXPECT_EQ(WordAtCaret(" " + std::string(80, 'a') + " ", 3).size(), kDoubleClickWordLimit);
}

}  // namespace
}  // namespace versara
