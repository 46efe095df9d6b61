// The character tables of TranslateText.
#include "store/messages/char_translation.h"

#include <gtest/gtest.h>

#include <string>

namespace versara {
namespace {

TEST(CharTranslationTest, DosAndWindowsTablesArePairedInverses) {
  const ByteTable& to_windows = messages::DosToWindowsTable();
  const ByteTable& to_dos = messages::WindowsToDosTable();
  int changed = 0;
  for (int c = 0; c < 256; ++c) {
    if (to_windows[c] == c) continue;
    ++changed;
    EXPECT_EQ(to_dos[to_windows[c]], c) << c;  // every pair reads back
  }
  EXPECT_EQ(changed, 44);
  int changed_back = 0;
  for (int c = 0; c < 256; ++c) changed_back += to_dos[c] != c;
  EXPECT_EQ(changed_back, 44);
  // A few pairs by value: pilcrow, C cedilla, e acute, sharp s, no-break space.
  EXPECT_EQ(to_windows[0x14], 0xB6);
  EXPECT_EQ(to_windows[0x80], 0xC7);
  EXPECT_EQ(to_windows[0x82], 0xE9);
  EXPECT_EQ(to_windows[0xE1], 0xDF);
  EXPECT_EQ(to_windows[0xFF], 0xA0);
  EXPECT_EQ(to_windows['A'], 'A');
  EXPECT_EQ(to_dos[0xB6], 0x14);
  EXPECT_EQ(to_dos[0x14], 0x14);  // not a Windows code of any pair
}

TEST(CharTranslationTest, TranslateTextByKind) {
  std::string dos = "caf\x82 \x14";
  TranslateText(dos, translate_kind::kDosToWindows);
  EXPECT_EQ(dos, "caf\xe9 \xb6");
  TranslateText(dos, translate_kind::kWindowsToDos);
  EXPECT_EQ(dos, "caf\x82 \x14");

  ByteTable upper{}, lower{};
  for (int c = 0; c < 256; ++c) {
    upper[c] = uint8_t(c >= 'a' && c <= 'z' ? c - 32 : c);
    lower[c] = uint8_t(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  VersionCodeTables version{&upper, &lower};
  std::string text = "Logos";
  TranslateText(text, translate_kind::kStoredToDisplay, version);
  EXPECT_EQ(text, "LOGOS");
  TranslateText(text, translate_kind::kDisplayToStored, version);
  EXPECT_EQ(text, "logos");
  // Without the version's tables, and for unknown kinds, the text stays.
  TranslateText(text, translate_kind::kStoredToDisplay);
  TranslateText(text, 7, version);
  EXPECT_EQ(text, "logos");
}

}  // namespace
}  // namespace versara
