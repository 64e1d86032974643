// SPDX-License-Identifier: MIT
// The houses: the hermit's elixir, his talk and the thefts that may wake his pet; the
// spider house and its three hiding places; the sick man's blessing and the anger of a
// man whose chest was taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene/FrameNodes.h"
#include "engine/ParticleSystem.h"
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

// This menu returns after a talk and after a refused second elixir, so the tests expect it from
// several codes.
const Labels kHermitMenuLabels = {"エリクサーをくれ", "雑談する", "", "", "", "", "", "闇へ戻る"};
const Codes kHermitMenuCodes = {1403, 1407, -1, -1, -1, -1, -1, 999};
// Buying does not put the elixir in the pocket. This screen asks first whether to drink it on the
// spot (1405) or take it along (1406).
const Labels kBoughtLabels = {"ここで飲む", "", "", "", "持って帰る", "", "", ""};
const Codes kBoughtCodes = {1405, -1, -1, -1, 1406, -1, -1, -1};
const Labels kSneakLabels = {"盗む", "", "", "", "", "", "", "外へ出る"};
const Codes kSneakCodes = {1409, -1, -1, -1, -1, -1, -1, 999};
// The three hiding places of the spider house. The menu stays up after a search, whether or not it
// found anything, so the next press needs no new event.
const Labels kSearchLabels = {"タンスをあさる", "戸棚をあさる", "台所をあさる", "", "", "", "", "闇へ戻る"};
const Codes kSearchCodes = {1427, 1428, 1429, -1, -1, -1, -1, 999};
const Labels kSickManLabels = {"エリクサーを渡す", "", "", "", "タンスをあさる", "", "", "闇へ戻る"};
const Codes kSickManCodes = {1445, -1, -1, -1, 1444, -1, -1, 999};

// Used by both the spider house (1420) and the sick man's house (1440). The text cannot tell them
// apart; only the button codes can.
const Lines kNobodyHome = {"闇にひっそりと民家がたたずんでいた。", "窓に灯りはなく、中に人の気配はない。",
                           "留守……だろうか……？", ""};
// The same chest screen serves two houses. What differs is the code stored in kChestReturn, which
// is where giving up leads.
const Lines kChestShown = {"これは……宝箱がある！", "しかし罠があるかもしれない。",
                           "無理やり開けることもできそうだが…。", ""};

// Tests walk a house either by pressing its buttons or by opening a code directly with show(),
// which skips the steps before it. What a house remembers lives in the day flags and the store, so
// a jump sees the same state as a walk.
struct Houses : ::testing::Test {
  GameHarness h;
  void SetUp() override { h.prefs.setBool(storekey::kFirstGame, true); }

  // A new character on the given day, the opening settled.
  void start(int day = 1, int luck = 5, int money = 10) {
    // Needed on each call, since several tests begin a new run for every row of their table.
    h.prefs.setBool(storekey::kContinue, false);
    h.newRun(0, 20, 5, 5, luck, money);
    DungeonData::setDay(day);
    h.advance(5);
  }
  // Clears the sounds first, so what is heard afterwards belongs to this event. choose() does not
  // do this, so sounds pile up over several presses unless the test clears them itself.
  void show(int code) {
    h.audio.clear();
    h.game->event(code);
  }
  // All three checks are non-fatal, so one wrong screen reports its text, labels and codes
  // together.
  void expectScreen(const Lines& text, const Labels& labels, const Codes& codes) {
    EXPECT_EQ(h.text(), text);
    EXPECT_EQ(h.labels(), labels);
    EXPECT_EQ(h.codes(), codes);
  }
  [[nodiscard]] std::string particle() const {
    auto* smoke = h.findAs<engine::ParticleSystem>(kParticleTag);
    return smoke ? smoke->file() : "";
  }
};

// ---------------------------------------------------------------- the hermit

