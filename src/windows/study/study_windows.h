// The study windows of the main frame as the main window uses them: the openers, the
// arrangement of the windows in the frame's MDI area, closing, the active window and the
// commands the main window passes to it. Everything a window kind cannot do itself yet (note,
// editor and cross-reference windows) is asked of the main window through signals.
#pragma once

#include <QFont>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "windows/printing/printer_settings.h"
#include "windows/study/window_models.h"

class QMdiArea;
class QPrinter;
class QWidget;

namespace versara {

class MdiChild;

// The three display flags a verse window is opened with.
struct DisplayFlags {
  bool strongs = false;
  bool footnotes = false;
  bool variants = false;
};

// The toggles of the Options menu that the active window takes over (commands 54 to 56).
enum class DisplayToggle { kStrongs, kFootnotes, kVariants };

// The main context menu's commands, by their command numbers.
enum MenuCommand : int {
  kCmdNext = 1,
  kCmdPrevious = 2,
  kCmdSelectNote = 3,
  kCmdContext = 4,
  kCmdVerseList = 5,
  kCmdXrefs = 6,
  kCmdClipboardCopy = 7,
  kCmdVersion = 8,
  kCmdStrongs = 9,
  kCmdClipboardAppend = 10,
  kCmdHelp = 11,
  kCmdFootnotes = 12,
  kCmdVariants = 13,
  kCmdUserNote = 14,
  kCmdCopyWindow = 15,
  kCmdPaste = 16,
  kCmdPrintWindow = 17,
  kCmdEditNote = 18,
  kCmdWordWrap = 19,
  kCmdCopyRtf = 20,
  kCmdRotateCarousel = 21,
};
inline constexpr int kContextMenuCommands = 21;
inline constexpr int kNoteSubmenuBase = 769;      // note-set entries 769..793
inline constexpr int kVersionSubmenuBase = 1025;  // version entries 1025..1049
inline constexpr int kRetileDelayMs = 600;

// A context-menu command that another part of the program carries out for every window
// kind (the clipboard commands, the note editor's, Print Window). `available` says whether
// a window offers it now (null: always); `run` carries it out.
struct ContextCommand {
  std::function<bool(const MdiChild&)> available;
  std::function<void(MdiChild&)> run;
};

class StudyWindows : public QObject {
  Q_OBJECT

 public:
  // The windows live in `area` (the frame's MDI area); `services` outlives this object.
  StudyWindows(QMdiArea& area, WindowServices& services, QObject* parent = nullptr);
  ~StudyWindows() override;

