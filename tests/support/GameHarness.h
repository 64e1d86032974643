// The harness for scene tests: the engine harness plus the adventure screen, with
// choice buttons pressed by number and the text box and captions read back.
#pragma once

#include <array>
#include <string>

#include "engine/testing/Harness.h"
#include "game/screens/GameScene.h"

struct GameHarness : engine::testing::Harness {
  GameScene* game = nullptr;

  // Runs a fresh adventure screen as the running scene (a new run unless "isContinue").
  void openGame();
  // A new character, then the adventure screen.
  void newRun(int job = 0, int life = 20, int atk = 5, int def = 5, int luk = 5, int money = 10, int rnd = 0);
  // Presses choice button 1..8 like a click; false when it cannot be reached.
  bool choose(int button);

  [[nodiscard]] std::array<std::string, 4> text() const;
  [[nodiscard]] std::array<std::string, 8> labels() const;
  [[nodiscard]] std::array<int, 8> codes() const;
};
