// SPDX-License-Identifier: MIT
// The samurai, the vault, the horde and the two clerics: what each shows the first
// time and once it is done for the day, the fights and what they leave, the vault's
// key and chests, leaving the horde too early, the cleric's heal and the impostor's burn.
#include "engine/ParticleSystem.h"
#include "game/battle/Battle.h"
#include "game/state/DayFlags.h"
#include "game/state/StoreKeys.h"
#include "tests/support/BattleFixture.h"

namespace {
using Sounds = std::vector<std::string>;

// The samurai's way back is labelled 闇に戻る, while kBackOnly says 闇へ戻る, so his tests spell their
// labels out. The two wordings are not interchangeable in these comparisons.
const Lines kSamuraiGone = {"何もいない……。", "", "", ""};
const Lines kGateOpen = {"扉は既に開かれている。", "", "", ""};
const Lines kEmptyChest = {"もう空っぽだ……。", "", "", ""};
const Lines kNoKey = {"しかし鍵がないのだ……。", "", "", ""};
const Lines kTooEarly = {"先にモンスターをなんとかせねばならない!", "", "", ""};
const Lines kNobodyHere = {"この辺りには何もないようだ……。", "", "", ""};
const Lines kStranger = {"歩いていると、男が話しかけてきた。", "", "「私は修行中の聖職者…君の傷を癒してあげよう」",
                         "男は好意的に微笑んでいるが……"};
// The hall keeps all five labels after a chest has been opened; an opened chest answers with
// kEmptyChest instead of losing its button.
const Labels kHall = {"宝箱1", "宝箱2", "宝箱3", "宝箱4", "宝箱5", "", "", "闇へ戻る"};
const Labels kBackOnly = {"", "", "", "", "", "", "", "闇へ戻る"};
// Goes with both wordings of a lone way back: seven dead slots and the hub on the eighth.
const Codes kHubOnly = {-1, -1, -1, -1, -1, -1, -1, kHub};

// Scenes are entered by their code and left by pressing numbered buttons. The two helpers cover
// what buttons cannot reach: the stored copy of the text, and a win without playing out the blows.
struct SamuraiTest : BattleFixture {
  // The stored text of the scene (what a resume would show).
  [[nodiscard]] Lines storedText() const {
    // Read from the store and not from the screen. Comparing it with h.text() tells a passing
    // reply, which changes the screen alone, from a scene that was really entered.
    Lines lines;
    for (int i = 0; i < 4; ++i)
      lines[static_cast<size_t>(i)] = h.prefs.getString(storekey::kTextLine + std::to_string(i));
    return lines;
  }
  // Ends the battle under way as a win would, back at its return code.
  void winBattle() {
    // A failed ASSERT leaves this helper but not the calling test, so the checks after the call
    // still run.
    ASSERT_TRUE(h.prefs.getBool(storekey::kBattle));
    // Jumps to the end of the battle, which then opens the scene stored under kBattleReturn.
    // Callers that script random numbers must do so before this call, since that scene may draw.
    battle(*h.game, kEndBattle);
  }
};

// ---------------------------------------------------------------- the samurai

TEST_F(SamuraiTest, SamuraiTakesAllTheGoldAndIsGoneForTheDay) {
  start();
  DungeonData::setMoney(250);
  h.audio.clear();
  {
    // The draw picks the background by number: 4 gives b_4.jpg here, and 5 gives b_5.jpg on the
    // second visit. No number left and no overrun together mean that the scene drew exactly once.
    ScriptedRandom rnd({4});  // the back picture
    h.game->event(1260);
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
  }
  EXPECT_EQ(h.text(), (Lines{"サムライ", "「お待ちくだされ……」", "", ""}));
  EXPECT_EQ(h.buttons(), (Buttons{{5, "何だ", 1261}}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_horror.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_4.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_8.png");
  EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag)->file(), "smoker.plist");
  EXPECT_EQ(h.game->currentMusic(), 99);

  // The walk goes 1260, 1261, 1262 and then 1263: the player asks, refuses once and then pays.
  // Paying is button 1 with code 1263 in both of the middle scenes.
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(h.text(), (Lines{"サムライ", "「失敬、旅の人。大変恐縮ではあるのですが…、",
                             "有り金を全て置いていってはもらえませんか？」", ""}));
  EXPECT_EQ(h.labels(), (Labels{"置いていく", "", "", "", "断ると言ったら？", "", "", ""}));
  EXPECT_EQ(h.codes(), (Codes{1263, -1, -1, -1, 1262, -1, -1, -1}));

  h.audio.clear();
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(h.text(), (Lines{"サムライ", "「さもなくば斬る――ッ!!」", "", ""}));
  EXPECT_EQ(h.labels(), (Labels{"置いていく", "", "", "", "やってみろ", "", "", ""}));
  EXPECT_EQ(h.codes(), (Codes{1263, -1, -1, -1, 1264, -1, -1, -1}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_horror.mp3"}));

  ASSERT_TRUE(h.choose(1));
  // All 250 gold is gone, and the flag is set in the same step, before the player presses on to
  // the hub.
  EXPECT_EQ(DungeonData::getMoney(), 0);
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kSamurai));
  EXPECT_EQ(h.text(), (Lines{"サムライ", "「お優しい方だ…感謝いたします…。", "旅のご無事をお祈りします。では……失礼」",
                             "お前は有り金を全て取られたのだ…。"}));
  EXPECT_EQ(h.buttons(), (Buttons{{5, "仕方ない…", kHub}}));

  h.advance(5);
  h.audio.clear();
  {
    // The second visit still draws a background although the samurai is gone, so it needs a
    // scripted number too.
    ScriptedRandom rnd({5});
    h.game->event(1260);
    EXPECT_EQ(rnd.remaining(), 0u);
  }
  EXPECT_EQ(h.text(), kSamuraiGone);
  EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "", "", "", "闇に戻る"}));
  EXPECT_EQ(h.codes(), kHubOnly);
  EXPECT_TRUE(h.audio.effects().empty());
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_5.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_FALSE(h.hasNode(kSubTag));
  EXPECT_EQ(h.game->currentMusic(), 0);
}

