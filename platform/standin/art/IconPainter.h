// SPDX-License-Identifier: MIT
// The game's icon: a lone wanderer with a blade under a crimson moon, sinking into
// black fog, on a rounded dark tile. Painted in code so the desktop icons, the
// window's icon and the package all show the same picture at any size.
#pragma once

#include "platform/standin/art/Canvas.h"

class IconPainter {
 public:
  // The icon as a square of `pixels` pixels (painted on a 128-point canvas).
  [[nodiscard]] static Canvas paint(int pixels);
};
