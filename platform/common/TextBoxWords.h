// SPDX-License-Identifier: MIT
// The text box in the player's language. The game writes the box as four line labels;
// the lines are read back as the one text it wrote, translated whole, and broken again
// into lines that fit the box, drawn smaller when even that takes more lines than the
// box has room for. In Japanese the box is the game's own four lines.
#pragma once

#include <string>
#include <vector>

#include "platform/common/TextWrap.h"

class TextBoxWords {
 public:
  struct Layout {
    std::vector<std::string> lines;
    float scale = 1;  // of the box's own text size and line spacing
  };

  static constexpr size_t kLines = 4;
  // Drawn no smaller than this share of the box's size.
  static constexpr float kSmallest = 0.62f;

  // The box's lines (the labels' texts, top to bottom) laid out in `width`, measured at
  // the box's own size by `measure`.
  [[nodiscard]] static Layout layout(const std::vector<std::string>& lines, float width, const TextWrap::Measure& measure);
};
