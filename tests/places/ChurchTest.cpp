// SPDX-License-Identifier: MIT
// The church, the training ground and the apothecary: their menus, the prices of the
// day, refusals when gold or room runs short, the priest's flight for the rest of the
// day, a paid training fight, the elixirs bought or drunk, and the poison that ends
// the run.
#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "game/state/DayFlags.h"
#include "game/state/DungeonData.h"
#include "game/state/PlaceCodes.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "tests/support/BattleFixture.h"

namespace {

using Sounds = std::vector<std::string>;

const Labels kChurchMenu = {"お布施をする", "お布施とは？", "神とは？", "", "襲撃する", "", "", "闇に戻る"};
// Slot i is the code behind button i + 1 of kChurchMenu: offering, two questions, the attack and
// the way out. -1 stands behind the empty buttons.
const Codes kChurchCodes = {1173, 1177, 1178, -1, 1180, -1, -1, kHub};
const Labels kPlans = {"金貨10枚", "金貨100枚", "金貨500枚", "", "", "", "", "やめる"};
// The last slot returns to the priest at 1172, not to the hub, so leaving the plans keeps the
// player inside the church.
const Codes kPlanCodes = {1174, 1175, 1176, -1, -1, -1, -1, 1172};
const Lines kPlansText = {"神父", "「よい心がけです……。", " お布施のプランを選びなさい……。",
                          "三つのプランを用意しております……」"};
const Lines kWelcome = {"神父", "「……闇に迷いし神の子よ。ようこそ教会へ……」", "", ""};
// The refusal of the two larger plans and of the 3000 gold answer. The plan for 10 gold has its
// own wording, spelled out in the test of offerings.
const Lines kShortHere = {"神父", "「おや……お金が足りませんね……。", "外で稼いでくるのも一つの手でしょう…」", ""};
const Lines kEmpty = {"誰もいない。そして、特に何もない。", "", "", ""};

const Labels kTrainingMenu = {"訓練する", "", "", "", "死んだらどうなる", "", "", "闇に戻る"};
const Codes kTrainingCodes = {1185, -1, -1, -1, 1184, -1, -1, kHub};
// The owner's words at 1187, reached both by declining the fight and by coming back from a won
// one.
const Lines kOwnerAfter = {"鎧の男", "「ここは訓練場。私はそのオーナーである",
                           "闇を生き抜くため、鍛えたくばいつでも来い」", ""};

const Labels kShopMenu = {"持ち帰りで", "その場で飲む", "", "", "無料でよこせ", "", "", "闇に戻る"};
// These codes also hold after a purchase, when the first caption changes to buying another.
const Codes kShopCodes = {1192, 1194, -1, -1, 1200, -1, -1, kHub};
const Lines kThanks = {"薬屋", "「……毎度」", "", ""};
const Lines kCheckPurse = {"薬屋", "「……お財布を確認しろ」", "", ""};

// Shared by the tests of all three places, which jump straight to a scene's code and then press
// buttons as a player would.
struct Places : BattleFixture {
  // A character with the given gold on the given day, standing at a scene of the place.
  void at(int code, int money, int day = 1) {
    start(0, 20, 5, 5, 5, day);
    DungeonData::setMoney(money);
    h.game->event(code);
    // Cleared last, so a test hears only the sounds made after it has arrived at the scene.
    h.audio.clear();
  }
  // The stored run without the keys a scene is expected to rewrite.
  static engine::PrefMap without(engine::PrefMap values, std::initializer_list<const char*> keys) {
    for (const char* k : keys) values.erase(k);
    // The captions and codes of the eight buttons are dropped on every call, since a reply may
    // show another menu. The remembered text lines stay in, so a comparison still catches a change
    // to them.
    for (int i = 0; i < 8; ++i) {
      values.erase(storekey::kCaption + std::to_string(i));
      values.erase(storekey::kCode + std::to_string(i));
    }
    return values;
  }
};

// ---------------------------------------------------------------- church

TEST_F(Places, TheChurchWelcomesUntilThePriestHasFled) {
  start();
  // A picture left from another place is planted, so that the missing node checked below proves
  // the church's entrance removes it.
  h.game->setSubSprite("s_2.png");
  h.audio.clear();
  h.game->event(place::kChurch);
  EXPECT_EQ(h.text(), (Lines{"オルガンの調べに導かれて辿り着く。", "それは見るからに教会だった。",
                             "窓からはほのかな灯りが揺れている。", ""}));
  EXPECT_EQ(h.labels(), (Labels{"中へ入る", "", "", "", "", "", "", "闇に戻る"}));
  EXPECT_EQ(h.codes(), (Codes{1172, -1, -1, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.audio.effects(), Sounds{"se_walk0.mp3"});
  EXPECT_EQ(h.game->currentMusic(), 5);
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_3.jpg");
  EXPECT_FALSE(h.hasNode(kSubTag));
  EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag)->file(), "smoker.plist");
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 10);

  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), kWelcome);
  EXPECT_EQ(h.labels(), kChurchMenu);
  EXPECT_EQ(h.codes(), kChurchCodes);
  EXPECT_EQ(h.audio.effects(), Sounds{"vo_9.mp3"});
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_3.png");
  // The smoke belongs to the outside view and has to be gone once the player is inside.
  EXPECT_FALSE(h.hasNode(kParticleTag));
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 60);
}

