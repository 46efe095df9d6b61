// TMDIForm: saving the working state into the current desktop file, loading and merging
// desktops, the start-up choice of a desktop and the first start of a library, with the
// study windows in their saved order and places.
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

#include "shell/desktop_state.h"
#include "shell/mdi_form.h"
#include "shell/qt_ui.h"
#include "store/messages/message_box.h"
#include "windows/model/desktop_choice.h"
#include "windows/model/desktop_file.h"
#include "windows/model/desktop_first_start.h"
#include "windows/model/desktop_fitting.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

// Moves the working state between the live main window and DesktopData, in both directions.
// CurrentDesktop gathers settings, colours, printer values, the frame and the study windows;
// SaveCurrentDesktop writes the result, and LoadDesktop reads a file and passes it to
// ApplyDesktop, which ends in RestoreWindows. desktop_ keeps the data last applied or saved and
// goes into the next gathering. state.desktop_file decides where a save goes, and while it is
// empty SaveCurrentDesktop does nothing. At start-up a chosen desktop is loaded; otherwise the
// default one is used, and the first-start windows open only if it has no file yet.
constexpr char kDesktopCaption[] = "Versara";

// Element 0 holds the length and the entries follow it. The count is capped at what the vector
// really holds, so {3, 7, 9} gives {7, 9} instead of reading past the end; an empty vector or a
// length of zero or less gives an empty list.
std::vector<int16_t> ListEntries(const std::vector<int16_t>& held) {
  if (held.empty() || held[0] <= 0) return {};
  const size_t count = std::min(size_t(held[0]), held.size() - 1);
  return {held.begin() + 1, held.begin() + 1 + ptrdiff_t(count)};
}

}  // namespace

// SaveCurrentDesktop and LoadDesktop both pass this result to the file functions, so writing and
// reading work from names built the same way.
DesktopNames TMDIForm::CurrentDesktopNames() {
  return DesktopNamesOf(context_.settings.modules,
                        ShortNames(ReadMenuMessages(context_.store.messages)));
}

DesktopData TMDIForm::CurrentDesktop() {
  DesktopData data = DesktopOfState(context_.state, context_.settings,
                                    context_.store.lists.user_verse_list, desktop_);
  const DocumentColours& colours = context_.writer.colours;
  data.TextColour = colours.text;
  data.BackgroundColour = colours.background;
  data.HighlightColour = colours.highlight;
  data.PrinterPageSize = printer_settings_.page_size;
  data.PrinterLineSize = printer_settings_.line_size;
  data.PrinterTopMargin = printer_settings_.top_margin;
  data.PrinterLeftMargin = printer_settings_.left_margin;
  // geometry() leaves out the window system's frame, as does the setGeometry call in ApplyDesktop,
  // so a save and a load do not shift the window by its title bar.
  const QRect frame = geometry();
  data.MdiTop = frame.top();
  data.MdiLeft = frame.left();
  data.MdiWidth = frame.width();
  data.MdiHeight = frame.height();
  if (const QScreen* screen = this->screen()) {
    data.ScreenHeight = screen->geometry().height();
    data.ScreenWidth = screen->geometry().width();
  }
  const std::vector<MdiChild*> children = studies_->Children();
  const MdiChild* active = studies_->Active();
  // The keys follow the order of children, so an index from DesktopSaveOrder also picks the child.
  // Skipping a child here would break that match.
  std::vector<SavedWindowKey> keys;
  for (const MdiChild* child : children)
    keys.push_back({child->window()->state.FormId, child->window()->serial, child == active});
  // The block order matters on loading: RestoreWindows opens the windows front to back, and
  // ApplyDesktop takes the current verse list from the last one.
  for (size_t i : DesktopSaveOrder(keys)) {
    const MdiChild& child = *children[i];
    const Rect place = child.geometry();
    data.windows.push_back(
        {child.window()->state, place.top, place.left, place.height, place.width});
  }
  return data;
}

