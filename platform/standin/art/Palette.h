// SPDX-License-Identifier: MIT
// The colours of the stand-in art: a world under black fog — near-black greys, a
// cold blue-violet haze, one deep crimson accent, pale parchment for the text box and
// warm gold for numbers and rare things.
#pragma once

#include "platform/standin/art/Canvas.h"

namespace palette {
inline constexpr Rgba kVoid{0.025f, 0.025f, 0.035f, 1};
inline constexpr Rgba kAsh{0.075f, 0.075f, 0.095f, 1};
inline constexpr Rgba kSlate{0.15f, 0.15f, 0.19f, 1};
inline constexpr Rgba kStone{0.24f, 0.24f, 0.29f, 1};
inline constexpr Rgba kHaze{0.34f, 0.32f, 0.56f, 1};
inline constexpr Rgba kMist{0.64f, 0.66f, 0.82f, 1};
inline constexpr Rgba kCrimson{0.55f, 0.04f, 0.08f, 1};
inline constexpr Rgba kEmber{0.86f, 0.16f, 0.13f, 1};
inline constexpr Rgba kParchment{0.87f, 0.83f, 0.72f, 1};
inline constexpr Rgba kParchmentShade{0.72f, 0.66f, 0.54f, 1};
inline constexpr Rgba kInk{0.16f, 0.16f, 0.16f, 1};
inline constexpr Rgba kIron{0.13f, 0.13f, 0.16f, 1};
inline constexpr Rgba kIronLight{0.45f, 0.47f, 0.60f, 1};
inline constexpr Rgba kGold{0.96f, 0.80f, 0.42f, 1};
inline constexpr Rgba kGoldDeep{0.60f, 0.42f, 0.15f, 1};
inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kClear{0, 0, 0, 0};
}  // namespace palette
