/*
 * Opens, arranges, activates and closes the study windows of one MDI area, keeping the Qt
 * subwindows and the registry's window records in step. A passage goes either into an existing
 * three-pane window or through InitialiseWindow, which creates the record, wraps it in an
 * MdiChild, places it and builds its content. Later events come back through ChildActivated,
 * ChildResized and ChildClosed, and the last two may retile. Commands and dialog results find
 * their window through ChildOf, which turns a registry record into its subwindow. While
 * applying_plan_ is set, resizes count as the program's own and do not move the three-pane split.
 */
#include "windows/study/study_windows.h"

#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <algorithm>

#include "windows/rtfview/rtf_view.h"
#include "windows/study/input_dialog_view.h"
#include "windows/study/mdi_child.h"
#include "windows/study/window_models.h"

namespace versara {

namespace {

// CloseAllWindows waits at most this many rounds of event processing for the windows to go.
constexpr int kCloseAllRounds = 100;

}  // namespace

StudyWindows::StudyWindows(QMdiArea& area, WindowServices& services, QObject* parent)
    : QObject(parent), area_widget_(area), services_(services) {
  retile_timer_.setObjectName("Timer");
  // Single shot, so one RequestRetile gives one RetileAll, and the timer then rests until the next
  // request.
  retile_timer_.setSingleShot(true);
  retile_timer_.setInterval(kRetileDelayMs);
  connect(&retile_timer_, &QTimer::timeout, this, &StudyWindows::RetileAll);
  connect(&area_widget_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    // The signal also arrives with null when no subwindow is active, and a child may have lost its
    // window record; both are ignored.
    if (auto* child = qobject_cast<MdiChild*>(window); child != nullptr && child->window())
      ChildActivated(*child);
  });
}

StudyWindows::~StudyWindows() {
  // The loop walks a copy and children_ is emptied first, so a Forget during Detach cannot disturb
  // the iteration.
  const std::vector<MdiChild*> children = children_;
  children_.clear();
  for (MdiChild* child : children) child->Detach();
}

void StudyWindows::SetContextCommand(int command, ContextCommand handler) {
  context_commands_[command] = std::move(handler);
}

// The pointer leads into the map itself: it stays valid while other commands are registered, and
// registering the same command again changes the handler behind it. Null means that no handler is
// registered for the number.
const ContextCommand* StudyWindows::ContextCommandFor(int command) const {
  const auto found = context_commands_.find(command);
  return found == context_commands_.end() ? nullptr : &found->second;
}

// ---- openers ----

MdiChild* StudyWindows::OpenPassageWindow(int verse, int version) {
  const ModelSettings& s = services_.settings;
  return OpenPassageWindow(verse, version,
                           {s.default_strongs, s.default_footnotes, s.default_variants});
}

MdiChild* StudyWindows::OpenPassageWindow(int verse, int version, const DisplayFlags& flags) {
  // Reuse needs both a record from the registry and a child with a passage view; if either is
  // missing, a new window is opened below. The state is filled in before Start, which takes no
  // arguments and so has only the state to go by.
  if (StudyWindow* reuse = services_.registry.ReuseInThreePane(WindowKind::kPassage)) {
    MdiChild* child = ChildOf(reuse);
    if (child != nullptr && child->passage() != nullptr) {
      WindowState& s = reuse->state;
      s.NoteNmbr = int16_t(verse);
      s.VersionId = version;
      s.NotePtr = uint8_t(version);
      s.StrongsFlg = flags.strongs ? 1 : 0;
      s.FootNotesFlg = flags.footnotes ? 1 : 0;
      s.VariantsFlg = flags.variants ? 1 : 0;
      child->passage()->Start();
      child->TakeFocus();
      emit statusLineRefresh();
      return child;
    }
  }
  InitialiseArgs args;
  args.kind = WindowKind::kPassage;
  args.help_id = HelpIdOf(WindowKind::kPassage);
  args.content_type = ContentType::kVersion;
  args.module = version;
  args.item = verse;
  args.version = version;
  return InitialiseWindow(args, flags);
}

