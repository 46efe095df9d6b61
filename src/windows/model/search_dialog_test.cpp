// The search dialog's loop and the word wheel over a small fixture version: mode and captions,
// the three outcomes of OK, the substitution of a sound-alike and the history.
#include "windows/model/search_dialog.h"

#include <gtest/gtest.h>

#include "windows/model/keyboard_history.h"
#include "windows/model/model_test_fixture.h"
#include "windows/model/word_wheel.h"

namespace versara {
namespace {

// The order of the lines matters: the dialog takes "Phrase Search" as its caption and the seven
// lines after it, one by one, as prompt, buttons, mode and the two options.
std::string SearchMessages() {
  const char* lines[] = {
      "$$210 form Phrase Search",
      "Words to find:",
      "OK",
      "Cancel",
      "&Help",
      "Word Search",
      "&New search window",
      "&Limit search range",
      "$$280 form Words That Sound Alike",
      "Choose a word:",
      "OK",
      "Cancel",
      "&Help",
      "$$915 box  Nothing Found",
      "No verse matches.",
      "$$981 box  Search",
      "No sound-alike words.",
  };
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return MessageCatalog::Seal(text);
}

// A store with one small version and four short verse texts, so that each expected verse list can
// be worked out by hand from SetUp.
class SearchDialogTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    store.messages.Release();
    ASSERT_EQ(store.messages.LoadMessagesFromBytes(SearchMessages()), 0);
    // leave, life and lift stand in none of these verses; they give the word wheel index words to
    // offer or pass over.
    OpenVersion(testing::WordModule(testing::SmallModule())
                    .Verse(1, "in the beginning")
                    .Verse(2, "the beginning of love")
                    .Verse(5, "love the world")
                    .Verse(10, "in love live")
                    .Words("leave life lift")
                    .Build());
    // Set after OpenVersion, since the upper end is the verse count of the opened version.
    store.search_range.from = 1;
    store.search_range.to = store.refs.NumberOfVerses();
  }
  const std::string& Newest() {
    return settings.history.entry(KeyboardHistory::HistoryOf(history_code::kPhraseSearch), 0);
  }
};

TEST_F(SearchDialogTest, ModeDecidesCaptionHelpAndKind) {
  SearchDialog phrase(services, false, true);
  EXPECT_EQ(phrase.Caption(), "Phrase Search");
  EXPECT_EQ(phrase.HelpContext(), 22);
  EXPECT_EQ(phrase.kind(), SearchKind::kPhrase);
  EXPECT_TRUE(phrase.new_window);
  // range is the last line read, so a line missing or added earlier in the message would show
  // here.
  EXPECT_EQ(phrase.captions().range, "&Limit search range");
  SearchDialog word(services, true, false);
  EXPECT_EQ(word.Caption(), "Word Search");
  EXPECT_EQ(word.HelpContext(), 23);
  EXPECT_EQ(word.kind(), SearchKind::kWord);
}

TEST_F(SearchDialogTest, OkLeavesTheVersesOrStaysOpenWhenNothingIsFound) {
  SearchDialog dialog(services, false, false);
  dialog.text = "the beginning";
  EXPECT_EQ(dialog.Ok(), SearchOutcome::kFound);
  // Verse 1 ends with the phrase and verse 2 begins with it.
  EXPECT_EQ(store.lists.current_verse_list, (VerseList{1, 2}));
  EXPECT_EQ(dialog.results_version, 0);

  // Word mode finds the words in any order; phrase mode needs the sequence (verified later).
  dialog.word_mode = true;
  dialog.text = "live & love";
  EXPECT_EQ(dialog.Ok(), SearchOutcome::kFound);
  // Verses 2, 5 and 10 hold love, but only 10 also holds live.
  EXPECT_EQ(store.lists.current_verse_list, (VerseList{10}));

  // "world" and "beginning" never share a verse: the box, and the dialog stays.
  dialog.text = "world & beginning";
  EXPECT_EQ(dialog.Ok(), SearchOutcome::kStayOpen);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes.back().text.find("world & beginning"), std::string::npos);
}

