// Decides when the window draws. A screen where something moves (a fade, an action, a
// particle effect, a picture still arriving) is drawn every frame; a still one only when
// input or a window event came, when a timer of the game is due, and otherwise a few
// times a second, so a waiting game costs next to nothing. It also keeps the frame
// times for the read-out (F3).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/Director.h"

class FramePacer {
 public:
  // A still screen is drawn again at least this often, in case a timer changed a label.
  static constexpr double kStillRedraw = 0.25;
  static constexpr size_t kHistory = 120;

  // Whether anything on the screen shown moves.
  [[nodiscard]] static bool moving(const engine::Director& director);

  // Whether this pass of the loop draws: something moves, something happened, or the
  // still screen is due again.
  [[nodiscard]] bool shouldDraw(bool moving, bool happened, double now) const;
  // Milliseconds the loop may wait for an event before its next pass.
  [[nodiscard]] int waitMs(engine::Director& director, double now) const;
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