MdiChild* StudyWindows::InitialiseWindow(const InitialiseArgs& args, const DisplayFlags& flags,
                                         const Rect* geometry) {
  // Kinds whose windows have no view yet leave no window behind.
  if (args.kind != WindowKind::kPassage && args.kind != WindowKind::kNote &&
      args.kind != WindowKind::kImage && args.kind != WindowKind::kCrossReference &&
      args.kind != WindowKind::kSearch && args.kind != WindowKind::kEditor)
    return nullptr;
  WindowRegistry& registry = services_.registry;
  UiServices& ui = services_.store.ui;
  ui.SetBusyCursor(true);
  // Read before CreateWindow, so that the new window is not counted: the first window gives true.
  const bool only_window = registry.window_count() == 0;

  StudyWindow& window = registry.CreateWindow();
  window.state.StrongsFlg = flags.strongs ? 1 : 0;
  window.state.FootNotesFlg = flags.footnotes ? 1 : 0;
  window.state.VariantsFlg = flags.variants ? 1 : 0;
  auto* child = new MdiChild(*this, window);
  children_.push_back(child);
  area_widget_.addSubWindow(child);
  if (geometry != nullptr) {
    child->SetGeometry(*geometry);
  } else {
    const QScreen* screen = area_widget_.screen();
    const QSize size = screen != nullptr ? screen->geometry().size() : QSize(800, 600);
    const CreationGeometry g =
        CreationGeometryOf(args.kind, size.height(), size.width(), Area(),
                           services_.settings.TileMode, editor_geometry(), only_window);
    child->resize(g.width, g.height);
    // The position is applied only when both coordinates are given; otherwise the window stays
    // where the MDI area puts it, and KeepInsideArea corrects that below.
    if (g.top && g.left) child->move(*g.left, *g.top);
  }
  child->show();
  child->TakeFocus();

  registry.InitialiseWindow(window, args);
  // A restored window keeps the geometry it was given: it is neither placed nor moved inside the
  // area, and further down it starts no retile timer.
  if (!args.restoring) {
    PlaceNewWindow(*child);
    KeepInsideArea(*child);
  }
  if (!child->BuildContent(args.restoring)) {
    // A picture that is not found closes its window.
    child->window()->flags.closed_by_system = true;
    child->close();
    ui.SetBusyCursor(false);
    return nullptr;
  }
  // Run once by hand, now that the content exists, so that a window which starts maximised also
  // ends the tiling.
  ChildResized(*child);
  if (!args.restoring) RequestRetile();
  ui.SetBusyCursor(false);
  emit statusLineRefresh();
  return child;
}

// ---- arrangement ----

ArrangementArea StudyWindows::Area() const {
  // The area function set by the main window takes precedence over the viewport's size.
  if (area_) return area_();
  const QSize size = area_widget_.viewport()->size();
  return ArrangementAreaOf(size.height(), size.width(), false, 0, 0);
}

void StudyWindows::RetileAll() {
  // A pending timer tick is dropped, since this call already does its work.
  retile_timer_.stop();
  applying_plan_ = true;
  const TilePlan plan = services_.registry.RetileAll(Area());
  if (plan.cascade) area_widget_.cascadeSubWindows();
  applying_plan_ = false;
  // Once the three-pane layout is in place, resizing a pane moves the split.
  split_adjustable_ = services_.settings.TileMode == kTileVsrStyle;
}

void StudyWindows::KeepInsideArea(MdiChild& child) {
  // The platform places a new window where it finds room, which may be partly outside the
  // frame; it is moved back inside as far as its size allows.
  const QSize room = area_widget_.viewport()->size();
  const QRect g = child.QMdiSubWindow::geometry();
  // The upper bound is the room left beside the window: in a viewport 800 wide, a window 300 wide
  // at 600 moves to 500. A window 900 wide would give -100, so the bound is raised to 0, as
  // std::clamp needs a high limit not below the low one, and the window sits at the left edge.
  const int left = std::clamp(g.left(), 0, std::max(0, room.width() - g.width()));
  const int top = std::clamp(g.top(), 0, std::max(0, room.height() - g.height()));
  if (left != g.left() || top != g.top()) child.move(left, top);
}

