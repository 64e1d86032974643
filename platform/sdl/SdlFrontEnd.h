// SPDX-License-Identifier: MIT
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
#include "platform/host/CommandLine.h"
#include "platform/host/FrontEnd.h"
#include "platform/sdl/SdlAudio.h"

class GameHost;

class SdlFrontEnd : public FrontEnd {
 public:
  // dataDir is where F12 saves its screenshots.
  SdlFrontEnd(Options options, std::string dataDir);
  ~SdlFrontEnd();
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  // Opens the window; false with the reason when no display can be used.
  bool open(std::string& why);
  // Plays until the window closes or the game quits; returns the exit code.
  [[nodiscard]] engine::Audio& audio() override { return *audio_; }
  int run(GameHost& host, const std::string& notice) override;

 private:
  [[nodiscard]] engine::Vec2 windowToDesign(float x, float y) const;
  [[nodiscard]] engine::Vec2 fingerToDesign(float nx, float ny) const;
  void setWindowIcon();
  void toggleFullscreen();
  bool saveScreenshot(const std::string& path);

  Options options_;
  std::string dataDir_;
  // Closed before SDL itself quits.
  std::unique_ptr<SdlAudio> audio_ = std::make_unique<SdlAudio>();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoOpen_ = false;
  bool scripted_ = false;
  int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // the window before fullscreen
  bool ownFullscreen_ = false;  // fullscreen made by resizing, where no window manager does it
  unsigned titleLanguage_ = 0;  // the language the window's title is in
};
