// SPDX-License-Identifier: MIT
// Whole battles through the buttons and the virtual clock: the normal attack with its
// first strike and critical, victory with experience or souls, death on both paths,
// the elixir, both flights, the end of a battle, and what the store holds the moment
// a press has been handled.
#include <climits>

#include "game/scene/FrameNodes.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "game/battle/Battle.h"
#include "game/state/HallOfFame.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"
#include "tests/support/BattleFixture.h"

namespace {
constexpr int kAttackButton = 1;
constexpr int kElixirButton = 5;
constexpr int kFleeButton = 8;
constexpr int kBottom = 1990;  // a scene to come back to: the bottom of darkness

const Labels kWolfButtons = {"通常攻撃", "", "", "", "エリクサー(0)", "", "", "逃走"};

struct BattleFlowTest : BattleFixture {
  // The four lines as they appear, checked just before and just after each step.
  void expectSteps(const std::array<double, 4>& steps, const Lines& lines, int shown = 4) {
    Lines sofar = kNoLines;
    for (int i = 0; i < shown; ++i) {
      at(steps[i] - 0.01);
      EXPECT_EQ(h.text(), sofar) << "before step " << i;
      sofar[i] = lines[i];
      at(steps[i] + 0.01);
      EXPECT_EQ(h.text(), sofar) << "after step " << i;
    }
  }
};

TEST_F(BattleFlowTest, AnOrdinaryExchangeReplaysItsFourLinesWhileInputIsHeld) {
  start();
  fight(kWolf, kBottom);
  ScriptedRandom rnd(attackDraws(46, 8));  // 46 + 5 luck: first; 8 is no critical
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(rnd.remaining(), 0u);

  // Resolved at once: 5 × 0.7 = 3.5 → 3 dealt, one taken.
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 6);
  EXPECT_EQ(DungeonData::getNowHP(), 19);
  EXPECT_EQ(h.prefs.getString(storekey::kBattleText),
            "お前の攻撃だ！命中！^【ウルフ】に 3 のダメージを与えた！^【ウルフ】の攻撃！^1のダメージ！");
  EXPECT_EQ(h.text(), kNoLines);
  EXPECT_EQ(h.labels(), kWaitLabels);
  EXPECT_FALSE(h.game->isTouchable());

  expectSteps({0.1, 0.6, 1.1, 1.6}, {"お前の攻撃だ！命中！", "【ウルフ】に 3 のダメージを与えた！", "【ウルフ】の攻撃！", "1のダメージ！"});
  EXPECT_NEAR(playedAt("se_swing.mp3"), 0.1, 1e-9);
  EXPECT_NEAR(playedAt("se_damage1.mp3"), 0.6, 1e-9);
  EXPECT_NEAR(playedAt("se_soubi.mp3"), 1.1, 1e-9);
  EXPECT_NEAR(playedAt("se_hidan.mp3"), 1.6, 1e-9);
  EXPECT_EQ(h.labelText(kLifeName), " 19 / 20 ");

  // Held for 2.0 s (and the 0.03 s every hold adds): a press before then is ignored.
  at(2.02);
  EXPECT_EQ(h.labels(), kWaitLabels);
  h.choose(kAttackButton);
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 6);
  at(2.04);
  EXPECT_TRUE(h.game->isTouchable());
  EXPECT_EQ(h.labels(), kWolfButtons);
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
}

TEST_F(BattleFlowTest, TheFastBattleSpeedHalvesTheHoldsAndChangesNothingElse) {
  start();
  h.prefs.setBool(storekey::kFastBattle, true);
  fight(kWolf, kBottom);
  ScriptedRandom rnd(attackDraws(46, 8));
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(rnd.remaining(), 0u);  // the same draws
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 6);
  expectSteps({0.05, 0.3, 0.55, 0.8}, {"お前の攻撃だ！命中！", "【ウルフ】に 3 のダメージを与えた！", "【ウルフ】の攻撃！", "1のダメージ！"});
  EXPECT_NEAR(playedAt("se_hidan.mp3"), 0.8, 1e-9);
  at(0.98);
  EXPECT_EQ(h.labels(), kWaitLabels);
  at(1.04);
  EXPECT_TRUE(h.game->isTouchable());
  EXPECT_EQ(h.labels(), kWolfButtons);
}

