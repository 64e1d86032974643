// SPDX-License-Identifier: MIT
#include "game/places/SceneSteps.h"

#include "game/scene/GameScene.h"
#include "game/state/DungeonData.h"
#include "game/state/HallOfFame.h"

void setScenery(GameScene& g, const std::string& back, const std::string& sub, const std::string& particle) {
  g.setBackSprite(back);
  g.setSubSprite(sub);
  g.setParticle(particle);
}

// Asking also marks: a second call with the same flag returns true, so call it once per search, at
// the moment the search happens.
bool alreadySearched(const std::string& flag) {
  if (DungeonData::eventFlagCheck(flag)) return true;
  DungeonData::eventFlagOn(flag);
  return false;
}

// Life and music are not touched here; the caller settles both.
void showDeath(GameScene& g, const std::string& text, int button, const std::string& label) {
  HallOfFame::recordEnd(false);
  g.setTextBox(text);
  g.setButtons({{button, label, kGameOver}});
}
