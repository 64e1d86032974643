// SPDX-License-Identifier: MIT
// The tavern: the way in and the menu, the drink that heals once a day, the revolver
// game won, lost and resumed, and high and low with its fee, its doubling stake and
// the dealer's draw that turns against a high stake.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/scene/FrameNodes.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "game/places/Places.h"
#include "game/state/DayFlags.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {

using Lines = std::array<std::string, 4>;
using Labels = std::array<std::string, 8>;
using Codes = std::array<int, 8>;
using Sounds = std::vector<std::string>;
using Draws = std::vector<long>;

// Slots pair with the codes below: 1 orders a drink (1212), 5 goes to the revolver game (1215), 6
// to high and low (1241) and 8 leaves (999).
const Labels kMenuLabels = {"一杯もらう", "", "", "", "ルーレット", "ハイ＆ロー", "", "闇に戻る"};
const Codes kMenuCodes = {1212, -1, -1, -1, 1215, 1241, -1, 999};
const Lines kDrunk = {"うっぷ……。", "今日はこれ以上は飲めそうにないのだ……。", "", ""};
const Lines kPenniless = {"マスターにコインを投げようとした。", "……しかしお前は今、一文無しだったのだ。", "", ""};
// One ending serves both ways to win: the stranger's own pull firing early, and the last chamber.
const Lines kStrangerDown = {"男", "「あが……ぱ……っ」", "硝煙の香りがお前の鼻先を撫でた。",
                             "どうやら、勝利したようだった……。"};
const Lines kShot = {"あ……", "", "", ""};

struct Tavern : ::testing::Test {
  GameHarness h;
  void SetUp() override { h.prefs.setBool(storekey::kFirstGame, true); }

  void start(int life = 20, int gold = 10) {
    h.prefs.setBool(storekey::kContinue, false);  // a new run each time a case starts again
    h.newRun(0, life);
    h.advance(5);
    // Set once the run has begun, so the gold asked for replaces whatever the new run started
    // with.
    DungeonData::setMoney(gold);
  }
  // Inside, at the tavern menu.
  void inside(int life = 20, int gold = 10) {
    // The menu is reached through the door, as a player would reach it, and the sounds of the way
    // in are then dropped. The cases compare whole sound lists, so a leftover would break them.
    start(life, gold);
    h.game->event(1210);
    ASSERT_TRUE(h.choose(1));
    h.audio.clear();
  }
  [[nodiscard]] engine::Sprite* revolver() const { return h.findAs<engine::Sprite>(kRevolverName); }
  // A revolver that is not on the screen gives "(none)", so a comparison fails with a readable
  // message instead of reading through a null pointer.
  [[nodiscard]] std::string revolverPicture() const { return revolver() ? revolver()->imageName() : "(none)"; }
};

// ---------------------------------------------------------------- the way in

TEST_F(Tavern, TheWayInLeadsToTheMenuAndBackToTheMap) {
  start();
  // Given a value first, so that the empty sub picture checked below is the work of the entrance
  // event.
  h.game->setSubSprite("s_2.png");
  h.audio.clear();
  h.game->event(1210);
  EXPECT_EQ(h.text(), (Lines{"微かに酒の香りがする。", "酒樽が並んでいることから酒場で間違いない。",
                             "静かではあるが、中には何人もいるようだ。", ""}));
  EXPECT_EQ(h.labels(), (Labels{"中へ入る", "", "", "", "", "", "", "闇に戻る"}));
  EXPECT_EQ(h.codes(), (Codes{1211, -1, -1, -1, -1, -1, -1, 999}));
  EXPECT_EQ(h.audio.effects(), Sounds{"se_walk0.mp3"});
  EXPECT_EQ(h.game->currentMusic(), 8);
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_6.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 60);
  ASSERT_NE(h.findAs<engine::ParticleSystem>(kParticleTag), nullptr);
  EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag)->file(), "smoker.plist");

  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), (Lines{"カウンターにはマスターが。", "他にも何人か客が座っていた。",
                             "特に会話はなく、暗い雰囲気が漂っている。", ""}));
  EXPECT_EQ(h.labels(), kMenuLabels);
  EXPECT_EQ(h.codes(), kMenuCodes);
  EXPECT_EQ(h.audio.effects(), Sounds{"se_door.mp3"});
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_7.jpg");
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 10);
  EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag), nullptr);
}