TEST(BattleFirstStrike, NeedsRollPlusLuckOf51AndCriticalARollUnderLuckPlus3) {
  const struct {
    int luck;
    long first;
    long critical;
    bool strikesFirst;
    bool isCritical;
  } cases[] = {
      {0, 51, 3, true, false},  {0, 50, 0, false, true}, {0, 99, 2, true, true},
      {5, 46, 7, true, true},   {5, 45, 8, false, false},
  };
  for (const auto& c : cases) {
    GameHarness g;
    g.prefs.setBool(storekey::kFirstGame, true);
    g.newRun(0, 20, 5, 5, c.luck);
    g.advance(5);
    BattleStart(*g.game, kWolf, kHub);
    DungeonData::setNowMonsterATK(2);
    ScriptedRandom rnd(attackDraws(c.first, c.critical));
    ASSERT_TRUE(g.choose(kAttackButton));
    // A critical blow ignores the defence: 5 × 1.25 = 6.25 → 6; else 5 × 0.7 → 3.
    const std::string blow = c.isCritical ? "6" : "3";
    const std::string hit = c.isCritical ? "お前の攻撃だ！クリティカルヒット！" : "お前の攻撃だ！命中！";
    const std::string bt = g.prefs.getString(storekey::kBattleText);
    if (c.strikesFirst) {
      EXPECT_EQ(bt, hit + "^【ウルフ】に " + blow + " のダメージを与えた！^【ウルフ】の攻撃！^1のダメージ！") << c.first;
      EXPECT_EQ(g.prefs.getInt(storekey::indexed(storekey::kStepEffect, 1)), c.isCritical ? 1 : 0);
    } else {
      EXPECT_EQ(bt, "【ウルフ】の攻撃！ 1のダメージ！^" + hit + "^【ウルフ】に " + blow + " のダメージを与えた！^") << c.first;
      EXPECT_EQ(g.prefs.getInt(storekey::indexed(storekey::kStepEffect, 2)), c.isCritical ? 3 : 2);
      EXPECT_EQ(g.prefs.getInt(storekey::indexed(storekey::kStepEffect, 3)), 99);
    }
  }
}

TEST_F(BattleFlowTest, AnOrdinaryBlowDoesAtLeastOne) {
  start(0, 20, 1);
  fight(2);  // ゾンビ: 30 %, then 2 flat
  ScriptedRandom rnd(attackDraws(99, 99));
  const int before = h.prefs.getInt(storekey::kMonsterLife);
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), before - 1);
}

TEST_F(BattleFlowTest, ABlowLeavingOneLifeDefeatsTheEnemy) {
  start(0, 20, 12);
  fight(kWolf, kBottom);  // 9 life; 12 × 0.7 = 8.4 → 8 leaves 1
  h.audio.clear();
  ScriptedRandom rnd(attackDraws(99, 99));
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 1);
  EXPECT_EQ(DungeonData::getNowHP(), 20);  // no counterattack
  EXPECT_EQ(DungeonData::getEXP(), 7);     // 3 + half the day's curve entry
  EXPECT_EQ(h.prefs.getString(storekey::kBattleText),
            "お前の攻撃だ！命中！^【ウルフ】に 8 のダメージを与えた！^……【ウルフ】を倒した！^経験値7を獲得！");

  expectSteps({0.1, 0.6, 1.1, 1.6}, {"お前の攻撃だ！命中！", "【ウルフ】に 8 のダメージを与えた！", "……【ウルフ】を倒した！",
                                     "経験値7を獲得！"},
              3);
  // The defeat step brings up the end button at once and the enemy fades.
  EXPECT_EQ(h.buttons(), (Buttons{{5, "旅を続ける", kEndBattle}}));
  EXPECT_TRUE(h.game->isTouchable());
  EXPECT_NEAR(playedAt("se_enemykill.mp3"), 1.1, 1e-9);
  at(2.2);
  EXPECT_FALSE(h.hasNode(kEnemyName));
  EXPECT_EQ(h.text()[3], "経験値7を獲得！");
  // The cancelled hold does not bring the battle buttons back over the end button.
  at(3);
  EXPECT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));

  ASSERT_TRUE(press(5));
  EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
  EXPECT_FALSE(h.prefs.getBool(storekey::kAwakened));
  EXPECT_EQ(h.text()[0], "お前は闇の底に辿り着いた……。");
  EXPECT_EQ(h.codes()[4], 1991);
}

