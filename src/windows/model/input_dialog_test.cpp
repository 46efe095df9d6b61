// The input dialog: each mode's parsing, its failure box, the reuse of the active window,
// the histories and the context menu.
#include "windows/model/input_dialog.h"

#include <gtest/gtest.h>

#include "windows/model/model_test_fixture.h"

namespace versara {
namespace {

using Kind = DialogAction::Kind;
using testing::RecordingView;

// The verses count from 1 at Genesis 1:1, and this is the number of John 3:16 in that count.
constexpr int kJohn3v16 = 26137;

// Each test runs dialogs against the fixture's store, settings and registry with nothing on
// screen: it sets the public fields and calls the methods directly. The message numbers are those
// of kModes, such as 240 for a passage or 260 for a definition.
class InputDialogTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    OpenVersion(testing::CanonModule());
    settings.modules.of(ContentType::kGreek).names = {"GREEK", "2GREEK"};
    settings.modules.of(ContentType::kHebrew).names = {"HEBREW", "2HEBREW"};
    // Hebrew and topics select module 1 while Greek stays at 0, so a test can tell a selected
    // module from a field left at zero.
    settings.modules.of(ContentType::kHebrew).selected = 1;
    settings.modules.of(ContentType::kTopic).names = {"TOPICS", "2TOPICS"};
    settings.modules.of(ContentType::kTopic).selected = 1;
  }
  // The constructor copies open_new_window from the settings, so it is overwritten here; otherwise
  // a true left by an earlier Ok would stop the reuse of windows.
  DialogResult Type(int message, std::string_view text, bool new_window = false) {
    InputDialog dialog(message, services);
    dialog.text = text;
    dialog.open_new_window = new_window;
    return dialog.Ok();
  }
  StudyWindow& ActiveWindow(WindowKind kind, ContentType content_type) {
    StudyWindow& w = registry.CreateWindow();
    InitialiseArgs args;
    args.kind = kind;
    args.content_type = content_type;
    registry.InitialiseWindow(w, args);
    // Needed because the dialog reuses only the registry's current window.
    registry.set_current(&w);
    return w;
  }
};

TEST_F(InputDialogTest, SetUpTakesTheCaptionsAndTheDefaults) {
  settings.open_new_window = true;
  InputDialog dialog(240, services);
  EXPECT_EQ(dialog.captions().caption, "Go to Passage");
  EXPECT_EQ(dialog.captions().prompt, "Reference:");
  EXPECT_EQ(dialog.captions().open_new_window, "Open &new window");
  EXPECT_EQ(dialog.mode().help, 25);
  EXPECT_TRUE(dialog.mode().open_new_window_shown);
  EXPECT_TRUE(dialog.open_new_window);
  EXPECT_EQ(dialog.hebrew, 1);
  EXPECT_EQ(dialog.history_code(), 241);
  EXPECT_EQ(InputDialog(270, services).text, "INDEX");
  EXPECT_FALSE(FindDialogMode(312)->open_new_window_shown);
  EXPECT_EQ(FindDialogMode(314)->help, 252);
  // 241 is the history code of mode 240, not a mode of its own.
  EXPECT_EQ(FindDialogMode(241), nullptr);
}

TEST_F(InputDialogTest, GoToVerseOpensOrReusesAPassageWindow) {
  DialogResult r = Type(240, "jn 3:16");
  ASSERT_TRUE(r.close);
  EXPECT_EQ(r.action.kind, Kind::kShowPassage);
  EXPECT_EQ(r.action.item, kJohn3v16);
  EXPECT_EQ(r.action.reuse, nullptr);  // no window yet
  EXPECT_EQ(settings.history.entry(3, 0), "jn 3:16");

  StudyWindow& passage = ActiveWindow(WindowKind::kPassage, ContentType::kVersion);
  r = Type(240, "ge 1:1");
  EXPECT_EQ(r.action.reuse, &passage);
  EXPECT_EQ(r.action.item, 1);
  // Open New Window is kept for the next time and opens a new window.
  r = Type(240, "ge 1:2", true);
  EXPECT_EQ(r.action.reuse, nullptr);
  EXPECT_TRUE(settings.open_new_window);
  // Only the wanted kind is reused.
  ActiveWindow(WindowKind::kNote, ContentType::kNote);
  // The passage window is still open but no longer current, so it is passed over.
  EXPECT_EQ(Type(240, "ge 1:3").action.reuse, nullptr);
}

