// SPDX-License-Identifier: MIT
// The battle screen on the adventure frame: the battle background, the enemy picture
// and its smoke, the battle buttons with their use counts (kept for resume), the
// lines of a turn one at a time, and the life read-outs drawn for a healed value.

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleRules.h"
#include "game/scene/SceneText.h"
#include "game/state/DungeonData.h"

namespace {
constexpr float kBackY = 350;
constexpr float kEnemyY = 330;
constexpr engine::Color3 kEnemyColor{220, 220, 220};
}  // namespace

// Takes the set computed from the stored job, weapon, uses and flags through setBattleButtons, so
// it is stored as well as shown and a resume finds the same buttons.
void setBattleButtonRefresh(GameScene& g) {
  const combat::ButtonSet b = combat::battleButtonSet();
  setBattleButtons(g, b.labels[0], b.codes[0], b.labels[1], b.codes[1], b.labels[2], b.codes[2], b.labels[3],
                   b.codes[3], b.labels[4], b.codes[4], b.labels[5], b.codes[5], b.labels[6], b.codes[6], b.labels[7],
                   b.codes[7]);
}

// Label and code pairs count from 0 while buttons count from 1, so l4 and c4 are button 5, the one
// endButtons fills.
void setBattleButtons(GameScene& g, std::string l0, int c0, std::string l1, int c1, std::string l2, int c2,
                      std::string l3, int c3, std::string l4, int c4, std::string l5, int c5, std::string l6, int c6,
                      std::string l7, int c7) {
  combat::ButtonSet set;
  set.labels = {std::move(l0), std::move(l1), std::move(l2), std::move(l3),
                std::move(l4), std::move(l5), std::move(l6), std::move(l7)};
  set.codes = {c0, c1, c2, c3, c4, c5, c6, c7};
  combat::storeBattleButtons(set);
  g.showButtons(set.labels, set.codes);
}

// For entering a battle: draws the stage, then also sets the fade and starts the battle music,
// which redrawBattleStage leaves alone.
void setBattleBackSprite(GameScene& g, const std::string& file) {
  engine::trace("setBackSprite : %s", file.c_str());
  drawBattleStage(g, file);
  g.refreshFade(100, 0);
  g.playBattleBGM();
}

void redrawBattleStage(GameScene& g) { drawBattleStage(g, combat::kBattleBack); }

// The enemy comes from the stored monster ID, so that must be set before this runs. Each node is
// removed before its replacement is added, so repeated calls do not stack pictures or smoke.
void drawBattleStage(GameScene& g, const std::string& file) {
  g.removeChildByTag(kBackTag);
  g.noteBackPicture(file);
  auto back = engine::Sprite::create(file);
  back->setPosition(engine::kDesignSize.width * 0.5f, kBackY);
  g.addChild(std::move(back), kBackZ, kBackTag);

  g.removeChildByName(kEnemyName);
  const int monster = DungeonData::getNowMonsterID();
  auto enemy = engine::Sprite::create("mob_" + std::to_string(monster) + ".png");
  enemy->setColor(kEnemyColor);
  // The monster's own offset shifts it from the base height: -30 gives y = 300.
  enemy->setPosition(engine::kDesignSize.width * 0.5f,
                     kEnemyY + static_cast<float>(DungeonData::getMonsterZahyo(monster)));
  // The turn steps find the enemy by this name to blink, move or fade it.
  g.addChild(std::move(enemy), kEnemyZ, kEnemyName);

  g.removeChildByTag(kParticleTag);
  auto smoke = engine::ParticleSystem::create("smoker.plist");
  smoke->setPosition(engine::kDesignSize.width * 0.5f, engine::kDesignSize.height * 0.5f + 100);
  g.addChild(std::move(smoke), kParticleZ, kParticleTag);
}

// Rereads the whole stored turn text and picks one line, so that text must be stored before the
// steps run.
void MakeBattleText(GameScene& g, int line) {
  // The line indexes both kTextNames and the split parts, so anything outside 0..3 stops here.
  if (line < 0 || line > 3) return;
  const auto parts = splitText(DungeonData::getNowBattleText());
  g.removeChildByName(kTextNames[line]);
  g.makeTextLine(line, parts[static_cast<size_t>(line)]);
}