TEST_F(BattleFlowTest, AHandEditedEnemyLifeAtTheBottomStaysThereAndFalls) {
  start(0, 20, 12);
  fight(kWolf, kBottom, 0);
  h.prefs.setInt(storekey::kMonsterLife, INT_MIN);
  ScriptedRandom rnd(attackDraws(99, 99));
  ASSERT_TRUE(press(kAttackButton));
  // The blow cannot wrap the enemy's life round to the top of an int.
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), INT_MIN);
  EXPECT_EQ(h.prefs.getString(storekey::kBattleText),
            "お前の攻撃だ！命中！^【ウルフ】に 8 のダメージを与えた！^……【ウルフ】を倒した！^経験値7を獲得！");
}

TEST_F(BattleFlowTest, ALevelGainedIsAnnouncedAndSounded) {
  start(0, 20, 12);
  DungeonData::setEXP(5);
  fight(kWolf);
  ScriptedRandom rnd(attackDraws(99, 99));
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(DungeonData::getLv(), 2);
  EXPECT_EQ(h.prefs.getInt(storekey::indexed(storekey::kStepEffect, 3)), 3);
  at(1.7);
  EXPECT_EQ(h.text()[3], "経験値7を獲得！レベルが上がった！");
  EXPECT_NEAR(playedAt("se_lvup.mp3"), 1.6, 1e-9);
  EXPECT_EQ(h.labelText(kLevelTag), "Lv : 2");
}

TEST_F(BattleFlowTest, EnemyFirstThenTheCharactersBlowFellsIt) {
  start(0, 20, 12);
  fight(kWolf, kBottom);
  ScriptedRandom rnd(attackDraws(0, 99));
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(DungeonData::getNowHP(), 19);
  expectSteps({0.1, 0.6, 1.1, 1.6}, {"【ウルフ】の攻撃！ 1のダメージ！", "お前の攻撃だ！命中！", "8 のダメージ！【ウルフ】を倒した！",
                                     "経験値7を獲得！"});
  EXPECT_NEAR(playedAt("se_hidan.mp3"), 0.1, 1e-9);
  // Without a defeat line before it the reward step ends the battle itself.
  EXPECT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
  at(3);
  EXPECT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
  EXPECT_FALSE(h.hasNode(kEnemyName));
}

TEST_F(BattleFlowTest, EnemyFirstAndTheEnemySurvivesShowsNothingAtStepThree) {
  start();
  fight(kWolf);
  ScriptedRandom rnd(attackDraws(0, 99));
  ASSERT_TRUE(press(kAttackButton));
  expectSteps({0.1, 0.6, 1.1, 1.6}, {"【ウルフ】の攻撃！ 1のダメージ！", "お前の攻撃だ！命中！", "【ウルフ】に 3 のダメージを与えた！", ""});
  EXPECT_FALSE(h.hasNode(kTextNames[3]));
}

TEST_F(BattleFlowTest, KilledBeforeStrikingShowsTwoLinesAndOnlyTheEndButton) {
  start(0, 1);
  fight(kWolf, kBottom);
  ScriptedRandom rnd(attackDraws(0, 99));
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(DungeonData::getNowHP(), 0);
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 9);

  expectSteps({0.1, 0.6, 0, 0}, {"【ウルフ】の攻撃！ 1のダメージ！", "ああ、死んでしまった！", "", ""}, 2);
  EXPECT_EQ(h.buttons(), (Buttons{{5, "終わった…", kGameOver}}));
  EXPECT_TRUE(h.game->isTouchable());
  EXPECT_FALSE(h.prefs.getBool(storekey::kContinue));
  EXPECT_FALSE(h.audio.isMusicPlaying());
  EXPECT_TRUE(h.logged("te００１"));
  EXPECT_TRUE(h.logged("te００１end"));
  at(3);
  EXPECT_EQ(h.text(), (Lines{"【ウルフ】の攻撃！ 1のダメージ！", "ああ、死んでしまった！", "", ""}));
  EXPECT_EQ(h.labels(), onlyLabel(5, "終わった…"));

  ASSERT_TRUE(press(5));
  EXPECT_TRUE(h.hasNode(kToTitleTag));  // the game over's button to the title
  EXPECT_FALSE(h.prefs.getBool(storekey::kContinue));
}