TEST_F(Houses, HermitsHouseOpensUntilHeFlees) {
  // The outside screen (1400) depends on kHermitGone. Before it is set there is a door to knock on
  // (1402) or sneak past (1408); afterwards the same text has a single entry, straight to the
  // empty house (1416).
  start();
  h.game->setSubSprite("s_2.png");
  show(1400);
  const Lines outside = {"そこには民家があった。", "窓からは橙色の灯りがこぼれている。", "あまり生活感のない家だが……。",
                         ""};
  expectScreen(outside, {"ノックする", "忍び込む", "", "", "", "", "", "闇へ戻る"},
               {1402, 1408, -1, -1, -1, -1, -1, 999});
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_walk0.mp3"}));
  EXPECT_EQ(h.game->currentMusic(), 14);
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_8.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(particle(), "smoker.plist");

  show(1402);
  expectScreen({"ノックをすると、中から男が出てきた。", "", "男", "「………………何か用か？」"}, kHermitMenuLabels,
               kHermitMenuCodes);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_knockopen.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_11.png");
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 40);

  // Opening the empty house is what sets the flag. In play it is the return code of the fight with
  // the pet, reached here without fighting.
  show(1416);
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kHermitGone));
  expectScreen({"男はいなくなっていた…。", "ペットを犠牲にして逃げ出したようだ。", "部屋のいたるところが荒れている。",
                "おそらくこの家には何も残っていない。"},
               onlyLabel(8, "闇へ戻る"), onlyCode(8, 999));
  EXPECT_EQ(h.game->currentMusic(), 2);
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 100);

  show(1400);
  expectScreen(outside, {"中に入る", "", "", "", "", "", "", "闇へ戻る"}, {1416, -1, -1, -1, -1, -1, -1, 999});
}

// The price is 39 times the day, so day 10 asks 39 × 10 = 390. The rows have exactly enough, one
// coin too few, and plenty.
TEST_F(Houses, TheElixirCostsThirtyNineGoldADayAndIsSoldOnce) {
  const struct {
    int money;
    bool sold;
  } cases[] = {{390, true}, {389, false}, {1000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    start(10, 5, c.money);
    show(1401);
    show(1403);
    expectScreen(
        {"男", "「1本ある。自分用だがどうしてもと言うなら", "売ってやらんこともない。", "…………ただし金貨390枚だ」"},
        {"買う", "", "", "", "買わない", "", "", ""}, {1404, -1, -1, -1, 1401, -1, -1, -1});
    EXPECT_EQ(h.audio.effects(), (Sounds{"vo_16.mp3"}));

    ASSERT_TRUE(h.choose(1));
    if (!c.sold) {
      EXPECT_EQ(h.text(), (Lines{"男", "「金が足りないな……」", "", ""}));
      // A refusal changes neither the money nor the flag, so the player may still press either
      // button.
      EXPECT_EQ(h.labels()[0], "買う");  // the offer stays on screen
      EXPECT_EQ(DungeonData::getMoney(), c.money);
      EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kHermitElixir));
      // The checks below are about a sale that went through.
      continue;
    }
    expectScreen({"男", "「……ほらエリクサーだ」", "", "男からエリクサーを受け取った。"}, kBoughtLabels, kBoughtCodes);
    EXPECT_EQ(DungeonData::getMoney(), c.money - 390);
    EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kHermitElixir));

    // Asking again on the same day meets the flag kHermitElixir. The hermit's menu stays up, so
    // the player is not stuck on a screen without an offer.
    show(1401);
    show(1403);
    EXPECT_EQ(h.text(), (Lines{"男", "「もう無いぞ……」", "", ""}));
    EXPECT_EQ(h.audio.effects(), (Sounds{"vo_17.mp3"}));
    EXPECT_EQ(h.codes(), kHermitMenuCodes);
  }
}