TEST_F(SamuraiTest, HandingOverNoGoldTakesNothingAndStillEndsTheEncounter) {
  start();
  // An empty purse is the lower bound: the total must stay at 0 and not go below it, and the
  // encounter must still close.
  DungeonData::setMoney(0);
  h.game->event(1261);
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(DungeonData::getMoney(), 0);
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kSamurai));
}

TEST_F(SamuraiTest, RefusingFightsTheSamuraiAndClosesTheEncounterFirst) {
  start();
  h.game->event(1262);
  ASSERT_TRUE(h.choose(5));
  // The flag is already set while the battle is still running, so the samurai is done for the day
  // however the fight ends.
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kSamurai));
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(DungeonData::getNowMonsterID(), 66);
  EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1265);
}

TEST_F(SamuraiTest, TheBeatenSamuraiLeavesHisBladeThreeTimesInFourElseGold) {
  // The pick is taken modulo 4. Remainders 1, 2 and 3 leave the blade; 0, 4 and 8 all give
  // remainder 0 and leave gold. The gold is 300 plus its draw modulo 39, so 38 gives 338 and 39
  // wraps round to 300.
  const struct {
    long pick;
    long gold;  // the gold draw, when the blade is not left
    int found;  // 0: the blade
  } cases[] = {
      {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 0, 300}, {4, 38, 338}, {8, 39, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pick);
    start(0, 20, 5, 5, 5, 12);
    // Starting from 7 shows that the gold is added and does not replace the purse: 7 + 338 = 345.
    // When the blade is left, the 7 stays as it is.
    DungeonData::setMoney(7);
    h.game->event(1264);
    h.audio.clear();
    // The numbers are used in order: 2 for the background b_2.jpg, the pick, then the gold draw.
    // The last is scripted only for gold, so the checks below also show that leaving the blade
    // draws no amount.
    ScriptedRandom rnd(c.found ? Draws{2, c.pick, c.gold} : Draws{2, c.pick});
    winBattle();
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
    EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
    EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_2.jpg");
    EXPECT_FALSE(h.hasNode(kSubTag));
    EXPECT_EQ(h.game->currentMusic(), 0);
    if (c.found == 0) {
      EXPECT_EQ(h.text(), (Lines{"死闘を終えたお前は目を奪われた。", "地面に刺さったサムライのカタナに。",
                                 "何か魔性の力を感じる……。", "これは、妖刀かもしれないのだ。"}));
      EXPECT_EQ(h.labels(), (Labels{"装備する", "", "", "", "", "", "", "立ち去る"}));
      // The blade is offered, not given: 1266 equips it, and button 8 walks away with the old
      // weapon.
      EXPECT_EQ(h.codes(), (Codes{1266, -1, -1, -1, -1, -1, -1, kHub}));
      EXPECT_EQ(h.audio.effects(), (Sounds{"se_tariri.mp3"}));
      EXPECT_EQ(DungeonData::getMoney(), 7);
    } else {
      EXPECT_EQ(h.text(), (Lines{"辻斬との厳しい戦いに勝利した……。", "金貨が散らばっている――。", "",
                                 std::to_string(c.found) + "ゴールド手に入れた"}));
      EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "", "", "", "立ち去る"}));
      EXPECT_EQ(h.codes(), kHubOnly);
      EXPECT_EQ(h.audio.effects(), (Sounds{"se_coin.mp3"}));
      EXPECT_EQ(DungeonData::getMoney(), 7 + c.found);
    }
  }
}

