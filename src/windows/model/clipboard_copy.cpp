/*
 * Each copy function selects the window's version, renders under a RenderModeScope and then
 * converts or frames the result. The verse copies do this through PlainVerseText and
 * PrintVerseText, while the note copies open an entry, read its lines from 1 until a read fails,
 * and close it. Selected version, render mode, active rows and open entry all live in the shared
 * services. The version therefore has to be selected before the scope installs its rows, and an
 * entry that was opened has to be closed again.
 */
#include "windows/model/clipboard_copy.h"

#include "windows/model/clipboard_text.h"

namespace versara {

namespace {

// Installs the rows for the selected version and a mode for the life of the object, then
// puts the mode back (the rows are shared by every window and print job).
class RenderModeScope {
 public:
  // The old mode is read in the initialiser list, before the body changes it; read any later, the
  // destructor would put back the new mode instead.
  RenderModeScope(RtfWriter& writer, RenderMode mode)
      : writer_(writer), saved_(writer.render_mode()) {
    writer_.InstallMarkupTable();
    writer_.SetRenderMode(mode);
  }
  ~RenderModeScope() { writer_.SetRenderMode(saved_); }
  // A copy would put the mode back a second time, possibly while another scope is in force.
  RenderModeScope(const RenderModeScope&) = delete;
  RenderModeScope& operator=(const RenderModeScope&) = delete;

 private:
  RtfWriter& writer_;
  RenderMode saved_;
};

}  // namespace

bool SelectWindowVersion(Store& store, const WindowState& s) {
  // SetVOpt reports success as 0, which becomes true here.
  return store.versions.SetVOpt(s.VersionId, s.FootNotesFlg, s.VariantsFlg, s.StrongsFlg) == 0;
}

int PlainVerseText(WindowServices& services, int v, int style, std::string& out) {
  RtfWriter& writer = services.writer;
  RenderModeScope scope(writer, rmPlainText);
  Replacements& replacements = services.store.replacements;
  // Saved before group 0 switches the rows off, so that the caller's rows can return after
  // rendering.
  const uint16_t mask = replacements.active_mask();
  // The line keeps its markup: the plain rows apply stretch by stretch.
  replacements.SetReplacementGroup(0);
  std::string line;
  const int result = writer.RenderScreenVerse(services.store.renderer, v, line, style);
  // The mask returns before PlainLineText runs, as that function saves the active mask, switches
  // to the plain rows and puts back what it found.
  replacements.SetReplacementGroup(mask);
  out = result == kVerseTextInvalidVerse ? std::string()
                                         : PlainLineText(line, replacements, writer.script_type());
  return result;
}

int PrintVerseText(WindowServices& services, int v, int style, std::string& out) {
  RenderModeScope scope(services.writer, rmPrint);
  return services.writer.RenderScreenVerse(services.store.renderer, v, out, style);
}

std::string PrintHeader(const RtfWriter& writer, const DocumentFonts& printer) {
  return writer.BuildRtfHeader(printer.bold, printer.size, printer.fixed_font_name,
                               printer.font_name);
}

std::string VerseCopyText(WindowServices& services, const WindowState& state, int v) {
  if (!SelectWindowVersion(services.store, state)) return std::string();
  std::string text;
  if (PlainVerseText(services, v, kFullReferenceStyle, text) == kVerseTextInvalidVerse)
    return std::string();
  return text;
}

std::string VerseCopyRtf(WindowServices& services, const WindowState& state, int v,
                         const DocumentFonts& printer) {
  if (!SelectWindowVersion(services.store, state)) return std::string();
  std::string line;
  if (PrintVerseText(services, v, kFullReferenceStyle, line) == kVerseTextInvalidVerse)
    return std::string();
  std::string rtf = PrintHeader(services.writer, printer) + line + "\r\n";
  // The added 1 is the closing brace. A body of 32767 bytes is cut to 32766 and ends at 32767 with
  // the brace; a body of 32766 is kept whole.
  if (rtf.size() + 1 > kRtfCopyLimit) rtf.resize(kRtfCopyLimit - 1);
  return rtf + "}";
}

std::string NoteCopyText(WindowServices& services, const WindowState& s) {
  Store& store = services.store;
  // The result is not needed here: the note's text comes from the resource entry, which is opened
  // either way.
  SelectWindowVersion(store, s);
  ResourceStore& resources = store.resources;
  // Nothing is open yet on this return, so there is nothing to close and no mode to restore.
  if (!resources.OpenEntry(s.NoteType, s.NotePtr, s.NoteNmbr)) return std::string();
  RenderModeScope scope(services.writer, rmPlainText);
  std::string text, line;
  for (int n = 1; resources.ReadEntryLine(n, true, line); ++n) {
    line = store.versions.ConvertCase(line, kPlainNoteTranslation);
    text += PlainLineText(line, store.replacements, 0) + "\r\n";
    // The last line may overshoot, so the loop only stops here and the cut comes at the end: 32760
    // characters plus a line of 20 and CR LF make 32782, cut to 32766.
    if (CharacterCount(text) >= kClipboardTextLimit) break;
  }
  resources.CloseEntry();
  return CutCharacters(text, kClipboardTextLimit);
}

std::string NoteCopyRtf(WindowServices& services, const WindowState& s,
                        const DocumentFonts& printer) {
  Store& store = services.store;
  SelectWindowVersion(store, s);
  ResourceStore& resources = store.resources;
  if (!resources.OpenEntry(s.NoteType, s.NotePtr, s.NoteNmbr)) return std::string();
  RenderModeScope scope(services.writer, rmPrint);
  std::string rtf = PrintHeader(services.writer, printer);
  std::string line;
  for (int n = 1; resources.ReadNoteLine(n, line); ++n) {
    rtf += store.versions.ConvertCase(line, kRtfNoteTranslation);
    // Stopping at 32766 bytes keeps one byte for the brace; the resize below removes what the last
    // line added beyond that.
    if (rtf.size() >= kRtfCopyLimit - 1) break;
  }
  resources.CloseEntry();
  if (rtf.size() > kRtfCopyLimit - 1) rtf.resize(kRtfCopyLimit - 1);
  return rtf + "}";
}

}  // namespace versara
