// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>

#include "StateFixture.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"

using DungeonDataTest = StateTest;

// Setters store the base and getters scale it, adding a fifth of the base for each level above 1:
// base 7 at level 3 is 9.8, cut to 9. Base 15 at level 17 would be exactly 63, but single
// precision lands just below and truncates to 62. Integer or rounded arithmetic would change such
// values.
TEST_F(DungeonDataTest, LevelScalingIsSinglePrecisionAndTruncates) {
  const struct {
    int base, lv, expected;
  } cases[] = {
      {10, 1, 10}, {10, 2, 12}, {10, 3, 14}, {7, 3, 9},   {10, 99, 206},
      {-5, 3, -7}, {15, 17, 62}, {15, 1, 15}, {0, 50, 0}, {10, 6, 20},
  };
  for (const auto& c : cases) {
    DungeonData::setLv(c.lv);
    DungeonData::setMaxHP(c.base);
    DungeonData::setBaseATK(c.base);
    DungeonData::setBaseDEF(c.base);
    EXPECT_EQ(DungeonData::getMaxHP(), c.expected) << c.base << " at level " << c.lv;
    EXPECT_EQ(DungeonData::getBaseATK(), c.expected) << c.base << " at level " << c.lv;
    EXPECT_EQ(DungeonData::getBaseDEF(), c.expected) << c.base << " at level " << c.lv;
  }
}

TEST_F(DungeonDataTest, LevelScalingOfADamagedSaveSaturates) {
  // The scaled value lies far outside int here. Converting such a float to int is undefined in
  // C++, so the limit has to be applied before the conversion; the sign of the product decides
  // which end is returned.
  DungeonData::setLv(INT_MAX);
  DungeonData::setMaxHP(1000);
  DungeonData::setBaseATK(-1000);
  EXPECT_EQ(DungeonData::getMaxHP(), INT_MAX);
  EXPECT_EQ(DungeonData::getBaseATK(), INT_MIN);
  DungeonData::setLv(INT_MIN);
  EXPECT_EQ(DungeonData::getMaxHP(), INT_MIN);
}

// The level is 1 plus the number of thresholds reached, wherever they stand in the table. 2000000
// reaches 76 early ones and the low one at index 97, giving 78; 18645445 misses only index 96,
// giving 98.
TEST_F(DungeonDataTest, ExpPlusCountsEveryThresholdPassed) {
  const struct {
    int exp, level;
  } cases[] = {
      {0, 1},        {8, 1},        {9, 2},        {17, 3},       {1999999, 77}, {2000000, 78},
      {2499999, 80}, {2500000, 81}, {18645445, 98}, {18645446, 99}, {INT_MAX, 99},
  };
  for (const auto& c : cases) {
    // Both are reset for each case, because experience adds up and the level does not fall again
    // by itself.
    DungeonData::setLv(1);
    DungeonData::setEXP(0);
    // The result only says whether the level rose, not by how much: a jump from 1 to 99 also
    // returns 1.
    EXPECT_EQ(DungeonData::expPlus(c.exp), c.level > 1 ? 1 : 0) << c.exp;
    EXPECT_EQ(DungeonData::getLv(), c.level) << c.exp;
    EXPECT_EQ(DungeonData::getEXP(), c.exp);
  }
}

TEST_F(DungeonDataTest, ExpPlusReportsOnlyARiseAndNeverLowersTheLevel) {
  DungeonData::setLv(1);
  DungeonData::setEXP(0);
  EXPECT_EQ(DungeonData::expPlus(9), 1);
  EXPECT_EQ(DungeonData::getLv(), 2);
  EXPECT_EQ(logLines().back(), "now level is : 2");
  EXPECT_EQ(DungeonData::expPlus(0), 0);
  EXPECT_EQ(DungeonData::expPlus(7), 0);  // 16 is one short of level 3
  EXPECT_EQ(DungeonData::expPlus(1), 1);
  EXPECT_EQ(DungeonData::getLv(), 3);

  // A level set by hand above what the experience supports is kept. 17 + 100 = 117 points are
  // still added, but they earn fewer than 50 levels, so nothing is reported.
  DungeonData::setLv(50);
  EXPECT_EQ(DungeonData::expPlus(100), 0);
  EXPECT_EQ(DungeonData::getLv(), 50);
  EXPECT_EQ(DungeonData::getEXP(), 117);
}