  // OpenPassageWindow: a passage window of `version` at `verse` (with the display defaults
  // when no flags are given). In the three-pane layout an existing passage window takes the
  // new state instead. Null when no window results.
  MdiChild* OpenPassageWindow(int verse, int version, const DisplayFlags& flags);
  MdiChild* OpenPassageWindow(int verse, int version);
  // OpenNoteWindow: a note window on the entry (verse note, topic or lexicon entry). In the
  // three-pane layout the note window there pushes its entry and shows this one instead.
  MdiChild* OpenNoteWindow(const std::string& language, ContentType type, int module, int item);
  // OpenImageWindow: a picture window; null (no window) when the picture is not found.
  MdiChild* OpenImageWindow(const std::string& language, int module, int item);
  // OpenSearchWindow: a search-result window (kind 7) on the store's current search result
  // and its terms, shown in `version` with `flags`.
  MdiChild* OpenSearchWindow(int version, const DisplayFlags& flags);
  // OpenCrossReferenceWindow: a cross-reference window (kind 6) on a verse list (version
  // switches inside it included), `verse` the verse whose references they are (0: none).
  MdiChild* OpenCrossReferenceWindow(const std::vector<int16_t>& verses, int version, int verse,
                                     const DisplayFlags& flags);
  // OpenEditorWindow: an editor on an entry (type 0, 1, 2 or 4, `module`, `item`) or a text
  // file (type 8, `file`), the caret from `line` and `character`. An editor that already
  // edits the entry or file is brought forward instead; with `into` (an editor window) the
  // entry's lines are inserted there (LoadIntoEditor). Null when no window results.
  MdiChild* OpenEditorWindow(ContentType type, int module, int character, int line,
                             const std::string& file, int item, MdiChild* into = nullptr);
  // The entry dialogs of the Edit menu (TEditor for kNote, kTopic and kGreek, TEditFile for
  // kTextFile); OK opens the editor (into `into` when given). False when cancelled.
  bool AskEditorEntry(QWidget* parent, ContentType type, MdiChild* into = nullptr);
  // The editor windows, in serial order.
  std::vector<MdiChild*> Editors() const;
  // The exit check of every editor (shutdown, Close All, a desktop load): false as soon as
  // one of them is to stay open.
  bool EditorsMayClose();
  // After an entry was saved: note windows showing it, passage windows and list windows are
  // rebuilt.
  void RefreshEntry(ContentType type, int module, int item);
  // The remembered editor geometry (EditorTop, EditorLeft, EditorWidth, EditorHeight): the
  // main window's, which its desktop keeps, once it gives it.
  EditorGeometry& editor_geometry() { return *editor_geometry_; }
  void set_editor_geometry(EditorGeometry* geometry) {
    editor_geometry_ = geometry != nullptr ? geometry : &own_editor_geometry_;
  }
  // The editor font (setting EditorFontName, EditorFontSize and its style); null: a fixed
  // font of the system.
  std::function<QFont()> editor_font;
  // Runs after Bible.Win was saved from an editor.
  std::function<void()> configuration_saved;

  // InitialiseWindow over a freshly created window, as openers and the desktop loader call
  // it (restoring set: no placement, no retile timer). `flags` replace the defaults the new
  // window copied; `geometry`, when given, is where a restored window goes. Kinds without a
  // view yet give null.
  MdiChild* InitialiseWindow(const InitialiseArgs& args, const DisplayFlags& flags,
                             const Rect* geometry = nullptr);

  // The window arrangement of the settings' TileMode over all windows, and one new window.
  void RetileAll();
  void PlaceNewWindow(MdiChild& child);
  void KeepInsideArea(MdiChild& child);
  // A window of verses (search results or cross references) on `list`, reusing the list
  // pane of the three-pane layout.
  MdiChild* OpenListWindow(WindowKind kind, ContentType type, std::vector<int16_t> list,
                           int version, int verse, const DisplayFlags& flags);
  // The area the windows are arranged in: the MDI area's viewport less 4 pixels each way,
  // unless the main window supplies its own measure.
  ArrangementArea Area() const;
  void set_area_function(std::function<ArrangementArea()> area) { area_ = std::move(area); }
  // Starts the 600 ms retile timer (the main window's Timer); its tick runs RetileAll.
  void RequestRetile();
  QTimer& retile_timer() { return retile_timer_; }
  // Choosing the three-pane layout: the surplus windows are closed by the program.
  void CloseSurplusForThreePane();

  // Marks every window closed by the program, closes them all and waits until none is left.
  void CloseAllWindows();

  // The current (active) study window, or null.
  MdiChild* Active() const;
  // The live windows in serial order.
  std::vector<MdiChild*> Children() const;
  MdiChild* ChildOf(const StudyWindow* window) const;
  int window_count() const { return services_.registry.window_count(); }

  // The Options toggles: true when the active window took the command (a verse window
  // whose item is visible); otherwise the caller flips the default itself.
  bool ToggleInActive(DisplayToggle toggle);
  // A context-menu command of the active window (Next and Previous are commands 38 and 39
  // of the main menu); false when there is no active window or the command is not enabled.
  bool RunActiveCommand(int command);
  // Every window's context menu is built afresh (after a selection of versions or note
  // sets changed).
  void RebuildMenus();
  // Every window re-renders its content (after a display font change).
  void RerenderAll();
  // The hidden Debug Flag command: every window takes the flag and re-renders (raw RTF).
  void SetDebugFlag(bool on);

