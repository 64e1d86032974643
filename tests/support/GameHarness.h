// SPDX-License-Identifier: MIT
// The harness for scene tests: the engine harness plus the adventure screen, with
// choice buttons pressed by number and the text box and captions read back.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/scene/GameScene.h"

// One button as the game lists it: button number 1..8, caption, code.
struct Button {
  int button;
  std::string label;
  int code;
  friend bool operator==(const Button&, const Button&) = default;
};
using Buttons = std::vector<Button>;
std::ostream& operator<<(std::ostream& os, const Button& b);

// All eight captions or codes with one button set, the others empty ("" and kNoScene).
[[nodiscard]] std::array<std::string, 8> onlyLabel(int button, const std::string& label);
[[nodiscard]] std::array<int, 8> onlyCode(int button, int code);

struct GameHarness : engine::testing::Harness {
  GameScene* game = nullptr;

  // Installs the routes from the adventure screen to the places and the battle, as the app does.
  GameHarness();

  // Runs a fresh adventure screen as the running scene (a new run unless "isContinue").
  void openGame();
  // A new character, then the adventure screen.
  void newRun(int job = 0, int life = 20, int atk = 5, int def = 5, int luk = 5, int money = 10, int rnd = 0);
  // Presses choice button 1..8 like a click; false when it cannot be reached.
  bool choose(int button);

  [[nodiscard]] std::array<std::string, 4> text() const;
  [[nodiscard]] std::array<std::string, 8> labels() const;
  [[nodiscard]] std::array<int, 8> codes() const;
  // The buttons with a caption or a code, in button order, as the game lists a screen's.
  [[nodiscard]] Buttons buttons() const;
};