TEST_F(BattleFlowTest, ADeathRightAfterTheBattleStartsLeavesTheMusicSilent) {
  start(0, 1);
  BattleStart(*h.game, kWolf, kBottom);  // the battle music is still fading in
  DungeonData::setNowMonsterATK(2);
  ScriptedRandom rnd(attackDraws(0, 99));
  ASSERT_TRUE(press(kAttackButton));
  at(3);
  EXPECT_FALSE(h.audio.isMusicPlaying());  // the pending battle track never starts
}

TEST_F(BattleFlowTest, KilledByTheCounterattackDiesAtStepThree) {
  start(0, 1);
  fight(kWolf);
  ScriptedRandom rnd(attackDraws(99, 99));
  ASSERT_TRUE(press(kAttackButton));
  expectSteps({0.1, 0.6, 1.1, 1.6},
              {"お前の攻撃だ！命中！", "【ウルフ】に 3 のダメージを与えた！", "【ウルフ】の攻撃！", "1のダメージ！　ああ、死んでしまった！"});
  EXPECT_TRUE(h.prefs.getBool(storekey::kContinue) == false);
  EXPECT_EQ(h.labels(), onlyLabel(5, "終わった…"));
  at(3);
  EXPECT_EQ(h.buttons(), (Buttons{{5, "終わった…", kGameOver}}));
}

TEST_F(BattleFlowTest, TheEnragedShopkeeperKillsWithOneBlow) {
  start(0, 57, 5, 5, 5, 3);
  BattleStart(*h.game, 64, kHub);  // its own attack: no lowering
  h.advance(2);
  // Guard, the always-drawn one, the day term; first strike and no critical.
  ScriptedRandom rnd({0, 0, 0, 0, 0, 0, 0, 99, 99});
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(DungeonData::getNowHP(), 0);
  EXPECT_EQ(h.prefs.getString(storekey::kBattleText).substr(h.prefs.getString(storekey::kBattleText).rfind('^') + 1),
            "213のダメージ！　ああ、死んでしまった！");
  at(1.7);
  EXPECT_EQ(h.labels(), onlyLabel(5, "終わった…"));
}

TEST_F(BattleFlowTest, ARareMonsterGivesSoulsAndALongFarewell) {
  start(0, 20, 5, 5, 5, 10);
  const int souls = DungeonData::getTamashi();
  fight(51, kBottom, 2);  // ☆ゴールドモス: 95 % defence, so the blow is the floor of 1
  ScriptedRandom rnd(attackDraws(99, 99));
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(DungeonData::getTamashi(), souls + 30);
  EXPECT_EQ(DungeonData::getEXP(), 0);
  EXPECT_NEAR(playedAt("se_kakera.mp3"), 0.0, 1e-9);
  EXPECT_EQ(h.labelText(kSoulsName), std::to_string(souls + 30));

  at(1.2);
  EXPECT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
  EXPECT_TRUE(h.hasNode(kEnemyName));  // a rare enemy does not fade at the defeat line
  at(1.61);
  EXPECT_EQ(h.text()[3], "闇の欠片を 30 つ、手に入れた！");
  EXPECT_EQ(h.buttons(), (Buttons{{5, "やった！", kEndBattle}}));
  EXPECT_FALSE(h.audio.isMusicPlaying());
  at(1.6 + 3.9);
  EXPECT_TRUE(h.hasNode(kEnemyName));
  at(1.6 + 4.05);
  EXPECT_FALSE(h.hasNode(kEnemyName));
  EXPECT_EQ(h.labels(), onlyLabel(5, "やった！"));
}