TEST_F(SamuraiTest, TakingTheBladeEquipsTheCursedSword) {
  start();
  // Starts with another weapon, so that the 60 below can come only from the scene.
  DungeonData::setWeapon(3);
  h.game->event(1266);
  EXPECT_EQ(DungeonData::getWeapon(), 60);
  EXPECT_EQ(DungeonData::getWeaponName(DungeonData::getWeapon()), "★妖刀ムラマサ");
  EXPECT_EQ(h.audio.effects().back(), "se_issen0.mp3");
  EXPECT_EQ(h.text(), (Lines{"恐ろしい力を感じる……。", "こんなものを持っていいのだろうか。", "",
                             "……お前は妖刀ムラマサを装備した。"}));
  EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "", "", "", "立ち去る"}));
  EXPECT_EQ(h.codes(), kHubOnly);
}

// ---------------------------------------------------------------- the vault

TEST_F(SamuraiTest, WithoutAKeyTheGateStaysShut) {
  start();
  DungeonData::setKey(0);
  h.audio.clear();
  h.game->event(1270);
  // Kept in a variable because it is compared twice: with the screen on arrival, and with the
  // store after the refusal has replaced the text on screen.
  const Lines found = {"重々しい扉を見つけた。", "隠されていたようで、危うく通り過ぎる所だった。",
                       "何か隠されているに違いない……", "だが普通の方法では開けられそうにない。"};
  EXPECT_EQ(h.text(), found);
  EXPECT_EQ(h.labels(), (Labels{"魔法の鍵を使う", "", "", "", "", "", "", "闇へ戻る"}));
  EXPECT_EQ(h.codes(), (Codes{1271, -1, -1, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_walk0.mp3", "se_jan.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_14.png");
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 50);
  EXPECT_EQ(h.game->currentMusic(), 11);

  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), kNoKey);
  EXPECT_EQ(storedText(), found);  // shown only, not kept for a resume
  // The buttons stay as they were after the refusal, so the player can try the gate again or
  // leave.
  EXPECT_EQ(h.codes(), (Codes{1271, -1, -1, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_soubi.mp3"}));
  EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kVaultGate));
}

TEST_F(SamuraiTest, OneKeyOpensTheGateWithoutBeingSpentAndEachChestOpensOnce) {
  start();
  DungeonData::setKey(1);
  h.game->event(1270);
  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kVaultGate));
  // The key is a condition and not a price: one is needed, and one is still there after the gate
  // has opened.
  EXPECT_EQ(DungeonData::getKey(), 1);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_open.mp3"}));
  EXPECT_EQ(h.text(), (Lines{"お前は魔法の鍵を使用した。", "重々しい扉が少しずつ開いていく。",
                             "もう何百年も放置されていたかのようだ。", "中にはいったい何が……"}));
  EXPECT_EQ(h.labels(), (Labels{"中へ入る", "", "", "", "", "", "", "闇へ戻る"}));
  EXPECT_EQ(h.codes(), (Codes{1272, -1, -1, -1, -1, -1, -1, kHub}));

  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), (Lines{"長い水の通路を抜けると、広い空間に出た。", "すごい――ッ！宝の山だ！", "よりどりみどり",
                             "誰も手をつけていない遺跡だったのだ！"}));
  EXPECT_EQ(h.labels(), kHall);
  // Chest i leads to 1272 + i, so button 3 leads to 1275. The hall itself is 1272, the code the
  // chests return to.
  EXPECT_EQ(h.codes(), (Codes{1273, 1274, 1275, 1276, 1277, -1, -1, kHub}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_mizuiseki.mp3", "se_walk1.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_15.png");
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 80);

  // Chest 3 is marked before it opens; giving it up leads back to the hall.
  h.advance(2);
  ASSERT_TRUE(h.choose(3));
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kVaultChests[2]));
  // The chest scene takes its way out from this stored code. It is the hall here, where a chest
  // found after a lair fight stores the hub.
  EXPECT_EQ(h.prefs.getInt(storekey::kChestReturn), 1272);
  EXPECT_EQ(h.labels()[7], "あきらめる");
  EXPECT_EQ(h.codes()[7], 1272);
  // Opening one chest must leave the other four flags alone, or chests the player has not touched
  // would turn up empty.
  for (const char* other :
       {dayflag::kVaultChests[0], dayflag::kVaultChests[1], dayflag::kVaultChests[3], dayflag::kVaultChests[4]})
    EXPECT_FALSE(DungeonData::eventFlagCheck(other));
  h.advance(2);
  ASSERT_TRUE(h.choose(8));
  EXPECT_EQ(h.labels(), kHall);

  h.advance(2);
  // The chest was given up and not emptied, yet it counts as opened, because its flag was set on
  // the first press.
  ASSERT_TRUE(h.choose(3));
  EXPECT_EQ(h.text(), kEmptyChest);
  EXPECT_EQ(h.labels(), kHall);
  // The reply about the empty chest is on screen only; the store still holds the hall's text.
  EXPECT_EQ(storedText()[0], "長い水の通路を抜けると、広い空間に出た。");

  // The same day the gate stands open, and opening it again needs no key.
  DungeonData::setKey(0);
  h.game->event(1270);
  EXPECT_EQ(h.text(), kGateOpen);
  EXPECT_EQ(h.labels(), (Labels{"中へ入る", "", "", "", "", "", "", "闇へ戻る"}));
  // Button 1 now leads straight to the hall at 1272 and passes by 1271, where the key is checked.
  // That is why having no key does not matter.
  EXPECT_EQ(h.codes(), (Codes{1272, -1, -1, -1, -1, -1, -1, kHub}));

  // A new day shuts it again.
  DungeonData::resetYamis();
  h.game->event(1270);
  // Back to 1271, so the key is needed again once resetYamis() has cleared the day's flags.
  EXPECT_EQ(h.codes()[0], 1271);
}

