// Greek and Hebrew runs: the file codes turn back into the same letters through the
// renderer's run conversion and the display fonts.
#include "import/lexicon_script.h"

#include <gtest/gtest.h>

#include "import/lexicon_decompose.h"
#include "import/utf8.h"
#include "store/render/replacements.h"
#include "store/versions/display_unicode.h"

namespace versara::import {
namespace {

DisplayFont FontOf(Script script) {
  return script == Script::kGreek ? DisplayFont::kGreek : DisplayFont::kHebrew;
}

// A run as the screen shows it: ConvertRuns, the final 31 to "[" step, then the font.
std::u32string Shown(const std::string& run, Script script) {
  std::string text = run;
  Replacements::ConvertRuns(text);
  std::u32string shown;
  const std::string marker = script == Script::kGreek ? "\\~" : "\\^";
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, marker) == 0) {
      ++i;
      continue;
    }
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (script == Script::kHebrew && c == 31) c = '[';
    shown.push_back(DisplayCodePoint(c, FontOf(script)));
  }
  return shown;
}

TEST(ScriptRunsTest, EveryCodeTheFontShowsComesBackAsItsCharacter) {
  const ScriptRuns runs;
  for (Script script : {Script::kGreek, Script::kHebrew}) {
    int letters = 0;
    for (int d = 33; d < 256; ++d) {
      const char32_t u = DisplayCodePoint(uint8_t(d), FontOf(script));
      uint8_t file = 0;
      if (u == 0 || !runs.FileCode(script, u, file)) continue;
      const std::string marker = script == Script::kGreek ? "\\~" : "\\^";
      const std::string run = marker + std::string(1, char(file)) + marker;
      EXPECT_EQ(Shown(run, script), std::u32string(1, u)) << "display code " << d;
      EXPECT_NE(file, '\\');
      EXPECT_NE(file, '|');
      if (ScriptRuns::IsGreekLetter(u) || ScriptRuns::IsHebrewLetter(u)) ++letters;
    }
    // 24 letters each way, final sigma; 22 letters and 5 final forms.
    EXPECT_EQ(letters, script == Script::kGreek ? 49 : 27);
  }
}

TEST(ScriptRunsTest, WordsBecomeRunsInTheModulesSpelling) {
  const ScriptRuns runs;
  struct Case {
    Script script;
    std::u32string word;
    std::string run;
  };
  const Case cases[] = {
      {Script::kGreek, U"λόγος", "\\~lo/gov\\~"},
      {Script::kGreek, U"θεός", "\\~qeo/v\\~"},
      {Script::kGreek, U"ψυχή", "\\~yuxh/\\~"},
      {Script::kGreek, U"Ἀββᾶ", "\\~A)bba\xD7\\~"},  // circumflex: code 215 itself
      {Script::kGreek, U"ᾠδή",
       "\\~w)\xD5"
       "dh/\\~"},  // iota subscript: 213
      {Script::kGreek, U"ἁγίῳ", "\\~a(gi/w\xD5\\~"},
      {Script::kGreek, U"Θεῷ", "\\~Qew\xD7\xD5\\~"},
      {Script::kHebrew, U"אלהים", "\\^Myhla\\^"},     // last letter first
      {Script::kHebrew, U"אֱלֹהִים", "\\^MyhIlOaF\\^"},  // points after their letter
      // shin, qamats, shin dot; lamed; vav, holam; final mem
      {Script::kHebrew, U"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD", "\\^MwOlvCS\\^"},
      // ayin, segol; tsade, segol; qof: segol is "e" in the files
      {Script::kHebrew, U"\u05E2\u05B6\u05E6\u05B6\u05E7", "\\^queoe\\^"},
      // bet, dagesh, tsere; yod; tav; maqaf; alef, tsere; lamed
      {Script::kHebrew, U"\u05D1\u05BC\u05B5\u05D9\u05EA\u05BE\u05D0\u05B5\u05DC",
       "\\^laE-tybDE\\^"},
  };
  for (const Case& c : cases) {
    DosText dos;
    const std::string run = runs.Run(c.script, c.word, dos);
    EXPECT_EQ(run, c.run) << EncodeUtf8(c.word);
    EXPECT_EQ(dos.replaced(), 0);
    // What the screen shows is the word with its marks after their letters, in the order
    // the run holds them (Hebrew in display order).
    std::u32string expected = DecomposeText(c.word);
    if (c.script == Script::kHebrew) {
      std::u32string reversed;
      for (size_t end = expected.size(); end > 0;) {
        size_t start = end - 1;
        while (start > 0 && ScriptRuns::IsCombiningMark(expected[start])) --start;
        reversed += expected.substr(start, end - start);
        end = start;
      }
      expected = reversed;
    }
    EXPECT_EQ(Shown(run, c.script), expected) << EncodeUtf8(c.word);
  }
}

TEST(ScriptRunsTest, WhatTheFontsLackIsCountedAndStandsIn) {
  const ScriptRuns runs;
  DosText dos;
  // Qubuts and the cantillation accents have no code: the letters stand without them.
  // shin, qubuts, shin dot; lamed, sheva; het, qamats; final nun
  EXPECT_EQ(runs.Run(Script::kHebrew, U"\u05E9\u05BB\u05C1\u05DC\u05B0\u05D7\u05B8\u05DF", dos),
            "\\^NxClWvS\\^");
  // resh, tsere, tipeha; ayin
  EXPECT_EQ(runs.Run(Script::kHebrew, U"\u05E8\u05B5\u0596\u05E2", dos), "\\^orE\\^");
  // The stigma is written as the sigma and tau it joins.
  EXPECT_EQ(runs.Run(Script::kGreek, U"χξϛ", dos), "\\~xcst\\~");
  EXPECT_EQ(dos.replaced(), 3);
  EXPECT_EQ(dos.replacements().at(0x05BB).count, 1);
  EXPECT_EQ(dos.replacements().at(0x0596).count, 1);
  EXPECT_EQ(dos.replacements().at(0x03DB).count, 1);
}

TEST(ScriptRunsTest, TextKeepsItsRunsApartFromCodePageText) {
  const ScriptRuns runs;
  DosText dos;
  EXPECT_EQ(runs.Encode(U"from λόγος, a word", dos), "from \\~lo/gov\\~, a word");
  // Words of two scripts and a phrase of two Hebrew words (reversed as a whole).
  EXPECT_EQ(runs.Encode(U"(ἀλλ’ οὐ) and בית אל", dos), "(\\~a)ll\\~' \\~ou)\\~) and \\^la tyb\\^");
  // A Greek letter inside a Latin word is no run: it gets its code page fallback.
  EXPECT_EQ(runs.Encode(U"yiώrâ", dos), "yior\x83");
  // Accented letters without a DOS byte keep one of their accents when it has one.
  EXPECT_EQ(runs.Encode(U"abarḗs lónchē", dos), "abar\x82s l\xA2nche");
  EXPECT_EQ(runs.Encode(U"ab´", dos), "ab'");
  // Without runs Greek is transliterated.
  EXPECT_EQ(runs.Encode(U"λόγος", dos, {false, false}).find('\\'), std::string::npos);
}

}  // namespace
}  // namespace versara::import
