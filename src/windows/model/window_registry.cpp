/*
 * Owns the study windows and takes each through its life: CreateWindow makes the object,
 * InitialiseWindow numbers and counts it, BeginClose marks it closing and FinishClose frees it.
 * Lookups by kind go through NextChild, which follows the serial numbers and passes over closing
 * windows. RetileAll and PlaceNewWindow list the closing ones too, get a plan from the free
 * functions of the same names, and apply it by index to that same list.
 */
#include "windows/model/window_registry.h"

#include <algorithm>

#include "store/core/fatal_error.h"
#include "store/versions/version_registry.h"
#include "windows/model/window_kinds.h"

namespace versara {

WindowRegistry::WindowRegistry(const RtfWriter& writer, UiServices& ui, ModelSettings& settings)
    : writer_(writer), ui_(ui), settings_(settings) {}

StudyWindow& WindowRegistry::CreateWindow() {
  for (StudyWindow* w : LiveWindows())
    if (w->view().show_state() == ShowState::kMaximised) w->view().RestoreNormal();
  auto window = std::make_unique<StudyWindow>(writer_, ui_);
  WindowState& s = window->state;
  s.DebugFlg = settings_.debug_flag ? 1 : 0;
  // Holds only until InitialiseWindow, which replaces it with the version of its arguments; the
  // display flags below survive that call.
  s.VersionId = settings_.default_version();
  s.StrongsFlg = settings_.default_strongs ? 1 : 0;
  s.FootNotesFlg = settings_.default_footnotes ? 1 : 0;
  s.VariantsFlg = settings_.default_variants ? 1 : 0;
  s.ChildWordWrap = settings_.WordWrap ? 1 : 0;
  s.SearchPtr = 1;
  window->buffer.raw_view = s.DebugFlg != 0;
  windows_.push_back(std::move(window));
  // The vector holds pointers, so this reference stays valid when windows_ grows, until
  // FinishClose frees the window.
  return *windows_.back();
}

// Call it once per window: a second call would count the window again, while BeginClose takes off
// only one. The counter is raised first, so serials start at 1, and it never goes back, so no
// serial is reused.
void WindowRegistry::InitialiseWindow(StudyWindow& window, const InitialiseArgs& args) {
  ++serial_counter_;
  ++window_count_;
  window.serial = serial_counter_;
  ApplyInitialiseArgs(args, window.state, window.flags);
  window.buffer.raw_view = window.state.DebugFlg != 0;
}

StudyWindow* WindowRegistry::NextChild(int32_t& cursor) {
  StudyWindow* next = nullptr;
  for (const auto& w : windows_) {
    // Checked before the filter below, so a closing or uninitialised window with a wrong signature
    // is fatal too.
    if (w->signature != kWindowSignature) FatalError(ui_, kInvalidChildMessage);
    if (!w->live() || w->serial <= cursor) continue;
    if (next == nullptr || w->serial < next->serial) next = w.get();
  }
  // At the end the cursor stays put, so a further call gives null again. With serials 1, 2, 3 and
  // 2 closing, cursor 1 moves to 3.
  if (next != nullptr) cursor = next->serial;
  return next;
}

std::vector<StudyWindow*> WindowRegistry::LiveWindows() {
  std::vector<StudyWindow*> live;
  int32_t cursor = 0;
  while (StudyWindow* w = NextChild(cursor)) live.push_back(w);
  return live;
}

bool WindowRegistry::Contains(const StudyWindow* window) const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [&](const auto& w) { return w.get() == window; });
}

StudyWindow* WindowRegistry::FindChildOfKind(WindowKind a, WindowKind b) {
  int32_t cursor = 0;
  while (StudyWindow* w = NextChild(cursor))
    if ((w->kind() == a || w->kind() == b) && w->view().show_state() == ShowState::kNormal)
      return w;
  return nullptr;
}

StudyWindow* WindowRegistry::ReuseInThreePane(WindowKind kind) {
  if (settings_.TileMode != kTileVsrStyle) return nullptr;
  const std::optional<ReuseRule> rule = ThreePaneReuse(kind);
  if (!rule) return nullptr;
  int32_t cursor = 0;
  while (StudyWindow* w = NextChild(cursor)) {
    if (w->kind() != rule->a && w->kind() != rule->b) continue;
    // The lookup changes the window it finds: its kind and help page are rewritten before the
    // opener gets it. Unlike FindChildOfKind, it accepts a minimised window.
    w->state.FormId = KindNumber(rule->becomes);
    w->state.HelpId = HelpIdOf(rule->becomes);
    return w;
  }
  return nullptr;
}

void WindowRegistry::Activate(StudyWindow& window, VersionRegistry& versions) {
  // Set before the focus moves, so whatever TakeFocus sets off already finds this window current.
  current_ = &window;
  const WindowState& s = window.state;
  versions.SetVOpt(s.VersionId, s.FootNotesFlg, s.VariantsFlg, s.StrongsFlg);
  window.view().TakeFocus();
}

