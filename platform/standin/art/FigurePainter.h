// SPDX-License-Identifier: MIT
// Stand-in people: the sub pictures laid over a scene ("s_*": the kind man, the
// blacksmith, the priest, the samurai, the sick man, ... and "e_1.png", the fallen
// adventurer), drawn with the monsters' pieces, and the job portraits of character
// creation ("job0".."job7"); each a dark figure in the fog with what marks its trade.
#pragma once

#include <cstdint>
#include <string>

#include "platform/standin/art/Canvas.h"
#include "platform/standin/art/CreatureShapes.h"

class FigurePainter {
 public:
  static void paintSubPicture(Canvas& c, const std::string& name, std::uint64_t seed);
  // The outline and details of a sub picture in a W × H frame, exactly as painted.
  [[nodiscard]] static Sketch sketchSubPicture(const std::string& name, float W, float H, std::uint64_t seed);
  static void paintJob(Canvas& c, int job, std::uint64_t seed);
};
