// SPDX-License-Identifier: MIT
// The garbage dump: the way in and the way back, each outcome of a search at the
// edges of its share, the harm that can kill and the harm that cannot, the talking
// cat's experience, and the chest that leads back to the heap.
#include <gtest/gtest.h>

#include "game/scene/FrameNodes.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {

using Lines = std::array<std::string, 4>;
using Labels = std::array<std::string, 8>;
using Codes = std::array<int, 8>;
using Sounds = std::vector<std::string>;

// Slot i of the labels belongs to slot i of the codes, and an empty label carries code -1.
// choose() counts from one, so choose(1) presses the search button with 1129 and choose(8) the way
// out with 999.
const Labels kSearchLabels = {"ゴミをあさる", "", "", "", "", "", "", "闇に戻る"};
const Codes kSearchCodes = {1129, -1, -1, -1, -1, -1, -1, 999};
const Labels kWaitLabels = {"――", "――", "――", "――", "――", "――", "――", "――"};
const Lines kArrival = {"歩いていると開けた土地に出た。", "そして前に広がるゴミの山……。",
                        "いったい誰が捨てたというのだろうか。", ""};
const Lines kAgain = {"ゴミは、ここにある。", "", "", ""};
const Lines kCrowDeath = {"しまった！ここはカラスの巣ッ！", "集団でお前を突いてくる！", "……",
                          "あぁ……死んでしまった……！"};
const Lines kBlast = {"突然ゴミが爆発――ッ！", "痛み――ッ！", "", "お前は大ダメージを受けた！"};
const Lines kBlastDeath = {"突然ゴミが大爆発――ッ！", "お前は甚大なダメージを受けた！",
                           "……ダメだ……起き上がれない……。", "闇のゴミ捨て場…意識が遠のいていく――。"};

struct DumpTest : ::testing::Test {
  GameHarness h;
  void SetUp() override { h.prefs.setBool(storekey::kFirstGame, true); }

  // Leaves the player at the heap, ready for search(). The arrival event is fired directly and the
  // clock is moved on afterwards. The money checks that use the default count from its 10 gold.
  void start(int life = 40, int money = 10) {
    h.newRun(0, life, 5, 5, 5, money);
    h.advance(5);
    h.game->event(1128);
    h.advance(1);
  }
  // One search with the given draw; the clock is left before the end of the hold.
  void search(long r) {
    // The script is local to this helper, so it covers the draws of the press and not those of a
    // later advance().
    ScriptedRandom rnd({r});
    h.audio.clear();
    ASSERT_TRUE(h.choose(1));
    // Exactly one draw decides the whole outcome. A second draw in the search would show up as an
    // overrun, and a search that drew nothing as a count of 0.
    EXPECT_EQ(rnd.drawn(), 1u) << r;
    EXPECT_FALSE(rnd.overrun()) << r;
  }
  // A chest lives in two places, the named node on the screen and the stored flag. Both are set
  // because the cases check that each is cleared.
  void leaveChestPicture() {
    h.game->addChild(engine::Sprite::create("hako_c.png"), kChestZ, kChestName);
    h.prefs.setInt(storekey::kChest, 1);
  }
};

TEST_F(DumpTest, ArrivingAndComingBackClearAChestLeftBehind) {
  h.newRun(0, 40);
  h.advance(5);
  leaveChestPicture();
  h.audio.clear();
  h.game->event(1128);
  EXPECT_EQ(h.text(), kArrival);
  EXPECT_EQ(h.labels(), kSearchLabels);
  EXPECT_EQ(h.codes(), kSearchCodes);
  EXPECT_EQ(h.audio.effects(), Sounds{"se_karasu.mp3"});
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_11.png");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag)->file(), "smoker.plist");
  EXPECT_FALSE(h.hasNode(kChestName));
  EXPECT_EQ(h.prefs.getInt(storekey::kChest), 0);
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 0);
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 0);

  // The first event has already cleared the chest; without a new one the return to the heap would
  // pass with nothing to clear.
  leaveChestPicture();
  h.audio.clear();
  h.game->event(1130);
  EXPECT_EQ(h.text(), kAgain);
  EXPECT_EQ(h.labels(), kSearchLabels);
  EXPECT_EQ(h.codes(), kSearchCodes);
  EXPECT_EQ(h.audio.effects(), Sounds{"se_karasu.mp3"});
  EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag)->file(), "part_storm2.plist");
  EXPECT_FALSE(h.hasNode(kChestName));
  EXPECT_EQ(h.prefs.getInt(storekey::kChest), 0);
}