TEST_F(BattleFlowTest, TheStoreHoldsTheWholeResultTheMomentThePressEnds) {
  start(0, 20, 13);  // 13 × 0.7 = 9.1: the wolf's 9 life are gone
  fight(kWolf, kBottom);
  ScriptedRandom rnd(attackDraws(99, 99));
  const int commitsBefore = h.store->commits;
  ASSERT_TRUE(press(kAttackButton));
  // One transaction, already committed: a kill now loses only the animation.
  EXPECT_EQ(h.store->commits, commitsBefore + 1);
  EXPECT_EQ(committedInt(storekey::kMonsterLife), 0);
  EXPECT_EQ(committedInt(storekey::kExperience), 7);
  EXPECT_EQ(committedString(storekey::kBattleText),
            "お前の攻撃だ！命中！^【ウルフ】に 9 のダメージを与えた！^……【ウルフ】を倒した！^経験値7を獲得！");
  EXPECT_EQ(committedInt(storekey::indexed(storekey::kStepEffect, 2)), 1);
  // The buttons the turn ends with are stored too, not the command just given.
  EXPECT_EQ(committedString(storekey::indexed(storekey::kBattleCaption, 0)), "");
  EXPECT_EQ(committedString(storekey::indexed(storekey::kBattleCaption, 4)), "旅を続ける");
  EXPECT_EQ(committedInt(storekey::indexed(storekey::kBattleCode, 4)), kEndBattle);

  // Reopened from the store before any step ran: the battle with its result.
  h.openGame();
  EXPECT_EQ(h.text(), (Lines{"お前の攻撃だ！命中！", "【ウルフ】に 9 のダメージを与えた！", "……【ウルフ】を倒した！", "経験値7を獲得！"}));
  EXPECT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
  EXPECT_FALSE(h.hasNode(kEnemyName));
  ASSERT_TRUE(h.choose(5));
  EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.text()[0], "お前は闇の底に辿り着いた……。");
}

TEST_F(BattleFlowTest, ADeathIsStoredWithItsOnlyButton) {
  start(0, 1);
  fight(kWolf);
  ScriptedRandom rnd(attackDraws(0, 99));
  const int commitsBefore = h.store->commits;
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(committedInt(storekey::kLife), 0);
  EXPECT_EQ(committedString(storekey::indexed(storekey::kBattleCaption, 4)), "終わった…");
  EXPECT_EQ(committedInt(storekey::indexed(storekey::kBattleCode, 4)), kGameOver);
  EXPECT_EQ(committedString(storekey::indexed(storekey::kBattleCaption, 0)), "");
  // The run ends with the blow, in its one commit: the best record and the hall of fame
  // have it before a line is shown, and a kill while the lines play leaves no run to load.
  EXPECT_FALSE(std::get<bool>(h.store->committed.at(storekey::kContinue)));
  EXPECT_EQ(committedInt(storekey::kRecord), DungeonData::getDay());
  ASSERT_EQ(h.store->tables[HallOfFame::table().name].size(), 1u);
  EXPECT_EQ(h.store->commits, commitsBefore + 1);

  h.advance(5.0);
  EXPECT_EQ(h.labels(), onlyLabel(5, "終わった…"));
  ASSERT_TRUE(h.choose(5));
  EXPECT_TRUE(h.hasNode(kToTitleTag));
  EXPECT_EQ(HallOfFame::entries().size(), 1u) << "the game over must not record the run again";
}

TEST_F(BattleFlowTest, ATurnThatGoesOnStoresTheButtonsThatComeBack) {
  start(2, 20, 5, 5, 5);  // the athlete: big swing and roar
  fight(kWolf);
  ScriptedRandom rnd(join({{0}, oneDamage(), {99}}));  // big swing: B, D, hit roll
  ASSERT_TRUE(press(2));
  EXPECT_EQ(committedString(storekey::indexed(storekey::kBattleCaption, 1)), "おお振り(2)");
  h.openGame();
  EXPECT_EQ(h.labels()[1], "おお振り(2)");
  EXPECT_EQ(h.text()[1], "【ウルフ】に 7 のダメージを与えた！");
}