// Each return to the menu through 1214 takes one draw: 7 is odd and gives the first text, 4 and 0
// are even and give the other.
TEST_F(Tavern, TheMenuSaysOneOfTwoThingsByTheOddnessOfItsDraw) {
  const struct {
    long draw;
    Lines text;
  } cases[] = {
      {7, {"お前は誰かに話しかけることもできるし、", "この酒場を抜け出すこともできる。", "", ""}},
      {4, {"誰一人として言葉を発さない。", "別に敵対的というわけではない。", "…………言うなればそう、無関心だ。", ""}},
      {0, {"誰一人として言葉を発さない。", "別に敵対的というわけではない。", "…………言うなればそう、無関心だ。", ""}},
  };
  inside();
  for (const auto& c : cases) {
    h.game->event(1215);  // the stranger's picture, to be cleared
    h.audio.clear();
    // Created after the stranger's event, so that the single scripted number is kept for the menu.
    ScriptedRandom rnd({c.draw});
    h.game->event(1214);
    EXPECT_EQ(h.text(), c.text) << c.draw;
    EXPECT_EQ(h.labels(), kMenuLabels);
    EXPECT_EQ(h.codes(), kMenuCodes);
    EXPECT_EQ(h.audio.effects(), Sounds{"se_walk2.mp3"});
    EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
    EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 0);
    EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 50);
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
  }
}

// ---------------------------------------------------------------- the drink

TEST_F(Tavern, TheDrinkCostsOneGoldAndHealsThreeQuartersOfTheMaximum) {
  // Three quarters of 57 is 42.75, cut to 42. So 10 becomes 52 and 1 becomes 43, while 50 + 42 =
  // 92 stops at the maximum of 57.
  const struct {
    int life;
    int healed;
  } cases[] = {{10, 52}, {50, 57}, {1, 43}};
  for (const auto& c : cases) {
    inside(57, 5);
    ASSERT_EQ(DungeonData::getMaxHP(), 57);
    DungeonData::setNowHP(c.life);
    // A drink takes two presses: this one takes the gold and sets the day's flag, and the next
    // one, with code 1213, restores the life.
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(h.audio.effects(), Sounds{"se_bin2.mp3"});
    EXPECT_EQ(DungeonData::getMoney(), 4);
    EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kTavernDrink));  // poured counts, drunk or not
    EXPECT_EQ(h.buttons(), (Buttons{{1, "飲む", 1213}}));
    h.audio.clear();
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(DungeonData::getNowHP(), c.healed) << c.life;
    EXPECT_EQ(h.audio.effects(), Sounds{"se_potion.mp3"});
    EXPECT_EQ(h.text()[0], "――!!");
    EXPECT_EQ(h.buttons(), (Buttons{{1, "席を立つ", 1214}}));
  }
}

// A refusal for lack of gold must not use up the day's drink: the flag stays clear, and a single
// gold is then enough for a glass.
TEST_F(Tavern, OneDrinkADayAndNoneWithoutGold) {
  inside(20, 0);
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), kPenniless);
  EXPECT_EQ(h.audio.effects(), Sounds{"se_boo.mp3"});
  EXPECT_EQ(h.labels(), kMenuLabels);
  EXPECT_EQ(h.codes(), kMenuCodes);
  EXPECT_EQ(DungeonData::getMoney(), 0);
  EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kTavernDrink));

  DungeonData::setMoney(1);
  ASSERT_TRUE(h.choose(1));
  ASSERT_TRUE(h.choose(1));
  ASSERT_TRUE(h.choose(1));  // back at the menu
  EXPECT_EQ(DungeonData::getMoney(), 0);
  // Kept because the menu's text depends on a draw that is not scripted here; the stored line is
  // compared with whichever text came up.
  const Lines before = h.text();
  h.audio.clear();
  // Both reasons to refuse hold here, the flag and the empty purse, and the answer is the one for
  // the flag. The flag therefore has to be tested before the gold.
  ASSERT_TRUE(h.choose(1));  // a second glass the same day, with no gold either
  EXPECT_EQ(h.text(), kDrunk);
  EXPECT_EQ(h.audio.effects(), Sounds{"se_arrest.mp3"});
  EXPECT_EQ(h.labels(), kMenuLabels);
  EXPECT_EQ(h.codes(), kMenuCodes);
  // The reply is not kept: a resume shows the menu's own text.
  EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)), before[0]);

  // Clears the drink's flag, so a glass is poured again and 3 gold becomes 2.
  DungeonData::resetYamis();  // the next day
  DungeonData::setMoney(3);
  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.audio.effects(), Sounds{"se_bin2.mp3"});
  EXPECT_EQ(DungeonData::getMoney(), 2);
}