// Only a successful write hands on the new run number and makes the written data the new desktop_;
// a failed one shows its message and leaves both as they were. An empty file name, which
// LoadDesktop leaves behind after a damaged file, or a name without a host path ends the call
// silently.
void TMDIForm::SaveCurrentDesktop() {
  MainWindowState& state = context_.state;
  if (state.desktop_file.empty()) return;
  const std::optional<std::filesystem::path> path = context_.store.host.ToHost(state.desktop_file);
  if (!path) return;
  DesktopData data = CurrentDesktop();
  const FileStatus saved = SaveDesktopFile(*path, data, CurrentDesktopNames());
  if (!saved.ok()) {
    context_.ui.ShowStatus(saved.message);
    return;
  }
  state.run_number = data.RunNumber;
  desktop_ = std::move(data);
}

void TMDIForm::LoadStartupDesktop() {
  ChooseStartupDesktop();
}

// The run number and file name are cleared first, so nothing of an earlier desktop remains if no
// file loads. A chosen file ends the choice whether or not it can be read: the first-start windows
// are not opened after it.
void TMDIForm::ChooseStartupDesktop() {
  MainWindowState& state = context_.state;
  state.run_number = 0;
  state.desktop_file.clear();
  const Configuration& config = context_.store.config;
  const std::optional<std::filesystem::path> home = context_.store.host.ToHost(config.hd_path);
  // The versara:: prefix selects the free function; the bare name would find this method. Without
  // a host path for the home folder an empty choice stands in, and the start goes on to the
  // default desktop.
  const StartupDesktop choice =
      home ? versara::ChooseStartupDesktop(*home, config.desktop_title) : StartupDesktop{};
  if (choice.file) {
    if (LoadDesktop(config.hd_path + choice.file->name, false))
      state.run_number = choice.run_number;
    return;
  }
  UseDefaultDesktop();
  // A default desktop that is no current one (an older format, a damaged head) is read
  // rather than overwritten: the reader takes what it can and reports what it cannot.
  const std::optional<std::filesystem::path> fallback =
      context_.store.host.ToHost(state.desktop_file);
  // With an error_code the file test does not throw; a file system error counts as no file.
  std::error_code error;
  if (fallback && std::filesystem::is_regular_file(*fallback, error)) {
    LoadDesktop(state.desktop_file, false);
    return;
  }
  if (FirstStartWanted()) OpenFirstStartDesktop();
}

// A value in first_start_desktop decides outright. Without one, the first-start windows are wanted
// only when the UI services are a QtUi.
bool TMDIForm::FirstStartWanted() const {
  if (first_start_desktop) return *first_start_desktop;
  return dynamic_cast<const QtUi*>(&context_.ui) != nullptr;
}

// With merge false the file replaces the desktop, with merge true its content is added to the open
// one. Returns true only when the content was applied. A missing file is noticed before anything
// is closed.
bool TMDIForm::LoadDesktop(const std::string& file, bool merge) {
  MainWindowState& state = context_.state;
  UiServices& ui = context_.ui;
  const std::optional<std::filesystem::path> path = context_.store.host.ToHost(file);
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) {
    RefreshStatusLine();
    return false;
  }
  if (!merge) {
    if (!EditorExitCheck()) return false;
    // The editor check above must come first, because a refusal has to leave the windows alone.
    // The file name is set after UseDefaultDesktop, which puts the default name there.
    studies_->CloseAllWindows();
    UseDefaultDesktop();
    state.desktop_file = file;
  }
  ui.SetBusyCursor(true);
  // Reading starts from the live state: the running desktop when merging, the defaults just set
  // when replacing.
  DesktopData current = CurrentDesktop();
  DesktopReadResult read =
      LoadDesktopFile(*path, CurrentDesktopNames(), DesktopReadStart(std::move(current)), merge);
  ui.SetBusyCursor(false);
  if (!read.ok()) {
    // The file is kept as it is, and nothing of it is applied.
    const std::string text = read.message.empty() ? "The desktop " + file + " cannot be read"
                                                  : read.message + " (" + file + ", line " +
                                                        std::to_string(read.line) + ")";
    ui.ShowMessageBox(text, box::kOk | box::kIconInformation, kDesktopCaption);
    // Saving over the damaged file stays off until the user saves another desktop.
    if (!merge) state.desktop_file.clear();
    RefreshStatusLine();
    return false;
  }
  ui.SetBusyCursor(true);
  bool fitted = false;
  // The fit changes the data before any of it is applied, and its result tells ApplyDesktop
  // whether to hold each window inside the frame as well.
  if (const QScreen* screen = this->screen())
    fitted =
        FitDesktopToScreen(read.data, {screen->geometry().width(), screen->geometry().height()});
  ApplyDesktop(read.data, fitted);
  ApplyMenuCaptions();
  studies_->RetileAll();
  RefreshStatusLine();
  ui.SetBusyCursor(false);
  return true;
}

