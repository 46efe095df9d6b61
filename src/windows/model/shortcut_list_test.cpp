// The speed-key dialog's list and what Add and Remove make of the key pressed.
#include "windows/model/shortcut_list.h"

#include <gtest/gtest.h>

#include "store/messages/message_catalog.h"

namespace versara {
namespace {

// Message 10 with commands 2 and 32 carrying short names (command 5 a line without one);
// the pop-up menu list ends at an empty line, the image menu at the message's end; there
// is no editor menu.
std::string Catalogue() {
  std::string text = "$$010 menu Versara\r\n";
  for (int n = 1; n <= 100; ++n) {
    if (n == 2)
      text += "&Import$  Import \r\n";
    else if (n == 5)
      text += "&Definitions\r\n";
    else if (n == 32)
      text += "&Passage*$Passage\r\n";
    else
      text += "\r\n";
  }
  text += "$$320 menu Picture\r\n&Copy\r\n&Print\r\n";
  text += "$$801 menu Window\r\nNe&xt\r\n&Previous\r\n\r\nNot listed\r\n";
  return MessageCatalog::Seal(text + "$$999 ");
}

TEST(ShortcutListTest, ListsTheMainMenuShortNamesThenEachMenusLines) {
  MessageCatalog messages;
  ASSERT_EQ(messages.LoadMessagesFromBytes(Catalogue()), 0);
  const std::vector<ShortcutItem> items = ShortcutItems(messages);
  std::vector<std::string> texts;
  for (const ShortcutItem& item : items) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Main Import", "Main Passage", "Popup Ne&xt",
                                             "Popup &Previous", "Image &Copy", "Image &Print"}));
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[1].menu, ShortcutMenu::kMain);
  EXPECT_EQ(items[1].number, 32);
  EXPECT_EQ(items[3].menu, ShortcutMenu::kPopup);
  EXPECT_EQ(items[3].number, 2);
}

TEST(ShortcutListTest, KeyTextNamesTheHeldKeysFirst) {
  EXPECT_EQ(ShortcutKeyText("F5", false, false, false), "F5");
  EXPECT_EQ(ShortcutKeyText("A", true, true, true), "Shift+Ctrl+Alt+A");
  EXPECT_EQ(ShortcutKeyText("", true, false, false), "");
}

TEST(ShortcutListTest, AddBindsOnlyAFunctionKeyToAMainMenuCommand) {
  using A = ShortcutAssignment::Action;
  const ShortcutItem passage{"Main Passage", ShortcutMenu::kMain, 32};
  const ShortcutItem next{"Popup Next", ShortcutMenu::kPopup, 1};
  EXPECT_EQ(AddShortcut(&passage, 3), (ShortcutAssignment{A::kBind, 3, 32}));
  EXPECT_EQ(AddShortcut(&passage, 12), (ShortcutAssignment{A::kBind, 12, 32}));
  EXPECT_EQ(AddShortcut(&passage, 0), ShortcutAssignment{});  // not a function key
  EXPECT_EQ(AddShortcut(&passage, 13), ShortcutAssignment{});
  EXPECT_EQ(AddShortcut(&next, 3), ShortcutAssignment{});    // no command number
  EXPECT_EQ(AddShortcut(nullptr, 3), ShortcutAssignment{});  // nothing chosen
  EXPECT_EQ(RemoveShortcut(7), (ShortcutAssignment{A::kClear, 7, 0}));
  EXPECT_EQ(RemoveShortcut(0), ShortcutAssignment{});
}

}  // namespace
}  // namespace versara