// ---------------------------------------------------------------- the revolver

// From the stranger to the first pull, checking the talk on the way.
void toTheTrigger(GameHarness& h) {
  // The sound list is compared whole, so the caller has to arrive with none recorded, as inside()
  // leaves it.
  h.game->event(1215);
  EXPECT_EQ(h.audio.effects(), Sounds{"vo_18.mp3"});
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_6.png");
  EXPECT_EQ(h.labels(), (Labels{"やる", "", "", "ルールは？", "立ち去る", "", "", ""}));
  EXPECT_EQ(h.codes(), (Codes{1217, -1, -1, 1216, 1214, -1, -1, -1}));
  ASSERT_TRUE(h.choose(4));  // the rules: a reply under the same buttons
  EXPECT_EQ(h.text()[1], "「有り金の全てを賭けて一発勝負さ？");
  EXPECT_EQ(h.codes(), (Codes{1217, -1, -1, 1216, 1214, -1, -1, -1}));
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.labels(), (Labels{"はい", "", "", "", "立ち去る", "", "", ""}));
  EXPECT_EQ(h.codes(), (Codes{1218, -1, -1, -1, 1214, -1, -1, -1}));
  ASSERT_TRUE(h.choose(1));
  // The last chance to leave was on the buttons before: from here on a single button leads
  // forward.
  EXPECT_EQ(h.codes(), onlyCode(1, 1219));
  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_koinn.mp3", "vo_19.mp3", "se_kamae.mp3"}));
  // The number of chambers left is kept in the store, which lets a resumed run pick the game up
  // where it stood.
  EXPECT_EQ(h.prefs.getInt(storekey::kChambersLeft), 6);
  EXPECT_EQ(h.findAs<engine::Sprite>(kRevolverName)->imageName(), "rou0.png");
  EXPECT_EQ(h.buttons(), (Buttons{{1, "構える", 1220}}));
}

TEST_F(Tavern, EveryChamberEmptyOnThePlayersTurnsWinsTheGoldTwice) {
  inside(20, 300);
  toTheTrigger(h);
  // A pull fires when the draw is a multiple of the chambers left. 1 is no multiple of 6, 5, 4, 3
  // or 2, so all five pulls are empty.
  ScriptedRandom rnd({1, 1, 1, 1, 1});  // five pulls drawn; the last chamber needs none
  // One button at every step: the game cannot be left.
  const struct {
    // A turn takes two codes: the even one spins the cylinder and the odd one after it pulls the
    // trigger. A miss offers the next even code, so 1220 leads to 1221 and then to 1222.
    int spin;
    const char* spinLabel;
    const char* missLabel;
  } turns[] = {{1220, "引き金を引く", "そうだ"},      {1222, "待つ", "構える"},
               {1224, "引き金を引く", "そうだ"},      {1226, "待つ", "構える"},
               {1228, "引き金を引く", "あと１発だ…"}, {1230, "待つ", ""}};
  int left = 6;
  for (const auto& t : turns) {
    SCOPED_TRACE(t.spin);
    h.audio.clear();
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(h.audio.effects(), Sounds{"se_kamae.mp3"});
    EXPECT_EQ(h.buttons(), (Buttons{{5, t.spinLabel, t.spin + 1}}));
    h.audio.clear();
    ASSERT_TRUE(h.choose(5));
    --left;
    EXPECT_EQ(h.prefs.getInt(storekey::kChambersLeft), left);
    // The picture's number counts the chambers used, not those left: after the first pull 5 remain
    // and rou1.png is shown.
    EXPECT_EQ(revolverPicture(), kRevolverName + std::to_string(6 - left) + ".png");
    // The sixth pull has no miss to check. It fires on the stranger, and the checks after the loop
    // take over.
    if (left == 0) break;
    EXPECT_EQ(h.audio.effects(), Sounds{"se_kara.mp3"});
    EXPECT_EQ(h.buttons(), (Buttons{{1, t.missLabel, t.spin + 2}}));
  }
  EXPECT_EQ(rnd.remaining(), 0u);
  EXPECT_FALSE(rnd.overrun());
  EXPECT_EQ(h.audio.effects(), Sounds{"se_burst.mp3"});
  EXPECT_EQ(h.text(), kStrangerDown);
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(h.buttons(), (Buttons{{1, "ふぅ……", 1240}}));
  // The shot itself pays nothing. The gold is added by 1240 when the button is pressed: 300 + 300
  // = 600.
  EXPECT_EQ(DungeonData::getMoney(), 300);

  // Raised by hand so that the check further down can see the payout lower it.
  h.prefs.setBool(storekey::kRoulette, true);
  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), (Lines{"歓声が響いた……何て奴らだ。", "……。", "ともあれ、300 Gを得たのだ……。", ""}));
  EXPECT_EQ(DungeonData::getMoney(), 600);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_warai.mp3", "se_coin.mp3"}));
  EXPECT_FALSE(h.hasNode(kRevolverName));
  EXPECT_FALSE(h.prefs.getBool(storekey::kRoulette));
  EXPECT_EQ(h.labels(), kMenuLabels);
  EXPECT_EQ(h.codes(), kMenuCodes);

  // Closed and opened again here, the tavern comes back without the revolver.
  h.openGame();
  EXPECT_EQ(h.text()[2], "ともあれ、300 Gを得たのだ……。");
  EXPECT_FALSE(h.hasNode(kRevolverName));
}