// The first part has room for one more, 4 to 5. The second is full, so taking it along is refused
// and the choice stays open. On day 1 the price is 39, which the 100 gold covers.
TEST_F(Houses, TheBoughtElixirIsDrunkOrCarriedHomeIfThereIsRoom) {
  start(1, 5, 100);
  DungeonData::setElixor(4);
  DungeonData::setNowHP(3);
  show(1404);
  show(1406);
  expectScreen({"エリクサーを1本手に入れた。", "", "", ""}, onlyLabel(5, "次へ"), onlyCode(5, 1401));
  EXPECT_EQ(DungeonData::getElixor(), 5);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_soubi.mp3"}));

  // With five carried the elixir stays in hand and can still be drunk.
  start(1, 5, 100);
  DungeonData::setElixor(5);
  DungeonData::setNowHP(3);
  show(1404);
  show(1406);
  expectScreen({"これ以上持てないようだ……。", "", "", ""}, kBoughtLabels, kBoughtCodes);
  EXPECT_EQ(DungeonData::getElixor(), 5);
  show(1405);
  expectScreen({"男の見ている目の前で喉を鳴らす。", "お前はエリクサーを飲み干した。", "……体力が全回復したのだ。", ""},
               onlyLabel(5, "次へ"), onlyCode(5, 1401));
  // Life was set to 3 beforehand, so this shows a full heal and not merely life that was never
  // lost.
  EXPECT_EQ(DungeonData::getNowHP(), DungeonData::getMaxHP());
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_potion.mp3"}));
}

// One draw picks the talk, and three neighbouring draws reach the three texts. The menu is still
// there after each, so the loop can ask again without knocking anew.
TEST_F(Houses, TheHermitTalksOfOneOfThreeThings) {
  const struct {
    long draw;
    Lines text;
  } cases[] = {
      {5, {"男", "「会った事があるか？", "……いや、初対面だと思うが……」", ""}},
      {4, {"男", "「生きるためならなんでもすべきさ。", "それは善悪での問題ではないからな。", "いわば……自然の摂理だ」"}},
      {3, {"男", "「変な気は起こすなよ。見ての通り俺は強い。", "……死ぬことになるだろうな」", ""}},
  };
  start();
  show(1401);
  for (const auto& c : cases) {
    ScriptedRandom rnd({c.draw});
    show(1407);
    expectScreen(c.text, kHermitMenuLabels, kHermitMenuCodes);
    EXPECT_EQ(h.audio.effects(), (Sounds{"vo_15.mp3"}));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
  }
}

// The thief is noticed when the draw is below 40 less his luck. With luck 5 that is 35, so 34 is
// caught and 35 is not; with luck 39 only a draw of 0 is caught, and with luck 40 none is.
TEST_F(Houses, ATheftIsNoticedByLuck) {
  const struct {
    int luck;
    long draw;
    bool noticed;
  } cases[] = {{5, 34, true}, {5, 35, false}, {0, 99, false}, {0, 39, true}, {40, 0, false}, {39, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.luck) + " " + std::to_string(c.draw));
    start(1, c.luck);
    show(1408);
    // The second number decides whether a quiet thief finds anything, and 1 means he does not.
    ScriptedRandom rnd({c.draw, 1});
    h.audio.clear();
    ASSERT_TRUE(h.choose(1));
    if (c.noticed) {
      expectScreen({"男", "「くせ者め、何をしているか――ッ！", "絶対に許さないぞ、行け！サイ！」",
                    "殺気！家の奥から何かが来る――ッ！"},
                   onlyLabel(5, "まずい！"), onlyCode(5, 1415));
      EXPECT_EQ(h.audio.effects(), (Sounds{"se_arrest.mp3"}));
      EXPECT_EQ(h.game->currentMusic(), 99);
      EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_11.png");
      EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 130);
      // Being caught ends the attempt before the search, so the second draw is left unused.
      EXPECT_EQ(rnd.remaining(), 1u);
    } else {
      EXPECT_EQ(h.text(), (Lines{"……何も見つからなかった……。", "", "", ""}));
      EXPECT_EQ(h.audio.effects(), (Sounds{"se_stalk.mp3"}));
      EXPECT_EQ(rnd.remaining(), 0u);
    }
  }
}

