// SPDX-License-Identifier: MIT
// The lairs: the danger once a day, turning to fight, running by luck, the quiet
// after the encounter, the chest a won fight may leave, and the next day's danger.
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "game/state/DayFlags.h"
#include "game/state/StoreKeys.h"
#include "tests/support/BattleFixture.h"

namespace {
const Lines kDanger = {"何かいる……！", "お前の後ろに間違いなく何かがいる。", "……これは……殺気だ……！", ""};
const Lines kQuiet = {"先ほどは危ない所だった……。", "あまり近寄りたくはない場所だ。", "", ""};
const Lines kEscaped = {"逃げ切ったようだ……。", "しかし一体なんだったのだろう……。", "", "このあたりは危険だ。"};
const Lines kAfter = {"お前は死闘を終えた……。", "再びの静寂がお前を包み――、", "また、悪夢のような霧が漂い始める。", ""};

struct LairsTest : BattleFixture {};

TEST_F(LairsTest, EveryLairIsDangerousUntilItsMonsterIsMet) {
  // Codes, flags and pictures run in step: the lair at 1020 + 10 × i uses kLairs[i], so 1070 pairs
  // with kLairs[5]. The last picture is a .png, the others .jpg.
  const struct {
    int entry;
    const char* flag;
    const char* picture;
  } lairs[] = {
      {1020, dayflag::kLairs[0], "b_1.jpg"}, {1030, dayflag::kLairs[1], "b_2.jpg"},
      {1040, dayflag::kLairs[2], "b_3.jpg"}, {1050, dayflag::kLairs[3], "b_4.jpg"},
      {1060, dayflag::kLairs[4], "b_5.jpg"}, {1070, dayflag::kLairs[5], "b_6.jpg"},
      {1080, dayflag::kLairs[6], "b_7.jpg"}, {1090, dayflag::kLairs[7], "b_8.png"},
  };
  start();
  for (const auto& l : lairs) {
    // Puts a sub picture on screen first, so the later check that kSubTag is absent shows that
    // entering the lair removes it.
    h.game->setSubSprite("s_2.png");
    h.audio.clear();
    h.game->event(l.entry);
    EXPECT_EQ(h.text(), kDanger) << l.entry;
    EXPECT_EQ(h.labels(), (Labels{"振り返る", "", "", "", "走って逃げる", "", "", ""}));
    // Turning round leads to entry + 1 and running to entry + 2. A slot without a label carries
    // -1.
    EXPECT_EQ(h.codes(), (Codes{l.entry + 1, -1, -1, -1, l.entry + 2, -1, -1, -1}));
    EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_walk0.mp3", "se_horror.mp3"}));
    EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), l.picture);
    EXPECT_FALSE(h.hasNode(kSubTag));
    EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag)->file(), "smoker.plist");
    EXPECT_EQ(h.game->currentMusic(), 99);
    EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 80);

    // start() ran once before the loop, so flags of earlier lairs are still set when the next one
    // is entered. A lair that looked at a flag other than its own would show the quiet text too
    // soon.
    DungeonData::eventFlagOn(l.flag);
    h.game->event(l.entry);
    EXPECT_EQ(h.text(), kQuiet) << l.entry;
    EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "", "", "", "闇に戻る"}));
    EXPECT_EQ(h.codes()[7], kHub);
    EXPECT_EQ(h.game->currentMusic(), 0);
  }
}

TEST_F(LairsTest, TurningFightsTheMonsterOfTheDayAndTheLairGoesQuiet) {
  start(0, 20, 50, 5, 5, 6);
  h.game->event(1040);
  // Scripted after the lair is entered, so the numbers go to the choice that starts the fight. The
  // draw 2 plus half of the 6 given to start() makes monster 5.
  ScriptedRandom rnd({1, 2});  // an ordinary encounter: 2 + 6 / 2
  ASSERT_TRUE(h.choose(1));
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kLairs[2]));
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterId), 5);
  // A won fight comes back at entry + 3: 1043 for 1040, as 1073 for 1070 further down.
  EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1043);
  EXPECT_EQ(h.labels()[0], "通常攻撃");
}

