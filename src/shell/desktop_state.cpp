// The program's state to and from desktop data.
#include "shell/desktop_state.h"

#include "store/core/text.h"

namespace versara::shell {

namespace {

// The position here is the index into DefaultNotes in both directions, for example 2 for topics.
// Reordering the list would give the selections of saved desktops to other kinds.
constexpr ContentType kSelectedKinds[kDefaultNoteKinds] = {
    ContentType::kGreek, ContentType::kHebrew, ContentType::kTopic, ContentType::kImage,
    ContentType::kNote};

}  // namespace

// The name table is indexed by command number. Numbers outside 1 to kCommandCount are skipped, and
// when a command has several short names the first one is kept.
DesktopNames DesktopNamesOf(const ModuleLists& modules,
                            const std::vector<ShortNameEntry>& commands) {
  DesktopNames names;
  names.modules = modules;
  for (const ShortNameEntry& entry : commands)
    if (entry.command >= 1 && entry.command <= kCommandCount &&
        names.commands[size_t(entry.command)].empty())
      names.commands[size_t(entry.command)] = entry.name;
  return names;
}

FontChoice FontChoiceOf(const DesktopFont& font) {
  // Names are cut on the way into the program state, since desktop data may hold a longer one than
  // the state allows; the opposite direction copies as is.
  return {text::Cut(font.name, kFontNameCapacity), font.size, font.style};
}

DesktopFont DesktopFontOf(const FontChoice& font) {
  return {font.name, font.size, font.style};
}

// Fields not assigned here keep the value they had in kept. The window list comes back empty, so
// the caller has to add the open windows itself.
DesktopData DesktopOfState(const MainWindowState& state, const ModelSettings& settings,
                           const std::vector<int16_t>& user_verses, DesktopData kept) {
  DesktopData d = std::move(kept);
  d.windows.clear();
  d.VsrVersion = kDesktopFormatVersion;
  d.RunNumber = state.run_number;
  d.DeskTop = state.desktop_title;
  d.MdiSyncFlg = settings.MdiSyncFlg;
  d.TileMode = settings.TileMode;
  d.EditorTop = state.editor.top;
  d.EditorLeft = state.editor.left;
  d.EditorWidth = state.editor.width;
  d.EditorHeight = state.editor.height;
  d.VsrStyleHeight = settings.VsrStyleHeight;
  d.VsrStyleWidth = settings.VsrStyleWidth;
  d.WordWrap = settings.WordWrap;
  d.ShowHints = settings.ShowHints;
  d.ShowToolBar = state.ShowToolBar;
  d.NewWindowFlg = state.NewWindowFlg;
  // Just one fact about the toolbar's shape is stored: whether it has a single row.
  d.IconToolBar = state.toolbar.rows == 1;
  // Stores at most the first kStoredVerseListCapacity verses. Taking the smaller of size and
  // capacity also keeps the end iterator inside a shorter list.
  d.user_verses.assign(user_verses.begin(),
                       user_verses.begin() + std::min<ptrdiff_t>(ptrdiff_t(user_verses.size()),
                                                                 kStoredVerseListCapacity));
  for (int k = 0; k < kFunctionKeys; ++k)
    d.function_keys[size_t(k)] = state.function_keys[size_t(k)];
  d.history = settings.history;
  d.DefaultVersion = settings.default_version();
  d.DefaultStrongs = settings.default_strongs;
  d.DefaultFootNotes = settings.default_footnotes;
  d.DefaultVariants = settings.default_variants;
  d.SourcePath = state.source_path;
  d.DestinationPath = state.destination_path;
  d.WorkingPath = state.working_path;
  d.DefaultRange = settings.default_range;
  const ProgramFonts& f = state.fonts;
  d.fonts = {DesktopFontOf(f.display), DesktopFontOf(f.fixed_display), DesktopFontOf(f.printer),
             DesktopFontOf(f.fixed_printer), DesktopFontOf(f.editor)};
  d.Versions = settings.VersionSelection;
  d.Notes = settings.NoteSetSelection;
  for (int k = 0; k < kDefaultNoteKinds; ++k)
    d.DefaultNotes[size_t(k)] = settings.modules.of(kSelectedKinds[k]).selected;
  return d;
}

// Gives the data over which a desktop is read. Fields not reset here keep their present values,
// while sync, tiling, verses, module selections and windows start afresh, so that nothing of these
// is carried over from the desktop now open.
DesktopData DesktopReadStart(DesktopData current) {
  current.MdiSyncFlg = false;
  current.TileMode = kTileNone;
  current.user_verses.clear();
  current.Versions = ModuleSelection();
  current.Versions.entries[0] = 0;
  current.Notes = ModuleSelection();
  current.Notes.entries[0] = 0;
  // Starts as the value for no version, so that the format of the current data is not mistaken for
  // that of the desktop being read.
  current.VsrVersion = kDesktopFormatWithoutVersion;
  current.windows.clear();
  return current;
}

// Takes over the settings but not the windows, the user's verses or the run number, which the
// caller must handle. The module lists must be filled beforehand, because the default selections
// are checked against their counts.
void ApplyDesktopState(const DesktopData& d, MainWindowState& state, ModelSettings& settings) {
  state.desktop_title = text::Cut(d.DeskTop, kDesktopTitleCapacity);
  settings.MdiSyncFlg = d.MdiSyncFlg;
  settings.TileMode =
      d.TileMode >= kTileNone && d.TileMode <= kTileVsrStyle ? d.TileMode : kTileNone;
  state.editor = {d.EditorTop, d.EditorLeft, d.EditorWidth, d.EditorHeight};
  settings.VsrStyleHeight = d.VsrStyleHeight;
  settings.VsrStyleWidth = d.VsrStyleWidth;
  settings.WordWrap = d.WordWrap;
  settings.ShowHints = d.ShowHints;
  state.ShowToolBar = d.ShowToolBar;
  state.NewWindowFlg = d.NewWindowFlg;
  // The flag lives in two places that must agree; DesktopOfState reads back the one in state.
  settings.open_new_window = d.NewWindowFlg;
  // Any shape other than a single row was not recorded, so it returns as the default shape: a
  // toolbar saved with three rows does not come back with three unless that is the default.
  state.toolbar = ToolbarShape{};
  if (d.IconToolBar) state.toolbar = {1, kFunctionKeys};
  for (int k = 0; k < kFunctionKeys; ++k) {
    // Checked at full width before narrowing to a byte. Narrowed first, 300 would turn into 44 and
    // pass as a command; as it is, it becomes 0.
    const int32_t c = d.function_keys[size_t(k)];
    state.function_keys[size_t(k)] = uint8_t(c >= 0 && c <= kCommandCount ? c : 0);
  }
  settings.history = d.history;
  settings.default_strongs = d.DefaultStrongs;
  settings.default_footnotes = d.DefaultFootNotes;
  settings.default_variants = d.DefaultVariants;
  state.source_path = d.SourcePath;
  state.destination_path = d.DestinationPath;
  state.working_path = d.WorkingPath;
  settings.default_range = d.DefaultRange;
  state.fonts = {FontChoiceOf(d.fonts.display), FontChoiceOf(d.fonts.fixed_display),
                 FontChoiceOf(d.fonts.printer), FontChoiceOf(d.fonts.fixed_printer),
                 FontChoiceOf(d.fonts.editor)};
  settings.VersionSelection = d.Versions;
  settings.NoteSetSelection = d.Notes;
  // A module number past the installed ones falls back to the first.
  auto select = [&settings](ContentType kind, int32_t n) {
    ModuleList& list = settings.modules.of(kind);
    // With three modules 0 to 2 are kept, while 3 or -1 gives 0. An empty list also gets 0, so a
    // selection of 0 does not prove that a module is installed.
    list.selected = n >= 0 && n < list.count() ? n : 0;
  };
  select(ContentType::kVersion, d.DefaultVersion);
  for (int k = 0; k < kDefaultNoteKinds; ++k) select(kSelectedKinds[k], d.DefaultNotes[size_t(k)]);
}

}  // namespace versara::shell
