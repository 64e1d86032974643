// SPDX-License-Identifier: MIT
// A sheet of every monster and every person of the stand-in art, each painted at its
// nominal size with its name under it, for those who work on the art. The sheet is
// straight-alpha RGBA bytes; saving it is the caller's business.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/standin/art/Canvas.h"

class ContactSheet {
 public:
  struct Entry {
    std::string picture;  // the image name, as the game asks for it
    std::string caption;
  };
  struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
  };

  // The monsters "mob_0.png".."mob_70.png" in order, then the people of the places.
  [[nodiscard]] static std::vector<Entry> entries();
  // Paints the sheet, `columns` pictures a row, `scale` pixels per point.
  [[nodiscard]] static Sheet paint(int columns, float scale, GlyphSource* glyphs);
};