bool WindowRegistry::BeginClose(StudyWindow& window) {
  if (window.flags.closing) return false;
  window.flags.closing = true;
  // Only InitialiseWindow adds to the count, so a window that never got a serial must not lower
  // it.
  if (window.serial > 0) --window_count_;
  return true;
}

CloseOutcome WindowRegistry::FinishClose(StudyWindow& window) {
  CloseOutcome outcome;
  auto at = std::find_if(windows_.begin(), windows_.end(),
                         [&](const auto& w) { return w.get() == &window; });
  if (at == windows_.end()) return outcome;
  // Read now because the erase below frees the window, and the reference must not be used after
  // it.
  const bool by_system = window.flags.closed_by_system;
  if (current_ == &window) current_ = nullptr;
  windows_.erase(at);  // its verse list and buffer go with it
  outcome.closed = true;
  // Closing and uninitialised windows do not count here, so was_last can be true while windows_
  // still holds some.
  outcome.was_last = LiveWindows().empty();
  if (outcome.was_last) current_ = nullptr;
  outcome.retile = !by_system;
  return outcome;
}

std::vector<StudyWindow*> WindowRegistry::MarkAllClosedBySystem() {
  std::vector<StudyWindow*> all = LiveWindows();
  for (StudyWindow* w : all) w->flags.closed_by_system = true;
  return all;
}

void WindowRegistry::FollowFrom(StudyWindow& mover, int v) {
  if (!settings_.MdiSyncFlg) return;
  // Doubles as the guard against recursion: a follower that calls FollowFrom in turn leaves at the
  // test above.
  settings_.MdiSyncFlg = false;
  for (StudyWindow* w : LiveWindows())
    if (w != &mover && w->follow_verse) w->follow_verse(v);
  mover.view().TakeFocus();
  settings_.MdiSyncFlg = true;
}

std::vector<StudyWindow*> WindowRegistry::InSerialOrder() {
  std::vector<StudyWindow*> all;
  for (const auto& w : windows_)
    if (w->serial > 0) all.push_back(w.get());
  std::sort(all.begin(), all.end(),
            [](const StudyWindow* a, const StudyWindow* b) { return a->serial < b->serial; });
  return all;
}

std::vector<TileWindow> WindowRegistry::TileViewOf(const std::vector<StudyWindow*>& windows) const {
  std::vector<TileWindow> tiles;
  for (const StudyWindow* w : windows)
    tiles.push_back({w->kind(), w->view().show_state(), w->flags.closing});
  return tiles;
}

void WindowRegistry::Apply(const TilePlan& plan, const std::vector<StudyWindow*>& windows) {
  // The order matters: windows return to the normal state before they get a geometry, and stacking
  // comes last, step by step, so a later step can override an earlier one.
  for (size_t k : plan.restore) windows[k]->view().RestoreNormal();
  for (size_t k = 0; k < plan.moves.size(); ++k)
    if (plan.moves[k]) windows[k]->view().SetGeometry(*plan.moves[k]);
  for (const ZStep& step : plan.z_order) {
    if (step.order == ZOrder::kToFront)
      windows[step.window]->view().BringToFront();
    else
      windows[step.window]->view().SendToBack();
  }
}

TilePlan WindowRegistry::RetileAll(const ArrangementArea& area) {
  const std::vector<StudyWindow*> windows = InSerialOrder();
  // The qualifier is needed because the member function hides the free one of the same name.
  const TilePlan plan = versara::RetileAll(settings_.TileMode, area, TileViewOf(windows),
                                           {settings_.VsrStyleHeight, settings_.VsrStyleWidth});
  Apply(plan, windows);
  return plan;
}

TilePlan WindowRegistry::PlaceNewWindow(StudyWindow& window, const ArrangementArea& area) {
  const std::vector<StudyWindow*> windows = InSerialOrder();
  // The window must have been initialised: without a serial it is missing from the list, and the
  // index would lie past its end.
  const auto at = std::find(windows.begin(), windows.end(), &window);
  const TilePlan plan = versara::PlaceNewWindow(
      settings_.TileMode, area, TileViewOf(windows), size_t(at - windows.begin()),
      {settings_.VsrStyleHeight, settings_.VsrStyleWidth});
  Apply(plan, windows);
  return plan;
}

std::vector<StudyWindow*> WindowRegistry::SurplusForThreePane() {
  const std::vector<StudyWindow*> windows = InSerialOrder();
  std::vector<StudyWindow*> surplus;
  for (size_t k : versara::SurplusForThreePane(TileViewOf(windows))) {
    // Makes FinishClose report no retiling for these windows, so closing several does not
    // rearrange the rest each time.
    windows[k]->flags.closed_by_system = true;
    surplus.push_back(windows[k]);
  }
  return surplus;
}

}  // namespace versara
