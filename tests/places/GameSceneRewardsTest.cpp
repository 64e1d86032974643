// SPDX-License-Identifier: MIT
// Rewards: money, elixirs and keys with their limits and texts, the chest's weapon
// or armour drawn from the day, and souls.
#include <gtest/gtest.h>

#include "game/scene/FrameNodes.h"
#include "game/places/Rewards.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {
using Lines = std::array<std::string, 4>;

// Here the reward functions are called directly on the scene instead of through a button, and each
// is checked in three places: the stored value, the read-out on screen and the text or sound. The
// run uses newRun() with its defaults, which the money test relies on.
struct GameSceneRewardsTest : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun();
    // Drops whatever starting the run has played, so the lists compared later hold the sounds of
    // the rewards alone.
    h.audio.clear();
  }
};
}  // namespace

// The default run carries 10 gold: 10 + 25 = 35, then 35 - 30 = 5. A negative amount is a payment
// and goes through the same function, with the same sound and the same refresh of the read-out.
TEST_F(GameSceneRewardsTest, MoneyGoesBothWaysWithTheCoinSound) {
  addMoney(*h.game, 25);
  EXPECT_EQ(DungeonData::getMoney(), 35);
  EXPECT_EQ(h.labelText(kMoneyName), "35");
  addMoney(*h.game, -30);
  EXPECT_EQ(DungeonData::getMoney(), 5);
  EXPECT_EQ(h.labelText(kMoneyName), "5");
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_coin.mp3", "se_coin.mp3"}));
}

// Starts one below the limit of 5, so the first call reaches it and the second meets it. The
// refused elixir changes the text but not the count, and still plays the bottle sound.
TEST_F(GameSceneRewardsTest, TheFifthElixirIsTheLast) {
  DungeonData::setElixor(4);
  oneElixorGet(*h.game);
  EXPECT_EQ(DungeonData::getElixor(), 5);
  EXPECT_EQ(h.labelText(kElixirCountTag), " : 5");
  EXPECT_EQ(h.text(), (Lines{"エリクサーを手に入れた！", "", "", ""}));
  // The line is stored as well as shown, so the saved scene agrees with the screen.
  EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)), "エリクサーを手に入れた！");

  oneElixorGet(*h.game);
  EXPECT_EQ(DungeonData::getElixor(), 5);
  EXPECT_EQ(h.text(), (Lines{"エリクサーだ……！", "だが残念、これ以上持つことはできない。", "", ""}));
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_bin.mp3", "se_bin.mp3"}));
}

// The same pattern as for elixirs with a limit of 9: the call at 8 is accepted, the one at 9 is
// turned away with its own text and the same key sound.
TEST_F(GameSceneRewardsTest, TheNinthKeyIsPocketedTheTenthThrownAway) {
  DungeonData::setKey(8);
  oneKeyGet(*h.game);
  EXPECT_EQ(DungeonData::getKey(), 9);
  EXPECT_EQ(h.labelText(kKeyCountTag), " : 9");
  EXPECT_EQ(h.text(), (Lines{"これは……【魔法の鍵】だ。", "あらゆるものの錠前を開けられるという。", "",
                             "お前はそれをポケットに押し込んだ…。"}));

  oneKeyGet(*h.game);
  EXPECT_EQ(DungeonData::getKey(), 9);
  EXPECT_EQ(h.text(), (Lines{"これは……【魔法の鍵】だ！", "あらゆるものの錠前を開けられるという。",
                             "だが、これ以上は持っていても仕方あるまい。", "お前はそれを投げ捨てた。"}));
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_key.mp3", "se_key.mp3"}));
}

// If the first draw is a multiple of 15 the item is day + 10 + second % 3, otherwise day + second
// % 4, held to 1..99. So day 1 with 30 and 5 gives 1 + 10 + 2 = 13, with 16 and 7 gives 1 + 3 = 4,
// and day 97 with 1 and 3 would be 100 and becomes 99.
TEST_F(GameSceneRewardsTest, ChestItemFollowsTheDay) {
  const struct {
    int day;
    long q;  // the first draw, taken modulo 15
    long v;  // the second draw
    int item;
  } cases[] = {
      {1, 1, 0, 1},   {1, 14, 3, 4},   {1, 16, 7, 4},   // mostly the day plus 0..3
      {1, 0, 0, 11},  {1, 15, 2, 13},  {1, 30, 5, 13},  // one in fifteen: ten better, plus 0..2
      {96, 1, 3, 99}, {97, 1, 3, 99},  {97, 1, 0, 97},  // the table ends at 99
      {97, 0, 2, 99}, {200, 0, 0, 99}, {0, 1, 0, 1},    // and starts at 1
  };
  // Noted before the loops, so that the check at the end covers all the offers together.
  const int worn = DungeonData::getWeapon();
  const int armour = DungeonData::getArmor();
  for (const bool weapon : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << (weapon ? "weapon" : "armour") << " day " << c.day << " q " << c.q << " v "
                                      << c.v);
      DungeonData::setDay(c.day);
      h.audio.clear();
      // Made anew for each case, so drawn() counts the draws of a single offer.
      ScriptedRandom draws({c.q, c.v});
      if (weapon) {
        // The 2005 passed in comes back as the code of the button that declines, so the caller
        // decides where a refusal leads.
        goWeaponGet(*h.game, 2005);
      } else {
        goArmorGet(*h.game, 2005);
      }
      EXPECT_EQ(draws.drawn(), 2u);
      EXPECT_FALSE(draws.overrun());
      // The offered number is kept in the store, and nothing is put on until the player presses
      // the button for 2012 or 2011.
      EXPECT_EQ(h.prefs.getInt(storekey::kChestItem), c.item);
      const std::string name = weapon ? DungeonData::getWeaponName(c.item) : DungeonData::getArmorName(c.item);
      EXPECT_EQ(h.text(), (Lines{weapon ? "開けると中には武器が入っていた。" : "開けると中には防具が入っていた。",
                                 "これは……【" + name + "】……！", "だが強いか弱いかはよくわからない……。", ""}));
      EXPECT_EQ(h.labels(), (std::array<std::string, 8>{"", "装備する", "", "", "", "装備しない", "", ""}));
      EXPECT_EQ(h.codes(), (std::array<int, 8>{-1, weapon ? 2012 : 2011, -1, -1, -1, 2005, -1, -1}));
      EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_soubi.mp3"}));
    }
  }
  // Offering is not equipping.
  EXPECT_EQ(DungeonData::getWeapon(), worn);
  EXPECT_EQ(DungeonData::getArmor(), armour);
}

// The balance is added to and not replaced: 10 + 3 = 13, on the read-out as well.
TEST_F(GameSceneRewardsTest, FragmentsAddToTheSoulBalance) {
  DungeonData::setTamashi(10);
  addKakera(*h.game, 3);
  EXPECT_EQ(DungeonData::getTamashi(), 13);
  EXPECT_EQ(h.labelText(kSoulsName), "13");
  EXPECT_EQ(h.text(), (Lines{"【闇の欠片】を 3 つ手に入れた。", "手に乗せると同時、その欠片は淡い光を放つ。",
                             "輝く霧となってこの闇に溶けていった。", ""}));
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_kakera.mp3"}));
}
