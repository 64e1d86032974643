// SPDX-License-Identifier: MIT
// The revolver of the tavern's game of chance: one picture per number of chambers
// left, brought in with a jolt at each survived pull. The tavern scenes keep the
// count; this only draws it, and clears it when the game ends.
#include <string>

#include "engine/Actions.h"
#include "engine/Preferences.h"
#include "engine/Sprite.h"
#include "game/scene/GameScene.h"
#include "game/state/StoreKeys.h"

namespace {
constexpr float kRevolverX = 400;
constexpr float kRevolverY = 350;
constexpr float kRise = 50;
}  // namespace

void GameScene::setRoulet(int chambersLeft) {
  removeChildByName(kRevolverName);
  if (chambersLeft < 0 || chambersLeft > storekey::kFullCylinder) return;

  auto revolver = engine::Sprite::create("rou" + std::to_string(storekey::kFullCylinder - chambersLeft) + ".png");
  if (chambersLeft == storekey::kFullCylinder) {
    // The revolver is raised into view at the start of the game.
    revolver->setPosition(kRevolverX, kRevolverY - kRise);
    revolver->setOpacity(0);
    auto* shown = addChild(std::move(revolver), kRevolverZ, kRevolverName);
    shown->runAction(engine::spawn({engine::moveBy(0.5, {0, kRise}), engine::fadeIn(0.3)}));
    playSound("se_kamae.mp3");
    return;
  }
  revolver->setPosition(kRevolverX, kRevolverY);
  addChild(std::move(revolver), kRevolverZ, kRevolverName)
      ->runAction(engine::sequence({engine::moveBy(0.1, {0, kRise}), engine::moveBy(0.7, {0, -kRise})}));
}

void GameScene::deleteRoulet() {
  removeChildByName(kRevolverName);
  auto& prefs = engine::Preferences::shared();
  prefs.setBool(storekey::kRoulette, false);
  prefs.flush();
}