TEST_F(BattleFlowTest, Elixir) {
  start();
  fight(kWolf);
  // None carried.
  h.audio.clear();
  ASSERT_TRUE(press(kElixirButton));
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_boo.mp3"}));
  EXPECT_EQ(h.text(), (Lines{"素早く腰に手を当てる……っ！", "しかしそこにエリクサーはなかった…。", "", ""}));
  EXPECT_TRUE(h.game->isTouchable());

  // At full life it is refused and costs nothing.
  DungeonData::setElixor(2);
  ASSERT_TRUE(press(kElixirButton));
  EXPECT_EQ(DungeonData::getElixor(), 2);
  EXPECT_EQ(h.text()[1], "エリクサーを飲む必要はなさそうだ。");

  // The cursed sword will not allow it.
  DungeonData::setNowHP(5);
  DungeonData::setWeapon(60);
  h.audio.clear();
  ASSERT_TRUE(press(kElixirButton));
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_daan.mp3"}));
  EXPECT_EQ(h.text()[1], "「……必要ナイ……」");
  EXPECT_EQ(DungeonData::getNowHP(), 5);

  // Drunk: full life, one fewer, no turn and no hold; the text on screen stays.
  DungeonData::setWeapon(0);
  const Lines shown = h.text();
  h.audio.clear();
  ScriptedRandom rnd({});
  ASSERT_TRUE(press(kElixirButton));
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_potion.mp3"}));
  EXPECT_EQ(DungeonData::getNowHP(), 20);
  EXPECT_EQ(DungeonData::getElixor(), 1);
  EXPECT_EQ(h.labelText(kLifeName), " 20 / 20 ");
  EXPECT_EQ(h.prefs.getString(storekey::kBattleText),
            "エリクサーを飲んだ！^圧倒的なうまみ――ッ！^すごい！　生命力が満ちあふれる…！^お前のLIFEが全回復した！");
  EXPECT_EQ(h.text(), shown);
  EXPECT_TRUE(h.game->isTouchable());
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 9);
  EXPECT_EQ(rnd.drawn(), 0u);
}

TEST_F(BattleFlowTest, ASuccessfulFlightNeedsTheContinueButton) {
  start();
  fight(kWolf, kBottom);
  ScriptedRandom rnd({56});  // 56 + 5 luck reaches 61
  ASSERT_TRUE(press(kFleeButton));
  EXPECT_NEAR(playedAt("se_run.mp3"), 0.0, 1e-9);
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 0);
  EXPECT_EQ(DungeonData::getNowHP(), 20);
  const Lines escaped = {"お前は逃げ出した！", "……！", "……追ってこない。", "どうやら逃げ切ったようだ。"};
  EXPECT_EQ(h.text(), escaped);
  EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 3)), "どうやら逃げ切ったようだ。");
  EXPECT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
  EXPECT_TRUE(h.game->isTouchable());
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
  h.advance(0.69);
  EXPECT_TRUE(h.hasNode(kEnemyName));
  h.advance(0.02);
  EXPECT_FALSE(h.hasNode(kEnemyName));
  h.advance(5);
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));

  ASSERT_TRUE(h.choose(5));
  EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.text()[0], "お前は闇の底に辿り着いた……。");
}

TEST_F(BattleFlowTest, AFailedFlightIsPunished) {
  start();
  fight(kWolf);
  ScriptedRandom rnd(join({{55}, oneDamage()}));
  ASSERT_TRUE(press(kFleeButton));
  EXPECT_EQ(DungeonData::getNowHP(), 19);
  expectSteps({0.1, 0.6, 1.1, 1.6}, {"お前は逃げ出した！", "っく！　【ウルフ】も素早い！", "【ウルフ】の攻撃！", "1のダメージ！"});
  EXPECT_NEAR(playedAt("se_run3.mp3"), 0.1, 1e-9);
  at(2.04);
  EXPECT_EQ(h.labels(), kWolfButtons);
}

TEST_F(BattleFlowTest, AFlightThatKillsHasItsOwnSpacing) {
  start(0, 1);
  fight(kWolf);
  ScriptedRandom rnd(join({{0}, oneDamage()}));
  ASSERT_TRUE(press(kFleeButton));
  at(1.7);
  EXPECT_EQ(h.text()[3], "1のダメージ！ ああ、死んでしまった！");
  EXPECT_EQ(h.labels(), onlyLabel(5, "終わった…"));
}