// Sixty degrees is one chamber of six. Half of the turn is done after 0.25 seconds; the second
// reading, at 0.75 in total, shows that it stops at 60 and does not run on.
TEST_F(Tavern, TheSpinTurnsTheCylinderBySixtyDegrees) {
  inside();
  toTheTrigger(h);
  ASSERT_TRUE(h.choose(1));
  ASSERT_NE(revolver(), nullptr);
  const float before = revolver()->rotation();
  h.advance(0.25);
  EXPECT_NEAR(revolver()->rotation(), before + 30, 1e-3);
  h.advance(0.5);
  EXPECT_NEAR(revolver()->rotation(), before + 60, 1e-3);
}

TEST_F(Tavern, AShotOnThePlayersTurnEndsTheRun) {
  // Each of the player's pulls: chambers before it, the draw that fires, the one that does not.
  const struct {
    int pull;
    int chambers;
    long fires;
  } cases[] = {{1221, 6, 6}, {1225, 4, 4}, {1229, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pull);
    inside(20, 50);
    toTheTrigger(h);
    Draws draws;  // every pull before it empty
    // For the pull with 2 chambers this builds 1, 1, 1, 1, 2: empty pulls at 6, 5, 4 and 3
    // chambers, then the draw that fires.
    for (int chambers = 6; chambers > c.chambers; --chambers) draws.push_back(1);
    draws.push_back(c.fires);
    ScriptedRandom rnd(draws);
    for (int code = 1220; code < c.pull; ++code) {
      // The one live button is in slot 1 before a spin and in slot 5 before a pull, so the loop
      // presses whichever has a code.
      ASSERT_TRUE(h.choose(h.codes()[0] != -1 ? 1 : 5));
    }
    h.audio.clear();
    ASSERT_TRUE(h.choose(5));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
    EXPECT_EQ(h.audio.effects(), Sounds{"se_burst.mp3"});
    EXPECT_EQ(h.text(), kShot);
    EXPECT_EQ(h.buttons(), (Buttons{{8, "終わった…", 9999}}));
    EXPECT_EQ(DungeonData::getNowHP(), 0);
    EXPECT_EQ(h.game->currentMusic(), 99);
    EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 250);
    // The chamber that fires is counted off as well: a shot with 6 left stores 5 and shows
    // rou1.png.
    EXPECT_EQ(h.prefs.getInt(storekey::kChambersLeft), c.chambers - 1);
    EXPECT_EQ(revolverPicture(), kRevolverName + std::to_string(7 - c.chambers) + ".png");
    EXPECT_EQ(DungeonData::getMoney(), 50);
    h.prefs.setBool(storekey::kContinue, false);
  }
}