TEST_F(Places, OfferingsCostTheirGoldAndBuyNothing) {
  // Each plan is tried at exactly its price and one coin short, so the limit itself counts as
  // enough. The row with 100000 shows that a full purse still pays just 500.
  const struct {
    int button;
    int money;
    bool accepted;
    Lines shortText;
  } cases[] = {
      {1, 10, true, {}},
      {1, 9, false, {"神父", "「お金が足りませんね……", "外で稼いでくるのも一つの手でしょう…」", ""}},
      {2, 100, true, {}},
      {2, 99, false, kShortHere},
      {3, 500, true, {}},
      {3, 499, false, kShortHere},
      {3, 100000, true, {}},
  };
  // Indexed by the button, which counts from 1; the 0 in front only fills the unused slot. Button
  // 2 takes amounts[2], which is 100.
  const int amounts[] = {0, 10, 100, 500};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    at(1172, c.money);
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(h.text(), kPlansText);
    EXPECT_EQ(h.labels(), kPlans);
    EXPECT_EQ(h.codes(), kPlanCodes);
    // Taken once the plans are on screen, so the changes made by opening them do not count against
    // the offering.
    const engine::PrefMap before = h.prefs.values();
    h.audio.clear();

    ASSERT_TRUE(h.choose(c.button));
    // Only the gold changes: no flag, statistic or blessing follows an offering.
    EXPECT_TRUE(without(h.prefs.values(), {storekey::kMoney}) == without(before, {storekey::kMoney}));
    EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)), "神父");  // the reply is not remembered
    EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 1)), "「よい心がけです……。");
    if (c.accepted) {
      EXPECT_EQ(h.text(),
                (Lines{"神父", "「毎度ありがとうございます……。", "あなたに神のご加護があらんことを……」", ""}));
      EXPECT_EQ(DungeonData::getMoney(), c.money - amounts[c.button]);
      EXPECT_EQ(h.labels(), kChurchMenu);
      EXPECT_EQ(h.codes(), kChurchCodes);
      EXPECT_EQ(h.audio.effects(), (Sounds{"vo_9.mp3", "se_coin.mp3"}));
    } else {
      EXPECT_EQ(h.text(), c.shortText);
      EXPECT_EQ(DungeonData::getMoney(), c.money);
      // A refusal leaves the plans open for a cheaper choice, while a paid offering goes back to
      // the main menu.
      EXPECT_EQ(h.labels(), kPlans);
      EXPECT_EQ(h.codes(), kPlanCodes);
      EXPECT_EQ(h.audio.effects(), Sounds{"vo_11.mp3"});
    }
  }
  // "やめる" goes back to the priest.
  ASSERT_TRUE(h.choose(1));
  // The last row was paid, so the church's menu was up and button 1 has just reopened the plans.
  ASSERT_TRUE(h.choose(8));
  EXPECT_EQ(h.text(), kWelcome);
}

