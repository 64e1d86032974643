// The window front end (SDL2): a resizable, high-DPI window first sized to a whole or
// half multiple of 960 × 600 that fits the screen, letterboxed; vsync'd at 60 frames a
// second; mouse and touch as design-space touches; keyboard and gamepads through
// SdlInput (focus, choice keys 1–8, the back key); F11 or Alt+Enter toggles fullscreen; F12 saves a screenshot in the data folder; minimising
// pauses the game. With --input it plays a script on the virtual clock, and with
// --screenshot it saves the screen once the script is done and closes.
#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Preferences.h"
#include "engine/Types.h"
#include "platform/tty/CommandLine.h"

class GameHost;

class SdlFrontEnd {
 public:
  explicit SdlFrontEnd(Options options);
  ~SdlFrontEnd();
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  // Opens the window; false with the reason when no display can be used.
  bool open(std::string& why);
  // Plays until the window closes or the game quits; returns the exit code.
  int run(std::unique_ptr<engine::StoreBackend> backend, const std::vector<std::string>& assetDirs,
          const std::string& dataDir, const std::string& notice);

  static constexpr int kExitFailed = 1;  // a script line named nothing, or the picture could not be saved

 private:
  [[nodiscard]] engine::Vec2 windowToDesign(float x, float y) const;
  [[nodiscard]] engine::Vec2 fingerToDesign(float nx, float ny) const;
  void setWindowIcon();
  void toggleFullscreen();
  bool saveScreenshot(const std::string& path);

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoOpen_ = false;
  bool scripted_ = false;
  int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // the window before fullscreen
  bool ownFullscreen_ = false;  // fullscreen made by resizing, where no window manager does it
};
