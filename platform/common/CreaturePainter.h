// Stand-in monsters "mob_%d.png": a silhouette with glowing eyes whose build (beast,
// walker, bones, serpent, ooze, wraith, ...) follows the monster's index; the rare
// ones are gilded and the enemies of particular places are tinged crimson.
#pragma once

#include <cstdint>

#include "platform/common/Canvas.h"

class CreaturePainter {
 public:
  static void paint(Canvas& c, int monster, std::uint64_t seed);
};