// Every outcome that leaves the search buttons in place, at both edges of its share.
TEST_F(DumpTest, HarmlessSearchesKeepTheSearchButtons) {
  // Rows come in pairs, the first and last draw of one share, so a border moved by one breaks a
  // row: 59 still plays se_dog.mp3 and 60 plays se_flog.mp3. Draws from 875 on bring the chest and
  // from 920 on the explosion, which change the buttons and have cases of their own.
  const struct {
    long r;
    const char* sound;  // "" for none of its own
    const char* firstLine;
    int life;   // after the search, from 30 of 40
    int money;  // after the search, from 10
  } cases[] = {
      {0, "se_dog.mp3", "ゴミをあさった。", 30, 10},
      {59, "se_dog.mp3", "ゴミをあさった。", 30, 10},
      {60, "se_flog.mp3", "ゴミをあさった。", 30, 10},
      {119, "se_flog.mp3", "ゴミをあさった。", 30, 10},
      {120, "se_dog2.mp3", "ゴミをあさった。", 30, 10},
      {239, "se_dog2.mp3", "ゴミをあさった。", 30, 10},
      {240, "se_warai2.mp3", "ゴミをあさった。", 30, 10},
      {379, "se_warai2.mp3", "ゴミをあさった。", 30, 10},
      {380, "se_dog2.mp3", "ゴミをあさった。", 30, 10},
      {419, "se_dog2.mp3", "ゴミをあさった。", 30, 10},
      {420, "se_neko.mp3", "ゴミをあさった。", 33, 10},
      {539, "se_neko.mp3", "ゴミをあさった。", 33, 10},
      {540, "se_dog3.mp3", "ゴミをあさった。", 30, 10},
      {599, "se_dog3.mp3", "ゴミをあさった。", 30, 10},
      {600, "se_karasu.mp3", "しまった！カラスの巣だ！", 27, 10},
      {659, "se_karasu.mp3", "しまった！カラスの巣だ！", 27, 10},
      {660, "se_aka.mp3", "ゴミをあさった。", 30, 10},
      {719, "se_aka.mp3", "ゴミをあさった。", 30, 10},
      {720, "se_coin.mp3", "ゴミをあさった。", 30, 11},
      {799, "se_coin.mp3", "ゴミをあさった。", 30, 11},
      {800, "se_coin.mp3", "ゴミをあさった。", 30, 20},
      {829, "se_coin.mp3", "ゴミをあさった。", 30, 20},
      {830, "se_coin.mp3", "ゴミをあさった。", 30, 110},
      {831, "se_coin.mp3", "ゴミをあさった。", 30, 110},
      {832, "se_sasu.mp3", "ゴミをあさった。", 29, 10},
      {849, "se_sasu.mp3", "ゴミをあさった。", 29, 10},
      {850, "se_neko.mp3", "猫", 30, 10},
      {874, "se_neko.mp3", "猫", 30, 10},
  };
  for (const auto& c : cases) {
    start(40);
    // 30 of 40 leaves room both ways: the cat's 3 points fit below the maximum (33), and neither
    // the crows' 3 (27) nor the needle's 1 (29) kills.
    DungeonData::setNowHP(30);
    search(c.r);
    EXPECT_EQ(h.labels(), kWaitLabels) << c.r;
    EXPECT_FALSE(h.game->isTouchable());
    EXPECT_EQ(h.audio.effects(), Sounds{c.sound}) << c.r;
    EXPECT_EQ(h.text()[0], c.firstLine) << c.r;
    EXPECT_EQ(DungeonData::getNowHP(), c.life) << c.r;
    EXPECT_EQ(DungeonData::getMoney(), c.money) << c.r;
    h.advance(0.7);
    EXPECT_TRUE(h.game->isTouchable()) << c.r;
    EXPECT_EQ(h.labels(), kSearchLabels) << c.r;
    EXPECT_EQ(h.codes(), kSearchCodes) << c.r;
  }
}

