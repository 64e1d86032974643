// SPDX-License-Identifier: MIT
// The "show all" fit of the 960 × 600 design surface into a window's pixels: one
// uniform scale, centred, black bars where the proportions differ. Converts design
// points (origin bottom left, y up) to pixels (origin top left, y down) and back.
#pragma once

#include "engine/Types.h"

struct Letterbox {
  float scale = 1;
  float x = 0;  // left edge of the design surface in pixels
  float y = 0;  // top edge
  float width = 0;
  float height = 0;

  [[nodiscard]] static Letterbox fit(int outputWidth, int outputHeight);
  [[nodiscard]] engine::Vec2 toPixel(engine::Vec2 design) const;
  [[nodiscard]] engine::Vec2 toDesign(engine::Vec2 pixel) const;
  [[nodiscard]] bool contains(engine::Vec2 pixel) const;
};
