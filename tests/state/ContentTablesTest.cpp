// SPDX-License-Identifier: MIT
#include "game/state/ContentTables.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/state/DungeonData.h"

namespace {

// Serves both weapons and armour: value is compared with the attack in one test and with the
// defence in the other.
struct ItemRow {
  int index;
  const char* name;
  int value;
};

// The numbers stand in the order in which MonsterRows checks its getters. Experience has no
// column, because getMonsterEXP adds a share that depends on the day.
struct MonsterRow {
  int index;
  const char* name;
  int hp, atk, def, def2, type;
};

}  // namespace

TEST(ContentTablesTest, JobNames) {
  // The loop runs to kJobCount, not to the length of this array, so a seventh job needs a seventh
  // name here or the loop reads past the end.
  const char* expected[] = {"冒険者", "レンジャー", "アスリート", "マジシャン", "剣聖", "吸血鬼"};
  for (int i = 0; i < kJobCount; ++i) EXPECT_EQ(DungeonData::getJobName(i), expected[i]) << i;
}

TEST(ContentTablesTest, WeaponRows) {
  // Rows 52 and 53 share a name and differ only in attack, 50 against 10, so a table shifted by
  // one there shows up only in the value check.
  const ItemRow rows[] = {
      {0, "なし", 0},          {1, "棒", 1},           {13, "☆モラ・ルタ", 1},
      {48, "カトラス?", 40},   {49, "パルチザン", 33},  {50, "カトラス?", 30},
      {52, "カトラス?", 50},   {53, "カトラス?", 10},   {60, "★妖刀ムラマサ", 44},
      {62, "☆荒野の風", 0},    {86, "☆伝説の険", 5},   {94, "★バルムンク", 120},
      {99, "★ラグナロク", 150},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(DungeonData::getWeaponName(r.index), r.name) << r.index;
    EXPECT_EQ(DungeonData::getWeaponAtk(r.index), r.value) << r.index;
  }
  // The one row whose attack text is empty rather than "0".
  EXPECT_EQ(findWeapon(62)->attack, "");
}

TEST(ContentTablesTest, ArmorRows) {
  const ItemRow rows[] = {
      {0, "なし", 0},           {1, "マフラー", 1},          {26, "☆空気の鎧", 1},
      {49, "東方の鎧+2", 35},   {53, "東方の鎧?", 40},       {54, "東方の鎧?", 30},
      {55, "東方の鎧?", 50},    {56, "東方の鎧?", 20},       {57, "東方の鎧?", 15},
      {76, "☆大将軍の甲冑", 300}, {83, "ヴァルキリー", 235}, {91, "☆アスプリカ", 385},
      {97, "☆コットン", 5},     {99, "★勇者の鎧", 450},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(DungeonData::getArmorName(r.index), r.name) << r.index;
    EXPECT_EQ(DungeonData::getArmorDef(r.index), r.value) << r.index;
  }
}

TEST(ContentTablesTest, MonsterRows) {
  // Rows 50 and 51, and 60 and 61, sit on either side of a change of type. The zero life of row 51
  // is real table data, not the zero given for a bad index.
  const MonsterRow rows[] = {
      {0, "ウルフ", 10, 1, 30, 0, 0},
      {14, "シャドー", 20, 50, 30, 2, 0},
      {28, "デス", 50, 80, 0, 2, 0},
      {50, "ベヒーモス", 1500, 50, 30, 2, 0},
      {51, "☆ゴールドモス", 0, 200, 95, 0, 10},
      {52, "☆ボックス", 5, 200, 90, 0, 10},
      {55, "☆ボックス２", 30, 200, 30, 0, 10},
      {60, "☆太りしもの", 400, 350, 30, 2, 10},
      {61, "優しげな男", 30, 5, 30, 2, 9},
      {64, "怒りの鍛冶屋", 9999, 500, 30, 2, 11},
      {65, "怒りの鎧屋", 9999, 500, 30, 2, 11},
      {68, "男", 30, 0, 30, 2, 9},
      {70, "巨大蜘蛛", 30, 220, 30, 2, 9},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(DungeonData::getMonsterName(r.index), r.name) << r.index;
    EXPECT_EQ(DungeonData::getMonsterHP(r.index), r.hp) << r.index;
    EXPECT_EQ(DungeonData::getMonsterATK(r.index), r.atk) << r.index;
    EXPECT_EQ(DungeonData::getMonsterDEF(r.index), r.def) << r.index;
    EXPECT_EQ(DungeonData::getMonsterDEF2(r.index), r.def2) << r.index;
    EXPECT_EQ(DungeonData::getMonsterType(r.index), r.type) << r.index;
  }
  // The table holds experience as text, so it is parsed here directly; getMonsterEXP would mix in
  // the day's share.
  EXPECT_EQ(tableNumber(findMonster(0)->exp), 3);
  EXPECT_EQ(tableNumber(findMonster(51)->exp), 30);
  EXPECT_EQ(tableNumber(findMonster(70)->exp), 70);
}