void TMDIForm::SaveDesktopAs(const std::string& file, const std::string& title) {
  MainWindowState& state = context_.state;
  state.desktop_file = file;
  state.desktop_title = title;
  SaveDesktop();
  RefreshStatusLine();
}

void TMDIForm::OpenFirstStartDesktop() {
  ModelSettings& settings = context_.settings;
  Store& store = context_.store;
  const int verse = store.refs.ParseRef(kFirstStartPassage);
  if (verse <= 0) return;
  // A version qualifies if it can be selected, which SetVOpt reports with 0, and if decoding the
  // passage gives some text. Each try overwrites the verse held by the store's decoder.
  const FirstStartModules modules =
      FirstStartModulesOf(settings.modules, [&store, verse](int version) {
        if (store.versions.SetVOpt(version, 0, 0, 0) != 0) return false;
        store.decoder.GETEXT(verse);
        return store.decoder.verse.count > 0;
      });
  if (modules.version < 0) return;
  // The three panes of the three-pane layout, with the lexicon in the upper left one (the
  // layout itself keeps that pane for lists and gives all note windows the lower one, so
  // the windows are placed and no arrangement is chosen). The notes follow the passage.
  const ArrangementArea area = studies_->Area();
  const int S = settings.VsrStyleHeight, T = settings.VsrStyleWidth;
  // A window that could not be opened arrives here as null and is skipped, so the others still get
  // their places.
  auto place = [](MdiChild* child, const Rect& where) {
    if (child != nullptr) child->SetGeometry(where);
  };
  // Without notes the upper panes reach down to the bottom.
  const int upper = modules.notes >= 0 ? S : area.height;
  if (modules.greek >= 0)
    place(studies_->OpenNoteWindow("", ContentType::kGreek, modules.greek, kFirstStartGreekEntry),
          {0, 0, T, upper});
  if (modules.notes >= 0)
    place(studies_->OpenNoteWindow("", ContentType::kNote, modules.notes, verse),
          {S, 0, area.width, area.height - S});
  // Rectangles are top, left, width, height. In an area 900 wide and 600 high with T = 300 and S =
  // 400, the lexicon gets {0, 0, 300, 400}, the notes {400, 0, 900, 200} and the passage {0, 300,
  // 600, 400}; without a lexicon the passage takes {0, 0, 900, 400}.
  const bool beside = modules.greek >= 0;
  place(studies_->OpenPassageWindow(verse, modules.version, {true, false, false}),
        {0, beside ? T : 0, beside ? area.width - T : area.width, upper});
  settings.MdiSyncFlg = true;
  command(Command::kWindowSynchroniseScrolling)->setChecked(true);
}

