// Where a new study window first appears, and the rules of the three-pane layout (TileMode
// 5): which window an opener reuses, which windows choosing the layout closes, the pane
// sizes it starts with, and how resizing a pane moves the split.
#pragma once

#include <optional>
#include <vector>

#include "windows/model/tiling.h"

namespace versara {

inline constexpr int kMinimumPaneHeight = 100;
inline constexpr int kMinimumPaneWidth = 160;

// The editor's remembered geometry (EditorTop, EditorLeft, EditorWidth, EditorHeight).
struct EditorGeometry {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;  // 0: nothing remembered
};

struct CreationGeometry {
  int width = 0;
  int height = 0;
  // The position, when the creation sets one (otherwise the platform places the window).
  std::optional<int> top;
  std::optional<int> left;
};

// The size and place of a window of `kind` as it is created: 3/4 of the screen, in a tiling
// mode clipped to the area and centred (an image window fills the area), without tiling
// 3/5 of the area high; editors take the remembered geometry or 2/3 by 5/6 of the area; the
// only window sits at the top left corner.
CreationGeometry CreationGeometryOf(WindowKind kind, int screen_height, int screen_width,
                                    const ArrangementArea& area, int tile_mode,
                                    const EditorGeometry& editor, bool only_window);

// Which existing window an opener of `kind` reuses in the three-pane layout: windows of
// kinds a or b; the reused window becomes kind `becomes`.
struct ReuseRule {
  WindowKind a = WindowKind::kNone;
  WindowKind b = WindowKind::kNone;
  WindowKind becomes = WindowKind::kNone;
};
std::optional<ReuseRule> ThreePaneReuse(WindowKind kind);

// Choosing the three-pane layout: among the windows of kind 4, of kind 5, and of kinds 6
// and 7 together, only the last in creation order stays; every other window closes.
// Returns the indices (into windows, in creation order) of the windows to close.
std::vector<size_t> SurplusForThreePane(const std::vector<TileWindow>& windows);

// The pane sizes the layout starts with: S = H div 3, T = W div 2.
VsrPanes InitialPanes(const ArrangementArea& area);

// A window of `kind` resized to `size` while the split is user-adjustable: the new pane
// sizes (S at least 100, T at least 160), or nothing for kinds that do not move the split.
std::optional<VsrPanes> PanesAfterResize(WindowKind kind, const Rect& size,
                                         const ArrangementArea& area, bool note_window_exists,
                                         const VsrPanes& panes);

}  // namespace versara
