#include "windows/model/tiling.h"

#include "windows/model/model_settings.h"
#include "windows/model/window_kinds.h"

namespace versara {

namespace {

bool Maximised(const TileWindow& w) {
  return !w.closing && w.state == ShowState::kMaximised;
}

// Whether the window is counted and moved; in modes 2 to 4 maximised windows have been
// restored to normal first.
bool Tiled(const TileWindow& w, bool restored) {
  if (w.closing || !IsTiledKind(w.kind)) return false;
  return w.state == ShowState::kNormal || (restored && w.state == ShowState::kMaximised);
}

struct Counts {
  int n = 0;   // tiled windows
  int n4 = 0;  // of kind 4
  int m = 0;   // of kinds 5 to 7
};

// The arrangement mode 4 falls back to when one of its groups is empty.
int EffectiveMode(int mode, const Counts& c) {
  if (mode != kTileVerticalHorizontal) return mode;
  if (c.m == 0) return kTileHorizontal;
  if (c.n4 == 0) return kTileVertical;
  return mode;
}

// Whether the mode's windows would be large enough; modes 2 to 4 leave every window where
// it is otherwise.
bool LargeEnough(int mode, const ArrangementArea& a, const Counts& c) {
  switch (mode) {
    case kTileHorizontal:
      return c.n > 0 && a.height / c.n >= kMinimumRowHeight;
    case kTileVertical:
      return c.n > 0 && a.width / c.n >= kMinimumColumnWidth;
    case kTileVerticalHorizontal:
      // The kind-4 windows share the lower half in rows, the others the upper half in
      // columns: each must keep the minimum size.
      return a.height / (2 * c.n4) >= kMinimumRowHeight && a.width / c.m >= kMinimumColumnWidth;
    default:
      return true;
  }
}

// The place of a window of `kind` at position i of its group (j for kind 4 in mode 4).
Rect PlaceOf(int mode, WindowKind kind, int i, const ArrangementArea& a, const Counts& c,
             const VsrPanes& panes) {
  const int H = a.height, W = a.width;
  switch (mode) {
    case kTileHorizontal:
      return {i * H / c.n, 0, W, H / c.n};
    case kTileVertical:
      return {0, i * W / c.n, W / c.n, H};
    case kTileVerticalHorizontal:
      if (kind == WindowKind::kNote) {
        const int h = H / (2 * c.n4);
        return {H / 2 + i * h, 0, W, h};
      }
      return {0, i * (W / c.m), W / c.m, H / 2};
    default: {
      const int HS = panes.height, WS = panes.width;
      const int P = c.n4 > 0 ? HS : H;
      if (kind == WindowKind::kNote) return {HS - 1, 0, W, H - HS};
      if (kind == WindowKind::kPassage) return {0, WS, W - WS, P};
      return {0, 0, WS, P};
    }
  }
}

TilePlan Arrange(int mode, const ArrangementArea& area, const std::vector<TileWindow>& windows,
                 const VsrPanes& panes, const size_t* only) {
  TilePlan plan;
  plan.moves.assign(windows.size(), std::nullopt);
  if (mode < kTileHorizontal || mode > kTileVsrStyle) return plan;
  const bool restores = mode <= kTileVerticalHorizontal;
  if (restores)
    for (size_t k = 0; k < windows.size(); ++k)
      if (Maximised(windows[k])) plan.restore.push_back(k);

  Counts c;
  for (const TileWindow& w : windows) {
    if (!Tiled(w, restores)) continue;
    ++c.n;
    ++(w.kind == WindowKind::kNote ? c.n4 : c.m);
  }
  const int effective = EffectiveMode(mode, c);
  if (!LargeEnough(effective, area, c)) return plan;

  if (only != nullptr) {
    const TileWindow& w = windows[*only];
    if (Tiled(w, restores)) plan.moves[*only] = PlaceOf(effective, w.kind, 0, area, c, panes);
    return plan;
  }
  int i = 0, j = 0;  // positions among the moved windows (j: kind 4 in mode 4)
  for (size_t k = 0; k < windows.size(); ++k) {
    const TileWindow& w = windows[k];
    if (!Tiled(w, restores)) continue;
    const bool lower = effective == kTileVerticalHorizontal && w.kind == WindowKind::kNote;
    plan.moves[k] = PlaceOf(effective, w.kind, lower ? j++ : i++, area, c, panes);
  }
  return plan;
}

}  // namespace

bool TilePlan::moves_any() const {
  for (const auto& move : moves)
    if (move) return true;
  return false;
}

ArrangementArea ArrangementAreaOf(int client_height, int client_width, bool toolbar_visible,
                                  int toolbar_height, int status_height) {
  return {client_height - (toolbar_visible ? toolbar_height : 0) - status_height - 4,
          client_width - 4};
}

TilePlan RetileAll(int mode, const ArrangementArea& area, const std::vector<TileWindow>& windows,
                   const VsrPanes& panes) {
  TilePlan plan;
  if (mode == kTileCascade) {
    plan.cascade = true;
    plan.moves.assign(windows.size(), std::nullopt);
  } else {
    plan = Arrange(mode, area, windows, panes, nullptr);
  }
  if (mode >= kTileHorizontal && mode <= kTileVsrStyle) {
    for (size_t k = 0; k < windows.size(); ++k)
      if (!windows[k].closing && IsTiledKind(windows[k].kind))
        plan.z_order.push_back({k, ZOrder::kToBack});
    for (size_t k = 0; k < windows.size(); ++k) {
      if (windows[k].closing) continue;
      const bool front =
          windows[k].kind == WindowKind::kImage || windows[k].kind == WindowKind::kEditor;
      plan.z_order.push_back({k, front ? ZOrder::kToFront : ZOrder::kToBack});
    }
  }
  plan.hide_frame_scroll_bars = true;
  return plan;
}

TilePlan PlaceNewWindow(int mode, const ArrangementArea& area,
                        const std::vector<TileWindow>& windows, size_t placed,
                        const VsrPanes& panes) {
  if (placed >= windows.size()) {
    TilePlan plan;
    plan.moves.assign(windows.size(), std::nullopt);
    return plan;
  }
  return Arrange(mode, area, windows, panes, &placed);
}

}  // namespace versara
