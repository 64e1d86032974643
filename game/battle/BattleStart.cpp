// SPDX-License-Identifier: MIT
// The start of a battle: the monster of a random encounter, the enemy grown by the
// day and stored with the return code, the per-battle state reset, and the first
// battle screen. From the next press on, the battle flow takes every button.
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleRules.h"
#include "game/scene/SceneText.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/Store.h"

namespace {
constexpr int kRareEncounterOdds = 20;  // one encounter in 20 is a rare monster
constexpr int kLastOrdinary = 50;
constexpr int kStrongestOrdinary = 48;  // 48..50 stand in beyond the table's end
constexpr int kFirstRare = 51;
constexpr int kLastRare = 60;
constexpr int kRareDaysEach = 5;  // a stronger rare monster every five days

}  // namespace

int getMonster() {
  const int day = DungeonData::getDay();
  if (randomDraw() % kRareEncounterOdds != 0) {
    const long a = randomDraw() % 3 + day / 2;
    if (a <= kLastOrdinary) return static_cast<int>(a);
    return static_cast<int>(randomDraw() % 3 + kStrongestOrdinary);
  }
  const int rare = kFirstRare + (day < 0 ? 0 : day / kRareDaysEach);
  return rare > kLastRare ? kLastRare : rare;
}

void BattleStart(GameScene& g, int monster, int returnCode) {
  prefs().setInt(storekey::kBattleReturn, returnCode);
  engine::Director::instance().audio().stopAllEffects();
  g.playSound("se_batstart.mp3");

  prefs().setBool(storekey::kBattle, false);
  prefs().setBool(storekey::kAwakened, false);
  prefs().setBool(storekey::kWarCry, false);
  prefs().setBool(storekey::kBattle, true);

  // The enemy grows with the day, in steps, and faster from day 21 and day 51 on.
  const int day = DungeonData::getDay();
  int attackSteps = day / 6 + 2;
  int lifeSteps = day / 4 + 3;
  if (day >= 21) {
    attackSteps = day / 6 + 3;
    lifeSteps = day / 4 + 4;
  }
  if (day >= 51) {
    attackSteps += 2;
    lifeSteps += 3;
  }
  // The day times its steps is taken in double: a hand-edited day can take it past an
  // int. The enemy's numbers then stop at the ends of an int.
  const double life =
      static_cast<double>(day) * lifeSteps * (DungeonData::getMonsterHP(monster) * 0.01 + 1.0) / 1.5 + 7.0;
  DungeonData::setNowMonsterHP(engine::truncToInt(life));
  engine::trace("setNowMonsterHP : %d ", DungeonData::getNowMonsterHP());
  const double attack =
      static_cast<double>(day) * attackSteps * (DungeonData::getMonsterATK(monster) * 0.1 + 1.0) * 0.5 + 1.0;
  DungeonData::setNowMonsterATK(engine::truncToInt(attack));
  engine::trace("setNowMonsterATK : %d ", DungeonData::getNowMonsterATK());

  DungeonData::setNowMonsterID(monster);
  DungeonData::resetSkillNum();
  DungeonData::setNowBattleText(formatText("【%s】があらわれた！", DungeonData::getMonsterName(monster).c_str()), "",
                                "", "");

  setBattleBackSprite(g, combat::kBattleBack);
  g.removeChildByTag(kSubTag);
  g.refreshFade(0, 0);
  setBattleButtonRefresh(g);
  g.setTextBox2(DungeonData::getNowBattleText());

  g.removeChildByTag(kParticleTag);
  auto smoke = engine::ParticleSystem::create("smoker.plist");
  smoke->setPosition(engine::kDesignSize.width * 0.5f, engine::kDesignSize.height * 0.5f + 100);
  g.addChild(std::move(smoke), kParticleZ, kParticleTag);
}
