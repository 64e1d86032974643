// SPDX-License-Identifier: MIT
// The beginners' house: the man's welcome, the answers he sells (and the advice when
// the gold falls short), begging and the attack, the silent house after his death,
// and its one chest and one elixir a day.
#include "game/scene/FrameNodes.h"
#include "engine/Sprite.h"
#include "game/state/DayFlags.h"
#include "game/state/StoreKeys.h"
#include "tests/support/BattleFixture.h"

namespace {
using Sounds = std::vector<std::string>;

// The usual row of questions, shown on entering, after an answer, after a refused deal and when
// the gold falls short. Begging changes the fifth slot.
const Labels kQuestionLabels = {
    "ここはどこ？", "なぜ私はここに？", "私はどうすれば？", "生き抜くコツ", "何か下さい", "", "", "闇に戻る"};
const Codes kQuestionCodes = {1005, 1008, 1012, 1014, 1002, -1, -1, kHub};
const Labels kSearchLabels = {"ベッドを探す", "タンスをあさる", "台所をあさる", "", "", "", "", "闇に戻る"};
const Codes kSearchCodes = {1010, 1011, 1015, -1, -1, -1, -1, kHub};
// The first line is the same as in the man's other scenes, so a test has to compare more than that
// line to recognise this one.
const Lines kPoor = {"優しげな男", "「おや、お金が足りないじゃないか。", "一つだけアドヴァイスしてあげよう。",
                     "お金は重要だよ。それがどんな世界だろうとね…」"};
const Lines kSilentHouse = {"闇の中で小さな家が明かりを揺らす。", "中には……、いや何も言うまい。", "", ""};
const Lines kSilentInside = {"不思議だ……。", "なぜこんなに静かなのだろう……。", "", ""};
const Lines kEmptyWardrobe = {"もう何もない……取れるものは取り尽くした。", "", "", ""};
const Lines kEmptyKitchen = {"ここにはもう何もない……。", "", "", ""};

// The house runs on codes: 1000 outside, 1001 inside, then the questions with their pay codes and
// 1007 back to the row. Begging, 1002, opens the attack, 1003, whose won fight returns to 1004.
// From there 1010, 1011 and 1015 search the rooms. Day flags remember the death, the wardrobe and
// the kitchen.
struct KindMan : BattleFixture {
  // The man lies dead: the house is searched from the scene after the fight.
  void killTheMan() {
    // Entering 1004 directly skips the fight; that scene itself sets the flag. A failed ASSERT in
    // a helper leaves just the helper, so the calling test would still run on.
    h.game->event(1004);
    ASSERT_TRUE(DungeonData::eventFlagCheck(dayflag::kKindManDead));
  }
  // The lit house has the white curtain at 90 and the black one at 0. After the man's death the
  // tests expect 0 and 20 instead.
  void expectManOnScreen() {
    EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_0.jpg");
    EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_0.png");
    EXPECT_EQ(h.game->currentMusic(), 1);
    EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 0);
    EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 90);
  }
};

