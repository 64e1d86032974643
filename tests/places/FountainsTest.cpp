// SPDX-License-Identifier: MIT
// The fountains and the fallen adventurer: drinks counted down at the healing
// fountain, the strange fountain's one drink a day and its four fates, and the
// remains searched or prayed over once a day.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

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

// What either fountain shows once it has nothing left to give. Both tests compare against this one
// constant, so the two dry screens must stay word for word the same.
const Lines kDriedUp = {"泉は枯れてしまっている……。", "", "", ""};
// Eight slots, one per button. A label and the code at the same index belong to the same button,
// and an empty label goes with code -1. choose(n) counts from one, so the last slot here is
// pressed as choose(8).
const Labels kOnlyBack = {"", "", "", "", "", "", "", "闇に戻る"};
const Codes kOnlyBackCodes = {-1, -1, -1, -1, -1, -1, -1, kHub};
// The screen after a drink that leaves the player alive and free to go. It has no shared code
// table because slot five leads back to a different fountain each time, 1100 or 1102.
const Labels kNextOrBack = {"", "", "", "", "次へ", "", "", "闇に戻る"};
// Just the first two lines are fixed. The tests fill in the third with the damage and the fourth
// with either nothing or the line of death, so this is not compared as a whole.
const Lines kPoisonPrefix = {"――まずいッ！", "苦味がお前の身体を襲う！", "", ""};

// The tests drive the scene from outside: event() opens a place by its code, choose() presses a
// button, and the harness then gives back text, labels, codes, sounds and stored values. Chance is
// fixed by a ScriptedRandom living in the test's scope, whose remaining() and overrun() show that
// exactly the scripted number of draws was taken.
struct FountainsTest : ::testing::Test {
  GameHarness h;

  // Runs before the test body, so the flag is already stored when start() creates the run.
  void SetUp() override { h.prefs.setBool(storekey::kFirstGame, true); }

  // A new character of the given life, on the given day, the opening settled.
  void start(int life = 40, int day = 1) {
    // Written on each call rather than once in SetUp, because the table tests call start() again
    // for each case on the same harness.
    h.prefs.setBool(storekey::kContinue, false);
    h.newRun(0, life, 5, 5, 5);
    DungeonData::setDay(day);
    h.advance(5);
    // Comes last so that sounds from the opening cannot end up in the lists the tests compare.
    h.audio.clear();
  }
  // Gives an empty string when no particle node is found, so a test can compare the result
  // directly without a null check of its own.
  [[nodiscard]] std::string particle() {
    auto* effect = h.findAs<engine::ParticleSystem>(kParticleTag);
    return effect ? effect->file() : "";
  }
};

// Two drinks are allowed and both are taken. Life starts at 1 so that neither heal reaches the
// maximum of 40: it goes 1, 13, 29.
TEST_F(FountainsTest, HealingFountainAllowsItsDrinksAndThenDriesUp) {
  start(40);
  DungeonData::setNowHP(1);
  DungeonData::setFountainDrinks(2);
  // Puts a picture up first, so that the empty kSubPicture checked below proves the event took it
  // down.
  h.game->setSubSprite("s_2.png");
  h.game->event(1100);
  EXPECT_EQ(h.text(), (Lines{"眼前に小さな光がちらついた。", "――泉だっ！", "手で触れてみると生命力を感じる……。", ""}));
  EXPECT_EQ(h.labels(), (Labels{"水を飲む", "", "", "", "", "", "", "闇に戻る"}));
  EXPECT_EQ(h.codes(), (Codes{1101, -1, -1, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.audio.effects(), Sounds{"se_rever.mp3"});
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_9.png");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(particle(), "part_storm2.plist");
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 0);
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 70);

  // Max life 40: 12 + draw % 5, so 12..16.
  for (const auto& [draw, heal, left] : {std::tuple{0L, 12, 1}, std::tuple{9L, 16, 0}}) {
    ScriptedRandom rnd({draw});
    h.audio.clear();
    // Read anew on each pass, since the life carries over from one drink to the next.
    const int before = DungeonData::getNowHP();
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
    EXPECT_EQ(h.text()[3], std::to_string(heal) + "のLIFEが回復した。");
    EXPECT_EQ(h.text()[1], "不思議――ッ!!");
    EXPECT_EQ(DungeonData::getNowHP(), before + heal);
    EXPECT_EQ(DungeonData::getFountainDrinks(), left);
    EXPECT_EQ(h.audio.effects(), Sounds{"se_potion.mp3"});
    EXPECT_EQ(h.labels(), kNextOrBack);
    EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, -1, 1100, -1, -1, kHub}));
    // Needed for the next pass too: button one offers water again only after event 1100 has
    // redrawn the fountain. After the last pass the same press meets a count of 0.
    ASSERT_TRUE(h.choose(5));  // 次へ: back at the fountain
  }

  // The second drink's "次へ" already finds it dry.
  EXPECT_EQ(h.text(), kDriedUp);
  EXPECT_EQ(h.labels(), kOnlyBack);
  EXPECT_EQ(h.codes(), kOnlyBackCodes);
  // The curtains swap over when the fountain is dry: black goes from 0 to 80 and white from 70 to
  // 0, while the particle effect stays as it was.
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 80);
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 0);
  EXPECT_EQ(particle(), "part_storm2.plist");
}