TEST_F(SearchDialogTest, WordWheelListsTheSoundAlikesInIndexOrder) {
  SearchDialog dialog(services, false, false);
  dialog.text = "lovv";
  std::vector<std::string> offered;
  dialog.pick_replacement = [&](SearchDialog&) {
    WordWheel wheel(services);
    EXPECT_EQ(wheel.unmatched_word(), "lovv");
    EXPECT_EQ(wheel.captions().caption, "Words That Sound Alike");
    offered = wheel.candidates();
    // False means that no substitute was written, so Ok's loop ends after one search with kClosed.
    return false;
  };
  EXPECT_EQ(dialog.Ok(), SearchOutcome::kClosed);
  // lift is in the index but is not offered for lovv; the others come in alphabetical order.
  EXPECT_EQ(offered, (std::vector<std::string>{"leave", "life", "live", "love"}));
}

TEST_F(SearchDialogTest, ChosenWordIsWrittenBackAndSearchedAndKeptOnceInTheHistory) {
  // Pushed before the search, so the last check can show that just one new entry stands above it
  // and that the uncorrected text was not kept.
  settings.history.PushHistory("the world", history_code::kPhraseSearch);
  SearchDialog dialog(services, true, false);
  dialog.text = "the & lovv";
  int wheels = 0;
  dialog.pick_replacement = [&](SearchDialog& d) {
    ++wheels;
    WordWheel wheel(services);
    wheel.text = "love";
    // The wheel writes into search_text, not text; its true result becomes retry in SearchOnce,
    // which makes Ok search again.
    return wheel.Ok(d.search_text);
  };
  EXPECT_EQ(dialog.Ok(), SearchOutcome::kFound);
  // One call shows that the second search, with love, succeeded without asking for another word.
  EXPECT_EQ(wheels, 1);
  EXPECT_EQ(dialog.search_text, "the & love");
  // Verse 1 has no love and verse 10 has no "the", which leaves 2 and 5.
  EXPECT_EQ(store.lists.current_verse_list, (VerseList{2, 5}));
  // The corrected text is the newest entry; the older search is still there.
  EXPECT_EQ(dialog.HistoryEntries(), (std::vector<std::string>{"the & love", "the world"}));
}

TEST_F(SearchDialogTest, WheelWithoutCandidatesOffersTheWordItself) {
  SearchDialog dialog(services, false, false);
  dialog.text = "zzyzx";
  dialog.pick_replacement = [&](SearchDialog&) {
    WordWheel wheel(services);
    EXPECT_FALSE(wheel.list_enabled());
    EXPECT_EQ(wheel.text, "zzyzx");
    return false;  // cancelled
  };
  EXPECT_EQ(dialog.Ok(), SearchOutcome::kClosed);
  // Ok pushes the text after its loop whatever the outcome, so a word that was not replaced is
  // still kept.
  EXPECT_EQ(Newest(), "zzyzx");
}

TEST_F(SearchDialogTest, HistoryRecallWalksFromTheNewestEntry) {
  settings.history.PushHistory("first", history_code::kPhraseSearch);
  settings.history.PushHistory("second", history_code::kPhraseSearch);
  // Built after the pushes, because the constructor resets the recall position; the first recall
  // then gives the newest entry.
  SearchDialog dialog(services, false, false);
  EXPECT_EQ(dialog.HistoryEntries(), (std::vector<std::string>{"second", "first"}));
  dialog.text = "typed";
  dialog.RecallKey();
  EXPECT_EQ(dialog.text, "second");
  dialog.RecallKey();
  EXPECT_EQ(dialog.text, "first");
  dialog.RecallKey();  // past the last entry: the text stays
  EXPECT_EQ(dialog.text, "first");
}

TEST(ReplaceSearchWordTest, ReplacesTheWordBetweenDelimitersOnly) {
  struct Case {
    const char* text;
    const char* word;
    const char* chosen;
    bool replaced;
    const char* result;
  };
  const Case cases[] = {
      {"lovv", "lovv", "love", true, "love"},
      {"god lovv world", "lovv", "love", true, "god love world"},
      {"faith&lovv", "lovv", "love", true, "faith&love"},
      {"glovv lovv", "lovv", "love", true, "glovv love"},  // not inside another word
      {"glovv", "lovv", "love", false, "glovv"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // The text is changed in place; when no whole word matches, the result is false and the text
    // must come back as it was.
    EXPECT_EQ(ReplaceSearchWord(text, c.word, c.chosen), c.replaced) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
  }
}

}  // namespace
}  // namespace versara
