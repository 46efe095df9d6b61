// TMDIForm: the main window of the study program. It carries the main menu of the 100
// commands, the twelve function-key buttons, the status line and the timers, arranges the
// study windows in its MDI area, starts the engine when it is first shown and shuts
// everything down when it closes.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/dialog_conventions.h"
#include "shell/function_keys.h"
#include "shell/menu_captions.h"
#include "shell/selection_hooks.h"
#include "shell/shell_context.h"
#include "windows/model/desktop_format.h"
#include "windows/model/selection_ok.h"
#include "windows/printing/printer_settings.h"

class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMenu;
class QWidget;

namespace versara {
class StudyWindows;
}

namespace versara::shell {

class FunctionKeyButton;
class HelpSystem;

inline constexpr int kSearchDelayMs = 1;
inline constexpr int kHelpTestFirstMs = 10;
inline constexpr int kHelpTestStepMs = 2000;
inline constexpr int kButtonWidth = 80;
inline constexpr int kButtonHeight = 25;
inline constexpr char kForcedShutdown[] = "Forced Shutdown in Progress";

class TMDIForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMDIForm(ShellContext& context, QWidget* parent = nullptr);
  ~TMDIForm() override;

  // The show handler: the engine starts (message file, StartEngine, the first version, the
  // default range), then the main window's own start-up: command table, menu states, the
  // start-up desktop, status line and captions. False when the program cannot run: the
  // user has been told and the window closes.
  bool FormShow();
  // Why FormShow failed (empty after success).
  const std::string& start_problem() const { return start_problem_; }

  // The interface the rest of the program uses.
  void BuildCommandTable();
  void ApplyMenuCaptions();
  void RefreshStatusLine();
  void LayoutToolbar();
  void ConfigureFunctionKey(int k);
  void RequestRetile();
  void RequestSearchWindow(int version);
  // The close handler's work; false when a note editor refused to close.
  bool ShutDown();

  // Clicks menu item n: its action runs when it is enabled, visible or not.
  void RunCommand(int n);
  // A click on function-key button k (1..12).
  void ClickFunctionKey(int k);
  // F<k> pressed anywhere in the main window: F1 in a study window shows that window's help;
  // otherwise the key's command runs, and F1 without one shows the main window's help.
  void PressFunctionKey(int k);
  // Binds key k to command c (the button configuration dialog's OK), or unbinds it.
  void BindFunctionKey(int k, int command);
  void ClearFunctionKey(int k);
  // Shows the tool bar or hides it.
  void SetToolBarVisible(bool visible);

  // The menu item of command n (null for 84 to 86).
  QAction* command(int n) const;
  QAction* command(Command c) const { return command(CommandNumber(c)); }
  // The action of a command; a command without one stays disabled. Other parts of the
  // program register theirs here.
  void SetCommandHandler(int n, std::function<void()> handler);
  bool HasCommandHandler(int n) const;
  // When command n is available besides having a handler (what it needs is installed, a file
  // exists on the medium); asked whenever the menu states are brought up to date.
  void SetCommandAvailability(int n, std::function<bool()> available);
  // The four items of the System Tools submenu (tools 0 to 3: Build Module, Check Verses,
  // Compress Images, Expand Images) run this; they are disabled until it is set.
  void SetSystemToolsHandler(std::function<void(int tool)> handler);

  // What every dialog does when it shows: its place over the main window (scaled by the
  // dialog scale factor) and the language's font and colours for its controls.
  void CentreDialog(QWidget& dialog);
  LanguageLook DialogLook() const;

  // Commands 40, 41 and 74: the version and note-set selection dialogs and the new note-set
  // dialog, shown modally in the main window's way.
  void SelectVersions();
  void SelectNotes();
  void MakeNewNoteSet();
  // The text viewer over a module's copyright notice, read-me or introduction.
  void ShowModuleText(const ShownText& shown);

  // Help: a context of the help file, or (0) the manual's contents.
  void ShowHelp(int context);
  // Starts the hidden test that shows the 94 help contexts one after the other.
  void StartHelpTest();

  // Asked before the texts of open note editors would be discarded (closing the program,
  // Close All Windows, loading a desktop): false when the user keeps editing. The note
  // editor sets it; without one nothing is at stake.
  std::function<bool()> editor_exit_check;
  bool EditorExitCheck() { return !editor_exit_check || editor_exit_check(); }

