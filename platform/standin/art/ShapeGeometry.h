// SPDX-License-Identifier: MIT
// The small geometry the drawing pieces share: angles in degrees with y down, points
// moved along a direction, rings for lit outlines, spikes for horns and claws.
#pragma once

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/standin/art/CreatureShapes.h"

namespace shapes {

inline constexpr float kPi = std::numbers::pi_v<float>;

inline float rad(float degrees) { return degrees * kPi / 180; }

inline Pt toward(Pt p, float degrees, float length) {
  return {p.x + std::cos(rad(degrees)) * length, p.y + std::sin(rad(degrees)) * length};
}

inline Pt plus(Pt p, float dx, float dy) { return {p.x + dx, p.y + dy}; }

inline float fi(int i) { return static_cast<float>(i); }

// A closed ring of points, for outlines drawn as lit strokes.
inline std::vector<Pt> ring(Pt c, float rx, float ry, int segments = 20) {
  auto pts = Canvas::ellipsePoints(c.x, c.y, rx, ry, segments);
  pts.push_back(pts.front());
  return pts;
}

// A horn or claw: a curved tapering spike through three points.
inline void spike(Sketch& k, Pt base, Pt mid, Pt tip, float width) { k.shape.chain({base, mid, tip}, width, width * 0.15f); }

// Where a finished one-off build's eyes are and where added pieces attach.
inline void settle(Sketch& k, std::vector<Pt> eyes, float eyeSize, Pt head, float headR, Pt back) {
  k.eyes = std::move(eyes);
  k.eyeSize = eyeSize;
  k.head = head;
  k.headR = headR;
  k.back = back;
}

}  // namespace shapes