void StudyWindows::PlaceNewWindow(MdiChild& child) {
  if (child.window() == nullptr) return;
  applying_plan_ = true;
  services_.registry.PlaceNewWindow(*child.window(), Area());
  applying_plan_ = false;
}

void StudyWindows::RequestRetile() {
  // Starting a running QTimer restarts it, so several windows opened in quick succession are
  // retiled once, 600 ms after the last.
  retile_timer_.start();
}

void StudyWindows::CloseSurplusForThreePane() {
  for (StudyWindow* window : services_.registry.SurplusForThreePane())
    if (MdiChild* child = ChildOf(window)) child->close();
}

void StudyWindows::CloseAllWindows() {
  for (StudyWindow* window : services_.registry.MarkAllClosedBySystem())
    if (MdiChild* child = ChildOf(window)) child->close();
  // Closing may finish only as events are processed, so they are pumped until the registry is
  // empty. The limit of 100 rounds keeps a window that stays open from blocking the program for
  // good.
  for (int round = 0; round < kCloseAllRounds && services_.registry.window_count() > 0; ++round)
    QApplication::processEvents();
}

// ---- windows ----

MdiChild* StudyWindows::Active() const {
  // Goes by the registry's current window, not by the MDI area's active subwindow.
  return ChildOf(services_.registry.current());
}

// Returns a fresh list in the registry's order, so callers can loop over it while children_
// changes. Records without a child are left out.
std::vector<MdiChild*> StudyWindows::Children() const {
  std::vector<MdiChild*> children;
  for (StudyWindow* window : services_.registry.LiveWindows())
    if (MdiChild* child = ChildOf(window)) children.push_back(child);
  return children;
}

MdiChild* StudyWindows::ChildOf(const StudyWindow* window) const {
  if (window == nullptr) return nullptr;
  for (MdiChild* child : children_)
    if (child->window() == window) return child;
  return nullptr;
}

void StudyWindows::ChildActivated(MdiChild& child) {
  if (child.window() == nullptr || child.window()->flags.closing) return;
  child.box().unsetCursor();
  services_.registry.Activate(*child.window(), services_.store.versions);
}

void StudyWindows::ChildResized(MdiChild& child) {
  StudyWindow* window = child.window();
  if (window == nullptr) return;
  const WindowKind kind = window->kind();
  if (!IsTiledKind(kind) && kind != WindowKind::kEditor) return;
  ModelSettings& settings = services_.settings;
  // Maximising a tiled window or an editor ends the tiling. The mode is then no longer the
  // three-pane one, so the next check returns.
  if (child.isMaximized() && settings.TileMode != kTileNone) {
    settings.TileMode = kTileNone;
    split_adjustable_ = false;
    emit tileModeChanged();
  }
  // Only a resize in a settled three-pane layout moves the split: split_adjustable_ is set at the
  // end of RetileAll, and applying_plan_ shuts out the resizes RetileAll itself causes.
  if (settings.TileMode != kTileVsrStyle || applying_plan_ || !split_adjustable_) return;
  // Resizes that arrive while another top-level window, such as a dialog, is active are not taken
  // as the user's.
  if (QApplication::activeWindow() != area_widget_.window()) return;
  bool note_window = false;
  for (StudyWindow* w : services_.registry.LiveWindows())
    note_window |= w->kind() == WindowKind::kNote;
  const std::optional<VsrPanes> panes =
      PanesAfterResize(kind, child.geometry(), Area(), note_window,
                       {settings.VsrStyleHeight, settings.VsrStyleWidth});
  if (!panes) return;
  settings.VsrStyleHeight = uint16_t(panes->height);
  settings.VsrStyleWidth = uint16_t(panes->width);
  // The other panes follow the new split. The resizes this causes return early at the
  // applying_plan_ check, so the call does not recurse.
  RetileAll();
}

