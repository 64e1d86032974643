// The application: configures the surface and frame rate, starts the advertising
// stand-in, preloads sounds and shows the title screen; pauses and resumes drawing
// and music when the game leaves and re-enters the foreground.
#pragma once

class AppDelegate {
 public:
  // Returns true once the title screen is running.
  bool applicationDidFinishLaunching();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
};