// Any multiple fires, not one fixed number: with 6 chambers 0 and 12 fire while 5 and 13 do not.
// The same draw changes its meaning as chambers are used up, so 5 fires with 5 left.
TEST_F(Tavern, APullFiresOnlyWhenTheDrawIsAMultipleOfTheChambersLeft) {
  const struct {
    int pull;
    long draw;
    bool fires;
  } cases[] = {
      {1221, 0, true}, {1221, 5, false}, {1221, 12, true}, {1221, 13, false},  // the player, 6 chambers
      {1223, 5, true}, {1223, 4, false}, {1223, 6, false},                     // the stranger, 5
      {1227, 3, true}, {1227, 2, false},                                       // the stranger, 3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pull << " draw " << c.draw);
    inside(20, 8);
    // Brings in the stranger's picture, so that its removal after his shot can be seen.
    h.game->event(1215);
    // Works out the chambers from the code instead of playing up to it: 1221 gives 7 - 1 = 6, 1223
    // gives 7 - 2 = 5 and 1227 gives 7 - 4 = 3.
    h.prefs.setInt(storekey::kChambersLeft, 7 - (c.pull - 1219) / 2);
    h.game->setRoulet(h.prefs.getInt(storekey::kChambersLeft));
    ScriptedRandom rnd({c.draw});
    h.audio.clear();
    h.game->event(c.pull);
    EXPECT_EQ(rnd.remaining(), 0u);
    // Pulls are two codes apart and the turns alternate, so the player's are four apart: 1221,
    // 1225, 1229. For 1223 and 1227 the remainder is 2, which marks the stranger.
    const bool player = (c.pull - 1221) % 4 == 0;
    if (!c.fires) {
      EXPECT_EQ(h.audio.effects(), Sounds{"se_kara.mp3"});
      EXPECT_EQ(h.codes(), onlyCode(1, c.pull + 1));
      EXPECT_EQ(DungeonData::getNowHP(), 20);
    } else if (player) {
      EXPECT_EQ(h.codes(), onlyCode(8, 9999));
    } else {
      EXPECT_EQ(h.text(), kStrangerDown);
      EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
      EXPECT_EQ(h.codes(), onlyCode(1, 1240));
    }
    h.prefs.setBool(storekey::kContinue, false);
  }
}

TEST_F(Tavern, ARunResumedDuringTheGameShowsTheChambersLeft) {
  inside();
  toTheTrigger(h);
  // One empty pull for each side: 1 is a multiple of neither 6 nor 5.
  ScriptedRandom rnd({1, 1});
  ASSERT_TRUE(h.choose(1));
  ASSERT_TRUE(h.choose(5));
  ASSERT_TRUE(h.choose(1));
  ASSERT_TRUE(h.choose(5));  // the stranger's first pull, empty: 4 left
  ASSERT_EQ(h.prefs.getInt(storekey::kChambersLeft), 4);
  const Lines text = h.text();
  const Codes codes = h.codes();

  // Text, buttons, sub picture and revolver must all come back on reopening. The revolver's
  // picture follows from the stored count: 6 - 4 = 2 chambers used, hence rou2.png.
  h.openGame();
  EXPECT_EQ(h.text(), text);
  EXPECT_EQ(h.codes(), codes);
  EXPECT_EQ(revolverPicture(), "rou2.png");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_6.png");
  ASSERT_TRUE(h.choose(1));  // the game goes on with the next turn
  EXPECT_EQ(h.codes(), onlyCode(5, 1225));
}

TEST_F(Tavern, WithNoGoldTheRevolverIsPlayedForNothing) {
  inside(20, 0);
  // Goes straight to the last pull, 1231. With one chamber left it fires without a draw, so no
  // script is needed, and the prize equals the gold held, here 0.
  h.prefs.setInt(storekey::kChambersLeft, 1);
  h.game->event(1231);
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text()[2], "ともあれ、0 Gを得たのだ……。");
  EXPECT_EQ(DungeonData::getMoney(), 0);
}

// ---------------------------------------------------------------- high and low

struct HighAndLow : Tavern {
  // At the dealer's face-up card with the given stake.
  void faceUp(int card, int stake, int gold = 0) {
    // Stake and card are set before 1249, because that event puts both into its text. Cards run
    // from 0 for a 2 to 12 for an ace, so 6 is an 8 and 9 is a jack.
    inside(20, gold);
    h.game->event(1241);
    setKakekin(stake);
    setCard(card);
    h.game->event(1249);  // its banter draw comes from lrand48 here
    h.audio.clear();
  }
};

