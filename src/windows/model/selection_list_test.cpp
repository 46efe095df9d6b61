// The selection dialogs' list model (selected flags, click orders, the chosen position, the
// list keys), the most-recently-used rule of the selections, and OK of both dialogs.
#include "windows/model/selection_list.h"

#include <gtest/gtest.h>

#include "windows/model/model_test_fixture.h"
#include "windows/model/selection_ok.h"

namespace versara {
namespace {

ModuleSelection SelectionOf(std::initializer_list<int> most_recent_first) {
  ModuleSelection s;
  std::vector<int> modules(most_recent_first);
  for (auto m = modules.rbegin(); m != modules.rend(); ++m) s.MoveToFront(*m);
  return s;
}

TEST(ModuleSelectionTest, MoveToFrontPresentAbsentAndFull) {
  ModuleSelection full;
  full.FillInstalled(40);  // 0..25 in slots 0..25
  EXPECT_EQ(full.entries[25], 25);
  struct Case {
    const char* what;
    ModuleSelection before;
    int module;
    std::vector<int> front;  // the first slots afterwards
    int last;                // slot 25 afterwards
  } cases[] = {
      {"absent", SelectionOf({4, 7}), 2, {2, 4, 7, -1}, -1},
      {"present", SelectionOf({4, 7, 2}), 2, {2, 4, 7, -1}, -1},
      {"full, absent: the 26th drops", full, 30, {30, 0, 1}, 24},
      {"full, present: nothing drops", full, 25, {25, 0, 1}, 24},
      {"full, already first", full, 0, {0, 1, 2}, 25},
  };
  for (Case& c : cases) {
    c.before.MoveToFront(c.module);
    for (size_t i = 0; i < c.front.size(); ++i)
      EXPECT_EQ(c.before.entries[i], c.front[i]) << c.what << " slot " << i;
    EXPECT_EQ(c.before.entries[25], c.last) << c.what;
  }
}

TEST(SelectionListTest, OpeningMarksTheSelectionAndCapsTheList) {
  SelectionList list;
  list.Open(150, SelectionOf({3, 120, 100}));
  EXPECT_EQ(list.count(), kSelectionListCapacity);
  EXPECT_TRUE(list.selected(3) && list.initially_selected(3));
  EXPECT_TRUE(list.selected(100) && list.initially_selected(100));
  EXPECT_FALSE(list.selected(120));  // beyond the list
  EXPECT_EQ(list.information_item(), -1);
  EXPECT_EQ(list.SelectedPositions(), (std::vector<int>{3, 100}));
}

TEST(SelectionListTest, ClicksToggleAndRecordTheirOrder) {
  SelectionList list;
  list.Open(5, SelectionOf({1}));
  list.Click(2);  // on: order 1, information item
  EXPECT_TRUE(list.selected(2));
  EXPECT_EQ(list.click_order(2), 1);
  EXPECT_EQ(list.information_item(), 2);
  list.Click(2);  // an unselected item clicked twice ends unselected with order 0
  EXPECT_FALSE(list.selected(2));
  EXPECT_EQ(list.click_order(2), 0);
  EXPECT_EQ(list.information_item(), -1);
  list.Click(1);  // a selected item clicked twice stays selected with the second order
  list.Click(1);
  EXPECT_TRUE(list.selected(1));
  EXPECT_EQ(list.click_order(1), 4);
  EXPECT_EQ(list.click_counter(), 4);
  list.Click(7);  // outside: nothing
  EXPECT_EQ(list.click_counter(), 4);
}

TEST(SelectionListTest, TheChosenPositionIsTheLastClickedOn) {
  SelectionList none;
  none.Open(4, ModuleSelection());
  EXPECT_EQ(none.Chosen(), 0);  // nothing selected
  SelectionList unclicked;
  unclicked.Open(4, SelectionOf({3, 1}));
  EXPECT_EQ(unclicked.Chosen(), 1);  // no clicks: the one higher in the list
  SelectionList clicked;
  clicked.Open(4, ModuleSelection());
  clicked.Click(3);
  clicked.Click(1);  // the later click, on the item higher in the list
  EXPECT_EQ(clicked.Chosen(), 1);
  clicked.Click(0);
  clicked.Click(0);  // off again
  EXPECT_EQ(clicked.Chosen(), 1);
}

TEST(SelectionListTest, TheFirstNoteSetKeepsItsState) {
  SelectionList notes(true);
  notes.Open(3, SelectionOf({0}));
  notes.Click(0);
  EXPECT_TRUE(notes.selected(0));
  EXPECT_EQ(notes.click_order(0), 1);  // the order still follows the flag
  SelectionList off(true);
  off.Open(3, ModuleSelection());
  off.Click(0);
  EXPECT_FALSE(off.selected(0));
  EXPECT_EQ(off.click_order(0), 0);
  off.Click(1);
  EXPECT_TRUE(off.selected(1));
}

TEST(SelectionListTest, ListKeys) {
  struct Case {
    bool down, shift, with_shift;
    int top, count;
    ListKeyEffect effect;
  } cases[] = {
      {false, false, true, 5, 101, {4, -1}},  // Up scrolls
      {false, false, true, 0, 101, {0, -1}},  // not beyond the top
      {true, false, true, 5, 101, {6, -1}},   // Down scrolls
      {true, false, true, 101, 101, {101, -1}},
      {false, true, true, 5, 101, {5, 5}},   // Shift+Up toggles the top item only
      {true, true, true, 5, 101, {6, 5}},    // Shift+Down toggles it, then scrolls
      {true, true, false, 5, 101, {6, -1}},  // the note-set list has no Shift keys
  };
  for (const Case& c : cases) {
    const ListKeyEffect e = SelectionListKey(c.down, c.shift, c.with_shift, c.top, c.count);
    EXPECT_EQ(e.top, c.effect.top) << c.down << c.shift << c.with_shift << " top " << c.top;
    EXPECT_EQ(e.toggle, c.effect.toggle) << c.down << c.shift << c.with_shift << " top " << c.top;
  }
}

class SelectionOkTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    OpenVersion(testing::CanonModule());
    // Version 1 names a folder that holds no version.
    store.config.directory_list[1] = dir.Dos("missing") + "\\";
    store.config.last_directory = 1;
    store.config.version_names = {{"KJV", 0, 1}, {"GONE", 1, 1}, {"WEB", 0, 1}};
    settings.modules.Fill(store.config, store.versions);
  }
};