TEST_F(DumpTest, TheMoneyTextsNameWhatIsFound) {
  const struct {
    long r;
    const char* last;
  } cases[] = {{720, "なんと1Gを手に入れたのだった。"},
               {829, "なんと10Gを手に入れたのだった。"},
               {831, "なんと100Gを手に入れたのだった。"}};
  for (const auto& c : cases) {
    start();
    search(c.r);
    EXPECT_EQ(h.text()[3], c.last) << c.r;
    EXPECT_EQ(h.text()[2], "");
  }
}

// Draw 500 falls in the cat's share, 420 to 539. Its 3 points would take 39 to 42, so the result
// of 40 shows the cap.
TEST_F(DumpTest, TheCatHealsOnlyUpToTheMaximum) {
  start(40);
  DungeonData::setNowHP(39);
  search(500);
  EXPECT_EQ(DungeonData::getNowHP(), 40);
  EXPECT_EQ(h.text(), (Lines{"ゴミをあさった。", "何も見つからなかったが、猫があらわれ、",
                             "すこしだけ癒やされた気分になった。", ""}));
}

// Draw 840 costs one point, but 1 is the floor: 1 stays 1 and 2 becomes 1. The player lives on and
// gets the search buttons back.
TEST_F(DumpTest, TheNeedleNeverKills) {
  start(40);
  DungeonData::setNowHP(1);
  search(840);
  EXPECT_EQ(DungeonData::getNowHP(), 1);
  h.advance(0.7);
  EXPECT_EQ(h.labels(), kSearchLabels);
  DungeonData::setNowHP(2);
  search(840);
  EXPECT_EQ(DungeonData::getNowHP(), 1);
}

// The share changes at 870: draws 850 to 869 give a fifth of the day's required experience and 870
// to 874 give half, each plus 3.
TEST_F(DumpTest, TheTalkingCatGivesAShareOfTheDaysExperience) {
  const struct {
    long r;
    int day;
    double share;
    const char* words;
  } cases[] = {
      {850, 1, 0.2, "「いい心がけじゃ。経験値をやろう」"},
      {869, 30, 0.2, "「いい心がけじゃ。経験値をやろう」"},
      {870, 12, 0.5, "「そのあさりっぷり！見事じゃ！」"},
      {874, 120, 0.5, "「そのあさりっぷり！見事じゃ！」"},  // past the table: its last entry
  };
  for (const auto& c : cases) {
    start();
    DungeonData::setDay(c.day);
    const int before = DungeonData::getEXP();
    // The cast drops the fraction. If a day asked for 12, a fifth would give 2.4 + 3 = 5.4, so 5
    // points.
    const int gained = static_cast<int>(DungeonData::getReqExp(c.day) * c.share + 3.0);
    search(c.r);
    EXPECT_EQ(DungeonData::getEXP(), before + gained) << c.r;
    EXPECT_EQ(h.text(), (Lines{"猫", c.words, "猫がしゃべった！",
                               "お前は" + std::to_string(gained) + "の経験値を頂いたのだ……。"}))
        << c.r;
  }
}