// The sounds are not cleared between the pages, so the last check covers all four events in order,
// 1241 to 1244.
TEST_F(HighAndLow, TheRulesAreThreePagesAndLeadToTheGameOrOut) {
  inside();
  h.game->event(1241);
  EXPECT_EQ(h.audio.effects(), Sounds{"vo_21.mp3"});
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_7.png");
  EXPECT_EQ(h.codes(), (Codes{1245, -1, -1, 1242, 1214, -1, -1, -1}));
  ASSERT_TRUE(h.choose(4));
  EXPECT_EQ(h.codes(), onlyCode(5, 1243));
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(h.text()[1], "「参加費は10G…連勝すると賞金が上がるわ。");
  EXPECT_EQ(h.codes(), onlyCode(5, 1244));
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(h.labels(), (Labels{"やってみる", "", "", "", "やめとく", "", "", ""}));
  EXPECT_EQ(h.codes(), (Codes{1245, -1, -1, -1, 1214, -1, -1, -1}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"vo_21.mp3", "vo_23.mp3", "vo_21.mp3", "vo_23.mp3"}));
}

TEST_F(HighAndLow, TheFeeIsTenGoldAndNothingIsTakenWithLess) {
  // One gold short of the fee: the purse must stay whole. Further down, exactly 10 is accepted and
  // leaves 0.
  inside(20, 9);
  h.game->event(1241);
  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), (Lines{"女？", "「おい金がたんねぇよ。出直してきな…」", "", "※参加費は10Gです。"}));
  EXPECT_EQ(h.audio.effects(), Sounds{"vo_24.mp3"});
  EXPECT_EQ(h.codes(), (Codes{1245, -1, -1, 1242, 1214, -1, -1, -1}));
  EXPECT_EQ(DungeonData::getMoney(), 9);

  DungeonData::setMoney(10);
  // Zeroed so that the 1 read afterwards is known to come from the start of the game. The stake
  // begins at 1, not at the fee of 10.
  setKakekin(0);
  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(DungeonData::getMoney(), 0);
  EXPECT_EQ(getKakekin(), 1);
  EXPECT_EQ(h.audio.effects(), (Sounds{"vo_23.mp3", "se_coin.mp3"}));
  EXPECT_EQ(h.labels(),
            (Labels{"カード1", "カード2", "カード3", "カード4", "カード5", "カード6", "カード7", "カード8"}));
  // All eight cards carry the same code, so it does not matter which one is pressed: the draw
  // decides the card.
  EXPECT_EQ(h.codes(), (Codes{1246, 1246, 1246, 1246, 1246, 1246, 1246, 1246}));

  ScriptedRandom rnd({12});
  h.audio.clear();
  ASSERT_TRUE(h.choose(7));
  EXPECT_EQ(h.text(), (Lines{"女？", "「最初のカードは【 A 】ね……", "次のカードはコレより強い？　弱い？」",
                             "（現在の賭金…1G）"}));
  EXPECT_EQ(getCard(), 12);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_pera.mp3", "vo_21.mp3"}));
  EXPECT_EQ(h.labels(), (Labels{"強い！", "", "", "", "弱い！", "", "", ""}));
  EXPECT_EQ(h.codes(), (Codes{1247, -1, -1, -1, 1248, -1, -1, -1}));
  EXPECT_EQ(rnd.remaining(), 0u);
}