// Luck 5 makes a draw of 50 pass unnoticed. Then a multiple of 4 means gold, and a last draw sets
// how much. The script therefore splits into three attempts: 50, 4, 14 finds 140 on day 10; 50, 7
// finds nothing; 50, 8, 0 finds a purse of 0. The run starts with no money, so the balance equals
// the finds.
TEST_F(Houses, AQuietTheftFindsGoldOneTimeInFourAndMayBeTriedAgain) {
  start(10, 5, 0);
  show(1408);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_sinobi.mp3"}));
  EXPECT_EQ(h.game->currentMusic(), 2);
  ScriptedRandom rnd({50, 4, 14, 50, 7, 50, 8, 0});
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), (Lines{"……金貨を140枚見つけた……。", "", "", ""}));
  EXPECT_EQ(DungeonData::getMoney(), 140);
  // While the wait lasts, the eight buttons show dashes in place of their labels.
  EXPECT_EQ(h.labels(), (Labels{"――", "――", "――", "――", "――", "――", "――", "――"}));
  h.choose(1);  // held back while he listens: the press draws nothing
  EXPECT_EQ(rnd.drawn(), 3u);
  EXPECT_FALSE(h.game->isTouchable());

  // Enough time for the wait to end and the real labels and codes to come back. Without it the
  // next press would be held back as well.
  h.advance(2.5);
  EXPECT_EQ(h.labels(), kSneakLabels);
  EXPECT_EQ(h.codes(), kSneakCodes);
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), (Lines{"……何も見つからなかった……。", "", "", ""}));
  EXPECT_EQ(DungeonData::getMoney(), 140);

  h.advance(2.5);
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), (Lines{"……金貨を0枚見つけた……。", "", "", ""}));
  EXPECT_EQ(DungeonData::getMoney(), 140);
  EXPECT_EQ(rnd.remaining(), 0u);
  EXPECT_FALSE(rnd.overrun());
  EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kHermitGone));  // quiet thefts never close the house
}

// A draw of 0 is below 40 - 5, so he is caught at once. The stored return code 1416 is the screen
// that marks the hermit as gone, which links the won fight to the closed house.
TEST_F(Houses, TheCaughtThiefFightsThePetAndFindsTheHouseEmpty) {
  start();
  show(1408);
  ScriptedRandom rnd({0});
  ASSERT_TRUE(h.choose(1));
  ASSERT_TRUE(h.choose(5));
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterId), 69);
  EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1416);
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_FALSE(rnd.overrun());
}

// ---------------------------------------------------------------- the spider house