// The draw of 3 makes a heal of 12 + 3 = 15. From 38 that would be 53, so life stops at 40 while
// the text still says 15. The drink is used up in full, 3 to 2.
TEST_F(FountainsTest, HealingIsClampedButTheTextShowsTheWholeHeal) {
  start(40);
  DungeonData::setNowHP(38);
  DungeonData::setFountainDrinks(3);
  h.game->event(1100);
  ScriptedRandom rnd({3});
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(h.text()[3], "15のLIFEが回復した。");
  EXPECT_EQ(DungeonData::getNowHP(), 40);
  EXPECT_EQ(DungeonData::getFountainDrinks(), 2);
}

// The once-a-day rule hangs on the flag kStrangeFountain, which is set by drinking. There is no
// count of drinks here as there is at the healing fountain.
TEST_F(FountainsTest, StrangeFountainIsDrunkFromOnceADay) {
  start(40);
  h.game->setSubSprite("s_2.png");
  h.game->event(1102);
  EXPECT_EQ(h.text(), (Lines{"霧の奥に、小さな泉が湧いていた。", "水は毒々しい色に濁っている……。",
                             "だが、どこか不思議な力を感じる。", "飲んでみるべきだろうか……。"}));
  EXPECT_EQ(h.labels(), (Labels{"水を飲む", "", "", "", "", "", "", "闇に戻る"}));
  EXPECT_EQ(h.codes(), (Codes{1103, -1, -1, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.audio.effects(), Sounds{"se_rever2.mp3"});
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_10.png");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(particle(), "part_storm2.plist");
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 0);

  // The first draw picks the fate and the second the amount within it.
  ScriptedRandom rnd({7, 0});  // healing
  ASSERT_TRUE(h.choose(1));
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kStrangeFountain));
  // Drops the sounds of the drink, so the empty list below speaks for the dry fountain alone.
  h.audio.clear();
  ASSERT_TRUE(h.choose(5));  // 次へ
  EXPECT_EQ(h.text(), kDriedUp);
  EXPECT_EQ(h.labels(), kOnlyBack);
  EXPECT_EQ(h.codes(), kOnlyBackCodes);
  EXPECT_TRUE(h.audio.effects().empty());
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 120);

  // The next day's map clears the flag.
  DungeonData::resetYamis();
  // The same code as before now shows the offer again, which proves that the flag alone decided
  // between the two screens.
  h.game->event(1102);
  EXPECT_EQ(h.labels()[0], "水を飲む");
}

