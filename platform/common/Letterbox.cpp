// SPDX-License-Identifier: MIT
#include "platform/common/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

// Sizes below 1 count as 1, so the scale stays above zero and toDesign() can divide by it. For
// 1920 × 1080 the scale is min(2, 1.8) = 1.8, giving a surface 1728 wide with bars of 96 at the
// sides.
Letterbox Letterbox::fit(int outputWidth, int outputHeight) {
  const float w = static_cast<float>(std::max(outputWidth, 1));
  const float h = static_cast<float>(std::max(outputHeight, 1));
  const engine::Size design = engine::kDesignSize;
  Letterbox box;
  box.scale = std::min(w / design.width, h / design.height);
  box.width = std::round(design.width * box.scale);
  box.height = std::round(design.height * box.scale);
  // Whole pixels keep the bars crisp.
  box.x = std::floor((w - box.width) / 2);
  box.y = std::floor((h - box.height) / 2);
  return box;
}

engine::Vec2 Letterbox::toPixel(engine::Vec2 d) const {
  return {x + d.x * scale, y + (engine::kDesignSize.height - d.y) * scale};
}

engine::Vec2 Letterbox::toDesign(engine::Vec2 p) const {
  return {(p.x - x) / scale, engine::kDesignSize.height - (p.y - y) / scale};
}

// The right and bottom edges are outside, so a pixel at x + width already belongs to the bar.
bool Letterbox::contains(engine::Vec2 p) const {
  return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
}