TEST(ContentTablesTest, MonsterTypesFollowTheirRangesAndPicturesAreNotOffset) {
  for (int m = 0; m < kMonsterCount; ++m) {
    // Type 9 is what remains after the other ranges: 61 to 63 and 66 to 70. The branches run in
    // order, so the test for 64 and 65 is reached only above 60.
    int expected = 9;
    if (m <= 50) expected = 0;
    else if (m <= 60) expected = 10;
    else if (m == 64 || m == 65) expected = 11;
    EXPECT_EQ(DungeonData::getMonsterType(m), expected) << m;
    EXPECT_EQ(DungeonData::getMonsterZahyo(m), 0) << m;
    EXPECT_FALSE(findMonster(m)->name.empty()) << m;
  }
}

TEST(ContentTablesTest, ExperienceCurveAndUnlockCosts) {
  EXPECT_EQ(expTableAt(0), 0);
  EXPECT_EQ(DungeonData::getReqExp(1), 9);
  EXPECT_EQ(DungeonData::getReqExp(50), 97920);
  EXPECT_EQ(DungeonData::getReqExp(77), 2176445);
  EXPECT_EQ(DungeonData::getReqExp(96), 18645446);
  // The curve falls here, from 18645446 at 96 to 2000000 at 97. Code that walks it can't stop at
  // the first threshold not yet reached.
  EXPECT_EQ(DungeonData::getReqExp(97), 2000000);
  EXPECT_EQ(DungeonData::getReqExp(98), 2500000);

  const int costs[] = {0, 100, 500, 1500, 4500, 6666, 9999, 9999};
  for (int i = 0; i < kSoulCostCount; ++i) EXPECT_EQ(DungeonData::getKakera(i), costs[i]) << i;
}

// Indices from a damaged save read a visible "ERROR" and zeros, never past a table.
TEST(ContentTablesTest, IndicesOutsideATableReadErrorAndZero) {
  for (int job : {-1, 6, 9}) EXPECT_EQ(DungeonData::getJobName(job), "ERROR") << job;
  for (int item : {-1, 100, 500, INT_MIN, INT_MAX}) {
    EXPECT_EQ(DungeonData::getWeaponName(item), "ERROR") << item;
    EXPECT_EQ(DungeonData::getWeaponAtk(item), 0) << item;
    EXPECT_EQ(DungeonData::getArmorName(item), "ERROR") << item;
    EXPECT_EQ(DungeonData::getArmorDef(item), 0) << item;
  }
  // 71 is the first index past the last monster, 70. The type read for it is 0, which monsters 0
  // to 50 also have, so only the name tells a bad index from a real one.
  for (int m : {-3, 71, 1000}) {
    EXPECT_EQ(DungeonData::getMonsterName(m), "ERROR") << m;
    EXPECT_EQ(DungeonData::getMonsterHP(m), 0) << m;
    EXPECT_EQ(DungeonData::getMonsterATK(m), 0) << m;
    EXPECT_EQ(DungeonData::getMonsterDEF(m), 0) << m;
    EXPECT_EQ(DungeonData::getMonsterDEF2(m), 0) << m;
    EXPECT_EQ(DungeonData::getMonsterType(m), 0) << m;
    EXPECT_EQ(DungeonData::getMonsterZahyo(m), 0) << m;
  }
  EXPECT_EQ(DungeonData::getKakera(-1), 0);
  EXPECT_EQ(DungeonData::getKakera(8), 0);
  // expTableAt gives 0 past its end, whereas getReqExp clamps 99 to the last threshold, 2500000.
  EXPECT_EQ(expTableAt(99), 0);
}

TEST(ContentTablesTest, TableNumbersReadLikeAtoi) {
  // Leading blanks and a sign are accepted and reading stops at the first other character, so
  // "12abc" gives 12. Values beyond int saturate, a case the C standard leaves undefined for atoi.
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},      {"0", 0},    {"42", 42},      {"-7", -7},       {"+5", 5},
      {" 12", 12},  {"12abc", 12}, {"abc", 0},    {"-", 0},         {"9999", 9999},
      {"99999999999", INT_MAX},  {"-99999999999", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(tableNumber(c.text), c.value) << '"' << c.text << '"';
}