TEST_F(BattleFlowTest, TheRangerRunsFasterWithItsOwnWords) {
  start(1);
  fight(kWolf);
  EXPECT_EQ(h.labels()[7], "とんずら");
  EXPECT_EQ(h.codes()[7], 5003);
  {
    ScriptedRandom rnd(join({{25}, oneDamage()}));  // 25 + 5 falls short of 31
    ASSERT_TRUE(press(kFleeButton));
    at(0.7);
    EXPECT_EQ(h.text()[0], "お前はとんずら！");
    at(2.1);
  }
  ScriptedRandom rnd({26});
  ASSERT_TRUE(press(kFleeButton));
  EXPECT_EQ(h.text(), (Lines{"とんずら！", "圧倒的なスピード感で突き抜ける――ッ！", "…追ってこない。", "やはり逃げ切ったようだ。"}));
  EXPECT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
}

TEST_F(BattleFlowTest, APlaceEnemyCannotBeFledFrom) {
  start();
  fight(61);  // 優しげな男
  h.audio.clear();
  ScriptedRandom rnd({});
  ASSERT_TRUE(press(kFleeButton));
  EXPECT_EQ(rnd.drawn(), 0u);
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_daan.mp3"}));
  EXPECT_EQ(h.text(), (Lines{"【優しげな男】に睨まれた！", "だ、駄目だ……！", "とても逃げられそうにない！", ""}));
  EXPECT_EQ(DungeonData::getNowHP(), 20);
  EXPECT_TRUE(h.game->isTouchable());
  EXPECT_EQ(h.labels()[7], "逃走");
}

TEST_F(BattleFlowTest, OtherCodesDoNothing) {
  start();
  fight(kWolf);
  const auto bt = h.prefs.getString(storekey::kBattleText);
  ScriptedRandom rnd({});
  battle(*h.game, 5004);
  battle(*h.game, 5109);
  battle(*h.game, kNoScene);
  EXPECT_EQ(rnd.drawn(), 0u);
  EXPECT_EQ(h.prefs.getString(storekey::kBattleText), bt);
  EXPECT_EQ(h.labels(), kWolfButtons);
}

// A hand-edited save can hold any int; sums and blows past the end of the range stop there.
TEST_F(BattleFlowTest, NumbersAtTheEndsOfTheRangeStopThere) {
  start(0, 20, 5, 5, INT_MAX);  // the luckiest strikes first and always critically
  fight();
  ScriptedRandom lucky(attackDraws(99, 99));
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(h.prefs.getString(storekey::kBattleText).rfind("お前の攻撃だ！クリティカルヒット！^", 0), 0u)
      << h.prefs.getString(storekey::kBattleText);

  start(0, 20, INT_MAX);  // the strongest blow is the largest int
  fight();
  ScriptedRandom strong(attackDraws(99, 0));
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_NE(h.prefs.getString(storekey::kBattleText).find("に 2147483647 のダメージを与えた！^……【ウルフ】を倒した！"),
            std::string::npos)
      << h.prefs.getString(storekey::kBattleText);
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 9 - INT_MAX);

  start();
  fight();
  h.prefs.setInt(storekey::kLife, INT_MIN);  // struck first with the least life there is: dead, not wrapped round
  ScriptedRandom weak(attackDraws(0, 99));
  ASSERT_TRUE(press(kAttackButton));
  EXPECT_EQ(DungeonData::getNowHP(), 0);
  EXPECT_NE(h.prefs.getString(storekey::kBattleText).find("ああ、死んでしまった！"), std::string::npos)
      << h.prefs.getString(storekey::kBattleText);
}
}  // namespace

TEST_F(BattleFlowTest, EveryEndOfABattleIsTheOneCommitOfItsPress) {
  // A rare monster's farewell and an ordinary one's fall: nothing the lines show is
  // written after the press, so no kill can land between the result and its telling.
  constexpr int kGoldMoth = 51;
  for (int monster : {kGoldMoth, kWolf}) {
    SCOPED_TRACE(monster);
    start(0, 20);
    fight(monster, kHub, 1);
    ScriptedRandom rnd(attackDraws(99, 99));
    const int commits = h.store->commits;
    ASSERT_TRUE(press(kAttackButton));
    at(12.0);
    EXPECT_EQ(h.store->commits - commits, 1);
    EXPECT_EQ(h.codes()[4], kEndBattle);
  }
}