TEST_F(InputDialogTest, GoToVerseOpensABookChapterOrRangeAtItsFirstVerse) {
  // Books count from 0 here: Jude, the 65th book, is 64, and Matthew in the table is 39.
  constexpr int kJude = 64;
  const struct {
    const char* text;
    int verse;
  } cases[] = {
      {"Ps 23", Verse(testing::kPsalms, 23, 1)},
      {"Ge 1", 1},
      {"Mt 5", Verse(39, 5, 1)},
      {"Ps 23:1-6", Verse(testing::kPsalms, 23, 1)},
      {"Ps 23:4 - 24:2", Verse(testing::kPsalms, 23, 4)},
      {"Ge 3-5", Verse(testing::kGenesis, 3, 1)},
      {"Ex", Verse(testing::kExodus, 1, 1)},
      {"Jude 5", Verse(kJude, 1, 5)},
      {"Joh 3:16", kJohn3v16},
  };
  // "Ps 23:1-6" covers the range code for an end before its start, which must pass without a box,
  // and "Jude 5" covers a book of one chapter, where the number is the verse.
  for (const auto& c : cases) {
    ui.boxes.clear();
    const DialogResult r = Type(240, c.text);
    EXPECT_TRUE(r.close) << c.text;
    EXPECT_TRUE(ui.boxes.empty()) << c.text;
    EXPECT_EQ(r.action.kind, Kind::kShowPassage) << c.text;
    EXPECT_EQ(r.action.item, c.verse) << c.text;
  }
  // Whatever lies after the dash must still be a reference; a chapter past the book is none.
  for (const char* text : {"Ps 23:1-xx 4", "Ps 151", "Ps 23 extra"}) {
    ui.boxes.clear();
    EXPECT_FALSE(Type(240, text).close) << text;
    EXPECT_EQ(ui.boxes.size(), 1u) << text;
  }
}

// Each row fails in its own mode's parser and must show that mode's box. For instance, -9000 lies
// beyond kHebrewLast, and 600000 has a prefix above 4, so it is compared whole with kTopicLast.
TEST_F(InputDialogTest, FailuresShowTheirMessageAndKeepTheDialogOpen) {
  const struct {
    int message;
    const char* text;
    const char* title;
  } cases[] = {
      {240, "xx 1:1", "Reference"},      {250, "ge 99:1", "Verse Note"},
      {260, "2717", "Strong's Number"},  {260, "abc", "Strong's Number"},
      {260, "-9000", "Strong's Number"}, {270, "600000", "Topic Number"},
      {270, "-3", "Topic Number"},       {230, "nowhere", "Search Range"},
  };
  for (const auto& c : cases) {
    ui.boxes.clear();
    InputDialog dialog(c.message, services);
    dialog.text = c.text;
    const DialogResult r = dialog.Ok();
    EXPECT_FALSE(r.close) << c.text;
    EXPECT_EQ(dialog.text, c.text);
    ASSERT_EQ(ui.boxes.size(), 1u) << c.text;
    EXPECT_EQ(ui.boxes[0].title, c.title);
    EXPECT_NE(ui.boxes[0].text.find(c.text), std::string::npos) << ui.boxes[0].text;
  }
  // Ok returns on a failure before it reaches PushHistory, so a refused text must not turn up in a
  // history.
  for (int h = 0; h < kHistories; ++h) EXPECT_EQ(settings.history.entry(h, 0), "");
}

TEST_F(InputDialogTest, DefinitionNumbers) {
  DialogResult r = Type(260, "-1234");
  EXPECT_EQ(r.action.kind, Kind::kShowEntry);
  EXPECT_EQ(r.action.content_type, ContentType::kHebrew);
  EXPECT_EQ(r.action.item, 1234);
  EXPECT_EQ(r.action.module, 1);  // the chosen Hebrew module
  // A leading zero also means Hebrew, by way of StrongsClass instead of the minus branch.
  r = Type(260, "01234");
  EXPECT_EQ(r.action.content_type, ContentType::kHebrew);
  r = Type(260, "3056");
  EXPECT_EQ(r.action.content_type, ContentType::kGreek);
  EXPECT_EQ(r.action.module, 0);
  EXPECT_EQ(settings.history.entry(2, 0), "3056");
  // An active lexicon window of that type takes the entry.
  StudyWindow& greek = ActiveWindow(WindowKind::kNote, ContentType::kGreek);
  r = Type(260, "25");
  EXPECT_EQ(r.action.reuse, &greek);
  EXPECT_EQ(Type(260, "-25").action.reuse, nullptr);
}

