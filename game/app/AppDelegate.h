// SPDX-License-Identifier: MIT
// The application: configures the surface and frame rate, starts the advertising
// stand-in, preloads sounds and shows the title screen; pauses and resumes drawing
// and music when the game leaves and re-enters the foreground. The window, the
// letterboxing and the frame loop belong to the front ends, which read the settings here.
#pragma once

#include "engine/Types.h"

class AppDelegate {
 public:
  // The design surface, shown whole and scaled uniformly with bars ("show all").
  static constexpr engine::Size kDesignResolution{960, 600};
  // Seconds between frames.
  static constexpr double kAnimationInterval = 1.0 / 60;
  // The advertising SDK's option word.
  static constexpr int kAdOptions = 4097;

  // Returns true once the title screen is running.
  bool applicationDidFinishLaunching();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
};
