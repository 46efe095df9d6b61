// The RTF document of a study window: the header with its colour and font tables, the
// trailer, and the markup rows that turn verse and note markup into RTF for each render
// mode. One writer serves the whole process; the main window owns it and keeps its fonts
// and colours in step with the display settings.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store/render/replacements.h"
#include "store/versions/version_registry.h"
#include "windows/document/colour_table.h"
#include "windows/document/font_metrics.h"

namespace versara {

class VerseRenderer;

enum RenderMode : int {
  rmScreen = 0,     // passage, cross-reference and search windows
  rmNoteText = 1,   // note and topic windows
  rmPrint = 2,      // printing and RTF clipboard export
  rmPlainText = 3,  // plain-text clipboard copy
};

inline constexpr size_t kRtfHeaderCapacity = 512;
inline constexpr size_t kFontNameCapacity = 32;
inline constexpr size_t kFontDescriptorCapacity = 64;
inline constexpr int kTrailerPadding = 30;  // empty paragraphs of the padded trailer
inline constexpr int kMinimumHebrewSize = 15;

// The display fonts of the settings that the document uses (the printer's for printing).
struct DocumentFonts {
  std::string font_name = "MS Sans Serif";  // FontName
  int size = 10;                            // points
  bool bold = false;
  std::string fixed_font_name = "Courier";  // FixedFontName
};

// The font of one script type: slot 0 is the display font.
struct FontSlotInfo {
  std::string name;  // at most 32 characters
  int size = 0;      // points
  bool bold = false;
};

class RtfWriter {
 public:
  RtfWriter(VersionRegistry& versions, Replacements& replacements,
            const FontMetrics& metrics = default_metrics_,
            const SystemColours& system_colours = default_system_colours_);

  // "\red" R "\green" G "\blue" B ";".
  static std::string ColourEntry(ColourRef colour);
  // The family word, "\fcharset" n, "\fprq" n, a space and the name (at most 64
  // characters); a space and the name when the font's metrics cannot be read.
  std::string FontDescriptor(std::string_view font_name) const;
  // nullopt for script types 1 and 3 (and anything outside 0..7), which have no slot.
  std::optional<FontSlotInfo> FontSlot(int script_type) const;

  // The header paragraph (at most 512 characters, without the CR LF of its paragraph).
  std::string BuildRtfHeader(bool bold, int size, std::string_view fixed_font_name,
                             std::string_view main_font_name) const;
  // The header built from the display fonts.
  std::string DisplayHeader() const;
  // Thirty "\par " and "}" when padded, else "}".
  static std::string BuildRtfTrailer(bool pad);

  // Clears the replacement table and registers the rows of every render mode.
  void InstallMarkupTable();
  // Activates the groups of the mode and records it.
  void SetRenderMode(RenderMode mode);
  RenderMode render_mode() const { return mode_; }
  // The display font again after a font switch: "\f1 " and the display font's bold.
  std::string ResetText() const;
  // One verse as the paragraph a passage window shows (GetVerseText with the verse number
  // as its label, under the active rows), its text in display codes: outside Greek and
  // Hebrew versions the text goes through the version's file-to-display table before the
  // rows apply; in those versions the run conversion does that and the paragraph sign
  // outside the runs becomes 182. A switch to the version's own font is closed at the end
  // of the paragraph. The result of GetVerseText (0, 1 invalid verse, 999 cut).
  int RenderScreenVerse(VerseRenderer& renderer, int v, std::string& out, int style = 0);

  // The group mask a mode activates for the selected version.
  uint16_t MaskOf(RenderMode mode) const;
  // Told of every SetRenderMode, so that the main window can record the mode.
  std::function<void(RenderMode)> on_render_mode;

  // The selected version's script type (its code page).
  int script_type() const { return versions_.record().code_page; }
  ColourRef Colour(int index) const { return ColourOf(index, system_colours_); }
  ColourRef background() const { return Colour(colours.background); }

  DocumentFonts fonts;
  DocumentColours colours;

 private:
  static const FontMetrics default_metrics_;
  static const SystemColours default_system_colours_;

  VersionRegistry& versions_;
  Replacements& replacements_;
  const FontMetrics& metrics_;
  const SystemColours& system_colours_;
  RenderMode mode_ = rmScreen;
};

}  // namespace versara