TEST_F(DungeonDataTest, ExpPlusSaturatesInsteadOfWrapping) {
  DungeonData::setLv(1);
  // INT_MAX - 1 + 10 would overflow a signed int, which is undefined, so the sum must be limited
  // before it is stored.
  DungeonData::setEXP(INT_MAX - 1);
  DungeonData::expPlus(10);
  EXPECT_EQ(DungeonData::getEXP(), INT_MAX);
  EXPECT_EQ(DungeonData::getLv(), 99);
}

// Indices are pulled into 1 to 98. A character at level 99 therefore still gets the last
// threshold, 2500000, instead of zero.
TEST_F(DungeonDataTest, ReqExpClampsItsIndex) {
  const struct {
    int index, value;
  } cases[] = {{0, 9}, {-4, 9}, {INT_MIN, 9}, {1, 9}, {2, 17}, {98, 2500000}, {99, 2500000},
               {150, 2500000}, {INT_MAX, 2500000}};
  for (const auto& c : cases) EXPECT_EQ(DungeonData::getReqExp(c.index), c.value) << c.index;
}

// The day's share is getReqExp(day - 3) / 2 in whole numbers. Day 5 uses index 2, so 17 / 2 = 8;
// days 1 to 4 all end at index 1, so 9 / 2 = 4. INT_MIN must not wrap round in the subtraction,
// and a monster outside the table adds 0 but still yields the day's share.
TEST_F(DungeonDataTest, MonsterExpAddsHalfTheThresholdThreeDaysBack) {
  const struct {
    int day, monster, exp;
  } cases[] = {
      {1, 0, 3 + 4},    {2, 0, 3 + 4},       {3, 0, 3 + 4},       {4, 0, 3 + 4},
      {5, 0, 3 + 8},    {10, 0, 3 + 52},     {10, 51, 30 + 52},   {10, 70, 70 + 52},
      {0, 0, 3 + 4},    {INT_MIN, 0, 3 + 4}, {101, 0, 3 + 1250000}, {INT_MAX, 0, 3 + 1250000},
      {1, -3, 0 + 4},   {1, 71, 0 + 4},
  };
  for (const auto& c : cases) {
    DungeonData::setDay(c.day);
    EXPECT_EQ(DungeonData::getMonsterEXP(c.monster), c.exp) << "day " << c.day << " monster " << c.monster;
  }
}

TEST_F(DungeonDataTest, SettersKeepTheirInvariants) {
  DungeonData::setElixor(7);
  EXPECT_EQ(DungeonData::getElixor(), 5);
  DungeonData::setElixor(3);
  EXPECT_EQ(DungeonData::getElixor(), 3);
  DungeonData::setKey(12);
  EXPECT_EQ(DungeonData::getKey(), 9);
  // Keys are capped at 9 from above only; a negative count is stored as it is.
  DungeonData::setKey(-1);
  EXPECT_EQ(DungeonData::getKey(), -1);

  // Level and base maximum come first because setNowHP limits life to the scaled maximum at the
  // time of the call: 20 at level 3 allows 28.
  DungeonData::setLv(3);
  DungeonData::setMaxHP(20);  // effective maximum 28
  const struct {
    int offered, stored;
  } life[] = {{-3, 0}, {0, 0}, {1, 1}, {27, 27}, {28, 28}, {29, 28}, {INT_MAX, 28}};
  for (const auto& c : life) {
    DungeonData::setNowHP(c.offered);
    EXPECT_EQ(DungeonData::getNowHP(), c.stored) << c.offered;
  }

  DungeonData::setRecord(8);
  // A lower record is ignored, so callers can offer every result without comparing first.
  DungeonData::setRecord(5);
  EXPECT_EQ(DungeonData::getRecord(), 8);
  DungeonData::setRecord(9);
  EXPECT_EQ(DungeonData::getRecord(), 9);
}

