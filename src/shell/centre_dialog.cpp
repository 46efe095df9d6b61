/*
 * Scales and places a dialog in whole units: 400 x 200 over an 800 x 600 reference at 0, 0 lands
 * at left 200, top 170.
 */
#include "shell/centre_dialog.h"

namespace versara::shell {

Box CentredBox(const Box& dialog, const Box& reference, int scale_quarters) {
  Box out = dialog;
  if (scale_quarters > 4) {
    out.width = out.width * scale_quarters / 4;
    out.height = out.height * scale_quarters / 4;
  }
  out.top = reference.top + reference.height * 9 / 20 - out.height / 2;
  out.left = reference.left + reference.width / 2 - out.width / 2;
  return out;
}

}  // namespace versara::shell