// ---------------------------------------------------------------- the horde

TEST_F(SamuraiTest, TheHordeMustBeBeatenBeforeLeaving) {
  start();
  h.audio.clear();
  {
    // The draw 0 picks b_0.jpg, the lowest background number used in these tests.
    ScriptedRandom rnd({0});
    h.game->event(1280);
    EXPECT_EQ(rnd.remaining(), 0u);
  }
  EXPECT_EQ(h.text(), (Lines{"突如、周囲に殺気が立ち込める。", "不覚――！ どうやら囲まれてしまったようだ。",
                             "抜け出すには全て倒す必要がありそうだ……！", ""}));
  EXPECT_EQ(h.labels(), (Labels{"モンスター1", "", "", "モンスター2", "モンスター3", "", "", "闇へ戻る"}));
  // The monsters sit on buttons 1, 4 and 5. Leaving has a code of its own, 1284, and not the
  // hub's, because that scene first checks whether any monster is left.
  EXPECT_EQ(h.codes(), (Codes{1281, -1, -1, 1282, 1283, -1, -1, 1284}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_arrest.mp3", "se_walk0.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_0.jpg");
  EXPECT_EQ(h.game->currentMusic(), 12);

  // Two fought: only the second monster is left, and leaving is refused.
  DungeonData::eventFlagOn(dayflag::kHordeMonsters[0]);
  DungeonData::eventFlagOn(dayflag::kHordeMonsters[2]);
  h.game->event(1280);
  EXPECT_EQ(h.labels(), (Labels{"", "", "", "モンスター2", "", "", "", "闇へ戻る"}));
  // A fought monster loses its label and its code together, so its button goes dead. The second
  // monster keeps slot 4 and does not move up.
  EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, 1282, -1, -1, -1, 1284}));
  const Lines horde = h.text();
  h.audio.clear();
  ASSERT_TRUE(h.choose(8));
  EXPECT_EQ(h.text(), kTooEarly);
  // The refusal changes the screen but not the store, which still holds the horde's own text.
  EXPECT_EQ(storedText(), horde);
  EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, 1282, -1, -1, -1, 1284}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_arrest.mp3"}));
  EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kHorde));

  // The last fight returns to the horde with every monster gone.
  ASSERT_TRUE(h.choose(4));
  // Marked when the fight starts, before winBattle() ends it. The horde scene that the win returns
  // to therefore already sees this monster as gone.
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kHordeMonsters[1]));
  EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1280);
  winBattle();
  EXPECT_EQ(h.labels(), kBackOnly);
  // Even with the three monsters gone, the way out still goes through 1284. Passing through it is
  // what sets kHorde, which is why that flag is still unset here.
  EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, -1, -1, -1, -1, 1284}));
  EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kHorde));

  h.advance(2);
  ASSERT_TRUE(h.choose(8));
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kHorde));
  // Leaving lands in the hub at once, recognised by its first button carrying the first place code
  // of the day.
  EXPECT_EQ(h.codes()[0], DungeonData::getYamiCode(0));  // the hub

  h.audio.clear();
  h.game->event(1280);
  EXPECT_EQ(h.text(), (Lines{"先ほどはあぶないところだった……。", "モンスターの大群はもういない。", "", ""}));
  EXPECT_EQ(h.labels(), kBackOnly);
  EXPECT_EQ(h.codes(), kHubOnly);
  // The arrest sound of the first visit is missing now that kHorde is set.
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_walk0.mp3"}));
  EXPECT_EQ(h.game->currentMusic(), 0);
}