TEST_F(HighAndLow, FourRightGuessesThenTakingTheWinningsPaysSixteen) {
  // Just the fee, so the purse is empty once the game begins and the final 16 is the winnings
  // alone.
  inside(20, 10);
  h.game->event(1245);
  // First card 5; then 9 (stronger), 3 (weaker), K (stronger), 2 (weaker); banter draws between.
  ScriptedRandom rnd({3, 7, 5, 1, 5, 11, 5, 0});
  ASSERT_TRUE(h.choose(1));
  const struct {
    int button;
    int stake;
    const char* name;
  } guesses[] = {{1, 2, "9"}, {5, 4, "3"}, {1, 8, "K"}, {5, 16, "2"}};
  for (const auto& g : guesses) {
    SCOPED_TRACE(g.name);
    h.audio.clear();
    ASSERT_TRUE(h.choose(g.button));
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_coin.mp3", "se_pera.mp3", "vo_21.mp3"}));
    EXPECT_EQ(h.text()[1], std::string("「カードは…あら、おめでとう【 ") + g.name + " 】わよ。");
    EXPECT_EQ(h.text()[3], "現在の賭金……" + std::to_string(g.stake) + "G");
    EXPECT_EQ(getKakekin(), g.stake);
    EXPECT_EQ(h.labels(), (Labels{"続ける", "", "", "", "", "", "", "下りる"}));
    EXPECT_EQ(h.codes(), (Codes{1249, -1, -1, -1, -1, -1, -1, 1250}));
    if (g.stake == 16) break;
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(h.text()[1], std::string("「場のカードは【 ") + g.name + " 】わよ。");
    EXPECT_EQ(h.text()[3], "（現在の賭金…" + std::to_string(g.stake) + "G）」");
  }
  EXPECT_EQ(rnd.remaining(), 0u);
  EXPECT_FALSE(rnd.overrun());
  h.audio.clear();
  ASSERT_TRUE(h.choose(8));
  EXPECT_EQ(DungeonData::getMoney(), 16);
  // Paying out empties the stake, so nothing is left over to be collected again.
  EXPECT_EQ(getKakekin(), 0);
  EXPECT_EQ(h.text(), (Lines{"女？", "「そ。またいらっしゃい」", "", "お前は16Gを勝ち取ったのだ…"}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_coin.mp3", "vo_21.mp3"}));
  EXPECT_EQ(h.codes(), (Codes{1245, -1, -1, -1, 1214, -1, -1, -1}));
}

TEST_F(HighAndLow, ADrawKeepsStakeAndCardAndAWrongGuessLosesTheStake) {
  faceUp(6, 4, 3);
  // The 6 equals the card on the table and is a draw. The game goes straight on to the next guess
  // without a banter draw, so the 5 is already the second card.
  ScriptedRandom rnd({6, 5});
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(h.text(), (Lines{"女？", "「カードは…あら【 8 】。引き分けね。", "続行よ。次のカードは強い？弱い？」",
                             "（現在の賭金…4G）"}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_pera.mp3", "vo_23.mp3"}));
  EXPECT_EQ(getKakekin(), 4);
  EXPECT_EQ(getCard(), 6);
  EXPECT_EQ(h.codes(), (Codes{1247, -1, -1, -1, 1248, -1, -1, -1}));

  h.audio.clear();
  ASSERT_TRUE(h.choose(1));  // 7 is not stronger than 8
  EXPECT_EQ(h.text(), (Lines{"女？", "「カードは…あら残念、【 7 】わよ。", "あなたの負けね。お金は頂くわ",
                             "どうする、もう一度やる？」"}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_pera.mp3", "vo_22.mp3"}));
  // The stake is kept apart from the purse, so losing 4 leaves the 3 gold as they were.
  EXPECT_EQ(DungeonData::getMoney(), 3);
  EXPECT_EQ(h.labels(), (Labels{"もう一回", "", "", "", "立ち去る", "", "", ""}));
  EXPECT_EQ(h.codes(), (Codes{1245, -1, -1, -1, 1214, -1, -1, -1}));
  EXPECT_EQ(rnd.remaining(), 0u);
}

TEST_F(HighAndLow, NoCardBeatsAnAce) {
  // The draws are the lowest card, a king and a second ace. The first two lose and the third is a
  // draw; in each case the stake is not doubled and the button to collect, 1250, is not offered.
  for (long draw : {0L, 11L, 12L}) {
    faceUp(12, 1);
    ScriptedRandom rnd({draw});
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(getKakekin(), 1) << draw;
    EXPECT_NE(h.codes()[7], 1250) << draw;
  }
}

TEST_F(HighAndLow, AHighStakeTurnsTheDeckAgainstTheGuess) {
  const struct {
    // Stakes double from 1, so 64 and 128 are the neighbours on either side of the limit of 80.
    int stake;
    int card;
    int button;
    Draws draws;
    int next;  // -1: lost
  } cases[] = {
      // Stronger from 128: two draws (mod 5, then mod 4) after the ignored fair one.
      {128, 5, 1, {12, 9, 7}, 7},   // 4 + 3: the highest it can give
      {128, 5, 1, {12, 7, 9}, -1},  // 2 + 1 in the other order
      {128, 7, 1, {12, 9, 7}, 7},   // a 9 is never beaten: a draw at best
      // Weaker from 128: mod 6, then mod 5, plus three.
      {128, 3, 5, {0, 0, 0}, 3},    // a 5 is never beaten: a draw at best
      {128, 8, 5, {0, 1, 2}, 6},    // 1 + 2 + 3
      {128, 8, 5, {0, 11, 9}, -1},  // 5 + 4 + 3 = 12
      // Below 80 the one fair draw stands.
      {64, 5, 1, {12}, 12},
      {64, 8, 5, {0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stake " << c.stake << " card " << c.card << " button " << c.button);
    faceUp(c.card, c.stake);
    // A high stake needs three numbers because the fair card is still drawn before the two that
    // replace it. The checks for none left and no overrun hold the game to that count.
    ScriptedRandom rnd(c.draws);
    ASSERT_TRUE(h.choose(c.button));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
    if (c.next < 0) {
      // Slot 5 tells a loss from a draw: 1214 is the way out after losing, while 1248 is the next
      // guess of weaker.
      EXPECT_EQ(h.codes()[4], 1214);
    } else if (c.next == c.card) {
      EXPECT_EQ(getKakekin(), c.stake);
      EXPECT_EQ(h.codes()[4], 1248);
    } else {
      EXPECT_EQ(getCard(), c.next);
      EXPECT_EQ(getKakekin(), 2 * c.stake);
    }
  }
}

TEST_F(HighAndLow, TheDealerSometimesLetsThePlayerTease) {
  const struct {
    long draw;
    const char* label;
    int code;
    Lines reply;
  } cases[] = {
      {0,
       "最強は私だ",
       1251,
       {"女？", "「……そういうのいいから」", "…場に出ているカードは【 J 】だ。", "（現在の賭金…8G）"}},
      {21,
       "本当に女か？",
       1252,
       {"女？", "「もちろん、そうわよ」", "…場に出ているカードは【 J 】だ。", "（現在の賭金…8G）"}},
      {2, "", -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    faceUp(9, 8);
    // faceUp() has already fired 1249 once with an unscripted draw, so the event is fired again
    // under the script to fix which teasing button appears, if any.
    ScriptedRandom rnd({c.draw});
    h.game->event(1249);
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_EQ(h.audio.effects(), Sounds{"vo_23.mp3"});
    const Lines asked = {"女？", "「場のカードは【 J 】わよ。", "次のカードはこれより強い？弱い？",
                         "（現在の賭金…8G）」"};  // the dealer's 「 is closed
    EXPECT_EQ(h.text(), asked);
    EXPECT_EQ(h.labels(), (Labels{"強い！", "", "", c.label, "弱い！", "", "", ""}));
    EXPECT_EQ(h.codes(), (Codes{1247, -1, -1, c.code, 1248, -1, -1, -1}));
    if (c.code < 0) continue;
    h.audio.clear();
    ASSERT_TRUE(h.choose(4));
    EXPECT_EQ(h.text(), c.reply);
    EXPECT_EQ(h.audio.effects(), Sounds{"vo_22.mp3"});
    // The reply leaves the buttons as they were, the teasing one included, and the guess is still
    // to be made.
    EXPECT_EQ(h.codes(), (Codes{1247, -1, -1, c.code, 1248, -1, -1, -1}));
    EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 1)), asked[1]);  // the reply is not kept
  }
}

TEST_F(HighAndLow, WinningsPastTheLargestNumberStopThere) {
  inside(20, 5);
  // Adding 5 to the largest int would overflow, which is undefined behaviour in C++, so the sum
  // has to be limited without being formed as an int. The money label must show the same limit.
  setKakekin(INT_MAX);
  h.game->event(1250);  // 下りる: the stake is added to the five gold held
  EXPECT_EQ(DungeonData::getMoney(), INT_MAX);
  EXPECT_EQ(h.labelText(kMoneyName), std::to_string(INT_MAX));
}

TEST_F(HighAndLow, AStakePastTheLargestNumberStopsThere) {
  // 1 << 30 doubled is 2147483648, one more than the largest 32-bit int, so the stake stops at
  // 2147483647. A stake this high also brings in the rigged draw, hence the three numbers.
  faceUp(0, 1 << 30);
  ScriptedRandom rnd({0, 1, 0});  // the rigged draw gives 1 + 0: stronger than a 2
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(getKakekin(), INT_MAX);
  EXPECT_EQ(h.text()[3], "現在の賭金……" + std::to_string(INT_MAX) + "G");
  // faceUp() left no gold, so the payout is the limited stake itself and lands exactly on the
  // largest number.
  ASSERT_TRUE(h.choose(8));
  EXPECT_EQ(DungeonData::getMoney(), INT_MAX);
}
}  // namespace
