// SPDX-License-Identifier: MIT
// The two rolls every battle command is built on: the character's attack roll and
// the damage the enemy deals. The order of the draws is part of the rules.
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleRules.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/Store.h"

namespace {
constexpr double kAwakenedFactor = 1.4;
constexpr double kWarCryBonus = 20.0;
constexpr double kShopkeeperBlow = 3.75;  // times the character's maximum life
constexpr double kCapBase = 0.15;          // the cap: this share of maximum life, plus 1 % a day
constexpr double kCapPerDay = 0.01;

}  // namespace

int culcBaseDMG() {
  const int weapon = DungeonData::getWeaponAtk(DungeonData::getWeapon());
  const int base = DungeonData::getBaseATK();
  float b = static_cast<float>(base);
  if (weapon != 0) {
    b = static_cast<float>(base * (weapon / 100.0 + 1.0) + static_cast<double>(combat::drawBelow(weapon)) + 1.0);
  }
  if (prefs().getBool(storekey::kAwakened)) b = static_cast<float>(static_cast<double>(b) * kAwakenedFactor);
  if (prefs().getBool(storekey::kWarCry)) b = static_cast<float>(b + kWarCryBonus);
  const long t = randomDraw() % 2;
  if (b >= 1.0f) return engine::truncToInt(b + static_cast<float>(t));
  return static_cast<int>(t + 1);
}

int culcHidame() {
  const int attack = DungeonData::getNowMonsterATK();
  const int defence = DungeonData::getBaseDEF();
  // A defence below 1 never comes from the character's statistics; it guards nothing.
  long guard = 0;
  for (int i = 0; i < 4; ++i) {
    const long v = randomDraw();
    if (defence >= 1) guard += v % defence;
  }
  const long shield = guard / 7 + defence / 3;
  const int armour = DungeonData::getArmorDef(DungeonData::getArmor());
  float x = static_cast<float>(attack) - static_cast<float>(shield) - static_cast<float>(2 * armour);
  if (x < 0) x = 0;

  const long v = randomDraw();
  if (attack > 9) x = x + static_cast<float>(v % (attack / 10 + 1));

  const int day = DungeonData::getDay();
  // A weak enemy still scratches.
  if (x < 1.0f) return static_cast<int>(combat::drawBelow(day) / 2 + 1);

  const int maximum = DungeonData::getMaxHP();
  if (combat::enemyType() == combat::kShopkeeper) {
    x = static_cast<float>(maximum * kShopkeeperBlow);
    engine::trace("鍛冶屋ダメージ");
  } else {
    const int cap = engine::truncToInt(maximum * (day * kCapPerDay + kCapBase) + 1.0);
    engine::trace("max_dmg = %d", cap);
    if (x > static_cast<float>(cap)) {
      engine::trace("キャップ発生");
      x = static_cast<float>(cap + randomDraw() % 3);
    }
  }
  return engine::truncToInt(x + static_cast<float>(combat::drawBelow(day) / 2));
}