// The first draw chooses the fate: 0 to 5 poisons, 6 to 8 heals and 9 gives vigour. The table
// holds both edges of each range, so moving a threshold by one breaks a case.
TEST_F(FountainsTest, StrangeFountainOutcomesAtTheirThresholds) {
  enum Fate { kPoison, kHeal, kVigour };
  const struct {
    long fate;
    long amount;
    Fate expect;
    int shown;  // damage or heal in the text
  } cases[] = {
      {0, 0, kPoison, 10}, {5, 1, kPoison, 11},  // life 30: 30 / 3 + 0..1
      {6, 0, kHeal, 27},   {8, 4, kHeal, 31},    // 30 × 0.9 + 0..4
      {9, 0, kVigour, 0},
  };
  // Each case needs its own start(), because the drink sets the day's flag and a dry fountain has
  // no button one to press.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fate);
    start(30);
    DungeonData::setNowHP(30);
    // A heal from full life would change nothing, so these cases start from 1.
    if (c.expect == kHeal) DungeonData::setNowHP(1);
    h.game->event(1102);
    h.audio.clear();
    // Vigour takes no second draw. Scripting an amount for it would leave one over and fail the
    // remaining() check.
    ScriptedRandom rnd(c.expect == kVigour ? std::vector<long>{c.fate} : std::vector<long>{c.fate, c.amount});
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
    EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kStrangeFountain));
    // Fatal on purpose: the next line reads element 0, which must exist.
    ASSERT_FALSE(h.audio.effects().empty());
    EXPECT_EQ(h.audio.effects()[0], "se_potion.mp3");
    switch (c.expect) {
      case kPoison:
        EXPECT_EQ(h.text(),
                  (Lines{kPoisonPrefix[0], kPoisonPrefix[1], std::to_string(c.shown) + "のダメージを受けた！", ""}));
        // Damage is a third of the maximum plus the draw: 30 / 3 + 1 = 11 leaves 19, and 10 leaves
        // 20.
        EXPECT_EQ(DungeonData::getNowHP(), 30 - c.shown);
        EXPECT_EQ(h.audio.effects(), (Sounds{"se_potion.mp3", "se_daan.mp3"}));
        // Unlike the other fates, poison offers no way back to the dark. The single button leads
        // to 1102, which the flag has left dry.
        EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "次へ", "", "", ""}));
        EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, -1, 1102, -1, -1, -1}));
        break;
      case kHeal:
        EXPECT_EQ(h.text(), (Lines{"その水を喉へと流し込んだ。", "水は神秘の力を持っていたようだ。",
                                   "お前の身体の傷が癒えていく。", std::to_string(c.shown) + "のLIFEが回復した。"}));
        // A heal of 27 gives 28, while 31 would give 32 and is held at 30. The text shows the full
        // 31.
        EXPECT_EQ(DungeonData::getNowHP(), std::min(30, 1 + c.shown));
        EXPECT_EQ(h.labels(), kNextOrBack);
        EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, -1, 1102, -1, -1, kHub}));
        break;
      case kVigour:
        EXPECT_EQ(h.text(), (Lines{"なんだこの水は……。", "身体の底から力がみなぎってくる！", "LIFEの最大値が上昇した！",
                                   "さらに体力が全回復した！"}));
        // The maximum rises from 30 to 31 before life is filled, so life ends at 31 and not 30.
        EXPECT_EQ(h.prefs.getInt(storekey::kMaxLife), 31);
        EXPECT_EQ(DungeonData::getNowHP(), 31);
        EXPECT_EQ(h.labels(), kNextOrBack);
        break;
    }
  }
}

// At level 2 the stored base and the grown maximum differ, which the threshold test cannot show.
// It would go unnoticed there if life were filled only to the base.
TEST_F(FountainsTest, VigourRaisesTheBaseAndFillsToTheGrownMaximum) {
  start(40);
  DungeonData::setLv(2);  // 40 grows to 48
  DungeonData::setNowHP(1);
  h.game->event(1102);
  ScriptedRandom rnd({9});
  ASSERT_TRUE(h.choose(1));
  // The base goes up by one; the life fills to the grown maximum of 41.
  EXPECT_EQ(h.prefs.getInt(storekey::kMaxLife), 41);
  // Together with the next line this pins life at 49, up from 1. Filling to the base would stop at
  // 41.
  EXPECT_EQ(DungeonData::getNowHP(), DungeonData::getMaxHP());
  EXPECT_EQ(DungeonData::getMaxHP(), 49);
}

// With 10 life and a maximum of 30, the damage is 10 or 11. The first brings life to exactly 0,
// which already counts as death; the second would pass below 0 and is held there, while the text
// names the full 11.
TEST_F(FountainsTest, PoisonThatKillsLeadsOnlyToTheEnd) {
  for (const long extra : {0L, 1L}) {
    SCOPED_TRACE(extra);
    start(30);
    DungeonData::setNowHP(10);
    h.game->event(1102);
    ScriptedRandom rnd({0, extra});
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(DungeonData::getNowHP(), 0);
    EXPECT_EQ(h.text(), (Lines{kPoisonPrefix[0], kPoisonPrefix[1], std::to_string(10 + extra) + "のダメージを受けた！",
                               "そして死んでしまった！"}));
    // The one button left leads to kGameOver, so a dead character can neither go back to the
    // fountain nor leave for the dark.
    EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "終わった…", "", "", ""}));
    EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, -1, kGameOver, -1, -1, -1}));
    EXPECT_EQ(h.game->currentMusic(), 99);
  }
}