TEST_F(Places, ThePriestAnswersForThreeThousand) {
  // One below, exactly at and one above the price: 3000 leaves 0 gold and 3001 leaves 1.
  for (int money : {2999, 3000, 3001}) {
    SCOPED_TRACE(money);
    at(1172, money);
    ASSERT_TRUE(h.choose(3));  // 神とは？
    EXPECT_EQ(h.text(),
              (Lines{"神父", "「素晴らしい質問だと思います……。", " その問いには金貨3000枚でお応えしましょう…」", ""}));
    EXPECT_EQ(h.labels(), (Labels{"支払う", "", "", "", "やめとく", "", "", ""}));
    EXPECT_EQ(h.codes(), (Codes{1179, -1, -1, -1, 1172, -1, -1, -1}));
    // The offer is shown but not stored: the remembered line is still the priest's welcome.
    EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 1)), kWelcome[1]);
    h.audio.clear();

    ASSERT_TRUE(h.choose(1));
    if (money < 3000) {
      EXPECT_EQ(h.text(), kShortHere);
      EXPECT_EQ(DungeonData::getMoney(), money);
      // Falling short here returns to the church's menu, not to the question of paying.
      EXPECT_EQ(h.labels(), kChurchMenu);
      EXPECT_EQ(h.codes(), kChurchCodes);
      EXPECT_EQ(h.audio.effects(), Sounds{"vo_11.mp3"});
    } else {
      EXPECT_EQ(h.text(), (Lines{"神父", "「私が神です」", "", ""}));
      // The paid answer does replace the remembered text, unlike the offer before it and the
      // replies to offerings.
      EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 1)), "「私が神です」");
      EXPECT_EQ(DungeonData::getMoney(), money - 3000);
      EXPECT_EQ(h.labels(), (Labels{"なるほど……", "", "", "", "襲撃する", "", "", "闇に戻る"}));
      EXPECT_EQ(h.codes(), (Codes{1172, -1, -1, -1, 1180, -1, -1, kHub}));
      EXPECT_EQ(h.audio.effects(), (Sounds{"vo_12.mp3", "se_coin.mp3"}));
    }
  }
}

TEST_F(Places, QuestionsOnlyReplaceTheText) {
  // One question from the church and one from the training ground; both follow the same rule, so
  // they share the checks below.
  const struct {
    int place;
    int button;
    Lines reply;
    const char* voice;
  } cases[] = {
      {1172, 2, {"神父", "「お金を神に支払うことです……。", " そして貴方は神のご加護を得るでしょう…」", ""}, "vo_9.mp3"},
      {1183,
       5,
       {"鎧の男", "「死んだらどうなるかだって？", " 死んだら死ぬ。", "むしろ他にどうなるっていうんだ……？」"},
       "vo_4.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    at(c.place, 1000);
    const auto labels = h.labels();
    const auto codes = h.codes();
    // Read before the question is asked, to show that the reply changes the screen and not the
    // remembered line.
    const auto remembered = h.prefs.getString(storekey::indexed(storekey::kTextLine, 0));
    ASSERT_TRUE(h.choose(c.button));
    EXPECT_EQ(h.text(), c.reply);
    EXPECT_EQ(h.audio.effects(), Sounds{c.voice});
    EXPECT_EQ(h.labels(), labels);
    EXPECT_EQ(h.codes(), codes);
    EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)), remembered);
    // The menu is still there to be used.
    ASSERT_TRUE(h.choose(1));
    // Some other text must follow, or the menu would look right and yet lead nowhere.
    EXPECT_NE(h.text(), c.reply);
  }
}