void StudyWindows::ChildClosed(MdiChild& child, const CloseOutcome& outcome) {
  // Forgotten first, so that the signal handlers and the retile below no longer find the closing
  // child through ChildOf.
  Forget(child);
  if (outcome.was_last) {
    emit lastWindowClosed();
    emit statusLineRefresh();
  }
  if (outcome.retile) RetileAll();
}

void StudyWindows::Forget(MdiChild& child) {
  // Removes the pointer only and deletes nothing; a child already removed is no error.
  std::erase(children_, &child);
}

// ---- commands ----

bool StudyWindows::ToggleInActive(DisplayToggle toggle) {
  MdiChild* child = Active();
  if (child == nullptr || child->window() == nullptr || !ShowsVerses(child->window()->kind()))
    return false;
  const int command = toggle == DisplayToggle::kStrongs     ? kCmdStrongs
                      : toggle == DisplayToggle::kFootnotes ? kCmdFootnotes
                                                            : kCmdVariants;
  // The menu is brought up to date first, because RunCommand refuses a command that is not
  // enabled, and the menu may date from an earlier state of the window.
  child->PrepareContextMenu();
  return child->RunCommand(command);
}

bool StudyWindows::RunActiveCommand(int command) {
  MdiChild* child = Active();
  if (child == nullptr) return false;
  child->PrepareContextMenu();
  return child->RunCommand(command);
}

void StudyWindows::RebuildMenus() {
  for (MdiChild* child : Children()) child->PrepareContextMenu();
}

void StudyWindows::RerenderAll() {
  // Only passage and note views are redrawn; a note reloads the entry it already shows.
  for (MdiChild* child : Children()) {
    if (child->passage() != nullptr) child->passage()->ShowPassage();
    if (child->note() != nullptr) child->note()->RefreshWindow(child->window()->state.NoteNmbr);
  }
}

void StudyWindows::SetDebugFlag(bool on) {
  services_.settings.debug_flag = on;
  // Every window's state takes the flag before the redraw, so that the new rendering sees it.
  for (MdiChild* child : Children()) child->window()->state.DebugFlg = on ? 1 : 0;
  RerenderAll();
}

void StudyWindows::CarryOut(const DialogAction& action) {
  switch (action.kind) {
    case DialogAction::Kind::kShowPassage:
      // The window to reuse may be null, gone or of another kind; in each case a new passage
      // window is opened instead.
      if (MdiChild* child = ChildOf(action.reuse); child != nullptr && child->passage()) {
        child->passage()->RefreshWindow(action.item);
        child->TakeFocus();
        emit statusLineRefresh();
      } else {
        OpenPassageWindow(action.item, action.version);
      }
      break;
    case DialogAction::Kind::kShowEntry: {
      if (MdiChild* child = ChildOf(action.reuse); child != nullptr && child->note()) {
        child->note()->RefreshWindow(action.item);
        child->TakeFocus();
        emit statusLineRefresh();
        break;
      }
      // Without a note window to reuse, the entry is not opened here but passed on by signal.
      DoubleClickTarget target;
      target.action = DoubleClickTarget::Action::kOpenNote;
      target.content_type = action.content_type;
      target.module = action.module;
      target.item = action.item;
      emit openNoteRequested(target);
      break;
    }
    case DialogAction::Kind::kSearchRangeSet:
      emit statusLineRefresh();
      break;
    default:
      break;
  }
}

bool StudyWindows::AskReference(QWidget* parent, int message) {
  // A message without a dialog mode gives false before any dialog is built, the same answer as a
  // cancelled one.
  if (FindDialogMode(message) == nullptr) return false;
  InputDialog model(message, services_);
  model.refresh_status = [this] { emit statusLineRefresh(); };
  InputDialogView view(parent, model);
  view.set_help([this](int context) { ShowHelp(context); });
  view.ApplyLanguageFont(services_.writer);
  if (view.exec() != QDialog::Accepted) return false;
  CarryOut(view.dialog_result().action);
  return true;
}

}  // namespace versara
