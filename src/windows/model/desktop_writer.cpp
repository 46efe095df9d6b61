/*
 * Turns a DesktopData into the text of a desktop file by appending to one growing string.
 * WriteDesktop writes the global settings first and then a block for each window, and both go
 * through the same Lines object, which ends each line and formats keys, flags and font styles.
 * Module and command numbers pass through the reference functions, so the file holds names where
 * there are any. Several keys repeat without an index, which makes the order of the writes part of
 * the format.
 */
#include "windows/model/desktop_writer.h"

#include <string_view>

#include "windows/model/desktop_references.h"

namespace versara {
namespace {

// Indexed directly by TileMode, so the order is fixed: mode 2 gives "Windows=Horizontal". The
// empty entry 0 only fills the place of a mode that WriteGlobals does not write.
constexpr std::string_view kTileLines[] = {"",
                                           "Windows=Cascade",
                                           "Windows=Horizontal",
                                           "Windows=Vertical",
                                           "Window=VerticalHorizontal",
                                           "Windows=VsrStyle"};
// The position in this table is the bit number in a font's style, so reordering the names would
// change what a stored style means.
constexpr std::string_view kStyleNames[] = {"Bold", "Italic", "Underline", "StrikeOut"};

class Lines {
 public:
  // Writes the text unchanged, without replacing line breaks, so it suits fixed lines; values from
  // the data belong in Key.
  void Line(std::string_view text) {
    out_ += text;
    out_ += "\r\n";
  }
  void Key(std::string_view key, std::string_view value) {
    out_ += key;
    out_ += '=';
    // Characters are replaced one by one, so a CR LF pair inside a value becomes two spaces and
    // the length stays the same.
    for (char c : value) out_ += (c == '\r' || c == '\n') ? ' ' : c;
    out_ += "\r\n";
  }
  void Key(std::string_view key, int64_t value) { Key(key, std::to_string(value)); }
  // The caller passes the condition for writing, not the setting itself: a setting that is on by
  // default is passed negated together with its "=F" line.
  void Flag(bool write, std::string_view line) {
    if (write) Line(line);
  }
  // Writes a line for each set bit and nothing for a clear one. Style 5 with the prefix "Font" has
  // bits 0 and 2, giving "FontBold=T" and "FontUnderline=T".
  void Styles(std::string_view prefix, int32_t style) {
    for (int bit = 0; bit < 4; ++bit)
      if (style & (1 << bit)) Line(std::string(prefix) + std::string(kStyleNames[bit]) + "=T");
  }
  // Moves the string out rather than copying it, so it has to be the last call on the object.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

void WriteSelection(Lines& out, const DesktopNames& names, std::string_view key, int32_t kind,
                    const ModuleSelection& selection) {
  // The modules share one key and keep their order; entries of -1 hold no module and leave no
  // line.
  for (int module : selection.entries)
    if (module != -1) out.Key(key, WriteModuleReference(names, kind, module));
}

void WriteGlobals(Lines& out, const DesktopData& d, const DesktopNames& names) {
  out.Key("RunNumber", d.RunNumber);
  out.Key("DeskTop", d.DeskTop);
  out.Key("VsrVersion", kDesktopFormatVersion);
  out.Flag(d.MdiSyncFlg, "MdiSyncFlg=T");
  // The range test also protects the table access: any other mode writes no line instead of
  // reading outside kTileLines.
  if (d.TileMode >= 1 && d.TileMode <= 5) out.Line(kTileLines[d.TileMode]);
  out.Key("MdiTop", d.MdiTop);
  out.Key("MdiLeft", d.MdiLeft);
  out.Key("MdiWidth", d.MdiWidth);
  out.Key("MdiHeight", d.MdiHeight);
  out.Key("EditorTop", d.EditorTop);
  out.Key("EditorLeft", d.EditorLeft);
  out.Key("EditorWidth", d.EditorWidth);
  out.Key("EditorHeight", d.EditorHeight);
  out.Key("VsrStyleHeight", d.VsrStyleHeight);
  out.Key("VsrStyleWidth", d.VsrStyleWidth);
  out.Key("ScreenHeight", d.ScreenHeight);
  out.Key("ScreenWidth", d.ScreenWidth);
  out.Flag(!d.WordWrap, "WordWrap=F");
  out.Flag(!d.ShowHints, "ShowHints=F");
  out.Flag(!d.ShowToolBar, "ShowToolBar=F");
  out.Flag(d.NewWindowFlg, "NewWindowFlg=T");
  out.Flag(d.IconToolBar, "IconToolBar=T");
  for (int16_t verse : d.user_verses) out.Key("UL", verse);
  // Unbound keys are written as "0" and not skipped, because only the position among these lines
  // tells which key a command belongs to.
  for (int32_t command : d.function_keys) out.Key("FunctionKey", WriteFunctionKey(names, command));
  out.Line("");
  out.Line("[KeyBoard Stack]");
  out.Line("");
  // Depth is the outer loop: the first entries of all histories come before any second entry. The
  // lines carry no index, so swapping the loops would assign entries to other histories, and empty
  // entries must be written too.
  for (int depth = 0; depth < kHistoryDepth; ++depth)
    for (int h = 0; h < kHistories; ++h) out.Key("KeyEntry", d.history.entry(h, depth));
  out.Line("");
  out.Key("DefaultVersion", WriteModuleReference(names, 5, d.DefaultVersion));
  out.Flag(d.DefaultStrongs, "DefaultStrongs=T");
  out.Flag(d.DefaultFootNotes, "DefaultFootNotes=T");
  out.Flag(d.DefaultVariants, "DefaultVariants=T");
  if (!d.SourcePath.empty()) out.Key("SourcePath", d.SourcePath);
  if (!d.DestinationPath.empty()) out.Key("DestinationPath", d.DestinationPath);
  if (!d.WorkingPath.empty()) out.Key("WorkingPath", d.WorkingPath);
  out.Key("DefaultRange", d.DefaultRange);
  out.Key("TextColour", d.TextColour);
  out.Key("BackgroundColour", d.BackgroundColour);
  out.Key("HighlightColour", d.HighlightColour);
  out.Key("Printer", d.Printer);
  out.Key("PrinterPageSize", d.PrinterPageSize);
  out.Key("PrinterLineSize", d.PrinterLineSize);
  out.Key("PrinterTopMargin", d.PrinterTopMargin);
  out.Key("PrinterLeftMargin", d.PrinterLeftMargin);
  const DesktopFonts& f = d.fonts;
  out.Key("FontName", f.display.name);
  out.Key("FontSize", f.display.size);
  out.Key("FixedFontSize", f.fixed_display.size);
  out.Styles("Font", f.display.style);
  out.Key("FixedFontName", f.fixed_display.name);
  out.Key("PrinterFontName", f.printer.name);
  out.Key("PrinterFontSize", f.printer.size);
  out.Styles("PrinterFont", f.printer.style);
  out.Key("PrinterFixedFontName", f.fixed_printer.name);
  out.Key("EditorFontName", f.editor.name);
  out.Key("EditorFontSize", f.editor.size);
  out.Styles("EditorFont", f.editor.style);
  WriteSelection(out, names, "Versions", 5, d.Versions);
  // Unlike WriteSelection, this writes -1 as well: the kind is not in the line, only its position
  // shows it.
  for (int kind = 0; kind < kDefaultNoteKinds; ++kind)
    out.Key("DefaultNotes", WriteModuleReference(names, kind, d.DefaultNotes[size_t(kind)]));
  WriteSelection(out, names, "Notes", 4, d.Notes);
}

bool HoldsVerseList(int32_t kind) {
  return kind == 6 || kind == 7;
}

// Also true for a list without elements. WriteWindow then leaves out the whole verse list section.
bool VerseListEmpty(const std::vector<int16_t>& list) {
  for (int16_t value : list)
    if (value != 0) return false;
  return true;
}

void WriteWindow(Lines& out, const DesktopWindow& w, const DesktopNames& names) {
  const WindowState& s = w.state;
  out.Line("[MdiChild Form]");
  out.Line("");
  out.Key("FormId", s.FormId);
  out.Key("HelpId", s.HelpId);
  out.Key("NoteLang", s.NoteLang);
  out.Key("NoteType", s.NoteType);
  // The name is taken from the list of kind NoteType, so the text can be turned back into a number
  // only when that kind is known; the NoteType line therefore stands before it.
  out.Key("NotePtr", WriteModuleReference(names, s.NoteType, s.NotePtr));
  out.Key("NoteNmbr", s.NoteNmbr);
  out.Key("NoteLine", s.NoteLine);
  out.Key("NoteChar", s.NoteChar);
  out.Key("NoteStack", s.NoteStack);
  out.Key("VersionId", WriteModuleReference(names, 5, s.VersionId));
  out.Key("FileName", s.FileName);
  out.Flag(s.StrongsFlg, "StrongsFlg=T");
  out.Flag(s.VariantsFlg, "VariantsFlg=T");
  out.Flag(s.FootNotesFlg, "FootNotesFlg=T");
  out.Flag(!s.ChildWordWrap, "ChildWordWrap=F");
  out.Flag(s.DebugFlg, "DebugFlg=T");
  if (s.FormId == 4) out.Key("VertPosn", s.VertPosn);
  out.Key("Top", w.Top);
  out.Key("Left", w.Left);
  out.Key("Height", w.Height);
  out.Key("Width", w.Width);
  out.Line("");
  if (HoldsVerseList(s.FormId)) {
    out.Key("SearchPtr", s.SearchPtr);
    out.Key("SearchText", s.SearchText);
    out.Key("XrefVerseNo", s.XrefVerseNo);
    if (!VerseListEmpty(s.verse_list)) {
      out.Line("[Mdi Verse List]");
      out.Line("");
      // Counts are written as they are, the verse entries with their switches translated.
      const auto& list = s.verse_list;
      // Index of the next element that is a count. With the list 2, a, b, 1, c the counts are at 0
      // and 3: after the 2 it becomes 0 + 1 + 2 = 3, after the 1 it becomes 5, the end.
      size_t next_count = 0;
      for (size_t i = 0; i < list.size(); ++i) {
        if (i == next_count) {
          out.Key("VL", list[i]);
          // A negative count is taken as 0, so the element after it is a count again. Converted to
          // size_t as it is, it would wrap to an index already passed and no later count would be
          // recognised.
          next_count = i + 1 + size_t(std::max<int16_t>(list[i], 0));
        } else {
          out.Key("VL", StoredVerseEntry(list[i]));
        }
      }
      out.Line("");
    }
  }
  if (s.FormId == 4 && s.NoteType == 2) {
    out.Line("[Mdi Topic Stack]");
    // Runs from the highest index down, so topic_stack[0] is the last group in the section. As
    // elsewhere, the type precedes the reference that depends on it.
    for (int entry = kTopicStackDepth; entry >= 1; --entry) {
      const TopicEntry& t = s.topic_stack[size_t(entry - 1)];
      out.Key("TopicLang", t.TopicLang);
      out.Key("TopicType", t.TopicType);
      out.Key("TopicPtr", WriteModuleReference(names, t.TopicType, t.TopicPtr));
      out.Key("TopicNmbr", t.TopicNmbr);
      out.Key("TopicLine", t.TopicLine);
    }
  }
  out.Line("[MdiChild End]");
}

}  // namespace

std::string WriteDesktop(const DesktopData& data, const DesktopNames& names) {
  Lines out;
  WriteGlobals(out, data, names);
  for (const DesktopWindow& window : data.windows) WriteWindow(out, window, names);
  return out.Take();
}

}  // namespace versara