TEST_F(LairsTest, RunningAwayDependsOnLuck) {
  // The run succeeds once luck plus the draw reaches 50: 10 + 39 = 49 is caught, 10 + 40 = 50
  // escapes. With luck 0 even the draw 49 falls short.
  const struct {
    int luck;
    long draw;
    bool escapes;
  } cases[] = {
      {10, 39, false}, {10, 40, true}, {10, 49, true}, {0, 49, false},  // without luck never
      {50, 0, true},                                                    // with 50 always
  };
  for (const auto& c : cases) {
    start(0, 20, 5, 5, c.luck);
    h.game->event(1070);
    // An escape uses the first number and leaves two, which shows that no encounter was rolled.
    // Being caught uses up all three.
    ScriptedRandom rnd({c.draw, 1, 0});  // the run, then an encounter if caught
    h.audio.clear();
    ASSERT_TRUE(h.choose(5));
    // Checked before the branch because the lair is marked as met whether the run succeeds or
    // fails.
    EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kLairs[5])) << c.draw;
    EXPECT_EQ(h.audio.effects()[0], "se_run.mp3");
    if (c.escapes) {
      EXPECT_EQ(h.text(), kEscaped);
      EXPECT_EQ(h.labels(), (Labels{"ふぅ……", "", "", "", "", "", "", ""}));
      EXPECT_EQ(h.codes()[0], kHub);
      EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
      EXPECT_EQ(h.game->currentMusic(), 0);
      EXPECT_EQ(rnd.remaining(), 2u);
    } else {
      // Caught: the fight starts with no words of its own.
      EXPECT_TRUE(h.prefs.getBool(storekey::kBattle)) << c.luck << " " << c.draw;
      EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1073);
      EXPECT_EQ(h.text()[0],
                "【" + DungeonData::getMonsterName(h.prefs.getInt(storekey::kMonsterId)) + "】があらわれた！");
      EXPECT_EQ(rnd.remaining(), 0u);
    }
    // Entering again has to give the quiet text after an escape and after being caught alike.
    h.game->event(1070);
    EXPECT_EQ(h.text(), kQuiet);
  }
}

TEST_F(LairsTest, AWonFightMayLeaveAChest) {
  // A chest appears when luck plus the draw exceeds 85: 10 + 75 = 85 gives none, 10 + 76 = 86
  // gives one. Luck 90 finds it even with the draw 0.
  const struct {
    int luck;
    long draw;
    bool chest;
  } cases[] = {{10, 75, false}, {10, 76, true}, {0, 85, false}, {0, 86, true}, {90, 0, true}};
  for (const auto& c : cases) {
    start(0, 20, 5, 5, c.luck);
    h.audio.clear();
    ScriptedRandom rnd({c.draw});
    // Goes straight to the scene that follows a win in lair 1090, so no battle has to be played to
    // test the chest roll.
    h.game->event(1093);
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_EQ(h.text(), kAfter);
    EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_soubi.mp3"}));
    EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_8.png");
    if (c.chest) {
      EXPECT_EQ(h.labels(), (Labels{"ふぅ……", "", "", "", "", "", "", "……おや？"})) << c.draw;
      EXPECT_EQ(h.codes(), (Codes{kHub, -1, -1, -1, -1, -1, -1, 2000}));
    } else {
      EXPECT_EQ(h.labels(), (Labels{"ふぅ……", "", "", "", "", "", "", ""})) << c.draw;
    }
  }
}

TEST_F(LairsTest, AWholeEncounterFromTheLairToItsChest) {
  start(0, 20, 50, 5, 10);
  h.game->event(1020);
  {
    // The block ends this script before the attack gets one of its own, so numbers cannot run over
    // from one step to the next.
    ScriptedRandom encounter({1, 0});
    ASSERT_TRUE(h.choose(1));  // 振り返る
  }
  // Set once the encounter has begun, so the rest of the test has a monster attack of 2 whichever
  // monster was drawn.
  DungeonData::setNowMonsterATK(2);
  {
    ScriptedRandom attack(attackDraws(99, 99));
    ASSERT_TRUE(h.choose(1));  // 50 × 0.7 fells any monster of day 1
  }
  h.advance(1.2);
  ASSERT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
  ScriptedRandom after({76});  // 76 + 10 luck finds a chest
  ASSERT_TRUE(h.choose(5));
  EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.text(), kAfter);
  ASSERT_TRUE(h.choose(8));  // ……おや？
  EXPECT_EQ(h.text()[0], "これは……宝箱がある！");
  // Leaving the chest goes to the hub and not back into the lair.
  EXPECT_EQ(h.prefs.getInt(storekey::kChestReturn), kHub);
  EXPECT_EQ(h.codes()[7], kHub);
}

TEST_F(LairsTest, TheNextDaysMapMakesTheLairDangerousAgain) {
  start();
  DungeonData::eventFlagOn(dayflag::kLairs[3]);
  h.game->event(1050);
  // Proves that the flag had silenced the lair, without which the danger text after resetYamis()
  // would show nothing.
  ASSERT_EQ(h.text(), kQuiet);
  DungeonData::resetYamis();
  h.game->event(1050);
  EXPECT_EQ(h.text(), kDanger);
}
}  // namespace