TEST_F(KindMan, TheLitHouseAndTheManWhoWelcomesTheTraveller) {
  start();
  // A picture left over from elsewhere, so that the empty sub picture checked below proves the
  // scene removed it.
  h.game->setSubSprite("s_2.png");
  h.audio.clear();
  h.game->event(1000);
  EXPECT_EQ(h.text()[2], "【初心者の館】");
  EXPECT_EQ(h.labels(), (Labels{"中に入る", "", "", "", "", "", "", "闇に戻る"}));
  EXPECT_EQ(h.codes(), (Codes{1001, -1, -1, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_walk0.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_0.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_FALSE(h.hasNode(kParticleTag));  // no smoke indoors
  EXPECT_EQ(h.game->currentMusic(), 1);

  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text()[0], "優しげな男");
  EXPECT_EQ(h.labels(), kQuestionLabels);
  EXPECT_EQ(h.codes(), kQuestionCodes);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_door.mp3", "vo_0.mp3"}));
  expectManOnScreen();
}

// The gold must be more than the price, not equal to it. With 300 coins the first answer is
// refused and the money stays; with 301 it is sold and 1 coin is left.
TEST_F(KindMan, AnswersCostMoreGoldThanTheirPriceOrBuyOnlyAdvice) {
  const struct {
    int question;
    int pay;
    int price;
    const char* offerLine;
  } offers[] = {
      {1005, 1006, 300, " そうだね…それであれば金貨300枚で答えよう。"},
      {1008, 1009, 10, " そうだね…金貨10枚で答えよう。"},
      {1014, 1013, 30, " そうだね…それであれば金貨30枚で答えよう。"},
  };
  start();
  for (const auto& o : offers) {
    // None, exactly the price, one above it and well above it: the second and third values pin the
    // border between advice and answer.
    for (int money : {0, o.price, o.price + 1, o.price + 50}) {
      DungeonData::setMoney(money);
      h.game->event(o.question);
      EXPECT_EQ(h.text()[2], o.offerLine);
      EXPECT_EQ(h.text()[3], " 悪い話じゃないだろう……？」");
      EXPECT_EQ(h.labels(), (Labels{"支払う", "", "", "", "悪い話だ", "", "", "闇に戻る"}));
      EXPECT_EQ(h.codes(), (Codes{o.pay, -1, -1, -1, 1007, -1, -1, kHub}));

      h.audio.clear();
      ASSERT_TRUE(h.choose(1));
      const bool paid = money > o.price;
      if (paid) {
        EXPECT_EQ(DungeonData::getMoney(), money - o.price) << o.pay << " " << money;
        EXPECT_EQ(h.audio.effects(), (Sounds{"vo_0.mp3", "se_coin.mp3"}));
        EXPECT_EQ(h.text()[0], "優しげな男");
        // An answer opens with the same first line as the advice, so the whole text must differ
        // from kPoor.
        EXPECT_NE(h.text(), kPoor);
        EXPECT_EQ(h.labels(), (Labels{"…ありがとう", "", "", "", "", "", "", ""}));
        EXPECT_EQ(h.codes()[0], 1007);
      } else {
        // One voice, never two, even where the answer's own voice comes first.
        EXPECT_EQ(DungeonData::getMoney(), money) << o.pay << " " << money;
        EXPECT_EQ(h.audio.effects(), (Sounds{"vo_0.mp3"}));
        EXPECT_EQ(h.text(), kPoor);
        EXPECT_EQ(h.labels(), kQuestionLabels);
        EXPECT_EQ(h.codes(), kQuestionCodes);
      }
      // Both outcomes must leave the man, his music and the light as they were.
      expectManOnScreen();
    }
  }
}

TEST_F(KindMan, EveryAnswerIsPaidAgainAndABadDealLeadsBackToTheQuestions) {
  start();
  // Enough for two answers at 300 each, leaving 50. A remembered answer given free the second time
  // would leave 350.
  DungeonData::setMoney(650);
  for (int i = 0; i < 2; ++i) {
    h.game->event(1005);
    ASSERT_TRUE(h.choose(1));
    ASSERT_TRUE(h.choose(1));  // …ありがとう
    EXPECT_EQ(h.labels(), kQuestionLabels);
  }
  EXPECT_EQ(DungeonData::getMoney(), 50);

  h.game->event(1008);
  h.audio.clear();
  ASSERT_TRUE(h.choose(5));  // 悪い話だ
  // The 50 coins would have covered the price of 10, so the unchanged sum comes from the refusal
  // and not from a lack of gold.
  EXPECT_EQ(DungeonData::getMoney(), 50);
  EXPECT_EQ(h.text()[0], "優しげな男");
  EXPECT_EQ(h.labels(), kQuestionLabels);
  EXPECT_EQ(h.codes(), kQuestionCodes);
  EXPECT_EQ(h.audio.effects(), (Sounds{"vo_0.mp3"}));
  expectManOnScreen();
}

TEST_F(KindMan, BeggingGetsNothingButTheChanceToAttack) {
  start();
  DungeonData::setMoney(40);
  // Taken before begging, so the check does not depend on how many elixirs a new run starts with.
  const int elixirs = DungeonData::getElixor();
  h.game->event(1001);
  h.audio.clear();
  ASSERT_TRUE(h.choose(5));  // 何か下さい
  EXPECT_EQ(h.text(), (Lines{"優しげな男", "「いやです」", "", ""}));
  EXPECT_EQ(h.labels(), (Labels{"ここはどこ？", "なぜ私はここに？", "私はどうすれば？", "生き抜くコツ", "襲撃する", "",
                                "", "闇に戻る"}));
  // The fifth slot now holds the attack, 1003, in place of begging, 1002.
  EXPECT_EQ(h.codes(), (Codes{1005, 1008, 1012, 1014, 1003, -1, -1, kHub}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"vo_2.mp3"}));
  EXPECT_EQ(DungeonData::getMoney(), 40);
  EXPECT_EQ(DungeonData::getElixor(), elixirs);
  expectManOnScreen();

  h.audio.clear();
  ASSERT_TRUE(h.choose(3));  // 私はどうすれば？ offers both
  EXPECT_EQ(h.labels(), (Labels{"ここはどこ？", "なぜ私はここに？", "私はどうすれば？", "生き抜くコツ", "襲撃する",
                                "何か下さい", "", "闇に戻る"}));
  // This answer keeps the attack in the fifth slot and puts begging in the sixth, so both codes
  // are on one screen.
  EXPECT_EQ(h.codes(), (Codes{1005, 1008, 1012, 1014, 1003, 1002, -1, kHub}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"vo_1.mp3"}));
  expectManOnScreen();
}