  // Print Window prints on this printer with these settings (both the main window's); the
  // command is disabled while no printer is set.
  void set_printer(QPrinter* printer, const PrinterSettings* settings) {
    printer_ = printer;
    printer_settings_ = settings;
  }
  QPrinter* printer() const { return printer_; }
  const PrinterSettings* printer_settings() const { return printer_settings_; }

  // Carries out what the input dialog's OK asked for: a passage is shown in the reused
  // window or a new one; an entry to show is asked of the main window (openNoteRequested);
  // a changed search range refreshes the status line.
  void CarryOut(const DialogAction& action);
  // The input dialog for `message` (230, 240, 250, 260, 270), carried out on OK. False when
  // it was cancelled.
  bool AskReference(QWidget* parent, int message);

  WindowServices& services() { return services_; }
  QMdiArea& area() { return area_widget_; }

  // Context-menu commands carried out elsewhere; a registered command replaces the window's
  // own handling of that number.
  void SetContextCommand(int command, ContextCommand handler);
  const ContextCommand* ContextCommandFor(int command) const;

  // Used by the windows themselves.
  void ShowHelp(int context) { emit helpRequested(context); }
  void ChildActivated(MdiChild& child);
  // A window's resize handling (also run once after creation).
  void ChildResized(MdiChild& child);
  void ChildClosed(MdiChild& child, const CloseOutcome& outcome);
  // The window goes away without closing (it was destroyed with the area).
  void Forget(MdiChild& child);
  void RequestNote(const DoubleClickTarget& target) { emit openNoteRequested(target); }
  // A cross-reference window on the current verse list (the references of a verse, or a
  // chain followed from a note).
  void RequestCrossReferences(int version, int verse, const DisplayFlags& flags);
  // The text of the main window's last search, which new search windows take.
  void set_last_search_text(std::string text) { last_search_text_ = std::move(text); }
  const std::string& last_search_text() const { return last_search_text_; }
  void RequestEditor(int type, int module, int character, int line, int item) {
    emit editNoteRequested(type, module, character, line, item);
  }
  void RefreshStatus() { emit statusLineRefresh(); }
  void TilingCleared() { emit tileModeChanged(); }

 signals:
  // The status line (and the Options menu's checks) should be rebuilt.
  void statusLineRefresh();
  // F1, Home and the Help commands: the help file at this context (0: the manual).
  void helpRequested(int context);
  // A note, lexicon or topic entry to open, or a new note to edit (VerseDoubleClick, the
  // input dialog's entries, Select Note).
  void openNoteRequested(const versara::DoubleClickTarget& target);
  // The cross references of a verse were expanded into the current verse list: a
  // cross-reference window on it, with this version and these flags.
  void openCrossReferenceRequested(int version, int verse, const versara::DisplayFlags& flags);
  // Edit Note in a note window: OpenEditorWindow(type, module, character, line, no file,
  // item), which the note editor answers.
  void editNoteRequested(int type, int module, int character, int line, int item);
  // Save As Note, Topic or Definition wrote `file`: the note import dialog on it, for
  // entries of content type `type`.
  void importFileRequested(int type, const QString& file);
  // The last window closed: the current desktop reverts to the default desktop.
  void lastWindowClosed();
  // TileMode was set to none (a tiled window was maximised): uncheck the Window menu items.
  void tileModeChanged();

 private:
  void Apply(const TilePlan& plan);

  QMdiArea& area_widget_;
  WindowServices& services_;
  std::function<ArrangementArea()> area_;
  QTimer retile_timer_;
  std::vector<MdiChild*> children_;
  QPrinter* printer_ = nullptr;
  const PrinterSettings* printer_settings_ = nullptr;
  bool applying_plan_ = false;  // resizes of a retile are no user's resizes
  bool split_adjustable_ = false;
  std::string last_search_text_;
  std::map<int, ContextCommand> context_commands_;
  EditorGeometry own_editor_geometry_;
  EditorGeometry* editor_geometry_ = &own_editor_geometry_;
};

}  // namespace versara