TEST_F(Houses, TheSpiderHouseIsEnteredOnceThroughItsSpider) {
  // The way in is 1420, then 1421 for a knock or 1422 for the door, the spider, and the fight from
  // 1424. The fight returns to 1425, and later visits the same day use 1426, which has no spider.
  start();
  h.game->setSubSprite("s_2.png");
  show(1420);
  expectScreen(kNobodyHome, {"ノックする", "中に入る", "", "", "", "", "", "闇へ戻る"},
               {1421, 1422, -1, -1, -1, -1, -1, 999});
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_walk0.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_9.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(h.game->currentMusic(), 2);
  EXPECT_EQ(particle(), "smoker.plist");

  ASSERT_TRUE(h.choose(1));
  expectScreen({"お前はドアを二度三度と叩いた。", "しかし返事はなく、中で物音などもしないのだ。", "", ""},
               {"", "中に入る", "", "", "", "", "", "闇へ戻る"}, {-1, 1422, -1, -1, -1, -1, -1, 999});
  ASSERT_TRUE(h.choose(2));
  EXPECT_EQ(h.text()[0], "鍵は掛かっていないようだ。");
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 200);
  // The earlier presses also played sounds, which would otherwise precede the two expected here.
  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  expectScreen({"ガザザザ――ッ！", "居間の奥で何かが動いた――ッ！", "天井を何かが這う、来るッ！", "あの脚は――"},
               onlyLabel(5, "巨大蜘蛛ッ！"), onlyCode(5, 1424));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_sagasu.mp3", "se_horror.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_12.png");
  ASSERT_TRUE(h.choose(5));
  // Set as the fight begins and not when it is won, so the spider cannot be met a second time that
  // day.
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kSpiderFought));
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterId), 70);
  EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1425);

  // Ends the fight by hand, then opens the code it would return to.
  h.prefs.setBool(storekey::kBattle, false);
  show(1425);
  expectScreen({"住人は巨大蜘蛛の犠牲になったようだ……。", "何とも恐ろしい世界だ。",
                "だがどんな世界だって似たようなものだろう。", "きっと蜘蛛が何かに置き変わるだけだ。"},
               kSearchLabels, kSearchCodes);
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "h_9.jpg");
  // The smoke belongs to the outside of the house and must be gone once the player is inside.
  EXPECT_EQ(particle(), "");

  show(1420);
  expectScreen({"巨大蜘蛛など二度と見たくない……。", "", "", ""}, {"中に入る", "", "", "", "", "", "", "闇へ戻る"},
               {1426, -1, -1, -1, -1, -1, -1, 999});
  show(1426);
  expectScreen({"いたるところに蜘蛛の巣が張られている。", "触れれば逃れられまい……。", "", ""}, kSearchLabels,
               kSearchCodes);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_door2.mp3"}));
  EXPECT_EQ(particle(), "");
}

// Opens the house at 1426, so no fight is needed. Keys and elixirs start at 0, which makes each
// find show as a count of one.
TEST_F(Houses, EachHidingPlaceGivesOnceADay) {
  start();
  DungeonData::setKey(0);
  DungeonData::setElixor(0);
  show(1426);

  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(DungeonData::getKey(), 1);
  EXPECT_EQ(h.text()[0], "これは……【魔法の鍵】だ。");
  EXPECT_EQ(h.codes(), kSearchCodes);
  // The same button again straight away: the place is empty and the count stays at 1.
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text(), (Lines{"もうここには何もない……。", "", "", ""}));
  EXPECT_EQ(DungeonData::getKey(), 1);

  ASSERT_TRUE(h.choose(3));
  EXPECT_EQ(DungeonData::getElixor(), 1);
  EXPECT_EQ(h.text()[0], "エリクサーを手に入れた！");
  EXPECT_EQ(h.codes(), kSearchCodes);
  h.audio.clear();
  ASSERT_TRUE(h.choose(3));
  EXPECT_EQ(h.text(), (Lines{"もう何もない……。", "", "", ""}));
  // The sound of searching alone, without the bottle, because nothing was found.
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_sagasu.mp3"}));
  EXPECT_EQ(DungeonData::getElixor(), 1);

  ASSERT_TRUE(h.choose(2));
  // Showing the chest is enough to use up the cupboard. Giving the chest up and coming back finds
  // it searched out, as the second press below confirms.
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kSpiderCupboard));
  EXPECT_EQ(h.prefs.getInt(storekey::kChestReturn), 1426);
  EXPECT_EQ(h.text(), kChestShown);
  EXPECT_EQ(h.codes()[7], 1426);  // giving up returns to the webs
  ASSERT_TRUE(h.choose(8));
  EXPECT_EQ(h.codes(), kSearchCodes);
  ASSERT_TRUE(h.choose(2));
  expectScreen({"この辺りは探し尽くした……。", "", "", ""}, kSearchLabels, kSearchCodes);

  // A new day clears the hiding places.
  DungeonData::resetYamis();
  show(1427);
  // The key found earlier is kept while the flag is cleared, so the count goes from 1 to 2.
  EXPECT_EQ(DungeonData::getKey(), 2);
}

// ---------------------------------------------------------------- the sick man