TEST_F(DumpTest, CrowsHurtAndCanKill) {
  start(40);
  // The damage is a share of the maximum, not of the life left, so the numbers below hold only for
  // a maximum of 40.
  ASSERT_EQ(DungeonData::getMaxHP(), 40);
  DungeonData::setNowHP(4);
  search(630);  // 40 × 0.05 + 1 = 3
  EXPECT_EQ(DungeonData::getNowHP(), 1);
  EXPECT_EQ(h.text(), (Lines{"しまった！カラスの巣だ！", "お前は大量のカラスに襲われた！", "……",
                             "ダメージを受けてしまった……。"}));
  h.advance(0.7);
  EXPECT_EQ(h.labels(), kSearchLabels);

  // Damage equal to the life left kills: 3 - 3 = 0. The ending's text and music come at once, its
  // single button after the hold.
  DungeonData::setNowHP(3);
  search(600);
  EXPECT_EQ(DungeonData::getNowHP(), 0);
  EXPECT_EQ(h.text(), kCrowDeath);
  EXPECT_EQ(h.game->currentMusic(), 99);
  h.advance(0.7);
  EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "", "", "", "終わった……"}));
  EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, -1, -1, -1, -1, 9999}));
}

// The explosion takes a quarter of the maximum plus 3, so 14 leaves 1 and 13 leaves 0. A survivor
// does not get the search buttons back but a single button, whose code 1130 returns to the heap.
TEST_F(DumpTest, TheExplodingHeapHurtsBadlyAndCanKill) {
  start(40);
  DungeonData::setNowHP(14);
  search(920);  // 40 × 0.25 + 3 = 13
  EXPECT_EQ(DungeonData::getNowHP(), 1);
  EXPECT_EQ(h.audio.effects(), Sounds{"se_bakuhatu.mp3"});
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 100);
  EXPECT_EQ(h.text(), kBlast);
  h.advance(0.7);
  EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "次へ……", "", "", ""}));
  EXPECT_EQ(h.codes()[4], 1130);
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(h.text(), kAgain);
  // The blast stored a white curtain of 100, so the return event has to set it back to 0.
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 0);

  h.advance(1);
  DungeonData::setNowHP(13);
  search(999);
  EXPECT_EQ(DungeonData::getNowHP(), 0);
  EXPECT_EQ(h.text(), kBlastDeath);
  EXPECT_EQ(h.game->currentMusic(), 99);
  h.advance(0.7);
  EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "", "", "", "終わった……"}));
  EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, -1, -1, -1, -1, 9999}));
}

// These are the two edges of the chest's share. Giving up ends at the stored return code, 1130,
// and by then both the picture and the flag must be gone.
TEST_F(DumpTest, TheDumpsChestLeadsBackToTheHeap) {
  for (long r : {875L, 919L}) {
    start();
    search(r);
    EXPECT_TRUE(h.game->isTouchable()) << r;  // the chest holds no input back
    EXPECT_EQ(h.text()[0], "これは……宝箱がある！");
    EXPECT_EQ(h.prefs.getInt(storekey::kChestReturn), 1130);
    EXPECT_TRUE(h.hasNode(kChestName));
    EXPECT_EQ(h.prefs.getInt(storekey::kChest), 1);
    ASSERT_TRUE(h.choose(8));  // あきらめる
    EXPECT_EQ(h.text(), kAgain) << r;
    EXPECT_FALSE(h.hasNode(kChestName));
    EXPECT_EQ(h.prefs.getInt(storekey::kChest), 0);
    EXPECT_EQ(h.labels(), kSearchLabels);
  }
}

// Each search must restore the buttons, or the next press fails. Of the four draws only 720 falls
// in a coin share, so 10 gold becomes 11.
TEST_F(DumpTest, TheHeapCanBeSearchedAgainAndAgain) {
  start();
  for (long r : {0L, 300L, 720L, 550L}) {
    search(r);
    h.advance(0.7);
    ASSERT_EQ(h.labels(), kSearchLabels) << r;
  }
  EXPECT_EQ(DungeonData::getMoney(), 11);
}

}  // namespace
