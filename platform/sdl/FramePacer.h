// SPDX-License-Identifier: MIT
// Decides when the window draws. A frame is drawn only when its picture differs from the
// one shown (the renderer's picture key), and then at once when the change is lively (a
// fade, a move that ends, a transition, a picture arriving, input) but at a calm rate
// when all that changes is endless motion on a screen the player reads (smoke, a
// drifting backdrop, a flickering logo, a glint). Between frames the loop sleeps until
// the next change is due or input comes. It also keeps the frame times for the
// read-out (F3).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/Director.h"

class FramePacer {
 public:
  // A still screen is looked at again at least this often, in case a timer changed a label.
  static constexpr double kStillRedraw = 0.25;
  // Frames a second for endless motion alone: fog and a slow drift need no more.
  static constexpr double kAmbientRate = 15;
  // The loop's own step while something lively goes on.
  static constexpr double kFrame = 1.0 / 60;
  static constexpr size_t kHistory = 120;

  enum class Motion {
    Still,    // nothing moves: only a timer or input can change the picture
    Ambient,  // only endless actions and particle effects move
    Lively,   // a transition, an action that ends, or a picture still arriving
  };
  // What moves on the screen shown; `picturesArriving`: a stand-in is still being painted.
  [[nodiscard]] static Motion motion(const engine::Director& director, bool picturesArriving);

  // Whether this pass of the loop draws: `forced` (the window needs its picture again),
  // or the picture `changed` and it is time for it.
  [[nodiscard]] bool shouldDraw(bool changed, bool forced, bool happened, Motion motion, double now) const;
  // Milliseconds the loop may wait for an event before its next pass.
  [[nodiscard]] int waitMs(engine::Director& director, Motion motion, double now) const;
  // A frame was drawn at `now`, taking `ms` milliseconds of work.
  void drew(double now, double ms);

  // "frame 3.1 ms (90% 4.0, max 6.2) · 60 drawn/s" over the recent frames.
  [[nodiscard]] std::string summary(double now) const;

 private:
  std::array<double, kHistory> ms_{};
  std::array<double, kHistory> at_{};
  size_t count_ = 0;
  double lastDrawn_ = -1;
};
