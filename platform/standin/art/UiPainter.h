// SPDX-License-Identifier: MIT
// Stand-in pictures of the interface: the screen frame with its window for the scene,
// the pale text box and the life bar; the dark iron button plates; icons, dialogs,
// buttons with their Japanese captions, the help pages, the chest, the revolver and
// the title logo "黒霧". Anything else it is asked for becomes a dim plate.
#pragma once

#include <cstdint>
#include <string>

#include "platform/standin/art/Canvas.h"

class UiPainter {
 public:
  static void paint(Canvas& c, const std::string& name, std::uint64_t seed);

  // Where the screen frame leaves the scene visible, and where the text box and the
  // life bar lie, in design points (origin bottom left).
  static constexpr float kWindowLeft = 208, kWindowRight = 752, kWindowBottom = 192, kWindowTop = 518;
  static constexpr float kTextBoxLeft = 228, kTextBoxRight = 752, kTextBoxBottom = 10, kTextBoxTop = 188;
  static constexpr float kLifeBarLeft = 185, kLifeBarRight = 770, kLifeBarBottom = 522, kLifeBarTop = 544;
};
