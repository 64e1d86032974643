// SPDX-License-Identifier: MIT
#include "tests/support/GameHarness.h"

#include "engine/Label.h"
#include "game/app/GameRoutes.h"
#include "game/state/DungeonData.h"

// Opens the adventure screen for a test, presses its choice buttons and reads back what it shows.
// Tests number the buttons from 1, while tags and array slots count from 0.
GameHarness::GameHarness() { installGameRoutes(); }

void GameHarness::openGame() {
  auto scene = GameScene::createScene();
  // Taken before the scene is moved into run(); game is null if the scene has no children or its
  // first child is not a GameScene.
  game = scene->children().empty() ? nullptr : dynamic_cast<GameScene*>(scene->children().front().get());
  run(std::move(scene));
}

void GameHarness::newRun(int job, int life, int atk, int def, int luk, int money, int rnd) {
  // The new character is stored before the scene is created.
  DungeonData::newGame(job, life, atk, def, luk, money, rnd);
  openGame();
}

bool GameHarness::choose(int button) { return press(kChoiceTag + button - 1); }

std::array<std::string, 4> GameHarness::text() const {
  std::array<std::string, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = labelText(kTextNames[i]);
  return out;
}

std::array<std::string, 8> GameHarness::labels() const {
  std::array<std::string, 8> out;
  for (int i = 0; i < 8; ++i) out[i] = labelText(kChoiceLabelTag + i);
  return out;
}

std::array<int, 8> GameHarness::codes() const {
  std::array<int, 8> out{};
  // With no game each code reads kNoScene, so buttons() then lists only slots that have a caption.
  for (int i = 0; i < 8; ++i) out[i] = game ? game->buttonCode(i) : kNoScene;
  return out;
}

Buttons GameHarness::buttons() const {
  const auto l = labels();
  const auto c = codes();
  Buttons out;
  for (int i = 0; i < 8; ++i)
    if (!l[static_cast<size_t>(i)].empty() || c[static_cast<size_t>(i)] != kNoScene)
      out.push_back({i + 1, l[static_cast<size_t>(i)], c[static_cast<size_t>(i)]});
  return out;
}

std::ostream& operator<<(std::ostream& os, const Button& b) {
  return os << "{" << b.button << ", \"" << b.label << "\", " << b.code << "}";
}

std::array<std::string, 8> onlyLabel(int button, const std::string& label) {
  std::array<std::string, 8> out{};
  // Button 0 wraps to a huge index and 9 gives index 8; at() throws for both.
  out.at(static_cast<size_t>(button - 1)) = label;
  return out;
}

std::array<int, 8> onlyCode(int button, int code) {
  std::array<int, 8> out{kNoScene, kNoScene, kNoScene, kNoScene, kNoScene, kNoScene, kNoScene, kNoScene};
  out.at(static_cast<size_t>(button - 1)) = code;
  return out;
}