// Looking at the remains does not use them up; searching (1105) or praying (1106) does. Both share
// the flag kRemains, so doing one closes the other for the day.
TEST_F(FountainsTest, RemainsCanBeSearchedOrPrayedOverOnceADay) {
  start(40);
  h.game->setSubSprite("s_2.png");
  h.game->event(1104);
  EXPECT_EQ(h.text(), (Lines{"歩くお前のつま先が、何かに当たった。", "――冒険者の骸だ。朽ちて数十年は経つだろう。",
                             "だが、その遺品には誰も手をつけていない。", "……どうするべきだろうか。"}));
  EXPECT_EQ(h.labels(), (Labels{"遺品をあさる", "祈りを捧げる", "", "", "", "", "", "放置する"}));
  EXPECT_EQ(h.codes(), (Codes{1105, 1106, -1, -1, -1, -1, -1, kHub}));
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_karasu.mp3", "se_ton.mp3"}));
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "e_0.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(particle(), "smoker.plist");
  EXPECT_EQ(h.game->currentMusic(), 3);

  // Sets the flag by hand, so the emptied place can be seen without scripting a search or a
  // prayer.
  DungeonData::eventFlagOn(dayflag::kRemains);
  h.audio.clear();
  h.game->event(1104);
  EXPECT_EQ(h.text(), (Lines{"この辺りにはもう何もない……。", "", "", ""}));
  EXPECT_EQ(h.labels(), kOnlyBack);
  EXPECT_EQ(h.codes(), kOnlyBackCodes);
  EXPECT_TRUE(h.audio.effects().empty());
  // The emptied place has its own background and a darker curtain, but keeps the same music.
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_0.jpg");
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 100);
  EXPECT_EQ(h.game->currentMusic(), 3);
}

// The first draw chooses the find: 2 is a key, 1 an elixir, 0 a stash of two keys and one elixir.
// A draw of 3 is the purse, tested separately. The limits are 9 keys and 5 elixirs, and each kind
// is held to its own limit.
TEST_F(FountainsTest, SearchingTheRemains) {
  const Lines keyKept = {"これは……【魔法の鍵】だ。", "あらゆるものの錠前を開けられるという。", "",
                         "お前はそれをポケットに押し込んだ…。"};
  const Lines keyThrown = {"これは……【魔法の鍵】だ！", "あらゆるものの錠前を開けられるという。",
                           "だが、これ以上は持っていても仕方あるまい。", "お前はそれを投げ捨てた。"};
  const Lines elixirKept = {"エリクサーを手に入れた！", "", "", ""};
  const Lines elixirLeft = {"エリクサーだ……！", "だが残念、これ以上持つことはできない。", "", ""};
  const Lines stash = {"……。", "エリクサーが1つ。", "魔法の鍵が2本……。", "……持てるだけ持って行こう……。"};
  const Sounds keySounds = {"se_sagasu.mp3", "se_key.mp3"};
  const Sounds elixirSounds = {"se_sagasu.mp3", "se_bin.mp3"};
  const Sounds stashSounds = {"se_sagasu.mp3", "se_key.mp3", "se_bin.mp3"};
  struct Stock {
    int keys;
    int elixirs;
  };
  // The text and sounds are references to the locals above, so those must be declared before the
  // table and outlive it.
  const struct {
    long find;
    Stock before;
    Stock after;
    const Lines& text;
    const Sounds& sounds;
  } cases[] = {
      {2, {0, 0}, {1, 0}, keyKept, keySounds},
      {2, {9, 0}, {9, 0}, keyThrown, keySounds},
      {1, {0, 0}, {0, 1}, elixirKept, elixirSounds},
      {1, {0, 5}, {0, 5}, elixirLeft, elixirSounds},
      {0, {0, 0}, {2, 1}, stash, stashSounds},
      // Full pockets keep what fits, and the text still tells of the whole find.
      {0, {8, 5}, {9, 5}, stash, stashSounds},
  };
  for (const auto& c : cases) {
    // Names the stock as well as the draw, because the same find appears with empty and with full
    // pockets.
    SCOPED_TRACE(testing::Message() << c.find << " " << c.before.keys << " " << c.before.elixirs);
    start(40);
    DungeonData::setKey(c.before.keys);
    DungeonData::setElixor(c.before.elixirs);
    h.game->event(1104);
    h.audio.clear();
    ScriptedRandom rnd({c.find});
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
    // Holds for the finds that did not fit as well: a key thrown away still uses up the day's
    // search.
    EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kRemains));
    EXPECT_EQ(h.text(), c.text);
    EXPECT_EQ(h.audio.effects(), c.sounds);
    // For the last case 8 + 2 keys would be 10 and stops at 9, and the sixth elixir is not added.
    EXPECT_EQ(DungeonData::getKey(), c.after.keys);
    EXPECT_EQ(DungeonData::getElixor(), c.after.elixirs);
    EXPECT_EQ(h.labels(), kOnlyBack);
    EXPECT_EQ(h.codes(), kOnlyBackCodes);
  }
}

