// The arithmetic of the window arrangements (TileMode 1 to 5): from the arrangement area,
// the study windows in creation order and the mode to the rectangles they take, without
// touching any widget. WindowRegistry::ApplyTilePlan carries a plan out.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "windows/model/window_kinds.h"
#include "windows/model/window_view.h"

namespace versara {

inline constexpr int kMinimumRowHeight = 100;    // horizontal rows
inline constexpr int kMinimumColumnWidth = 160;  // vertical columns

// The part of the frame's client area the windows are arranged in.
struct ArrangementArea {
  int height = 0;  // H
  int width = 0;   // W
};

// H: the client height less the tool bar (when it is visible), the status bar and 4;
// W: the client width less 4.
ArrangementArea ArrangementAreaOf(int client_height, int client_width, bool toolbar_visible,
                                  int toolbar_height, int status_height);

// The pane sizes of the three-pane layout: S (VsrStyleHeight) and T (VsrStyleWidth).
struct VsrPanes {
  int height = 0;
  int width = 0;
};

// One study window as the arrangement sees it, in ascending creation serial order.
struct TileWindow {
  WindowKind kind = WindowKind::kNone;
  ShowState state = ShowState::kNormal;
  bool closing = false;
};

enum class ZOrder { kToBack, kToFront };
struct ZStep {
  size_t window = 0;
  ZOrder order = ZOrder::kToBack;
  friend bool operator==(const ZStep&, const ZStep&) = default;
};

struct TilePlan {
  bool cascade = false;         // mode 1: the platform's cascade
  std::vector<size_t> restore;  // maximised windows made normal before anything moves
  // Per window (same order as given): where it goes, or nothing when it stays.
  std::vector<std::optional<Rect>> moves;
  std::vector<ZStep> z_order;  // carried out in this order after the moves
  bool hide_frame_scroll_bars = false;

  bool moves_any() const;
};

// Arranges every study window for the mode (0 none, 1 cascade, 2 horizontal, 3 vertical,
// 4 vertical and horizontal, 5 three-pane). Only windows of kinds 4 to 7 that are not
// closing and are in the normal state are counted and moved; modes 2 to 4 first restore
// every maximised window. Modes 2 to 4 move nothing when a window would be less than 100
// pixels high or 160 wide. After an arrangement of modes 2 to 5 the z-order passes follow.
TilePlan RetileAll(int mode, const ArrangementArea& area, const std::vector<TileWindow>& windows,
                   const VsrPanes& panes);

// Places the one new window `placed` as RetileAll would place the first window of its
// group (modes 2 to 5 only), counting all windows as usual and moving no other; no z-order.
TilePlan PlaceNewWindow(int mode, const ArrangementArea& area,
                        const std::vector<TileWindow>& windows, size_t placed,
                        const VsrPanes& panes);

}  // namespace versara