TEST_F(SamuraiTest, EachHordeMonsterIsAMonsterOfTheDay) {
  for (int code : {1281, 1282, 1283}) {
    SCOPED_TRACE(code);
    start(0, 20, 5, 5, 5, 6);
    ScriptedRandom rnd({1, 2});  // an ordinary encounter: 2 + 6 / 2
    h.game->event(code);
    EXPECT_FALSE(rnd.overrun());
    EXPECT_EQ(DungeonData::getNowMonsterID(), 5);
    EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1280);
    // The codes and flags run in parallel: 1281 marks kHordeMonsters[0], 1282 marks [1] and 1283
    // marks [2].
    EXPECT_TRUE(DungeonData::eventFlagCheck(code == 1281   ? dayflag::kHordeMonsters[0]
                                            : code == 1282 ? dayflag::kHordeMonsters[1]
                                                           : dayflag::kHordeMonsters[2]));
  }
}

// ---------------------------------------------------------------- the clerics

TEST_F(SamuraiTest, BothClericsLookAlikeUntilMet) {
  // The true cleric starts at 1290 and the impostor at 1300, with the same offsets: + 1 attacks, +
  // 4 trusts, + 5 closes the eyes and + 6 resolves the spell. Trusting the impostor thus runs
  // 1304, 1305, 1306.
  for (int entry : {1290, 1300}) {
    SCOPED_TRACE(entry);
    start();
    h.audio.clear();
    h.game->event(entry);
    EXPECT_EQ(h.text(), kStranger);
    EXPECT_EQ(h.labels(), (Labels{"お願いします", "", "", "", "襲撃する", "", "", "立ち去る"}));
    EXPECT_EQ(h.codes(), (Codes{entry + 4, -1, -1, -1, entry + 1, -1, -1, kHub}));
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_walk0.mp3"}));
    EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_3.jpg");
    EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_10.png");
    EXPECT_EQ(h.game->currentMusic(), 13);

    // Trusting him closes the encounter at once.
    ASSERT_TRUE(h.choose(1));
    EXPECT_TRUE(DungeonData::eventFlagCheck(entry == 1290 ? dayflag::kTrueCleric : dayflag::kFalseCleric));
    // The two men look the same but keep separate flags, so meeting one must not remove the other
    // from the day's map.
    EXPECT_FALSE(DungeonData::eventFlagCheck(entry == 1290 ? dayflag::kFalseCleric : dayflag::kTrueCleric));
    EXPECT_EQ(h.text(), (Lines{"聖職者", "「いいでしょう…では目を閉じてください」", "", ""}));
    EXPECT_EQ(h.labels(), (Labels{"閉じる", "", "", "", "", "", "", ""}));
    EXPECT_EQ(h.codes(), (Codes{entry + 5, -1, -1, -1, -1, -1, -1, -1}));

    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(h.text(), (Lines{"聖職者", "「よぅし行きますよ……」", "", "男は呪文を詠唱しはじめた……。"}));
    EXPECT_EQ(h.buttons(), (Buttons{{5, "頼む", entry + 6}}));
    // The curtain is drawn to 250 while the eyes are closed. The true cleric's heal brings it back
    // to 0.
    EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 250);

    // Goes back to the entry before the spell has resolved. The flag was set on trusting him, so
    // the place is already deserted.
    h.game->event(entry);
    EXPECT_EQ(h.text(), kNobodyHere);
    EXPECT_EQ(h.labels(), kBackOnly);
    EXPECT_EQ(h.codes(), kHubOnly);
    EXPECT_FALSE(h.hasNode(kSubTag));
  }
}