TEST_F(KindMan, KillingTheManSilencesTheHouseForTheDay) {
  start(0, 20, 50);
  h.game->event(1002);
  ASSERT_TRUE(h.choose(5));  // 襲撃する
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterId), 61);
  EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1004);
  EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kKindManDead));  // only a won fight kills him

  // The monster is weakened so that a single scripted attack ends the fight.
  DungeonData::setNowMonsterATK(2);
  DungeonData::setNowMonsterHP(1);
  {
    // The inner block ends the script right after the attack, so later scenes do not draw from it.
    ScriptedRandom attack(attackDraws(99, 99));
    ASSERT_TRUE(h.choose(1));
  }
  // The button for travelling on is waited for; the clock has to move before it can be checked and
  // pressed.
  h.advance(1.2);
  ASSERT_EQ(h.labels(), onlyLabel(5, "旅を続ける"));
  ASSERT_TRUE(h.choose(5));
  EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kKindManDead));
  EXPECT_EQ(h.text()[3], "だが、そこには誰もいなかった。");
  EXPECT_EQ(h.labels(), kSearchLabels);
  EXPECT_EQ(h.codes(), kSearchCodes);
  EXPECT_EQ(h.game->currentMusic(), 2);
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_0.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 20);
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 0);

  // Coming back later the same day.
  h.game->event(kHub);
  h.audio.clear();
  h.game->event(1000);
  EXPECT_EQ(h.text(), kSilentHouse);
  EXPECT_EQ(h.game->currentMusic(), 2);
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), kSilentInside);
  EXPECT_EQ(h.labels(), kSearchLabels);
  EXPECT_EQ(h.codes(), kSearchCodes);
  // Two steps are collected here: the walk to the house and the door. The man's voice, heard after
  // the door on a normal visit, is missing.
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_walk0.mp3", "se_door.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 20);

  // A new day brings the man back.
  DungeonData::resetYamis();
  // resetYamis() has cleared the day flags, so the same code 1000 shows the lit house again.
  h.game->event(1000);
  EXPECT_EQ(h.text()[2], "【初心者の館】");
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.labels(), kQuestionLabels);
}