TEST_F(Places, ThreatenedThePriestDropsThroughTheFloorForTheRestOfTheDay) {
  at(place::kChurch, 1000);
  ASSERT_TRUE(h.choose(1));
  // Time passes before the priest's height is read, so that the fall below is measured from where
  // he stands.
  h.advance(1);
  const engine::Node* priest = h.find(kSubTag);
  ASSERT_NE(priest, nullptr);
  const float standing = priest->position().y;
  h.audio.clear();

  ASSERT_TRUE(h.choose(5));  // 襲撃する
  EXPECT_EQ(h.text(), (Lines{"襲撃しようとした、瞬間だった！", "神父の立っていた床が開く――ッ!!",
                             "逃走経路……神父は消えてしまった。", ""}));
  EXPECT_EQ(h.buttons(), (Buttons{{5, "素早い…", 1181}}));
  EXPECT_EQ(h.audio.effects(), Sounds{"se_door.mp3"});
  // The flag is set by the threat itself, before the player presses the next button.
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kChurchFled));
  // The stored picture is emptied at once, while the sprite is still on screen and falling.
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 0);
  EXPECT_EQ(h.game->currentMusic(), 0);
  h.advance(0.3);
  ASSERT_TRUE(h.hasNode(kSubTag));
  // After 0.3 he is 250 lower and still exists; after 0.7 in all the node must have been removed.
  EXPECT_NEAR(h.find(kSubTag)->position().y, standing - 250, 1);
  h.advance(0.4);
  EXPECT_FALSE(h.hasNode(kSubTag));

  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(h.text(), kEmpty);
  EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "", "", "", "闇に戻る"}));
  EXPECT_EQ(h.codes()[7], 999);

  // Back the same day: the church is dark and empty.
  h.game->event(place::kChurch);
  h.advance(5);
  EXPECT_EQ(h.text(), (Lines{"教会がある。", "", "", ""}));
  // With the flag set, the entrance leads to the empty room at 1181 in place of the priest at
  // 1172.
  EXPECT_EQ(h.codes(), (Codes{1181, -1, -1, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.game->currentMusic(), 0);
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), kEmpty);
  EXPECT_FALSE(h.hasNode(kSubTag));

  // A new day map brings the priest back.
  DungeonData::resetYamis();
  // The reset has cleared the day's flags, and the entrance looks at the flag anew on each visit,
  // so button 1 leads to 1172 again.
  h.game->event(place::kChurch);
  EXPECT_EQ(h.codes()[0], 1172);
}

// ---------------------------------------------------------------- prices of the day

TEST_F(Places, PricesGrowWithTheDay) {
  // The fee is 5 × day. The elixir costs 25 to take away and 20 on the spot, times 1 + day / 5 in
  // whole numbers: day 4 gives 25 and 20, day 5 gives 50 and 40, day 10 gives 75 and 60. Days 4
  // and 5 and days 9 and 10 sit on either side of a step.
  const struct {
    int day;
    int fee;
    int takeAway;
    int onTheSpot;
  } cases[] = {{1, 5, 25, 20}, {4, 20, 25, 20}, {5, 25, 50, 40}, {9, 45, 50, 40}, {10, 50, 75, 60}, {12, 60, 75, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    // An empty purse is enough here, because a price is quoted before the gold is checked.
    at(1185, 0, c.day);
    EXPECT_EQ(h.text()[2], "金貨 " + std::to_string(c.fee) + " 枚いただくがよいか？」");
    at(1192, 0, c.day);
    EXPECT_EQ(h.text()[1], "「エリクサーか。金貨" + std::to_string(c.takeAway) + "枚で売ろう」");
    at(1194, 0, c.day);
    EXPECT_EQ(h.text()[2], "そうだな、金貨 " + std::to_string(c.onTheSpot) + " 枚でいいぞ」");
  }
}

// ---------------------------------------------------------------- training ground

TEST_F(Places, TheTrainingGroundOffersAFightForAFee) {
  at(place::kTrainingGround, 100);
  EXPECT_EQ(h.text(), (Lines{"目の前に重々しい扉がある。", "見てくれは砦のようだが……。",
                             "看板を見ると【訓練場】と書かれている。", ""}));
  EXPECT_EQ(h.codes(), (Codes{1183, -1, -1, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.game->currentMusic(), 6);
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_4.jpg");

  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text()[0], "鎧の男");
  EXPECT_EQ(h.text()[3], " 金さえ払えば戦闘相手を用意しよう」");
  EXPECT_EQ(h.labels(), kTrainingMenu);
  EXPECT_EQ(h.codes(), kTrainingCodes);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_open.mp3", "vo_3.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_4.png");
  EXPECT_FALSE(h.hasNode(kParticleTag));

  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), (Lines{"鎧の男", "「こっちも苦労して敵を捕まえたんだ。", "金貨 5 枚いただくがよいか？」", ""}));
  EXPECT_EQ(h.labels(), (Labels{"いいだろう", "", "", "", "やめておく", "", "", ""}));
  EXPECT_EQ(h.codes(), (Codes{1186, -1, -1, -1, 1187, -1, -1, -1}));

  ASSERT_TRUE(h.choose(5));  // やめておく
  // Declining leads to 1187, which has the owner's shorter speech and not the greeting heard on
  // entering, but offers the same menu.
  EXPECT_EQ(h.text(), kOwnerAfter);
  EXPECT_EQ(h.labels(), kTrainingMenu);
  EXPECT_EQ(h.codes(), kTrainingCodes);
  EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
}

