// TMDIForm: the start of the engine when the window is first shown, the main window's own
// start-up, and the shutdown when it closes.
#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>

#include "shell/help_system.h"
#include "shell/mdi_form.h"
#include "shell/program_start.h"
#include "store/core/fatal_error.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

bool TMDIForm::FormShow() {
  if (engine_started_) return true;
  engine_started_ = true;
  try {
    // The display and printing defaults of the language OPTINIT settled.
    const Configuration& config = context_.store.config;
    ProgramFonts& fonts = context_.state.fonts;
    fonts = ProgramFonts::Defaults(config.dialog_font, config.second_font);
    DocumentFonts& document = context_.writer.fonts;
    document.font_name = fonts.display.name;
    document.size = fonts.display.size;
    document.bold = false;
    document.fixed_font_name = fonts.fixed_display.name;

    ProgramStart start(context_.store, context_.settings);
    if (!start.StartEngine()) {
      start_problem_ = start.problem();
      context_.ui.CloseMainWindow();
      return false;
    }
    context_.writer.InstallMarkupTable();
    context_.state.module_texts.FillVersionDirectories(context_.store.bible_ctl);
    StartMainWindow();
    return true;
  } catch (const FatalErrorException& fatal) {
    // The box has been shown and the window asked to close.
    start_problem_ = fatal.what();
    return false;
  }
}

void TMDIForm::StartMainWindow() {
  MainWindowState& state = context_.state;
  ModelSettings& settings = context_.settings;
  // 1. Flags and the tool bar's shape.
  state.shown = false;
  state.startup_complete = false;
  state.toolbar = ToolbarShape{};
  settings.ShowHints = true;
  state.ShowToolBar = true;
  settings.WordWrap = true;
  settings.debug_flag = false;
  settings.open_new_window = false;
  state.editor = EditorGeometry{};
  settings.VsrStyleHeight = 0;
  settings.VsrStyleWidth = 0;
  // 2. The window's place was set when it was made. 3. Histories and the command table.
  settings.history = KeyboardHistory();
  BuildCommandTable();
  // 4. No arrangement.
  for (int n = CommandNumber(Command::kWindowCascade);
       n <= CommandNumber(Command::kWindowSynchroniseScrolling); ++n)
    command(n)->setChecked(false);
  settings.TileMode = kTileNone;
  // 5. What is installed decides what is offered.
  UpdateCommandStates();
  // 6. The background colour, the shown flag, no synchronising.
  const ColourRef background = context_.writer.background();
  mdi_area_->setBackground(QColor(RedOf(background), GreenOf(background), BlueOf(background)));
  state.shown = true;
  settings.MdiSyncFlg = false;
  // 7. Pane sizes, tool bar, the start-up desktop, status line and captions.
  const VsrPanes panes = InitialPanes(studies_->Area());
  settings.VsrStyleHeight = uint16_t(panes.height);
  settings.VsrStyleWidth = uint16_t(panes.width);
  SetToolBarVisible(state.ShowToolBar);
  LayoutToolbar();
  // Without a saved desktop every installed version and note set is offered, the first of
  // each current; a desktop that is read replaces the selections with its own.
  settings.VersionSelection.FillInstalled(settings.modules.of(ContentType::kVersion).count());
  settings.NoteSetSelection.FillInstalled(settings.modules.of(ContentType::kNote).count());
  settings.modules.of(ContentType::kVersion).selected = 0;
  settings.modules.of(ContentType::kNote).selected = 0;
  if (on_load_startup_desktop)
    on_load_startup_desktop();
  else
    LoadStartupDesktop();
  RefreshStatusLine();
  ApplyMenuCaptions();
  // 8.
  state.startup_complete = true;
}

void TMDIForm::UseDefaultDesktop() {
  MainWindowState& state = context_.state;
  state.desktop_file = context_.store.config.hd_path + kDefaultDesktopFile;
  state.desktop_title = kDefaultDesktopTitle;
}

void TMDIForm::SaveDesktop() {
  if (on_save_desktop)
    on_save_desktop();
  else
    SaveCurrentDesktop();
}

bool TMDIForm::ShutDown() {
  MainWindowState& state = context_.state;
  if (!state.shown) return true;
  if (!EditorExitCheck()) return false;
  state.shown = false;
  if (state.startup_complete) SaveDesktop();
  studies_->CloseAllWindows();
  UseDefaultDesktop();
  Store& store = context_.store;
  store.lists.current_verse_list.clear();
  store.lists.user_verse_list.clear();
  if (state.delete_bible_win_at_shutdown) store.io.DeleteFile(store.config.hd_path + "Bible.Win");
  store.resources.CloseEntry();
  store.versions.ShutdownEngine();
  help_->Quit();
  return true;
}

void TMDIForm::closeEvent(QCloseEvent* event) {
  bool close = true;
  try {
    close = ShutDown();
  } catch (...) {
    context_.ui.ShowMessageBox(kForcedShutdown, box::kOk | box::kIconInformation, "Versara");
    close = true;
  }
  if (!close) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace versara::shell