// State and settings are filled first, because the printer font, the tile mode and the check marks
// below are read from them. The windows come last, when the frame, fonts and tool bar are set.
void TMDIForm::ApplyDesktop(const DesktopData& data, bool fit_inside) {
  MainWindowState& state = context_.state;
  ModelSettings& settings = context_.settings;
  ApplyDesktopState(data, state, settings);
  desktop_ = data;
  desktop_.windows.clear();
  Store& store = context_.store;
  store.lists.user_verse_list = data.user_verses;
  context_.writer.colours = {data.TextColour, data.BackgroundColour, data.HighlightColour};
  printer_settings_.page_size = data.PrinterPageSize;
  printer_settings_.line_size = data.PrinterLineSize;
  printer_settings_.top_margin = data.PrinterTopMargin;
  printer_settings_.left_margin = data.PrinterLeftMargin;
  printer_settings_.font_name = state.fonts.printer.name;
  printer_settings_.font_size = state.fonts.printer.size;
  // The saved search range applies to the search engine at once.
  if (!settings.default_range.empty() && store.refs.SetSearchRange(settings.default_range))
    settings.default_range = store.refs.search_range().text;
  const ColourRef background = context_.writer.background();
  mdi_area_->setBackground(QColor(RedOf(background), GreenOf(background), BlueOf(background)));
  // The MDI area the frame will have: its new size less what the frame takes around it
  // now (the window system may apply the new size only later).
  const QSize chrome = size() - mdi_area_->viewport()->size();
  QSize room = mdi_area_->viewport()->size();
  if (data.MdiWidth > 0 && data.MdiHeight > 0) {
    setGeometry(data.MdiLeft, std::max(0, data.MdiTop), data.MdiWidth, data.MdiHeight);
    room = QSize(data.MdiWidth, data.MdiHeight) - chrome;
  }
  const int first = CommandNumber(Command::kWindowCascade);
  // TileMode counts from 1 in command order: the first command matches mode 1, and mode 0 clears
  // all these check marks.
  for (int n = first; n <= CommandNumber(Command::kWindowTileVsrStyle); ++n)
    command(n)->setChecked(n - first + 1 == settings.TileMode);
  command(Command::kWindowSynchroniseScrolling)->setChecked(settings.MdiSyncFlg);
  ApplyDocumentFonts();
  SetToolBarVisible(state.ShowToolBar);
  LayoutToolbar();
  if (fit_inside)
    RestoreWindows(data.windows, room.width(), room.height());
  else
    RestoreWindows(data.windows);
  if (!data.windows.empty())
    store.lists.current_verse_list = ListEntries(data.windows.back().state.verse_list);
}

// Opens each window from the arguments, then writes the remaining saved fields straight into the
// new window's state. Fitting needs a positive width and height; otherwise the saved place is used
// as it stands.
void TMDIForm::RestoreWindows(const std::vector<DesktopWindow>& windows, int room_width,
                              int room_height) {
  for (const DesktopWindow& saved : windows) {
    const WindowState& s = saved.state;
    InitialiseArgs args;
    args.kind = WindowKindOf(s.FormId);
    args.help_id = s.HelpId;
    args.language = s.NoteLang;
    args.content_type = ContentTypeOf(s.NoteType);
    args.module = s.NotePtr;
    args.item = s.NoteNmbr;
    args.file_name = s.FileName;
    args.version = s.VersionId;
    args.verse_list = s.verse_list;
    args.line = s.NoteLine;
    args.character = s.NoteChar;
    args.restoring = true;
    const DisplayFlags flags{s.StrongsFlg != 0, s.FootNotesFlg != 0, s.VariantsFlg != 0};
    Rect place{saved.Top, saved.Left, saved.Width, saved.Height};
    if (room_width > 0 && room_height > 0) place = FitInside(place, room_width, room_height);
    MdiChild* child = studies_->InitialiseWindow(args, flags, &place);
    // A window that cannot be made ends the restoring; the rest of the desktop is dropped.
    if (child == nullptr) break;
    WindowState& state = child->window()->state;
    state.XrefVerseNo = s.XrefVerseNo;
    state.NoteStack = s.NoteStack;
    state.topic_stack = s.topic_stack;
    state.ChildWordWrap = s.ChildWordWrap;
    state.SearchPtr = s.SearchPtr;
    state.SearchText = s.SearchText;
    state.VertPosn = s.VertPosn;
  }
}

}  // namespace versara::shell