// The figures fit 20 gold per day less the draw modulo 15: day 1 gives 20 - 14 = 6 and 20 - 0 =
// 20, and day 4 with draw 16 gives 80 - 1 = 79.
TEST_F(FountainsTest, GoldInThePocketGrowsWithTheDay) {
  const struct {
    int day;
    long draw;
    int gold;
  } cases[] = {{1, 14, 6}, {1, 0, 20}, {4, 16, 79}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    start(40, c.day);
    h.game->event(1104);
    h.audio.clear();
    // The run does not start with an empty purse, so the gain is measured against the balance
    // before the search.
    const int before = DungeonData::getMoney();
    // The 3 selects the purse and the second number sets its contents.
    ScriptedRandom rnd({3, c.draw});
    ASSERT_TRUE(h.choose(1));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_EQ(DungeonData::getMoney(), before + c.gold);
    EXPECT_EQ(h.text(), (Lines{"ポケットに金貨の袋を見つけた。", "当然、そこには金貨が入っている……。",
                               "誰だって地獄までは金を持っていけないものだ。",
                               "……" + std::to_string(c.gold) + "ゴールド手に入れた。"}));
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_sagasu.mp3", "se_coin.mp3"}));
    EXPECT_EQ(h.labels(), kOnlyBack);
  }
}

// A draw of 1 adds one to the base attack, 5 to 6, and a draw of 2 adds two to the base maximum
// life, 40 to 42. Each row gives both values, so the one that should stay still is checked too.
TEST_F(FountainsTest, PrayerStrengthensArmOrChest) {
  const struct {
    long answer;
    int atk, mhp;
    std::string line;
  } cases[] = {
      {1, 6, 40, "なぜだろう、腕に力が湧いてくる。"},
      {2, 5, 42, "なぜだろう、胸に力が湧いてくる。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    start(40);
    DungeonData::setLv(3);  // the stored bases move, not the grown values
    h.game->event(1104);
    h.audio.clear();
    ScriptedRandom rnd({c.answer});
    ASSERT_TRUE(h.choose(2));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kRemains));
    EXPECT_EQ(h.prefs.getInt(storekey::kBaseAttack), c.atk);
    EXPECT_EQ(h.prefs.getInt(storekey::kMaxLife), c.mhp);
    EXPECT_EQ(h.text()[0], "お前は祈りを捧げた……。");
    EXPECT_EQ(h.text()[1], c.line);
    EXPECT_EQ(h.audio.effects(), Sounds{"se_heal.mp3"});
    EXPECT_EQ(h.labels(), kOnlyBack);
    EXPECT_EQ(h.codes(), kOnlyBackCodes);
  }
  // Reads the screen left by the last case, so the chest row must stay last in the table.
  EXPECT_EQ(h.text()[3], "最大LIFEがほんの少しだけ上昇した。");
}

// A draw of 0 turns the prayer into a fight. The flag is set by the prayer itself, before any
// blow, and that is why the return code 1104 can safely be the same place: it finds nothing left
// to pray over.
TEST_F(FountainsTest, PrayerCanRaiseTheDeadAndTheFightReturnsToTheEmptiedRemains) {
  start(40);
  h.game->event(1104);
  h.audio.clear();
  ScriptedRandom rnd({0});
  ASSERT_TRUE(h.choose(2));
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kRemains));
  EXPECT_EQ(h.text(), (Lines{"お前は祈りを捧げた――。", "", "するとどうだろう、骸がガラと起き上がり――、",
                             "アンデッドと化して襲いかかってきた！"}));
  // There is no way to decline: the only button leads to 1107, which starts the fight.
  EXPECT_EQ(h.labels(), (Labels{"", "", "", "", "そんな…！", "", "", ""}));
  EXPECT_EQ(h.codes(), (Codes{-1, -1, -1, -1, 1107, -1, -1, -1}));
  EXPECT_EQ(h.audio.effects(), Sounds{"se_mimic.mp3"});
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 200);
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "e_1.png");

  ASSERT_TRUE(h.choose(5));
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterId), 63);
  EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1104);
  EXPECT_EQ(h.text()[0], "【冒険者の亡霊】があらわれた！");

  // Where the won fight returns, the remains are already emptied.
  h.game->event(1104);
  EXPECT_EQ(h.text()[0], "この辺りにはもう何もない……。");
  EXPECT_EQ(h.labels(), kOnlyBack);
}
}  // namespace