TEST_F(Houses, TheSickManBlessesTheStatisticChosen) {
  // Each row presses a different button on the screen of three blessings, where buttons 1 to 3
  // carry the codes 1448 to 1450.
  const struct {
    int button;
    const char* key;
    const char* name;
  } cases[] = {
      {1, storekey::kMaxLife, "生命力"}, {2, storekey::kBaseAttack, "攻撃力"}, {3, storekey::kBaseDefence, "防御力"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    start();
    DungeonData::setLv(7);  // the base value rises by one, whatever the level
    DungeonData::setElixor(2);
    // Taken after start() and before the visit, so the later checks measure what the blessing
    // alone has added.
    const int mhp = h.prefs.getInt(storekey::kMaxLife), atk = h.prefs.getInt(storekey::kBaseAttack),
              def = h.prefs.getInt(storekey::kBaseDefence);
    show(1440);
    expectScreen(kNobodyHome, {"ノックする", "中に入る", "", "", "", "", "", "闇へ戻る"},
                 {1441, 1442, -1, -1, -1, -1, -1, 999});
    ASSERT_TRUE(h.choose(2));
    h.audio.clear();
    ASSERT_TRUE(h.choose(1));
    expectScreen({"そこには男がうずくまっていた。", "", "男", "「たのむ…エリクサー…おれい…かならず…」"}, kSickManLabels,
                 kSickManCodes);
    EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_13.png");
    EXPECT_EQ(h.audio.effects(), (Sounds{"vo_28.mp3"}));

    h.audio.clear();
    ASSERT_TRUE(h.choose(1));
    expectScreen({"お前は男にエリクサーを渡した。", "すると、すごい！男がみるみる回復していく", "", ""},
                 onlyLabel(5, "次へ"), onlyCode(5, 1446));
    EXPECT_EQ(DungeonData::getElixor(), 1);
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_bin.mp3"}));
    ASSERT_TRUE(h.choose(5));
    EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_14.png");
    EXPECT_EQ(h.text()[0], "男");
    h.audio.clear();
    ASSERT_TRUE(h.choose(5));
    expectScreen({"男", "「オレ、魔法、つかえる。すごい、使える。", "えらべ。オレ、オマエ、強くする！",
                  "なに、つよくしたい？」"},
                 {"生命力", "攻撃力", "防御力", "", "", "", "", ""}, {1448, 1449, 1450, -1, -1, -1, -1, -1});
    EXPECT_EQ(h.audio.effects(), (Sounds{"vo_30.mp3"}));
    // The house must still be open while the choice is on screen. It is shut by the man's
    // farewell, one step after the blessing.
    EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kSickHouseShut));

    ASSERT_TRUE(h.choose(c.button));
    expectScreen({"男は呪文を唱える……！", "「ヴォァァァ！」不思議――ッ！",
                  std::string("お前の") + c.name + "の基礎値が上昇した！", ""},
                 onlyLabel(5, "次へ"), onlyCode(5, 1451));
    // Just one of the three added terms is 1 in each row, so these lines also prove that the other
    // two bases did not move.
    EXPECT_EQ(h.prefs.getInt(storekey::kMaxLife), mhp + (c.button == 1 ? 1 : 0));
    EXPECT_EQ(h.prefs.getInt(storekey::kBaseAttack), atk + (c.button == 2 ? 1 : 0));
    EXPECT_EQ(h.prefs.getInt(storekey::kBaseDefence), def + (c.button == 3 ? 1 : 0));

    ASSERT_TRUE(h.choose(5));
    expectScreen({"男", "「オレ、つかれた！　寝る！", "お礼、オシマイ……カエレ！」", ""}, onlyLabel(8, "闇へ戻る"),
                 onlyCode(8, 999));
    EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kSickHouseShut));

    // Once shut, the house still has its approach and its sounds, but the only button leads away.
    show(1440);
    expectScreen({"民家がある。だが不思議だ。", "お前はこの家に入ろうという気を起こせない。",
                  "何か、呪文をかけられたのかもしれない……。", ""},
                 onlyLabel(8, "闇へ戻る"), onlyCode(8, 999));
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_walk0.mp3", "se_door.mp3"}));
  }
}

