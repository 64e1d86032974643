// SPDX-License-Identifier: MIT
// Generated pictures for every image, sprite frame and particle texture the game names
// and the assets do not hold: of the nominal size, chosen by name, and the same
// picture for the same name every run (every choice is a hash of the name; the game's
// random source is never touched). Painting is pure CPU work on a Canvas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Types.h"
#include "platform/standin/art/Canvas.h"

class StandInArt {
 public:
  // Paints the picture of `name` at `size` points, `scale` pixels per point.
  // The whole picture, or (rowCount >= 0) only its pixel rows firstRow.. firstRow + rowCount - 1.
  [[nodiscard]] static Canvas paint(const std::string& name, engine::Size size, float scale, GlyphSource* glyphs,
                                    int firstRow = 0, int rowCount = -1);
  // The texture of a particle look (ParticleEffect::kLook*), `size` points square.
  [[nodiscard]] static Canvas particle(int look, float size, float scale);
  // A stable 64-bit hash of a name.
  [[nodiscard]] static std::uint64_t seedOf(std::string_view name);
};
