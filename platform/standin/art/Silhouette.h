// SPDX-License-Identifier: MIT
// A dark shape built from simple parts (ellipses, limbs, polygons) and drawn with a
// thin rim of light on one side, the way figures read against fog. Creatures and
// people of the stand-in art are made of these.
#pragma once

#include <vector>

#include "platform/standin/art/Canvas.h"

class Silhouette {
 public:
  void add(std::vector<Pt> contour) { parts_.push_back(std::move(contour)); }
  void ellipse(float cx, float cy, float rx, float ry) { add(Canvas::ellipsePoints(cx, cy, rx, ry, 36)); }
  // A limb from a to b, thick at a and thinner at b.
  void limb(Pt a, Pt b, float widthA, float widthB);
  // A chain of limbs through the points, tapering from the first width to the last.
  void chain(const std::vector<Pt>& pts, float widthA, float widthB);

  struct Box {
    float left, top, right, bottom;
  };
  // The extent of every part; all zero when there is none.
  [[nodiscard]] Box bounds() const;
  [[nodiscard]] bool empty() const { return parts_.empty(); }
  // Scales every part about `origin`, then moves it by `shift`.
  void transform(float scale, Pt origin, Pt shift);

  // The rim first, shifted towards the light, then the body over it.
  void draw(Canvas& c, const Rgba& body, const Rgba& rim, Pt light = {-1.6f, -1.4f}) const;

 private:
  std::vector<std::vector<Pt>> parts_;
};