TEST_F(SelectionOkTest, VersionsInReverseListOrderAndTheLastClickedCurrent) {
  SelectionList list;
  list.Open(3, SelectionOf({0}));
  list.Click(2);
  std::vector<int> newly;
  const VersionChoice choice =
      ApplyVersionSelection(list, services, "Select Versions", [&](int p) { newly.push_back(p); });
  EXPECT_EQ(choice.current, 2);
  EXPECT_FALSE(choice.failed);
  EXPECT_EQ(settings.default_version(), 2);
  EXPECT_EQ(store.versions.selected_name(), 2);
  EXPECT_EQ(settings.VersionSelection.entries[0], 2);
  EXPECT_EQ(settings.VersionSelection.entries[1], 0);
  EXPECT_EQ(settings.VersionSelection.entries[2], -1);
  EXPECT_EQ(newly, (std::vector<int>{2}));  // KJV was selected before
}

TEST_F(SelectionOkTest, AVersionThatCannotOpenIsToldAndStillSelected) {
  SelectionList list;
  list.Open(3, ModuleSelection());
  list.Click(1);
  const VersionChoice choice = ApplyVersionSelection(list, services, "Select Versions", {});
  EXPECT_TRUE(choice.failed);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("Select Versions \"GONE\""), std::string::npos);
  EXPECT_EQ(settings.VersionSelection.entries[0], 1);
}

TEST_F(SelectionOkTest, NothingSelectedLeavesAnEmptySelectionAndVersionZero) {
  settings.modules.of(ContentType::kVersion).selected = 2;
  SelectionList list;
  list.Open(3, SelectionOf({2}));
  list.Click(2);  // off
  const VersionChoice choice = ApplyVersionSelection(list, services, "", {});
  EXPECT_EQ(choice.current, 0);
  EXPECT_EQ(settings.default_version(), 0);
  EXPECT_EQ(settings.VersionSelection.entries[0], -1);
}

TEST_F(SelectionOkTest, NoteSetsAndTheResourceChoices) {
  settings.modules.of(ContentType::kNote).names = {"NOTES", "MHCC", "TSK"};
  SelectionList list(true);
  list.Open(3, SelectionOf({0}));
  list.Click(2);
  list.Click(1);
  std::vector<int> newly;
  const NoteSetChoice choice =
      ApplyNoteSetSelection(list, settings, 1, 0, 0, [&](int p) { newly.push_back(p); });
  EXPECT_EQ(choice.current, 1);
  EXPECT_EQ(choice.last_selected, 2);
  EXPECT_EQ(settings.default_note_set(), 1);
  EXPECT_EQ(settings.modules.of(ContentType::kTopic).selected, 1);
  EXPECT_EQ(settings.NoteSetSelection.entries[0], 2);
  EXPECT_EQ(settings.NoteSetSelection.entries[2], 0);
  EXPECT_EQ(newly, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace versara