TEST_F(KindMan, ThereIsNoBed) {
  start();
  killTheMan();
  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text()[2], "");
  EXPECT_NE(h.text()[0], "");
  // The bed's button is gone from this screen, while the other two searches stay. The emptied
  // wardrobe's screen offers the bed again, so the row depends on the scene just shown.
  EXPECT_EQ(h.labels(), (Labels{"", "タンスをあさる", "台所をあさる", "", "", "", "", "闇に戻る"}));
  EXPECT_EQ(h.codes(), (Codes{-1, 1011, 1015, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_tariri.mp3"}));
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 60);
}

TEST_F(KindMan, TheWardrobeHoldsOneChestADay) {
  start();
  killTheMan();
  ASSERT_TRUE(h.choose(2));  // タンスをあさる
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kKindManWardrobe));
  EXPECT_EQ(h.text()[0], "これは……宝箱がある！");
  // The chest returns to the wardrobe's own code. The flag is already set by then, so the second
  // visit to 1011 takes the empty branch and places no new chest.
  EXPECT_EQ(h.prefs.getInt(storekey::kChestReturn), 1011);
  EXPECT_EQ(h.codes()[7], 1011);
  EXPECT_TRUE(h.hasNode(kChestName));

  ASSERT_TRUE(h.choose(8));  // あきらめる
  EXPECT_EQ(h.text(), kEmptyWardrobe);
  EXPECT_EQ(h.labels(), (Labels{"ベッドを探す", "", "台所をあさる", "", "", "", "", "闇に戻る"}));
  EXPECT_EQ(h.codes(), (Codes{1010, -1, 1015, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.game->currentMusic(), 2);
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 60);
  EXPECT_EQ(h.findAs<engine::Sprite>(kChestName)->imageName(), "hako_c.png");  // stays until a scene removes it

  h.game->event(1010);
  // A third visit by way of the bed gives the same result, so the empty wardrobe does not depend
  // on coming straight from the chest.
  ASSERT_TRUE(h.choose(2));
  EXPECT_EQ(h.text(), kEmptyWardrobe);
  EXPECT_EQ(h.findAll(kChestName).size(), 1u);  // no second chest
}

TEST_F(KindMan, TheChestsRewardLeadsBackToTheEmptiedWardrobe) {
  start(0, 20, 5, 5, 5);
  // Starting from zero, the 15 coins checked below are the reward alone: 15 × day 1.
  DungeonData::setMoney(0);
  killTheMan();
  ASSERT_TRUE(h.choose(2));
  ScriptedRandom rnd({99, 900, 0});  // forced open; ordinary gold, 15 × day
  ASSERT_TRUE(h.choose(1));
  ASSERT_TRUE(h.choose(5));  // 中を見る
  // All three scripted values must be used up; one left over would mean the chest took another
  // path.
  EXPECT_EQ(rnd.remaining(), 0u);
  EXPECT_EQ(DungeonData::getMoney(), 15);
  ASSERT_EQ(h.codes()[4], 1011);
  ASSERT_TRUE(h.choose(5));  // 次へ
  EXPECT_EQ(h.text(), kEmptyWardrobe);
  // Taking the reward and going on removes the chest, whereas giving up leaves it on the screen.
  EXPECT_FALSE(h.hasNode(kChestName));

  // Closed and opened again here, the emptied wardrobe comes back without a chest.
  h.openGame();
  // The reopened game gets time to restore its scene before the text is read.
  h.advance(1.0);
  EXPECT_EQ(h.text(), kEmptyWardrobe);
  EXPECT_FALSE(h.hasNode(kChestName));
}

TEST_F(KindMan, TheKitchenGivesOneElixirADayAndKeepsTheButtons) {
  for (int stock : {0, DungeonData::kMaxElixir}) {
    // A new run for each stock, because the first pass leaves the kitchen flag set and the second
    // would find nothing.
    start();
    DungeonData::setElixor(stock);
    killTheMan();
    h.audio.clear();
    ASSERT_TRUE(h.choose(3));  // 台所をあさる
    // The flag is set with a full stock too, so the elixir that could not be carried is lost for
    // the day.
    EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kKindManKitchen));
    if (stock == 0) {
      EXPECT_EQ(h.text()[0], "エリクサーを手に入れた！");
      EXPECT_EQ(DungeonData::getElixor(), 1);
    } else {
      EXPECT_EQ(h.text()[1], "だが残念、これ以上持つことはできない。");
      EXPECT_EQ(DungeonData::getElixor(), stock);
    }
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_bin.mp3"}));
    EXPECT_EQ(h.labels(), kSearchLabels);
    EXPECT_EQ(h.codes(), kSearchCodes);

    // The second search finds nothing, even when the first elixir was lost to a full stock.
    DungeonData::setElixor(0);
    h.audio.clear();
    ASSERT_TRUE(h.choose(3));
    EXPECT_EQ(h.text(), kEmptyKitchen);
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_sagasu.mp3"}));
    // Room was made before this search, so the stock staying at 0 comes from the flag and not from
    // the limit.
    EXPECT_EQ(DungeonData::getElixor(), 0);
    EXPECT_EQ(h.labels(), kSearchLabels);
    EXPECT_EQ(h.codes(), kSearchCodes);
  }
}
}  // namespace
