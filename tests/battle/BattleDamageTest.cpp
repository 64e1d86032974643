// SPDX-License-Identifier: MIT
// The rolls under every command: the attack roll, the damage taken with its cap, its
// floor and the shopkeeper's blow, and the enemy's defence, each with scripted draws.
#include "game/battle/Battle.h"
#include "game/battle/BattleRules.h"
#include "game/state/StoreKeys.h"
#include "tests/support/BattleFixture.h"

namespace {
struct BattleDamageTest : BattleFixture {};

TEST_F(BattleDamageTest, AttackRoll) {
  const struct {
    const char* name;
    int attack;
    int weapon;
    bool awake;
    bool warCry;
    Draws draws;
    int expected;
  } cases[] = {
      {"no weapon", 5, 0, false, false, {0}, 5},
      {"no weapon, plus one", 5, 0, false, false, {1}, 6},
      // 錆びた短剣 (5): 5 × 1.05 + 3 + 1 = 9.25, plus one
      {"dagger", 5, 4, false, false, {3, 1}, 10},
      {"dagger, lowest", 5, 4, false, false, {0, 0}, 6},
      {"awakened", 5, 0, true, false, {0}, 7},
      {"awakened and crying", 5, 0, true, true, {1}, 28},  // 5 × 1.4 + 20, plus one
      {"war cry", 5, 0, false, true, {0}, 25},
      {"no strength: 0 or 1 becomes 1 or 2", 0, 0, false, false, {1}, 2},
  };
  start();
  for (const auto& c : cases) {
    DungeonData::setBaseATK(c.attack);
    DungeonData::setWeapon(c.weapon);
    h.prefs.setBool(storekey::kAwakened, c.awake);
    h.prefs.setBool(storekey::kWarCry, c.warCry);
    ScriptedRandom rnd(c.draws);
    EXPECT_EQ(culcBaseDMG(), c.expected) << c.name;
    EXPECT_EQ(rnd.remaining(), 0u) << c.name;
    EXPECT_FALSE(rnd.overrun()) << c.name;
  }
}

TEST_F(BattleDamageTest, DamageTaken) {
  const struct {
    const char* name;
    int day;
    int life;
    int defence;
    int armour;
    int monster;
    int enemyAttack;
    Draws draws;  // four guard draws, the one always drawn, [cap roll], day term
    int expected;
  } cases[] = {
      // Defence 3: guard (4 × 0) / 7 + 3 / 3 = 1; 41 - 1 = 40 raw, over the cap of day 10:
      // trunc(100 × 0.25 + 1) = 26, then 0..2 more, then (draw % 10) / 2.
      {"capped, low", 10, 100, 3, 0, kWolf, 41, {0, 0, 0, 0, 0, 0, 0}, 26},
      {"capped, high", 10, 100, 3, 0, kWolf, 41, {0, 0, 0, 0, 0, 2, 0}, 28},
      {"capped, with the day term", 10, 100, 3, 0, kWolf, 41, {0, 0, 0, 0, 0, 2, 9}, 32},
      // Guard draws: (2 + 2 + 2 + 2) / 7 = 1, plus 3 / 3: 41 - 2 = 39, still capped.
      {"guard draws count", 10, 100, 3, 0, kWolf, 41, {2, 2, 2, 2, 0, 1, 0}, 27},
      // Attack above 9 adds draw % (A / 10 + 1): 20 - 1 + 2 = 21, under the cap of 41.
      {"strong enemy's extra", 10, 160, 3, 0, kWolf, 20, {0, 0, 0, 0, 2, 3}, 22},
      // Attack of 9 or less ignores that draw.
      {"weak enemy's extra ignored", 1, 20, 3, 0, kWolf, 4, {0, 0, 0, 0, 7, 0}, 3},
      // Armour counts twice: マフラー (1) takes 2 off.
      {"armour", 1, 20, 3, 1, kWolf, 4, {0, 0, 0, 0, 0, 0}, 1},
      // Nothing gets through: the floor, (draw % day) / 2 + 1.
      {"floor on day 1", 1, 20, 9, 0, kWolf, 2, {0, 0, 0, 0, 0, 0}, 1},
      {"floor on day 7", 7, 20, 9, 0, kWolf, 2, {0, 0, 0, 0, 0, 6}, 4},
      // The shopkeeper: 3.75 × maximum life, then (draw % day) / 2.
      {"shopkeeper", 3, 20, 5, 0, 64, 52, {0, 0, 0, 0, 0, 0}, 75},
      {"shopkeeper, day term", 3, 20, 5, 0, 64, 52, {0, 0, 0, 0, 0, 2}, 76},
  };
  start();
  for (const auto& c : cases) {
    DungeonData::setDay(c.day);
    DungeonData::setMaxHP(c.life);
    DungeonData::setBaseDEF(c.defence);
    DungeonData::setArmor(c.armour);
    DungeonData::setNowMonsterID(c.monster);
    DungeonData::setNowMonsterATK(c.enemyAttack);
    ScriptedRandom rnd(c.draws);
    EXPECT_EQ(culcHidame(), c.expected) << c.name;
    EXPECT_EQ(rnd.remaining(), 0u) << c.name;
    EXPECT_FALSE(rnd.overrun()) << c.name;
  }
  EXPECT_TRUE(h.logged("キャップ発生"));
  EXPECT_TRUE(h.logged("max_dmg = 26"));
  EXPECT_TRUE(h.logged("鍛冶屋ダメージ"));
}

TEST_F(BattleDamageTest, TheShopkeepersBlowAlwaysKills) {
  start(0, 57, 5, 5, 5, 9);
  for (long term = 0; term < 9; ++term) {
    DungeonData::setNowMonsterID(65);
    DungeonData::setNowMonsterATK(52);
    ScriptedRandom rnd({0, 0, 0, 0, 0, term});
    EXPECT_GE(culcHidame(), DungeonData::getMaxHP());
  }
}

TEST_F(BattleDamageTest, DefenceReducesByPercentThenFlat) {
  start();
  const struct {
    int monster;
    int blow;
    float expected;
  } cases[] = {
      {kWolf, 10, 7.0f},  // 30 %, nothing flat
      {2, 10, 5.0f},      // 30 %, then 2
      {51, 10, 0.5f},     // 95 % leaves 5 %
      {28, 10, 8.0f},     // no percentage, 2 flat
      {2, 1, -1.3f},      // a skill's blow can go below zero
  };
  for (const auto& c : cases) {
    DungeonData::setNowMonsterID(c.monster);
    EXPECT_FLOAT_EQ(combat::defenceRule(c.blow), c.expected) << c.monster;
  }
}
}  // namespace
