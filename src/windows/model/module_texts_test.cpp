// What the selection dialogs list and show about modules: display texts from messages 411
// and 412, copyright notices once per run, read-mes cut at their character limit, and note
// set introductions.
#include "windows/model/module_texts.h"

#include <gtest/gtest.h>

#include "windows/model/model_test_fixture.h"
#include "windows/model/module_display_text.h"

namespace versara {
namespace {

// Each test gets a fresh ModuleTexts, so no shown flag carries over from another test. Its table
// comes from four Bible.Win lines, of which the two "2d=" lines are expected in it; the comment
// and the "l=" line are not.
class ModuleTextsTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    OpenVersion(testing::CanonModule());
    const std::string home = store.config.hd_path;
    store.bible_ctl.lines = {"; a comment", "2d=\"" + home + "kjv|KJV\"",
                             "2d=\"" + home + "web|WEB\"", " l=\"" + home + "\""};
    texts.FillVersionDirectories(store.bible_ctl);
  }
  ModuleTexts texts;
};

TEST_F(ModuleTextsTest, DisplayTextsFromTheNameMessages) {
  // The empty line ends the scan of message 411, so the ASV line behind it is not found and ASV is
  // listed by its short name.
  const std::string catalogue = MessageCatalog::Seal(
      "$$411 list Version names\r\nKJV King James Version\r\nKJVA KJV with Apocrypha\r\n"
      "web World English Bible\r\n\r\nASV after the end\r\n$$412 list Note set names\r\n"
      "NOTES My own notes\r\n");
  // The fixture's constructor has already loaded a catalogue, which is released before this one
  // takes its place.
  store.messages.Release();
  ASSERT_EQ(store.messages.LoadMessagesFromBytes(catalogue), 0);
  ModuleList versions;
  // "Web" finds the line starting with "web" because both sides are compared in upper case, and
  // the result keeps the spelling of the message. KJVA must not be given the KJV line that comes
  // first.
  versions.names = {"KJV", "Web", "ASV", "KJVA"};
  EXPECT_EQ(VersionDisplayTexts(store.messages, versions),
            (std::vector<std::string>{"KJV King James Version", "web World English Bible", "ASV",
                                      "KJVA KJV with Apocrypha"}));
  EXPECT_EQ(ModuleDisplayText(store.messages, 412, " notes  ", true), "NOTES My own notes");
  EXPECT_EQ(ModuleDisplayText(store.messages, 412, "MHCC", true), "MHCC");
}

TEST_F(ModuleTextsTest, TheTableKeepsEachVersionLine) {
  ASSERT_EQ(texts.directories().size(), 2u);
  EXPECT_EQ(texts.directories()[0].path, store.config.hd_path + "kjv");
  // The name behind the bar of the version line becomes the key, set between underscores.
  EXPECT_EQ(texts.directories()[1].key, "_WEB_");
}

TEST_F(ModuleTextsTest, ACopyrightNoticeOncePerRun) {
  dir.Write("kjv/Copyrite.Dat", "King James Version\r\nPublic domain\r\n");
  // The name is given in lower case here and in upper case below. Both lead to the same key, so
  // the second request finds the flag set.
  const auto first = texts.VersionCopyright(store.io, store.versions, "kjv");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->caption, store.config.hd_path + "kjv\\copyrite.dat");
  EXPECT_EQ(first->lines, (std::vector<std::string>{"King James Version", "Public domain"}));
  EXPECT_TRUE(first->timed);
  EXPECT_FALSE(texts.VersionCopyright(store.io, store.versions, "KJV").has_value());
  // Without a file nothing is shown, and the notice is not looked for again.
  EXPECT_FALSE(texts.VersionCopyright(store.io, store.versions, "WEB").has_value());
  // A file that turns up now makes no difference: the failed attempt above has already set the
  // flag. ASV fails for another reason, as no directory has its key.
  dir.Write("web/Copyrite.Dat", "World English Bible\r\n");
  EXPECT_FALSE(texts.VersionCopyright(store.io, store.versions, "WEB").has_value());
  EXPECT_FALSE(texts.VersionCopyright(store.io, store.versions, "ASV").has_value());
}

TEST_F(ModuleTextsTest, AReadMeStopsBeforeTheLineThatReachesTheLimit) {
  // 121 lines of 255 characters are 30855: line 121 would reach 30721 and is left out.
  std::string doc;
  // The 120 lines that are kept make 30600 characters. Line ends do not count towards the limit;
  // with them 120 lines would already make 30840.
  for (int n = 0; n < 121; ++n) doc += std::string(255, char('a' + n % 26)) + "\r\n";
  dir.Write("web/web.doc", doc);
  for (int shown = 0; shown < 2; ++shown) {  // as often as asked for
    const auto readme = texts.VersionReadMe(store.io, store.versions, "WEB");
    ASSERT_TRUE(readme.has_value());
    EXPECT_EQ(readme->caption, store.config.hd_path + "web\\web.doc");
    EXPECT_EQ(readme->lines.size(), 120u);
    EXPECT_FALSE(readme->timed);
    EXPECT_TRUE(readme->scroll_bar);
  }
  dir.Write("kjv/kjv.doc", "short\r\n");
  const auto small = texts.VersionReadMe(store.io, store.versions, "KJV");
  ASSERT_TRUE(small.has_value());
  // One line was read, well below the 11 that bring the scroll bar.
  EXPECT_FALSE(small->scroll_bar);
  EXPECT_FALSE(texts.VersionReadMe(store.io, store.versions, "ASV").has_value());
}

TEST_F(ModuleTextsTest, ANoteSetIntroductionOncePerRun) {
  store.config.resource_dirs[kNoteSetSlot].directory = store.config.hd_path + "notes";
  // An extra of 1 gives the kind two sets, 0 and 1, and the directory of set 1 goes into the slot
  // after that of set 0. Its entry 0 is read from the folder "mhcc00", not from "mhcc" as
  // configured.
  store.config.resource_kinds[resource_kind::kNotes].extra = 1;
  store.config.resource_dirs[kNoteSetSlot + 1].directory = store.config.hd_path + "mhcc";
  dir.Write("mhcc00/v00000", "00000\r\n Concise Commentary\r\n Public domain\r\n");
  const auto intro = texts.NoteSetIntroduction(store.resources, store.versions, 1);
  ASSERT_TRUE(intro.has_value());
  EXPECT_EQ(intro->caption, "MHCC");
  ASSERT_EQ(intro->lines.size(), 2u);
  EXPECT_NE(intro->lines[0].find("Concise Commentary"), std::string::npos);
  EXPECT_FALSE(texts.NoteSetIntroduction(store.resources, store.versions, 1).has_value());
  // No entry was written for set 0, so there is nothing to open and the result is empty on the
  // first request already.
  EXPECT_FALSE(texts.NoteSetIntroduction(store.resources, store.versions, 0).has_value());
}

}  // namespace
}  // namespace versara