  // The desktop of the program is read at start-up and saved on changes and at shutdown;
  // these replace the reading and the saving when set.
  std::function<void()> on_load_startup_desktop;
  std::function<void()> on_save_desktop;
  // "DeskTop.000" in the home folder with the title "Versara DeskTop".
  void UseDefaultDesktop();
  void SaveDesktop();
  // Writes the whole working state into the current desktop file (nothing without one).
  void SaveCurrentDesktop();
  // The working state as a desktop, the study windows in their saved order.
  DesktopData CurrentDesktop();
  // Reads the desktop file (a DOS path) and fits it to the screen. Without merge the open
  // windows close first (false, and nothing happens, when a note editor keeps them) and
  // the file becomes the current desktop; with merge its windows join the open ones. A file
  // that cannot be read is reported and left as it is. False when nothing was loaded.
  bool LoadDesktop(const std::string& file, bool merge);
  // The start-up desktop: the one named on the command line or the one saved last; without
  // any, the default desktop becomes current and the first-start windows open.
  void ChooseStartupDesktop();
  // The windows of a library's first start: the three-pane layout on John 1 in the KJV (or
  // the first version), with the Greek lexicon and the MHCC notes where they are installed.
  void OpenFirstStartDesktop();
  // Whether a start without a desktop opens the first-start windows. Unset: it does in the
  // program's own Qt interface, not under a scripted one (tests start empty unless asked).
  std::optional<bool> first_start_desktop;
  // The page, margins and printer font the desktop carries, for the print commands (a
  // change is kept with SaveCurrentDesktop). The printer's name stays in the desktop.
  PrinterSettings& printer_settings() { return printer_settings_; }
  // The printer or port the desktop names (its Printer= line).
  void set_printer_name(std::string name) { desktop_.Printer = std::move(name); }
  // Makes (file, title) the current desktop and saves the working state there.
  void SaveDesktopAs(const std::string& file, const std::string& title);

  ShellContext& context() { return context_; }
  StudyWindows& studies() { return *studies_; }
  QMdiArea& mdi_area() { return *mdi_area_; }
  QWidget& toolbar_area() { return *toolbar_area_; }
  QLabel& status_line() { return *status_line_; }
  FunctionKeyButton& button(int k) { return *buttons_[size_t(k - 1)]; }
  HelpSystem& help() { return *help_; }
  QTimer& retile_timer();
  QTimer& search_timer() { return search_timer_; }
  QTimer& help_test_timer() { return help_test_timer_; }
  int help_test_counter() const { return help_test_counter_; }
  // The captions last applied.
  const MenuCaptions& captions() const { return captions_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Construction.
  void BuildLayout();
  void BuildMenus();
  void BuildHiddenItems();
  void InstallCommandHandlers();
  void PlaceOnScreen();
  // Start-up, after the engine has started.
  void StartMainWindow();
  void UpdateCommandStates();
  // Enabled: the command has a handler and what it needs is installed.
  void UpdateCommandState(int n);
  bool CommandEnabled(int n) const;
  void Dispatch(int n);
  // Commands.
  void ChooseArrangement(int mode);
  void ToggleSynchronise();
  void ToggleDisplay(int n);
  void CloseAllWindowsCommand();
  void ArrangeIcons();
  void ViewPassage();
  void SetSearchRange();
  void ToggleDebugFlag();
  void ChooseFont(int n);
  void ShowAbout();
  // The display fonts into the document writer's markup table.
  void ApplyDocumentFonts();
  // Start-up: the current desktop file read and applied; a desktop that cannot be read is
  // reported and left as it is, and the default start goes on.
  void LoadStartupDesktop();
  // fit_inside: the desktop was fitted to another screen, its windows go inside the frame.
  void ApplyDesktop(const DesktopData& data, bool fit_inside = false);
  bool FirstStartWanted() const;
  // With a room (width and height above 0) every window is moved and shrunk into it.
  void RestoreWindows(const std::vector<DesktopWindow>& windows, int room_width = 0,
                      int room_height = 0);
  DesktopNames CurrentDesktopNames();
  void SearchTimerTick();
  // What follows the selection dialogs' OK in the main window.
  void VersionsChosen(int version);
  void NoteSetsChosen(const NoteSetChoice& choice);
  SelectionHooks SelectionDialogHooks();
  // Shows a dialog modally: centred, in the language's look, with the arrow cursor.
  int ShowModal(QDialog& dialog);
  void HelpTestTick();
  bool AvailableAtStart(int n) const;
  void ApplyButtonText(int k);
  void SetShortcut(int n, int key);

  ShellContext& context_;
  std::unique_ptr<StudyWindows> studies_;
  std::unique_ptr<HelpSystem> help_;
  QMdiArea* mdi_area_ = nullptr;
  QWidget* toolbar_area_ = nullptr;
  QWidget* status_area_ = nullptr;
  QLabel* status_line_ = nullptr;
  std::array<FunctionKeyButton*, kFunctionKeys> buttons_{};
  std::array<QAction*, kCommandCount + 1> commands_{};
  std::array<QMenu*, kCommandCount + 1> submenus_{};
  std::array<std::function<void()>, kCommandCount + 1> handlers_;
  std::array<std::function<bool()>, kCommandCount + 1> availability_;
  std::function<void(int tool)> system_tools_handler_;
  QAction* debug_state_ = nullptr;
  QAction* help_test_ = nullptr;
  QMenu* system_tools_ = nullptr;
  MenuCaptions captions_;
  QTimer search_timer_;
  QTimer help_test_timer_;
  int help_test_counter_ = 0;
  bool engine_started_ = false;
  std::string start_problem_;
  // The desktop last read or saved: the values it holds that the program keeps nowhere else.
  DesktopData desktop_;
  PrinterSettings printer_settings_;
};

}  // namespace versara::shell
