// SPDX-License-Identifier: MIT
// The window's keyboard, gamepad and right mouse button, turned into the game's input:
// focus moves and presses (through the same path as a click), choice keys 1–8, and the
// back, help and settings keys. Gamepads go through SDL_GameController with SDL's own
// mapping database and may come and go while playing. An input script's "key …" and
// "pad …" lines are played as real SDL events (a virtual gamepad for "pad").
#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "engine/Director.h"
#include "platform/host/FocusRing.h"

class SdlInput {
 public:
  explicit SdlInput(engine::Director& director);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Handles a keyboard, controller or right-button event; false for any other.
  bool handle(const SDL_Event& e);
  // The item to draw the focus mark on, or nullptr while the mark is hidden.
  [[nodiscard]] const engine::MenuItem* mark();
  // The mouse took over: hide the mark.
  void pointerUsed() { focus_.setShown(false); }

  enum class Line { NotMine, Played, Bad };
  // Plays a script line "key NAME [repeat]", "pad BUTTON", "pad stick up|down|left|right",
  // "pad plug" or "pad unplug"; why says what was wrong with a bad one.
  Line play(const std::string& line, std::string& why);
  // Once a frame, after the events: lets go of what a script line pressed.
  void endFrame();

  static constexpr int kStickPush = 16000;     // of 32767: a push moves the focus once
  static constexpr int kStickRelease = 8000;   // back inside this, the stick is at rest

 private:
  void onKeyDown(const SDL_KeyboardEvent& k);
  void onButtonDown(Uint8 button);
  void onAxis(const SDL_ControllerAxisEvent& a);
  void moveFocus(FocusRing::Move m);
  void pressFocus();
  void pressChoice(int number);
  void send(int key) { director_.keyReleased(key); }
  // A key or pad button with a meaning of its own (back, help, settings, history): the
  // player is on the keys, so the focus mark shows, also where an overlay it closes was.
  void sendKey(int key) {
    focus_.setShown(true);
    send(key);
  }
  void openController(int deviceIndex);
  Line playPad(const std::string& what, std::string& why);

  engine::Director& director_;
  FocusRing focus_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::map<int, int> stickAt_;  // axis -> -1, 0 or +1
  SDL_Joystick* virtualPad_ = nullptr;
  int releaseIn_ = 0;       // frames until the script's press is let go
  int releaseButton_ = -1;  // SDL_GameControllerButton, or -1
  int releaseAxis_ = -1;    // SDL_GameControllerAxis, or -1
};
