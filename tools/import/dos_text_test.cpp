/*
 * Checks the conversion by its bytes, by the way back through the DOS-to-Windows table, by its
 * counts and by the Strong's mark. All tests use the plain code page without the western extras,
 * so letters it lacks must take their fallback.
 */
#include "import/dos_text.h"

#include <gtest/gtest.h>

#include <string>

#include "import/utf8.h"
#include "store/versions/char_tables.h"

namespace versara::import {
namespace {

struct Case {
  const char* utf8;
  const char* bytes;  // the code page 437 form
};

TEST(DosTextTest, LettersWithAByteOfTheirOwnAndTheirFallbacks) {
  const Case cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"é ñ Ñ ü ß ¿ «»", "\x82 \xA4 \xA5 \x81 \xE1 \xA8 \xAE\xAF"},
      {"Ángel Ó Í Ú", "Angel O I U"},            // capitals the code page lacks
      {"’s ‘a’ “b” „c“", "'s 'a' \"b\" \"c\""},  // curly quotes
      {"a–b—c…", "a-b--c..."},                   // dashes, ellipsis
      {"¡Oh!", "Oh!"},                           // no byte in the DOS-to-Windows table
      {"Œuvre ł ŉ", "OEuvre l n"},
      {"μονογενής Θεός", "monogenes Theos"},  // Greek, basic and with accents
      {"ἀρχῇ", "arche"},                      // Greek Extended
      {"שָׁלוֹם", "shlvm"},                      // Hebrew: points dropped
      {"e\xCC\x81", "e"},                     // combining accent dropped
      {"😀", "?"},
  };
  for (const Case& c : cases) {
    // A new converter for each case keeps the cases independent of each other's counts.
    DosText dos;
    EXPECT_EQ(dos.Convert(DecodeUtf8(c.utf8)), c.bytes) << c.utf8;
  }
}

TEST(DosTextTest, EveryByteItWritesShowsTheSameLetter) {
  DosText dos;
  const auto& to_windows = DosToWindows();
  // From 0xA0 to 0xFF Windows-1252 and Unicode agree, so the code point can be compared directly
  // with the table's Windows code.
  for (char32_t c = 0xA0; c <= 0xFF; ++c) {
    const uint8_t b = dos.ByteOf(c);
    if (b != 0) {
      EXPECT_EQ(to_windows[b], c) << std::hex << unsigned(c);
    }
  }
  EXPECT_EQ(dos.ByteOf(U'é'), 0x82);
  EXPECT_EQ(dos.ByteOf(U'ñ'), 0xA4);
  EXPECT_EQ(dos.ByteOf(0x2019), 0);  // no byte: fallback
}

TEST(DosTextTest, CountsEachReplacedCharacter) {
  DosText dos;
  dos.Convert(DecodeUtf8("’a’ Ó é"));
  // Two curly quotes and "Ó" make three; "é" has its own byte and the blanks are ASCII, so neither
  // counts.
  EXPECT_EQ(dos.replaced(), 3);
  ASSERT_EQ(dos.replacements().count(0x2019), 1u);
  EXPECT_EQ(dos.replacements().at(0x2019).count, 2);
  EXPECT_EQ(dos.replacements().at(0x2019).text, "'");
  EXPECT_EQ(dos.replacements().at(U'Ó').text, "O");
  EXPECT_EQ(dos.replacements().count(U'é'), 0u);
}

TEST(DosTextTest, KeepsTheStrongsMark) {
  DosText dos;
  // The literal is split because a hex escape takes every hex digit that follows, and "\x01430"
  // would be one character.
  EXPECT_EQ(dos.Convert(U"God \x01"
                        U"430"),
            std::string("God \x01"
                        "430"));
  EXPECT_EQ(dos.replaced(), 0);
}

}  // namespace
}  // namespace versara::import
