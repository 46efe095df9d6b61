// The header and trailer of the document: colour table, font table and the opening
// paragraph settings.
#include <algorithm>

#include "store/core/text.h"
#include "windows/document/rtf_writer.h"

namespace versara {

const FontMetrics RtfWriter::default_metrics_;
const SystemColours RtfWriter::default_system_colours_;

namespace {

// A font name as the font table can hold it: the characters that would end the entry or
// open a group are left out, then the name is cut to 32 characters.
std::string TableFontName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c != '\\' && c != '{' && c != '}' && c != ';' && c != '\r' && c != '\n' && c != 0)
      out.push_back(c);
  }
  return text::Cut(out, kFontNameCapacity);
}

const char* FamilyWord(uint8_t pitch_and_family) {
  switch (pitch_and_family & 0xF0) {
    case font_family::kRoman:
      return "\\froman";
    case font_family::kSwiss:
      return "\\fswiss";
    case font_family::kModern:
      return "\\fmodern";
    case font_family::kScript:
      return "\\fscript";
    case font_family::kDecorative:
      return "\\fdecor";
    default:
      return "\\fnil";
  }
}

// The RTF pitch (0 default, 1 fixed, 2 variable); the first matching bit wins.
int PitchNumber(uint8_t pitch_and_family) {
  if (pitch_and_family & font_pitch::kDevice) return 0;
  if (pitch_and_family & font_pitch::kTrueType) return 2;
  if (pitch_and_family & font_pitch::kFixed) return 1;
  if (pitch_and_family & font_pitch::kVector) return 2;
  return 0;
}

}  // namespace

RtfWriter::RtfWriter(VersionRegistry& versions, Replacements& replacements,
                     const FontMetrics& metrics, const SystemColours& system_colours)
    : versions_(versions),
      replacements_(replacements),
      metrics_(metrics),
      system_colours_(system_colours) {}

std::string RtfWriter::ColourEntry(ColourRef colour) {
  return "\\red" + std::to_string(RedOf(colour)) + "\\green" + std::to_string(GreenOf(colour)) +
         "\\blue" + std::to_string(BlueOf(colour)) + ";";
}

std::string RtfWriter::FontDescriptor(std::string_view font_name) const {
  const std::string name = TableFontName(font_name);
  std::optional<FontTextMetrics> m = metrics_.MetricsOf(name);
  if (!m) return " " + name;
  std::string out = FamilyWord(m->pitch_and_family);
  out += "\\fcharset" + std::to_string(m->char_set);
  out += "\\fprq" + std::to_string(PitchNumber(m->pitch_and_family));
  out += ' ';
  out += name;
  return text::Cut(out, kFontDescriptorCapacity);
}

std::optional<FontSlotInfo> RtfWriter::FontSlot(int t) const {
  if (t < 0 || t > 7 || t == 1 || t == 3) return std::nullopt;
  FontSlotInfo slot;
  // The selected version's own font for its script type, else the font kept for the slot
  // (the last version of that script type that was opened named it).
  slot.name = text::Cut(versions_.VersionFont(t), kFontNameCapacity);
  if (slot.name.empty()) slot.name = text::Cut(fonts.font_name, kFontNameCapacity);
  slot.size = t == 5 ? std::max(fonts.size, kMinimumHebrewSize) : fonts.size;
  slot.bold = t == 0 && fonts.bold;
  return slot;
}

std::string RtfWriter::BuildRtfHeader(bool bold, int size, std::string_view fixed_font_name,
                                      std::string_view main_font_name) const {
  std::string h = "{\\rtf\\ansi {\\colortbl;";
  h += ColourEntry(Colour(colours.text));
  h += ColourEntry(Colour(colours.highlight));
  h += "}\r\n";
  h += "{\\fonttbl {\\f1 " + TableFontName(main_font_name);
  h += ";}{\\f2" + FontDescriptor(FontSlot(5)->name);
  h += ";}{\\f3" + FontDescriptor(FontSlot(4)->name);
  h += ";}{\\f4" + FontDescriptor(TableFontName(fixed_font_name));
  const int t = script_type();
  if (t != 0 && t != 4 && t != 5) {
    if (std::optional<FontSlotInfo> own = FontSlot(t)) h += ";}{\\f5" + FontDescriptor(own->name);
  }
  h += ";}}\\pard\\plain\\f1\\fs" + std::to_string(2 * size) + "\\cf1";
  h += bold ? "\\b1 " : "\\b0 ";
  return text::Cut(h, kRtfHeaderCapacity);
}

std::string RtfWriter::DisplayHeader() const {
  return BuildRtfHeader(fonts.bold, fonts.size, fonts.fixed_font_name, fonts.font_name);
}

std::string RtfWriter::BuildRtfTrailer(bool pad) {
  std::string trailer;
  if (pad) {
    for (int i = 0; i < kTrailerPadding; ++i) trailer += "\\par ";
  }
  trailer += "}";
  return trailer;
}

}  // namespace versara
