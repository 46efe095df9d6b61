// The study windows of the main frame: creation with the defaults new windows copy, serial
// numbers and enumeration in serial order, the lookups openers use, the current window,
// closing, synchronised scrolling, and carrying out the arrangements of tiling.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui_services.h"
#include "windows/document/rtf_writer.h"
#include "windows/model/model_settings.h"
#include "windows/model/study_window.h"
#include "windows/model/tiling.h"
#include "windows/model/window_placement.h"

namespace versara {

class VersionRegistry;

inline constexpr char kInvalidChildMessage[] = "Invalid MDI Child Pointer";

// What closing a window leaves the caller to do.
struct CloseOutcome {
  bool closed = false;    // the window was freed
  bool was_last = false;  // no window is left: revert to the default desktop, refresh
  bool retile = false;    // RetileAll (not when the program closed the window itself)
};

class WindowRegistry {
 public:
  WindowRegistry(const RtfWriter& writer, UiServices& ui, ModelSettings& settings);
  WindowRegistry(const WindowRegistry&) = delete;
  WindowRegistry& operator=(const WindowRegistry&) = delete;

  // A new window object: every maximised window is restored first; the new one has its
  // signature, the main window's debug and word-wrap settings, the default version and
  // display flags, and SearchPtr 1. It takes part in nothing until InitialiseWindow.
  StudyWindow& CreateWindow();
  // The bookkeeping of InitialiseWindow: serial counter and window count + 1, the serial
  // number, and the state fields from the arguments.
  void InitialiseWindow(StudyWindow& window, const InitialiseArgs& args);

  // The live window with the smallest serial above cursor; the cursor moves to it. Null
  // when there is none. A window without the signature is fatal.
  StudyWindow* NextChild(int32_t& cursor);
  // The first live window, in serial order, of kind a or b in the normal state.
  StudyWindow* FindChildOfKind(WindowKind a, WindowKind b);
  // The window an opener of `kind` reuses in the three-pane layout (null when the layout
  // is not in use or there is none); it has become the rule's kind.
  StudyWindow* ReuseInThreePane(WindowKind kind);
  // The live windows in serial order.
  std::vector<StudyWindow*> LiveWindows();
  bool Contains(const StudyWindow* window) const;

  // A study window was activated while the main window is active: it becomes the current
  // window, its version is selected with its flags, and it takes the focus.
  void Activate(StudyWindow& window, VersionRegistry& versions);
  StudyWindow* current() const { return current_; }
  void set_current(StudyWindow* window) { current_ = window; }

  // Closing, first step: false when the window is already closing; otherwise it is marked
  // closing and the window count drops. The editor's exit check runs between the steps.
  bool BeginClose(StudyWindow& window);
  // Closing, last step: the window is freed.
  CloseOutcome FinishClose(StudyWindow& window);
  // CloseAllWindows: every window is marked as closed by the program; returns them.
  std::vector<StudyWindow*> MarkAllClosedBySystem();

  // Synchronised scrolling: when the switch is on, every other window follows verse v (the
  // switch is off meanwhile) and the moving window takes the focus back.
  void FollowFrom(StudyWindow& mover, int v);

  // The arrangements over the windows' views. Cascading and the frame's scroll bars are
  // left to the caller (the returned plan says what it asks for).
  TilePlan RetileAll(const ArrangementArea& area);
  TilePlan PlaceNewWindow(StudyWindow& window, const ArrangementArea& area);
  // Closes the surplus windows of the three-pane layout (marked closed by the program) and
  // returns them; the caller closes their views.
  std::vector<StudyWindow*> SurplusForThreePane();

  int window_count() const { return window_count_; }
  int32_t serial_counter() const { return serial_counter_; }
  ModelSettings& settings() { return settings_; }

 private:
  // The initialised windows in serial order, closing ones included, as tiling sees them.
  std::vector<StudyWindow*> InSerialOrder();
  std::vector<TileWindow> TileViewOf(const std::vector<StudyWindow*>& windows) const;
  void Apply(const TilePlan& plan, const std::vector<StudyWindow*>& windows);

  const RtfWriter& writer_;
  UiServices& ui_;
  ModelSettings& settings_;
  std::vector<std::unique_ptr<StudyWindow>> windows_;
  StudyWindow* current_ = nullptr;
  int window_count_ = 0;
  int32_t serial_counter_ = 0;
};

// Suspends synchronised scrolling for its lifetime (toggling a window's display flags).
class SyncSuspension {
 public:
  explicit SyncSuspension(ModelSettings& settings)
      : settings_(settings), saved_(settings.MdiSyncFlg) {
    settings_.MdiSyncFlg = false;
  }
  ~SyncSuspension() { settings_.MdiSyncFlg = saved_; }
  SyncSuspension(const SyncSuspension&) = delete;
  SyncSuspension& operator=(const SyncSuspension&) = delete;

 private:
  ModelSettings& settings_;
  bool saved_;
};

}  // namespace versara