// Uncovering the chest is what counts against the player. It is given up unopened here, yet
// kSickChest stays set and the man later answers with anger where he would have offered the
// choice.
TEST_F(Houses, TakingTheSickMansChestCostsTheBlessing) {
  start();
  DungeonData::setElixor(1);
  const int mhp = h.prefs.getInt(storekey::kMaxLife), atk = h.prefs.getInt(storekey::kBaseAttack),
            def = h.prefs.getInt(storekey::kBaseDefence);
  show(1443);
  ASSERT_TRUE(h.choose(5));
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kSickChest));
  EXPECT_EQ(h.prefs.getInt(storekey::kChestReturn), 1443);
  EXPECT_EQ(h.text(), kChestShown);
  ASSERT_TRUE(h.choose(8));  // give up the chest: back to the man
  expectScreen({"そこには男がうずくまっていた。", "", "男", "「たのむ…エリクサー…おれい…かならず…」"}, kSickManLabels,
               kSickManCodes);
  h.audio.clear();
  // A second look at the drawers finds nothing, but the plea's buttons remain, so the elixir can
  // still be handed over.
  ASSERT_TRUE(h.choose(5));
  expectScreen({"もう何もなさそうだ……。", "", "", ""}, kSickManLabels, kSickManCodes);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_sagasu.mp3"}));

  // The house may still be left and entered again before he answers.
  show(1440);
  EXPECT_EQ(h.text(), kNobodyHome);

  show(1443);
  // setElixor() alone is not relied on to redraw the read-out. This brings it to a known 1, so
  // that the 0 seen later must come from handing the elixir over.
  h.game->refreshStatusLabels();
  ASSERT_EQ(h.labelText(kElixirCountTag), " : 1");
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(DungeonData::getElixor(), 0);
  EXPECT_EQ(h.labelText(kElixirCountTag), " : 0");  // the read-out follows the elixir given away
  ASSERT_TRUE(h.choose(5));
  h.audio.clear();
  // The press that leads to the three blessings in the friendly case. With the chest flag set it
  // goes straight to the end, and the elixir is not given back.
  ASSERT_TRUE(h.choose(5));
  // The leaving button is worded slightly differently here from the one after a blessing, so the
  // shared label text cannot be used for both.
  expectScreen(
      {"男", "「けど…オマエ…オレの宝箱…奪った…!!", "怒り！ ソレ、お礼の、代わり！！", "お礼、オシマイ……カエレ！」"},
      onlyLabel(8, "闇に戻る"), onlyCode(8, 999));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_arrest.mp3", "vo_30.mp3"}));
  EXPECT_EQ(h.labelText(kElixirCountTag), " : 0");
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kSickHouseShut));
  // The three bases are as they were on arrival: the anger costs the blessing but takes nothing
  // further.
  EXPECT_EQ(h.prefs.getInt(storekey::kMaxLife), mhp);
  EXPECT_EQ(h.prefs.getInt(storekey::kBaseAttack), atk);
  EXPECT_EQ(h.prefs.getInt(storekey::kBaseDefence), def);
}

// The attempt is not held against the player: the man's menu stays as it was, with its own sound,
// and the count remains 0 instead of going below it.
TEST_F(Houses, WithoutAnElixirTheSickManGetsNothing) {
  start();
  DungeonData::setElixor(0);
  show(1443);
  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  expectScreen({"だが、無いのだ……。", "", "", ""}, kSickManLabels, kSickManCodes);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_soubi.mp3"}));
  EXPECT_EQ(DungeonData::getElixor(), 0);
  // The scene kept for resume is still the man's plea.
  EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)), "そこには男がうずくまっていた。");
}

}  // namespace