TEST_F(SamuraiTest, TheTrueClericHealsToTheMaximum) {
  start(0, 57);
  DungeonData::setNowHP(5);
  // Starts at the scene with the eyes closed, so the next press resolves the spell at 1296.
  h.game->event(1295);
  h.audio.clear();
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(DungeonData::getNowHP(), DungeonData::getMaxHP());
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_heal.mp3"}));
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 0);
  EXPECT_EQ(h.text(),
            (Lines{"お前の身体があたたかな光に包まれた！", "", "聖職者", "「それでは私は失礼します、お気をつけて…」"}));
  EXPECT_EQ(h.buttons(), (Buttons{{5, "感謝する", kHub}}));
}

TEST_F(SamuraiTest, TheImpostorBurnsButNeverKillsThenFights) {
  // The burn is a fifth of maximum life plus the draw modulo 3 plus 1, cut to a whole number. With
  // 57 and draw 0 that is 11.4 + 0 + 1 = 12.4, so 12 is lost and 45 left. Draw 5 counts as 2 and
  // costs 14. The row with life 13 ends at 1 by plain subtraction, while 12 and 5 need the floor.
  const struct {
    int life;
    long draw;
    int left;
  } cases[] = {
      {57, 0, 45}, {57, 2, 43}, {57, 5, 43},  // 11.4 + (0..2) + 1, truncated
      {5, 0, 1},   {5, 2, 1},                 // 12..14 would kill: 1 is left
      {12, 0, 1},                             // exactly to 0: still 1
      {13, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "life " << c.life << ", draw " << c.draw);
    start(0, 57);
    // The expected losses are worked out from a maximum of 57, so a different maximum would make
    // the whole table meaningless.
    ASSERT_EQ(DungeonData::getMaxHP(), 57);
    // Lowers current life only. The loss stays at 12 for life 13, which shows that it follows the
    // maximum and not what is left.
    DungeonData::setNowHP(c.life);
    h.game->event(1305);
    h.audio.clear();
    {
      ScriptedRandom rnd({c.draw});
      ASSERT_TRUE(h.choose(5));
      EXPECT_EQ(rnd.remaining(), 0u);
      EXPECT_FALSE(rnd.overrun());
    }
    EXPECT_EQ(DungeonData::getNowHP(), c.left);
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_hidan.mp3", "se_fire.mp3"}));
    EXPECT_EQ(h.game->currentMusic(), 99);
    EXPECT_EQ(h.text(), (Lines{"極悪人", "「そうれ！　ファイア――ッ!!」", "", "騙された!お前の身体が炎に包まれたッ！"}));
    EXPECT_EQ(h.buttons(), (Buttons{{5, "しまった！", 1307}}));

    ASSERT_TRUE(h.choose(5));
    // The fight after the fire is with the same monster, 68, as attacking him first. It returns to
    // 1308 and not 1302, so the text after the win can differ.
    EXPECT_EQ(DungeonData::getNowMonsterID(), 68);
    EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1308);
  }
}