TEST_F(Places, TrainingIsPaidBeforeTheFight) {
  // On day 4 the fee is 5 × 4 = 20, so 19 is one coin short and 20 pays with nothing left.
  for (int money : {19, 20}) {
    SCOPED_TRACE(money);
    at(1185, money, 4);
    ScriptedRandom rnd({1, 2});  // an ordinary monster: 2 % 3 + 4 / 2
    h.audio.clear();
    ASSERT_TRUE(h.choose(1));
    if (money < 20) {
      EXPECT_EQ(h.text(), (Lines{"鎧の男", "「金が足りん」", "", ""}));
      EXPECT_EQ(h.labels(), kTrainingMenu);
      EXPECT_EQ(h.codes(), kTrainingCodes);
      EXPECT_EQ(h.audio.effects(), Sounds{"vo_5.mp3"});
      EXPECT_EQ(DungeonData::getMoney(), money);
      EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
      // The purse is checked before a monster is drawn, so a refusal leaves the random numbers
      // untouched.
      EXPECT_EQ(rnd.drawn(), 0u);
    } else {
      EXPECT_EQ(DungeonData::getMoney(), 0);
      EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
      EXPECT_EQ(h.prefs.getInt(storekey::kMonsterId), 4);
      // The fight returns to 1187, the owner's scene after training, and not to 1185, which would
      // ask for the fee again.
      EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1187);
      // The owner's picture is taken out of the store for the fight; the scene at 1187 puts it
      // back, as the next test shows.
      EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
      EXPECT_EQ(rnd.remaining(), 0u);
      EXPECT_FALSE(rnd.overrun());
    }
  }
}

TEST_F(Places, AWonTrainingFightEndsWithTheOwner) {
  // Attack is raised to 50 so that a single blow decides the fight.
  start(0, 20, 50, 5, 5);
  // Exactly the fee of day 1, so the empty purse at the end shows that the fee was taken and the
  // win brought no gold.
  DungeonData::setMoney(5);
  h.game->event(1183);
  ASSERT_TRUE(h.choose(1));  // 訓練する
  {
    // Limited to its own block, so this script is gone before the one for the attack is installed.
    // The monster is 0 % 3 + 1 / 2 = 0.
    ScriptedRandom encounter({1, 0});
    ASSERT_TRUE(h.choose(1));  // いいだろう
  }
  ASSERT_TRUE(h.prefs.getBool(storekey::kBattle));
  DungeonData::setNowMonsterATK(2);
  {
    ScriptedRandom attack(attackDraws(99, 99));
    ASSERT_TRUE(h.choose(1));  // 50 × 0.7 fells any monster of day 1
  }
  h.advance(1.2);
  ASSERT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
  ASSERT_TRUE(h.choose(5));
  EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.text(), kOwnerAfter);
  EXPECT_EQ(h.labels(), kTrainingMenu);
  // Background, picture and music must all be the training ground's again, since the player comes
  // back from a battle.
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_4.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_4.png");
  EXPECT_EQ(h.game->currentMusic(), 6);
  EXPECT_EQ(DungeonData::getMoney(), 0);
}

// ---------------------------------------------------------------- apothecary

