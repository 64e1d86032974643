// Runs the virtual clock ahead to the next moment the game takes input: no scene
// fade in progress and no one-shot callback pending (an input hold, the lines of a
// battle turn, a gate that reopens). Repeating callbacks never run out, so they do
// not count. This is what lets a script play a whole run in moments, the same way
// every time.
#pragma once

#include "engine/Director.h"

class InputClock {
 public:
  [[nodiscard]] static bool ready(engine::Director& director);
  // Advances at most `limit` virtual seconds; returns the seconds advanced.
  static double advanceToInput(engine::Director& director, double limit = kLimit);

  static constexpr double kFrame = 1.0 / 60;
  static constexpr double kLimit = 600;
  static constexpr double kMinStep = 1e-4;
};