TEST_F(DungeonDataTest, SoulsAddSignedAmountsWithoutABound) {
  DungeonData::setTamashi(10);
  DungeonData::addTamashi(-4);
  EXPECT_EQ(DungeonData::getTamashi(), 6);
  // There is no floor at zero, 6 - 10 is kept as -4; only the limits of int stop the sum.
  DungeonData::addTamashi(-10);
  EXPECT_EQ(DungeonData::getTamashi(), -4);
  DungeonData::setTamashi(INT_MAX);
  DungeonData::addTamashi(1);
  EXPECT_EQ(DungeonData::getTamashi(), INT_MAX);
}

TEST_F(DungeonDataTest, NewGameWritesTheCharacterFlushesAndKeepsTheRest) {
  // From here to the text line are values a new game must leave alone. The four after that, level,
  // weapon, elixirs and day, belong to the old run and must be replaced.
  prefs().setInt(storekey::kSouls, 321);
  prefs().setInt(storekey::kRecord, 17);
  // Alternating true and false catches a new game that clears the unlocked jobs as well as one
  // that sets them all.
  for (int i = 1; i <= 5; ++i) prefs().setBool(storekey::kJobUnlocked + std::to_string(i), i % 2 == 1);
  prefs().setFloat(storekey::kVolume, 0.5f);
  prefs().setBool(storekey::kFirstGame, true);
  prefs().setBool(storekey::kContinue, true);
  prefs().setString(storekey::indexed(storekey::kTextLine, 0), "前の画面");
  prefs().setInt(storekey::kLevel, 40);
  prefs().setInt(storekey::kWeapon, 60);
  prefs().setInt(storekey::kElixirs, 4);
  prefs().setInt(storekey::kDay, 33);

  DungeonData::newGame(3, 25, 7, 4, 12, 150, 2);

  EXPECT_EQ(DungeonData::getJob(), 3);
  EXPECT_EQ(DungeonData::getLv(), 1);
  EXPECT_EQ(DungeonData::getEXP(), 0);
  // The raw key holds the base maximum. getMaxHP gives the same 25 only because level 1 adds
  // nothing.
  EXPECT_EQ(prefs().getInt(storekey::kMaxLife), 25);
  EXPECT_EQ(DungeonData::getNowHP(), 25);
  EXPECT_EQ(DungeonData::getMaxHP(), 25);
  EXPECT_EQ(DungeonData::getBaseATK(), 7);
  EXPECT_EQ(DungeonData::getBaseDEF(), 4);
  EXPECT_EQ(DungeonData::getLuk(), 12);
  EXPECT_EQ(DungeonData::getWeapon(), 0);
  EXPECT_EQ(DungeonData::getArmor(), 0);
  EXPECT_EQ(DungeonData::getElixor(), 0);
  EXPECT_EQ(DungeonData::getKey(), 0);
  EXPECT_EQ(DungeonData::getMoney(), 150);
  EXPECT_EQ(DungeonData::getDay(), 1);
  EXPECT_EQ(DungeonData::getRND(), 2);

  EXPECT_EQ(DungeonData::getTamashi(), 321);
  EXPECT_EQ(DungeonData::getRecord(), 17);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(prefs().getBool(storekey::kJobUnlocked + std::to_string(i)), i % 2 == 1);
  EXPECT_FLOAT_EQ(prefs().getFloat(storekey::kVolume), 0.5f);
  EXPECT_TRUE(prefs().getBool(storekey::kFirstGame));
  EXPECT_TRUE(prefs().getBool(storekey::kContinue));
  EXPECT_EQ(prefs().getString(storekey::indexed(storekey::kTextLine, 0)), "前の画面");
  // Only runs started on screen write -1 to the roulette key; absent it reads 0.
  EXPECT_FALSE(prefs().has(storekey::kChambersLeft));
  EXPECT_EQ(prefs().getInt(storekey::kChambersLeft), 0);

  // Flushed: the new character is already in the backend.
  EXPECT_EQ(prefs().pendingCount(), 0u);
  ASSERT_TRUE(memory().committed.count(storekey::kRandom));
  // Read from the backend, since prefs() would also show values that are still waiting to be
  // written.
  EXPECT_EQ(std::get<int>(memory().committed.at(storekey::kRandom)), 2);
  EXPECT_EQ(std::get<int>(memory().committed.at(storekey::kDay)), 1);
}

