// What the RTF reader makes of a document: its font and colour tables and its paragraphs as
// runs of Unicode text with one character format each, plus the caret map between positions
// in that text and the visible characters of the document.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/versions/display_unicode.h"
#include "windows/document/colour_table.h"
#include "windows/rtfview/caret_map.h"

namespace versara {

enum class RtfFamily { kNil, kRoman, kSwiss, kModern, kScript, kDecor, kTech };

struct RtfFont {
  std::string name;  // as the font table names it (bytes of the document)
  RtfFamily family = RtfFamily::kNil;
  int charset = -1;                           // \fcharset; -1 when not given
  int pitch = 0;                              // \fprq: 0 default, 1 fixed, 2 variable
  DisplayFont table = DisplayFont::kWindows;  // the display codes of its text
};

struct RtfCharFormat {
  int font = -1;         // font number; -1 before any \f
  int half_points = 24;  // \fs
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int colour = 0;  // \cf: index into the colour table; 0 is the reader's default colour
  bool operator==(const RtfCharFormat&) const = default;
};

enum class RtfAlignment { kLeft, kCentre, kRight, kJustify };

struct RtfParagraphFormat {
  int left_indent = 0;   // twips
  int first_indent = 0;  // twips, relative to the left indent
  RtfAlignment alignment = RtfAlignment::kLeft;
  bool operator==(const RtfParagraphFormat&) const = default;
};

struct RtfRun {
  RtfCharFormat format;
  DisplayFont table = DisplayFont::kWindows;  // the legacy script font its text came from
  std::u16string text;
};

struct RtfParagraph {
  RtfParagraphFormat format;
  RtfCharFormat end_format;  // the character format at its end (the height of an empty line)
  std::vector<RtfRun> runs;
  int length() const;  // UTF-16 units
};

struct RtfDocument {
  std::map<int, RtfFont> fonts;
  // colours[0] is the default entry (nullopt: the reader's own colour).
  std::vector<std::optional<ColourRef>> colours;
  std::vector<RtfParagraph> paragraphs;  // at least one
  CaretMap caret_map;

  // The colour of a \cf index; nullopt for the default colour and indexes outside the table.
  std::optional<ColourRef> Colour(int index) const;
  const RtfFont* Font(int number) const;
  // The whole text, paragraphs separated by "\n".
  std::u16string PlainText() const;
};

}  // namespace versara
