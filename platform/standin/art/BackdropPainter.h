// SPDX-License-Identifier: MIT
// Stand-in backdrops: the scene pictures ("b_*", "h_*", "e_0.jpg"), the battle ground
// and the title, creation and game-over backgrounds. Near-black land under a cold
// blue-violet fog, with the few shapes that say where the player is: dead trees and
// ridges outside, walls and a window inside, a pit at the bottom of darkness.
#pragma once

#include <cstdint>
#include <string>

#include "platform/standin/art/Canvas.h"

class BackdropPainter {
 public:
  [[nodiscard]] static bool paints(const std::string& name);
  static void paint(Canvas& c, const std::string& name, std::uint64_t seed);
};