// The getters hand back stored numbers unchecked, even 9 or -3; the range check sits in the table
// lookups, so a number from the save should go through those and never index a table directly.
TEST_F(DungeonDataTest, AHandEditedSaveReadsSafely) {
  prefs().setInt(storekey::kJob, 9);
  prefs().setInt(storekey::kWeapon, 500);
  prefs().setInt(storekey::kArmour, -1);
  prefs().setInt(storekey::kMonsterId, -3);
  EXPECT_EQ(DungeonData::getJobName(DungeonData::getJob()), "ERROR");
  EXPECT_EQ(DungeonData::getWeaponName(DungeonData::getWeapon()), "ERROR");
  EXPECT_EQ(DungeonData::getWeaponAtk(DungeonData::getWeapon()), 0);
  EXPECT_EQ(DungeonData::getArmorDef(DungeonData::getArmor()), 0);
  EXPECT_EQ(DungeonData::getMonsterName(DungeonData::getNowMonsterID()), "ERROR");
  EXPECT_EQ(DungeonData::getMonsterHP(DungeonData::getNowMonsterID()), 0);
}

TEST_F(DungeonDataTest, BattleTextJoinsFourLinesEvenWhenEmpty) {
  DungeonData::setNowBattleText("【ウルフ】があらわれた！", "", "", "");
  EXPECT_EQ(DungeonData::getNowBattleText(), "【ウルフ】があらわれた！^^^");
  // Three separators are written whatever the lines hold, so each line keeps its position:
  // "a^^c^d" still has "c" third.
  DungeonData::setNowBattleText("a", "", "c", "d");
  EXPECT_EQ(prefs().getString(storekey::kBattleText), "a^^c^d");

  DungeonData::setNowMonsterID(35);
  // Unlike the player's life, a monster's may go below zero and is read back as stored.
  DungeonData::setNowMonsterHP(-12);
  DungeonData::setNowMonsterATK(531);
  EXPECT_EQ(prefs().getInt(storekey::kMonsterId), 35);
  EXPECT_EQ(DungeonData::getNowMonsterHP(), -12);
  EXPECT_EQ(DungeonData::getNowMonsterATK(), 531);
}

TEST_F(DungeonDataTest, SkillUsesDependOnLevelTen) {
  // One entry for each of the ten skill slots; the first table holds up to level 9, the second
  // from level 10. Slots 2, 3, 7 and 9 must be compared separately, since only some of them
  // change.
  const int low[] = {3, 1, 1, 1, 2, 1, 0, 1, 0, 1};
  const int high[] = {9, 2, 1, 1, 5, 2, 1, 2, 1, 1};
  for (int lv : {1, 9, 10, 99}) {
    DungeonData::setLv(lv);
    // Must follow setLv, because the reset chooses its counts by the level stored at that moment.
    DungeonData::resetSkillNum();
    for (int i = 0; i < DungeonData::kSkillSlots; ++i) {
      EXPECT_EQ(prefs().getInt(storekey::kSkillUses + std::to_string(i)), lv >= 10 ? high[i] : low[i])
          << "level " << lv << " skill " << i;
    }
  }
  DungeonData::setSkillNokori(4, 1);
  EXPECT_EQ(DungeonData::getSkillNokori(4), 1);
  // Slots run from 0 to 9. A write outside them leaves no key behind, and a read gives 0.
  DungeonData::setSkillNokori(10, 7);
  DungeonData::setSkillNokori(-1, 7);
  EXPECT_FALSE(prefs().has(storekey::indexed(storekey::kSkillUses, 10)));
  EXPECT_FALSE(prefs().has("SKL-1"));
  EXPECT_EQ(DungeonData::getSkillNokori(10), 0);
  EXPECT_EQ(DungeonData::getSkillNokori(-1), 0);
}