TEST_F(Places, TheApothecaryOpensItsShop) {
  at(place::kApothecary, 100);
  EXPECT_EQ(h.text(), (Lines{"お香のにおいがする。", "ハーブか何かを焚いているのだろう。",
                             "どうやらこの小屋は薬屋のようだ。", ""}));
  EXPECT_EQ(h.codes(), (Codes{1191, -1, -1, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.game->currentMusic(), 7);
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_5.jpg");

  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), (Lines{"薬屋", "「おや……客か。珍しいな…。", "まぁ、ここに辿り着いたのも何かの縁だ。",
                             "エリクサーを売ってやろう」"}));
  EXPECT_EQ(h.labels(), kShopMenu);
  EXPECT_EQ(h.codes(), kShopCodes);
  EXPECT_EQ(h.audio.effects(), (Sounds{"vo_15.mp3", "se_door.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_5.png");
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 70);

  // Both offers are declined through the same scene, which restores the shop's menu, so the second
  // round can start from there.
  for (int offer : {1, 2}) {
    ASSERT_TRUE(h.choose(offer));
    ASSERT_TRUE(h.choose(5));  // やめておく
    EXPECT_EQ(h.text(), (Lines{"薬屋", "「用が済んだら帰るんだな。", "まだエリクサーが必要なら話は別だが」", ""}));
    EXPECT_EQ(h.labels(), kShopMenu);
    EXPECT_EQ(h.codes(), kShopCodes);
  }
}

TEST_F(Places, ElixirsToTakeAway) {
  // The bag holds five. The rows try it full with and without gold, and with one place free at 24
  // and at 25 gold, the price on day 1.
  const struct {
    int elixirs;
    int money;
    Lines reply;
    Sounds sounds;
  } cases[] = {
      {5, 1000, {"薬屋", "「これ以上は持てないようだが？」", "", ""}, {"vo_17.mp3"}},
      {5, 0, {"薬屋", "「これ以上は持てないようだが？」", "", ""}, {"vo_17.mp3"}},  // room is asked first
      {4, 24, kCheckPurse, {"vo_17.mp3"}},
      {4, 25, kThanks, {"vo_17.mp3", "se_bin.mp3", "se_coin.mp3"}},
      {0, 1000, kThanks, {"vo_17.mp3", "se_bin.mp3", "se_coin.mp3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.elixirs) + " " + std::to_string(c.money));
    at(1192, c.money);
    // Set after the offer is on screen, so the purchase has to look at the bag when the button is
    // pressed.
    DungeonData::setElixor(c.elixirs);
    ASSERT_TRUE(h.choose(1));  // 購入する
    EXPECT_EQ(h.text(), c.reply);
    EXPECT_EQ(h.audio.effects(), c.sounds);
    // The reply tells the paid rows from the refused ones, so the cases need no flag of their own.
    if (c.reply == kThanks) {
      EXPECT_EQ(DungeonData::getElixor(), c.elixirs + 1);
      EXPECT_EQ(DungeonData::getMoney(), c.money - 25);
      // The first caption now offers another bottle, while the codes behind the buttons stay the
      // same.
      EXPECT_EQ(h.labels(), (Labels{"もう一本買う", "その場で飲む", "", "", "無料でよこせ", "", "", "闇に戻る"}));
    } else {
      EXPECT_EQ(DungeonData::getElixor(), c.elixirs);
      EXPECT_EQ(DungeonData::getMoney(), c.money);
      EXPECT_EQ(h.labels(), kShopMenu);
    }
    EXPECT_EQ(h.codes(), kShopCodes);
  }
}

TEST_F(Places, BuyingUntilTheBagIsFull) {
  at(1191, 200);
  // Two places are free, so both purchases in the loop succeed: 200 - 2 × 25 = 150 gold and five
  // elixirs.
  DungeonData::setElixor(3);
  for (int bought = 0; bought < 2; ++bought) {
    ASSERT_TRUE(h.choose(1));  // 持ち帰りで / もう一本買う
    ASSERT_TRUE(h.choose(1));  // 購入する
    EXPECT_EQ(h.text(), kThanks);
  }
  ASSERT_TRUE(h.choose(1));
  ASSERT_TRUE(h.choose(1));
  // The third attempt fails for lack of room, although 150 gold would pay for it.
  EXPECT_EQ(h.text()[1], "「これ以上は持てないようだが？」");
  EXPECT_EQ(DungeonData::getElixor(), 5);
  EXPECT_EQ(DungeonData::getMoney(), 150);
}

TEST_F(Places, DrinkingOnTheSpot) {
  // The price on day 1 is 20. Weapon 60 is the exception: the drink is paid for, but the weapon
  // takes its power and life stays where it was.
  const struct {
    int money;
    int weapon;
    int elixirs;
    Lines reply;
    bool paid;
    bool healed;
  } cases[] = {
      {19, 0, 0, kCheckPurse, false, false},
      {20, 0, 0, kThanks, true, true},
      {20, 0, 5, kThanks, true, true},  // a full bag does not stop a drink
      {20, 60, 0, {"薬屋", "「……毎度」", "", "しかしエリクサーの力はムラマサが吸い取った……。"}, true, false},
      {19, 60, 0, kCheckPurse, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.money) + " " + std::to_string(c.weapon));
    at(1194, c.money);
    DungeonData::setWeapon(c.weapon);
    DungeonData::setElixor(c.elixirs);
    // Life is set well below the maximum, so that a full heal and no heal give different numbers.
    DungeonData::setNowHP(3);
    ASSERT_TRUE(h.choose(1));  // 飲む
    EXPECT_EQ(h.text(), c.reply);
    EXPECT_EQ(DungeonData::getMoney(), c.paid ? c.money - 20 : c.money);
    EXPECT_EQ(DungeonData::getNowHP(), c.healed ? DungeonData::getMaxHP() : 3);
    // A drink on the spot never passes through the bag, which is why a full one does not matter
    // and the count stays put.
    EXPECT_EQ(DungeonData::getElixor(), c.elixirs);
    EXPECT_EQ(h.audio.effects(), c.paid ? (Sounds{"vo_17.mp3", "se_potion.mp3", "se_coin.mp3"}) : Sounds{"vo_17.mp3"});
    EXPECT_EQ(h.labels(), kShopMenu);
    EXPECT_EQ(h.codes(), kShopCodes);
  }
}

TEST_F(Places, TheFreeElixirIsPoisonAndEndsTheRun) {
  // Life, gold and day differ widely between the rows, yet the outcome is the same: neither wealth
  // nor health saves the drinker.
  const struct {
    int life;
    int money;
    int day;
  } cases[] = {{20, 0, 1}, {1, 100000, 12}, {20, 25, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    at(1191, c.money, c.day);
    DungeonData::setNowHP(c.life);
    ASSERT_TRUE(h.choose(5));  // 無料でよこせ
    EXPECT_EQ(h.text(), (Lines{"薬屋", "「ほう？　俺の薬を無料で飲ませろ……と。",
                               " ククッ、いいだろう。……今日は特別だ」", "男は不敵な笑みを浮かべた……。"}));
    EXPECT_EQ(h.labels(), (Labels{"やっぱいい", "", "", "", "ありがたく飲む", "", "", ""}));
    EXPECT_EQ(h.codes(), (Codes{1201, -1, -1, -1, 1202, -1, -1, -1}));
    EXPECT_EQ(h.audio.effects(), (Sounds{"vo_16.mp3", "se_bin.mp3"}));
    h.audio.clear();

    ASSERT_TRUE(h.choose(5));  // ありがたく飲む
    EXPECT_EQ(h.text()[2], "立っていられない……これは、毒…!!");
    EXPECT_EQ(h.buttons(), (Buttons{{5, "卑怯なり…", 1203}}));
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_potion.mp3", "se_daan.mp3"}));
    EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 250);
    EXPECT_EQ(h.game->currentMusic(), 99);
    // The poison does not touch the stored life. The run ends through the codes that follow, so
    // life above zero is no sign here that it goes on.
    EXPECT_EQ(DungeonData::getNowHP(), c.life);
    EXPECT_EQ(DungeonData::getMoney(), c.money);

    ASSERT_TRUE(h.choose(5));
    EXPECT_EQ(h.text(), (Lines{"薬屋", "「自分の身体に入れるものくらい吟味しろ。",
                               "考えなしに何でも飲んだらそうもなるさ……。", "……高くついたな…… good night……」"}));
    EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "", "", "", "終わった…"}));
    EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, -1, -1, -1, -1, 9999}));
    // The run can still be continued while the last words are shown; the final button is what
    // clears this.
    EXPECT_TRUE(h.prefs.getBool(storekey::kContinue));

    ASSERT_TRUE(h.choose(8));
    EXPECT_FALSE(h.prefs.getBool(storekey::kContinue));
    EXPECT_EQ(DungeonData::getNowHP(), c.life);
  }
}

TEST_F(Places, DecliningTheFreeElixirKeepsTheShopOpen) {
  // Starts at the offer of the free elixir, where button 1 declines it and button 5 drinks.
  at(1200, 0);
  ASSERT_TRUE(h.choose(1));  // やっぱいい
  EXPECT_EQ(h.text(), (Lines{"薬屋", "「そうか……懸命だな」", "", ""}));
  EXPECT_EQ(h.audio.effects(), Sounds{"vo_17.mp3"});
  EXPECT_EQ(h.labels(), kShopMenu);
  EXPECT_EQ(h.codes(), kShopCodes);
  // Checked against the test above: turning the drink down must leave the run open.
  EXPECT_TRUE(h.prefs.getBool(storekey::kContinue));
}

}  // namespace