TEST_F(SamuraiTest, AttackingAClericFightsHimAndHisBodyMayBeSearched) {
  // Rows give the scene to start from, the monster, the return code and the text after the win.
  // Button 5 starts the fight in all three: it attacks at 1290 and 1300, and answers the fire at
  // 1306.
  const struct {
    int entry;
    int monster;
    int afterWin;
    Lines text;
  } cases[] = {
      {1290,
       67,
       1292,
       {"男との死闘に勝利した……。", "この闇の中、話しかけてくる側も悪いのだ……。",
        "誰が善人で誰が悪人かなどわかるはずもない。", ""}},
      {1300,
       68,
       1302,  // attacked first, the impostor falls like the true one
       {"男との死闘に勝利した……。", "この闇の中、話しかけてくる側も悪いのだ……。",
        "誰が善人で誰が悪人かなどわかるはずもない。", ""}},
      {1306,
       68,
       1308,  // the impostor after his fire
       {"男との死闘に勝利した……。", "危ない所だった、人など信用するものではない…。",
        "同じ手口で何人も犠牲になったのだろう。", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    start();
    h.game->event(c.entry);
    h.advance(5);
    ASSERT_TRUE(h.choose(5));
    // Starting at 1306 skips 1304, the scene where trusting him sets the flag, so there is nothing
    // to check for that row.
    if (c.entry != 1306) {
      EXPECT_TRUE(DungeonData::eventFlagCheck(c.entry == 1290 ? dayflag::kTrueCleric : dayflag::kFalseCleric));
    }
    EXPECT_EQ(DungeonData::getNowMonsterID(), c.monster);
    EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), c.afterWin);
    winBattle();
    EXPECT_EQ(h.text(), c.text);
    EXPECT_EQ(h.labels(), (Labels{"何か探す", "", "", "", "", "", "", "闇へ戻る"}));
    // The search depends on the man and not on how the fight began: both 1302 and 1308 lead on to
    // 1303.
    EXPECT_EQ(h.codes(), (Codes{c.monster == 67 ? 1293 : 1303, -1, -1, -1, -1, -1, -1, kHub}));
    EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_3.jpg");
    EXPECT_FALSE(h.hasNode(kSubTag));
    EXPECT_EQ(h.game->currentMusic(), 0);
  }
}

TEST_F(SamuraiTest, SearchingABeatenClericFindsAKeyAnElixirOrGold) {
  // The first draw modulo 3 picks the find: 0 gold, 1 a key, 2 an elixir. For gold the second draw
  // modulo 4 picks the pile, large on 0, and the third sets the amount. Small piles are 60 + 10 ×
  // (draw mod 10), so 19 gives 150. Large ones start at 200 for 1293 and 180 for 1303 and add 10 ×
  // (draw mod 30), so 59 gives 180 + 290 = 470.
  const struct {
    int code;
    Draws draws;
    int gold;  // 0 when a key (draw 1) or an elixir (draw 2)
  } cases[] = {
      {1293, {0, 1, 0}, 60},  {1293, {3, 3, 9}, 150},  {1303, {3, 5, 10}, 60}, {1303, {6, 2, 19}, 150},
      {1293, {0, 0, 0}, 200}, {1293, {3, 4, 29}, 490}, {1303, {0, 0, 0}, 180}, {1303, {0, 8, 59}, 470},
      {1293, {1}, 0},         {1303, {4}, 0},          {1293, {2}, 0},         {1303, {5}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " draws " << c.draws[0]);
    start(0, 20, 5, 5, 5, 10);
    // Money, keys and elixirs start at different counts above zero, so a find that went to the
    // wrong one, or that set a count instead of adding to it, would show.
    DungeonData::setMoney(3);
    DungeonData::setKey(2);
    DungeonData::setElixor(1);
    {
      ScriptedRandom rnd(c.draws);
      h.game->event(c.code);
      // Together with the overrun check this fixes the number of draws: one for a key or an
      // elixir, three for gold.
      EXPECT_EQ(rnd.remaining(), 0u);
      EXPECT_FALSE(rnd.overrun());
    }
    EXPECT_EQ(h.labels(), kBackOnly);
    EXPECT_EQ(h.codes(), kHubOnly);
    const long find = c.draws[0] % 3;
    EXPECT_EQ(DungeonData::getKey(), find == 1 ? 3 : 2);
    EXPECT_EQ(DungeonData::getElixor(), find == 2 ? 2 : 1);
    EXPECT_EQ(DungeonData::getMoney(), 3 + c.gold);
    // The text is compared for gold alone; the rows with a key or an elixir end here.
    if (find != 0) continue;
    const std::string amount = "お前は" + std::to_string(c.gold) + "G手に入れた……";
    // The amount stands on the third line for a small pile. A large pile has an extra sentence on
    // the second line, and its amount moves to the fourth.
    if (c.draws[1] % 4 != 0) {
      EXPECT_EQ(h.text(), (Lines{"そこには偶然、金貨が落ちていた。", "", amount, ""}));
    } else {
      EXPECT_EQ(h.text(), (Lines{"そこには偶然、金貨が落ちていた。", "それも、かなりの量だ……。", "", amount}));
    }
  }
}

}  // namespace
