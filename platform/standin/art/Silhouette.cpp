// SPDX-License-Identifier: MIT
#include "platform/standin/art/Silhouette.h"

#include <algorithm>
#include <cmath>

// The body is a four-cornered strip, and a circle as wide as the strip at each end rounds it off,
// so limbs meeting at a point join without a notch.
void Silhouette::limb(Pt a, Pt b, float widthA, float widthB) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // Coincident points have no direction to divide by, so they add nothing, not even the end
  // circles.
  if (len <= 0) return;
  // Unit normal to the limb: from (0,0) to (10,0) it is (0,1), so a width of 4 puts corners at y =
  // 2 and y = -2.
  const float nx = -dy / len, ny = dx / len;
  add({{a.x + nx * widthA / 2, a.y + ny * widthA / 2},
       {b.x + nx * widthB / 2, b.y + ny * widthB / 2},
       {b.x - nx * widthB / 2, b.y - ny * widthB / 2},
       {a.x - nx * widthA / 2, a.y - ny * widthA / 2}});
  ellipse(b.x, b.y, widthB / 2, widthB / 2);
  ellipse(a.x, a.y, widthA / 2, widthA / 2);
}

void Silhouette::chain(const std::vector<Pt>& pts, float widthA, float widthB) {
  if (pts.size() < 2) return;
  const float n = static_cast<float>(pts.size() - 1);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
    // Widths follow the point's index, not the distance: 10 to 4 over three points gives 10 to 7,
    // then 7 to 4, equal at the joint.
    limb(pts[i], pts[i + 1], widthA + (widthB - widthA) * t0, widthA + (widthB - widthA) * t1);
  }
}

void Silhouette::draw(Canvas& c, const Rgba& body, const Rgba& rim, Pt light) const {
  // Every rim goes down before any body; in a single loop a later part's rim would cut across
  // bodies already drawn.
  for (const auto& part : parts_) {
    std::vector<Pt> shifted = part;
    for (auto& p : shifted) {
      p.x += light.x;
      p.y += light.y;
    }
    c.polygon(shifted, rim);
  }
  for (const auto& part : parts_) c.polygon(part, body);
}

Silhouette::Box Silhouette::bounds() const {
  if (parts_.empty()) return {0, 0, 0, 0};
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& part : parts_)
    for (const Pt& p : part) {
      b.left = std::min(b.left, p.x);
      b.top = std::min(b.top, p.y);
      b.right = std::max(b.right, p.x);
      b.bottom = std::max(b.bottom, p.y);
    }
  return b;
}

void Silhouette::transform(float scale, Pt origin, Pt shift) {
  for (auto& part : parts_)
    for (Pt& p : part) p = {origin.x + (p.x - origin.x) * scale + shift.x, origin.y + (p.y - origin.y) * scale + shift.y};
}