// A topic of -1 marks a text that must be refused. In the six-digit numbers the first digit names
// the module counted from 1: 200015 is topic 15 of module 1 and 100015 is topic 15 of module 0,
// while plain 15 and INDEX take the selected module 1.
TEST_F(InputDialogTest, TopicNumbersMayNameTheirModule) {
  const struct {
    const char* text;
    int module, topic;
  } cases[] = {{"INDEX", 1, 0},   {"index", 1, 0}, {"200015", 1, 15},
               {"100015", 0, 15}, {"15", 1, 15},   {"500015", 1, -1}};
  for (const auto& c : cases) {
    const DialogResult r = Type(270, c.text);
    if (c.topic < 0) {
      EXPECT_FALSE(r.close) << c.text;
      continue;
    }
    EXPECT_EQ(r.action.content_type, ContentType::kTopic) << c.text;
    EXPECT_EQ(r.action.module, c.module) << c.text;
    EXPECT_EQ(r.action.item, c.topic) << c.text;
  }
}

TEST_F(InputDialogTest, SearchRangeVerseNotesAndEditorTexts) {
  int refreshed = 0;
  InputDialog range(230, services);
  range.refresh_status = [&] { ++refreshed; };
  range.text = "ge - ex";
  EXPECT_EQ(range.Ok().action.kind, Kind::kSearchRangeSet);
  // The range is stored written out in full, from the first verse of Genesis to the last of
  // Exodus.
  EXPECT_EQ(settings.default_range, "Ge 1:1 - Ex 40:38");
  EXPECT_EQ(refreshed, 1);

  StudyWindow& notes = ActiveWindow(WindowKind::kNote, ContentType::kNote);
  InputDialog note(250, services);
  note.note_set = 2;
  note.text = "jn 3:16";
  const DialogResult r = note.Ok();
  EXPECT_EQ(r.action.content_type, ContentType::kNote);
  EXPECT_EQ(r.action.module, 2);
  EXPECT_EQ(r.action.item, kJohn3v16);
  EXPECT_EQ(r.action.reuse, &notes);
  // Ok itself writes the module into the reused window; the caller has only to refresh it with the
  // item.
  EXPECT_EQ(notes.state.NotePtr, 2);

  const DialogResult search = Type(312, " two words ");
  EXPECT_EQ(search.action.kind, Kind::kEditorSearchText);
  // The blanks around the words survive because the editor modes pass on text, not the trimmed
  // copy.
  EXPECT_EQ(search.action.text, " two words ");
  EXPECT_EQ(Type(314, "x").action.kind, Kind::kEditorReplaceText);
  // An empty text closes without doing anything.
  const DialogResult empty = Type(240, "");
  EXPECT_TRUE(empty.close);
  EXPECT_EQ(empty.action.kind, Kind::kNone);
}

// RecallKey steps back one entry per call from a position kept in the shared history, so the order
// of the calls here matters.
TEST_F(InputDialogTest, UpAndDownRecallTheHistory) {
  settings.history.PushHistory("ge 1:1", 241);
  settings.history.PushHistory("ex 1:1", 241);
  InputDialog dialog(240, services);
  EXPECT_EQ(dialog.HistoryEntries(), (std::vector<std::string>{"ex 1:1", "ge 1:1"}));
  dialog.text = "typed";
  dialog.RecallKey();
  EXPECT_EQ(dialog.text, "ex 1:1");
  dialog.RecallKey();
  EXPECT_EQ(dialog.text, "ge 1:1");
  dialog.RecallKey();  // nothing older: the text stays
  EXPECT_EQ(dialog.text, "ge 1:1");
  // Opening the dialog again starts from the newest entry.
  InputDialog again(240, services);
  again.RecallKey();
  EXPECT_EQ(again.text, "ex 1:1");
}

TEST_F(InputDialogTest, ContextMenusListTheModesModules) {
  InputDialog lexicons(260, services);
  const std::vector<DialogMenuEntry> entries = lexicons.ContextMenu();
  ASSERT_EQ(entries.size(), 4u);
  // Greek modules come first, then Hebrew, each in module order, so entry 2 is Hebrew module 0.
  EXPECT_EQ(entries[1].caption, "2GREEK");
  EXPECT_EQ(entries[2].kind, ContentType::kHebrew);
  EXPECT_EQ(entries[2].module, 0);
  lexicons.ChooseMenuEntry(entries[2]);
  lexicons.text = "-7";
  // The menu choice has replaced the selected Hebrew module 1 that the constructor had taken.
  EXPECT_EQ(lexicons.Ok().action.module, 0);

  settings.modules.of(ContentType::kVersion).names = {"KJV", "ASV"};
  // The version menu walks the selection and not the module list, so both modules must be put into
  // it to be listed.
  settings.VersionSelection.MoveToFront(0);
  settings.VersionSelection.MoveToFront(1);
  InputDialog versions(240, services);
  const std::vector<DialogMenuEntry> listed = versions.ContextMenu();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].caption, "ASV");  // sorted by name
  EXPECT_TRUE(InputDialog(230, services).ContextMenu().empty());
}

}  // namespace
}  // namespace versara
