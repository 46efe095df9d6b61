/*
 * Computes sizes, positions and window choices as plain values; no window is moved or closed here,
 * so the caller applies the results. Creation geometry is built in layers, where later rules
 * override earlier ones. The three-pane functions treat cross-reference and search windows as one
 * group, sharing a single pane beside the passage.
 */
#include "windows/model/window_placement.h"

#include <algorithm>

#include "windows/model/model_settings.h"
#include "windows/model/window_kinds.h"

namespace versara {

CreationGeometry CreationGeometryOf(WindowKind kind, int screen_height, int screen_width,
                                    const ArrangementArea& area, int tile_mode,
                                    const EditorGeometry& editor, bool only_window) {
  const int H = area.height, W = area.width;
  CreationGeometry g;
  g.height = screen_height * 3 / 4;
  g.width = screen_width * 3 / 4;
  if (tile_mode != kTileNone) {
    if (kind == WindowKind::kImage) {
      g.height = H;
      g.width = W;
    }
    // Clipping comes before centring, so the offsets below cannot be negative. With H = 600 and a
    // screen 1000 high, 750 is cut to 600 and top becomes 0; with H = 900, top is 75.
    g.height = std::min(g.height, H);
    g.width = std::min(g.width, W);
    if (kind != WindowKind::kEditor) {
      g.top = (H - g.height) / 2;
      g.left = (W - g.width) / 2;
    }
  } else {
    g.height = H * 3 / 5;
  }
  if (kind == WindowKind::kEditor) {
    if (editor.height != 0) {
      g.top = editor.top;
      g.left = editor.left;
      g.width = editor.width;
      g.height = editor.height;
    } else {
      g.height = H * 2 / 3;
      g.width = W * 5 / 6;
      // A twelfth on each side centres the 5/6 width: W = 1200 gives width 1000 and left 100. No
      // top is set here.
      g.left = W / 12;
    }
  }
  // Comes last so that it also overrides a remembered editor position; the size stays as computed.
  if (only_window) {
    g.top = 0;
    g.left = 0;
  }
  return g;
}

std::optional<ReuseRule> ThreePaneReuse(WindowKind kind) {
  switch (kind) {
    case WindowKind::kNote:
      return ReuseRule{WindowKind::kNote, WindowKind::kNote, WindowKind::kNote};
    case WindowKind::kPassage:
      return ReuseRule{WindowKind::kPassage, WindowKind::kPassage, WindowKind::kPassage};
    case WindowKind::kCrossReference:
      return ReuseRule{WindowKind::kCrossReference, WindowKind::kSearch,
                       WindowKind::kCrossReference};
    case WindowKind::kSearch:
      return ReuseRule{WindowKind::kCrossReference, WindowKind::kSearch, WindowKind::kSearch};
    default:
      return std::nullopt;
  }
}

std::vector<size_t> SurplusForThreePane(const std::vector<TileWindow>& windows) {
  // The group of a window: 0 notes, 1 passages, 2 lists; -1 for the kinds that never stay.
  auto group = [](WindowKind kind) {
    if (kind == WindowKind::kNote) return 0;
    if (kind == WindowKind::kPassage) return 1;
    if (kind == WindowKind::kCrossReference || kind == WindowKind::kSearch) return 2;
    return -1;
  };
  std::optional<size_t> keep[3];
  for (size_t k = 0; k < windows.size(); ++k) {
    const int g = group(windows[k].kind);
    // Later windows overwrite earlier ones, leaving the last index of each group. A closing window
    // is passed over, so it cannot displace one that stays open.
    if (!windows[k].closing && g >= 0) keep[g] = k;
  }
  std::vector<size_t> close;
  for (size_t k = 0; k < windows.size(); ++k) {
    if (windows[k].closing) continue;
    const int g = group(windows[k].kind);
    // The test for g < 0 must come first, because -1 is no index into keep. For note, passage,
    // note, the result is {0}.
    if (g < 0 || keep[g] != k) close.push_back(k);
  }
  return close;
}

VsrPanes InitialPanes(const ArrangementArea& area) {
  return {area.height / 3, area.width / 2};
}

std::optional<VsrPanes> PanesAfterResize(WindowKind kind, const Rect& size,
                                         const ArrangementArea& area, bool note_window_exists,
                                         const VsrPanes& panes) {
  VsrPanes p = panes;
  switch (kind) {
    case WindowKind::kNote:
      // The stored height belongs to the row shared with the note pane, so it is what the note
      // window leaves: 900 - 300 = 600.
      p.height = area.height - size.height;
      break;
    case WindowKind::kPassage:
      p.width = area.width - size.width;
      if (note_window_exists) p.height = size.height;
      break;
    case WindowKind::kCrossReference:
    case WindowKind::kSearch:
      p.width = size.width;
      if (note_window_exists) p.height = size.height;
      break;
    default:
      return std::nullopt;
  }
  // Applied after every case, so a passage widened to 900 of 1000 leaves 100, which is raised to
  // 160.
  p.height = std::max(p.height, kMinimumPaneHeight);
  p.width = std::max(p.width, kMinimumPaneWidth);
  return p;
}

}  // namespace versara
