// SPDX-License-Identifier: MIT
// Runs the virtual clock ahead to the next moment the game takes input: no scene
// fade in progress and no one-shot callback pending (an input hold, the lines of a
// battle turn, a gate that reopens), and then a short moment more, as a player takes,
// so that quick moves and fades (a page sliding in) are over before the screen is read.
// Repeating callbacks never run out, so they do not count. This is what lets a script
// play a whole run in moments, the same way every time.
#pragma once

#include "engine/Director.h"

class InputClock {
 public:
  // Input is taken now (no fade, no one-shot callback pending).
  [[nodiscard]] static bool ready(const engine::Director& director);
  // Advances at most `limit` virtual seconds; returns the seconds advanced.
  static double advanceToInput(engine::Director& director, double limit = kLimit);

  static constexpr double kFrame = 1.0 / 60;
  static constexpr double kLimit = 600;
  static constexpr double kMinStep = 1e-4;
  // How long the screen stays as it is before it is read and the next line played.
  static constexpr double kSettle = 0.6;
};
