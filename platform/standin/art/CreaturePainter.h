// SPDX-License-Identifier: MIT
// Stand-in monsters "mob_%d.png": each monster is a line of a table naming the build
// it is drawn with (a standing body, a beast, a serpent, a spirit, ...), its numbers
// and what is added to it, and a mood that colours its rim light and eyes. The rare
// ones are gilded and marked with a star; the enemies of particular places are tinged
// crimson. Painting is a pure function of the monster and the seed.
#pragma once

#include <cstdint>

#include "platform/standin/art/Canvas.h"
#include "platform/standin/art/CreatureShapes.h"

class CreaturePainter {
 public:
  static void paint(Canvas& c, int monster, std::uint64_t seed);
  // The outline and details of a monster in a W × H frame, exactly as paint() draws them.
  [[nodiscard]] static Sketch sketch(int monster, float W, float H, std::uint64_t seed);
  // Draws a sketch: rim light, body, lit details, glows and eyes.
  static void draw(Canvas& c, const Sketch& k, const Rgba& body, const Rgba& rim, const Rgba& eye);
};
