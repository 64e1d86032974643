// SPDX-License-Identifier: MIT
// The hub and the day cycle: the hub's draw and its slots, sleeping and the night
// ambush, the dream's three choices, waking into the next day, retirement, and one
// whole day played through the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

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

// Comparisons such as c.labels[i] == U in the hub test have a std::string on the left, so they
// compare the text and not the pointer.
constexpr const char* U = kUnexplored;
constexpr const char* kHintUnexplored = "【ヒント】未探索のエリアがあるようだ。";
constexpr const char* kHintSleep = "【ヒント】闇の底で眠ることができる。";

const Lines kBottomText = {"お前は闇の底に辿り着いた……。", "漆黒の闇、しかし不思議とお前の心が安らぐ。",
                           "安らかな眠気がお前をいざなおうとしている。", "（※眠ると１日経過します!!）"};
const Labels kBottomLabels = {"もう少し探索する", "", "", "", "ここで眠ろう……", "", "", ""};
// Codes and labels share slot numbers counted from 0, with -1 where the label is empty. The
// harness counts buttons from 1, so choose(1) presses code 999 and choose(5) presses code 1991.
const Codes kBottomCodes = {999, -1, -1, -1, 1991, -1, -1, -1};

const Lines kSleepText = {"お前は冷たい地面に身を横たえた。", "闇がお前の身体を静かに包み込んでいく。",
                          "まぶたが重い……。", "やがて、眠りが優しくお前を連れ去った――。"};
const Lines kAmbushText = {"何か来る……!!", "", "眠りにつくお前を、黒い影が襲う――ッ！", ""};

const Lines kDreamText = {"奇妙な夢を見た……。", "お前は六日間で世界を創造した神だった。",
                          "遥かな高みから、お前は己の世界を見下ろす。", "黒い霧に覆われた、その世界を――。"};
const Labels kDreamLabels = {"闇を取り除く", "", "", "", "一休みする", "", "", "引退する"};
// Three ways out of the dream: choose(1) gathers souls with 1994, choose(5) rests with 1995 and
// choose(8) asks about retiring with 1997.
const Codes kDreamCodes = {1994, -1, -1, -1, 1995, -1, -1, 1997};

// The last line stays empty on an ordinary rest. The rest test writes kCursedLine into that place
// when weapon 60 is held.
const Lines kRestText = {"お前は世界の上に身を横たえ、しばし休んだ。", "静かな安らぎがお前を満たしていく。",
                         "身体の傷が癒えていった……。", ""};
constexpr const char* kCursedLine = "しかし武器のせいで少しだけではあった。";

const Lines kWakeText = {"目が覚めると、見知らぬ景色が広がっていた。", "眠っている間に、闇が流れたのだろうか。",
                         "黒い霧は昨日よりも深く見える……。", "今日もまた、闇を歩かねばならない。"};

// Tests share one pattern: start() opens a run, the test bends the stored state, event() jumps
// straight to a scene and choose() presses a button of that scene. Because event() skips the way
// there, a test must set up whatever the earlier scenes would have left behind.
struct DayCycle : ::testing::Test {
  GameHarness h;
  void SetUp() override { h.prefs.setBool(storekey::kFirstGame, true); }

  // A start already draws the map of day 1 and shows the first hub, which takes 20 draws in the
  // whole-day test. A test that wants to count just its own draws therefore creates its
  // ScriptedRandom after this call.
  void start(int life = 20) {
    h.newRun(0, life);
    h.advance(5);
  }
  // A hand-made map of the day: codes and names by slot, found marks from the mask.
  void setMap(const Codes& codes, const std::string& names, unsigned foundMask) {
    // Bit i of the mask belongs to slot i. For example 0x85 has bits 0, 2 and 7 set, so the first,
    // third and last slots count as found.
    for (int i = 0; i < 8; ++i) {
      h.prefs.setInt(storekey::kDarkCode + std::to_string(i), codes[i]);
      h.prefs.setBool(storekey::kDarkFound + std::to_string(i), (foundMask >> i) & 1u);
    }
    // The names go in as one string joined by ^, in slot order, and nothing here checks that there
    // are eight of them. The hand-edited map test relies on that.
    h.prefs.setString(storekey::kDarkText, names);
  }
  // The three are checked together because a scene is right only if the text, the captions and the
  // codes behind them agree.
  void expectScreen(const Lines& text, const Labels& labels, const Codes& codes) {
    EXPECT_EQ(h.text(), text);
    EXPECT_EQ(h.labels(), labels);
    EXPECT_EQ(h.codes(), codes);
  }
};

// ---------------------------------------------------------------- the hub

const Codes kMapCodes = {1131, 1990, 1210, 1171, 1400, 1190, 1128, 1182};
// Position by position these names belong to kMapCodes, so 【闇の底】 in the second place goes with
// code 1990.
constexpr const char* kMapNames = "武器屋^【闇の底】^酒場^教会^民家^薬屋^ゴミ捨て場^訓練所";

struct HubCase {
  // The draw picks the first three lines of the text. The fourth line is the hint and depends on
  // the found mask instead.
  long draw;
  unsigned found;
  Lines text;
  Labels labels;
};

// The two 0xFF cases get the sleep hint. 0xEF leaves just slot 4 unfound, and that one slot is
// enough to keep the unexplored hint.
TEST_F(DayCycle, HubTakesItsBodyFromOneDrawAndShowsFoundSlotsByName) {
  const HubCase cases[] = {
      {0, 0x00, {"どこから探索するべきだろう。", "", "", kHintUnexplored}, {U, U, U, U, U, U, U, U}},
      {14,
       0x85,
       {"闇の中にお前は立っている。", "お前を束縛するものなど何もない。", "己の行動は、己で決めることができる。",
        kHintUnexplored},
       {"武器屋", U, "酒場", U, U, U, U, "訓練所"}},
      {27,
       0xEF,
       {"何処へ行くも自由だ。何をするも自由だ。", "ただし今は闇の中にいる……。", "", kHintUnexplored},
       {"武器屋", "【闇の底】", "酒場", "教会", U, "薬屋", "ゴミ捨て場", "訓練所"}},
      {29,
       0xFF,
       {"理不尽を常と思えれば、理不尽はないのだろう。", "どんな世界であれ、生きていくためには、",
        "何かしらの覚悟は不可欠だ。", kHintSleep},
       {"武器屋", "【闇の底】", "酒場", "教会", "民家", "薬屋", "ゴミ捨て場", "訓練所"}},
      {6,
       0xFF,
       {"悪夢の中に取り残されたかのようだ。", "しかしここが現実なのだということを、", "お前の直感は確信していた。",
        kHintSleep},
       {"武器屋", "【闇の底】", "酒場", "教会", "民家", "薬屋", "ゴミ捨て場", "訓練所"}},
  };
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    setMap(kMapCodes, kMapNames, c.found);
    // Leftovers of an earlier place, set to values the hub must overwrite. They are written again
    // for each case because the hub visit of the case before has already reset them.
    h.prefs.setInt(storekey::kChambersLeft, 3);
    h.prefs.setInt(storekey::kChest, 2);
    h.prefs.setInt(storekey::kChestReturn, 1130);
    h.game->setPlaceChoice(false);
    // Created right before the hub event, so that the count below covers the hub's own draws and
    // nothing from the setup.
    ScriptedRandom draws({c.draw});

    h.game->event(999);

    expectScreen(c.text, c.labels, kMapCodes);
    // Exactly one value may be used. A second draw in the hub would shift the later values in any
    // test that scripts a longer stretch, such as the whole day.
    EXPECT_EQ(draws.drawn(), 1u);
    EXPECT_FALSE(draws.overrun());
    EXPECT_TRUE(h.game->isPlaceChoice());
    EXPECT_EQ(h.prefs.getInt(storekey::kChambersLeft), -1);
    EXPECT_EQ(h.prefs.getInt(storekey::kChest), 0);
    EXPECT_EQ(h.prefs.getInt(storekey::kChestReturn), 999);
    EXPECT_TRUE(h.logged(std::string("aa: ") + kMapNames));
    for (int i = 0; i < 8; ++i) {
      // An unexplored slot is dimmed to 140 but still shown; a found one has the full 255.
      EXPECT_EQ(h.find(kChoiceLabelTag + i)->opacity(), c.labels[i] == U ? 140 : 255) << "slot " << i;
    }
  }
}

TEST_F(DayCycle, HubClearsTheLeftoversOfThePlaceBefore) {
  start();
  // Bare nodes under the known names stand in for an enemy, a chest and a revolver. The hub has to
  // remove them by name, whatever scene put them there.
  for (const char* name : {kEnemyName, kChestName, kRevolverName})
    h.game->addChild(engine::Node::create(), kChestZ, name);
  h.game->event(999);
  for (const char* name : {kEnemyName, kChestName, kRevolverName}) EXPECT_FALSE(h.hasNode(name)) << name;
  auto* smoke = h.findAs<engine::ParticleSystem>(kParticleTag);
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->file(), "smoker.plist");
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_0.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
}

TEST_F(DayCycle, HandEditedMapReadsSafely) {
  start();
  // Three names where eight belong, and codes no place has.
  setMap({1210, 1171, 1400, -7, 1190, 5000, 1128, 0}, "酒場^教会^民家", 0xFF);
  h.game->event(999);
  // All slots are marked found, so the names are used. Slots 3 to 7 have no name and read ERROR
  // even where the code is a real place, such as 1190 in slot 4. The label depends on the name
  // list, not on the code.
  EXPECT_EQ(h.labels(), (Labels{"酒場", "教会", "民家", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR"}));
  EXPECT_EQ(h.codes(), (Codes{1210, 1171, 1400, -7, 1190, 5000, 1128, 0}));

  // A place code nobody knows only logs; the hub stays usable.
  const auto text = h.text();
  // Button 6 is slot 5, which holds code 5000.
  ASSERT_TRUE(h.choose(6));
  EXPECT_TRUE(h.logged("event ERROR code = 5000"));
  EXPECT_EQ(h.text(), text);

  // Ten names: the first eight are the slots.
  setMap(kMapCodes, std::string(kMapNames) + "^宵闇^宵闇", 0xFF);
  h.game->event(999);
  EXPECT_EQ(h.labels(), (Labels{"武器屋", "【闇の底】", "酒場", "教会", "民家", "薬屋", "ゴミ捨て場", "訓練所"}));
}

TEST_F(DayCycle, FirstHubOfARunIsQuietAndLaterOnesWalk) {
  start();
  const Sounds opening = h.audio.effects();
  // Just the footsteps are counted, so other sounds of the opening do not matter here.
  EXPECT_EQ(std::count(opening.begin(), opening.end(), "se_walk0.mp3"), 0);
  setMap(kMapCodes, kMapNames, 0);
  h.game->event(1990);
  // Drops the sounds made on entering 1990, which include the same footsteps. Without this the
  // exact comparison below could not tell the hub's walk from the earlier one.
  h.audio.clear();
  ASSERT_TRUE(h.choose(1));  // "もう少し探索する"
  EXPECT_EQ(h.audio.effects(), Sounds{"se_walk0.mp3"});
}

// ---------------------------------------------------------------- sleep and the ambush

struct SleepCase {
  int day;
  Lines text;
  std::string label;
  int code;
  std::string sound;
};

// Days 5 and 10 bring the ambush, while 4 and 6 on either side of 5 stay quiet. The quiet night
// leads straight to the dream, 1993; the ambush leads to the fight, 1992.
TEST_F(DayCycle, EveryFifthNightTheSleeperIsAmbushed) {
  const SleepCase cases[] = {
      {1, kSleepText, "眠る", 1993, "se_yami.mp3"},         {4, kSleepText, "眠る", 1993, "se_yami.mp3"},
      {5, kAmbushText, "たたかう！", 1992, "se_mons.mp3"},  {6, kSleepText, "眠る", 1993, "se_yami.mp3"},
      {10, kAmbushText, "たたかう！", 1992, "se_mons.mp3"},
  };
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    // The day is set by hand and the run goes on, so the cases need no waking in between and no
    // new map.
    DungeonData::setDay(c.day);
    h.game->event(1990);
    expectScreen(kBottomText, kBottomLabels, kBottomCodes);
    h.audio.clear();
    ASSERT_TRUE(h.choose(5));
    expectScreen(c.text, onlyLabel(5, c.label), onlyCode(5, c.code));
    EXPECT_EQ(h.audio.effects(), Sounds{c.sound});
    // The curtain is 200 on both kinds of night, so this check does not depend on the case.
    EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 200);
  }
}

TEST_F(DayCycle, AmbushFightsTheDrawnMonsterPlusThreeAndReturnsToTheDream) {
  start();
  DungeonData::setDay(5);
  h.game->event(1991);
  // The encounter draw: not rare (1), then 2 % 3 + 5 / 2 = 4; the ambush adds 3.
  ScriptedRandom draws({1, 2});
  // Presses 1992 on the ambush screen. The script is made after event(1991), so its two values go
  // to the encounter.
  ASSERT_TRUE(h.choose(5));
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterId), 7);
  // The battle is told to come back to 1993, so an ambushed night still ends in the dream just as
  // a quiet one does.
  EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1993);
}

// ---------------------------------------------------------------- the dream

TEST_F(DayCycle, DreamIsUsableAtOnceWithItsSmokeAboveTheSubPicture) {
  start();
  h.game->buttonWait(5);  // a hold still pending, as after the ambush
  ASSERT_FALSE(h.game->isTouchable());
  h.game->event(1993);
  EXPECT_TRUE(h.game->isTouchable());
  expectScreen(kDreamText, kDreamLabels, kDreamCodes);
  auto* smoke = h.findAs<engine::ParticleSystem>(kParticleTag);
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->file(), "smoker.plist");
  EXPECT_EQ(smoke->zOrder(), 15);
  // The hub shown by start() already left smoke under this tag. One node means the dream replaced
  // it and did not add a second.
  EXPECT_EQ(h.findAll(kParticleTag).size(), 1u);
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_13.jpg");
  // Pressed without advancing the clock, which would fail if the pending hold still blocked the
  // buttons.
  ASSERT_TRUE(h.choose(5));
  EXPECT_EQ(h.text(), kRestText);
}

TEST_F(DayCycle, GatheringSoulsGivesTheDayNumber) {
  start();
  DungeonData::setDay(7);
  // A stock other than zero shows that the gain is added: 100 + 7 = 107 on day 7.
  DungeonData::setTamashi(100);
  h.game->event(1993);
  h.audio.clear();
  ASSERT_TRUE(h.choose(1));
  EXPECT_EQ(DungeonData::getTamashi(), 107);
  expectScreen({"【闇の欠片】を7つ手にする夢を見た。", "しかし手に入れると同時、欠片は砕けて散った。",
                "欠片は白い光になって世界に溶けた。", "そこで、お前の目が覚めたのだった。"},
               onlyLabel(5, "起きる"), onlyCode(5, 1996));
  EXPECT_EQ(h.audio.effects(), Sounds{"se_kakera.mp3"});
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 230);
}

struct RestCase {
  int level;
  // The stored maximum before the level is counted in. At level 2 a base of 50 gives 60, so the
  // rest heals 54 and 1 becomes 55; taken from the base alone it would heal 45 and end at 46.
  int base;
  int now;
  int weapon;
  // The healed share is cut to a whole number and then added to the life at hand: 51.3 becomes 51,
  // and 1 + 51 = 52. A sum above the maximum is capped, so 50 + 51 ends at 57.
  int after;
};

TEST_F(DayCycle, RestHealsNineTenthsOrOneTenthWithTheCursedBlade) {
  const RestCase cases[] = {
      {1, 57, 1, 0, 52},                        // 57 x 0.9 = 51.3
      {1, 57, 1, 60, 6},                        // 57 x 0.1 = 5.7
      {1, 57, 50, 0, 57},                       // never past the maximum
      {1, 57, 57, 60, 57}, {1, 57, 1, 59, 52},  // only the cursed blade itself
      {1, 57, 1, 61, 52},  {2, 50, 1, 0, 55},   // the level-grown maximum, 60, is what heals
      {1, 9, 1, 60, 1},                         // 0.9 truncates to nothing
  };
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " base " << c.base << " now " << c.now << " weapon "
                                    << c.weapon);
    // Level, maximum, life and weapon are all set again for each case, since the run carries over
    // from the one before.
    DungeonData::setLv(c.level);
    DungeonData::setMaxHP(c.base);
    h.prefs.setInt(storekey::kLife, c.now);
    DungeonData::setWeapon(c.weapon);
    // Resting leaves a single button for waking, so the dream is opened afresh to get the rest
    // button back.
    h.game->event(1993);
    h.audio.clear();
    ASSERT_TRUE(h.choose(5));
    EXPECT_EQ(DungeonData::getNowHP(), c.after);
    Lines text = kRestText;
    if (c.weapon == 60) text[3] = kCursedLine;
    expectScreen(text, onlyLabel(5, "起きる"), onlyCode(5, 1996));
    EXPECT_EQ(h.audio.effects(), Sounds{"se_heal.mp3"});
  }
}

// ---------------------------------------------------------------- waking

const std::set<int> kPoolP6 = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280, 1400,
                               1113, 1118, 1123, 1131, 1128, 1100, 1102, 1104, 1290, 1300};
// Sets are enough because the test asks whether a code belongs to the day's pool, not where it
// lands. Neither pool holds 1990, which is why the test counts it apart.
const std::set<int> kPoolP5 = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280,
                               1210, 1108, 1190, 1128, 1100, 1102, 1171, 1400, 1270};

struct WakeCase {
  int day;
  std::string label;
  // The rule looks at the new day, not the one slept through. Waking from day 2 into day 3 takes
  // the extra draw, 1 + 1 + 18 + 8 = 28, while waking into day 10 does not, 1 + 20 + 8 = 29.
  size_t draws;  // izukai, the pool draw on days divisible by 3, the pool, the map
  // -1 marks a day on which no pool is drawn; the value is then left out of the script.
  long poolDraw;
  const std::set<int>* pool;
};

TEST_F(DayCycle, WakingCountsTheNewDayAndDrawsItsMap) {
  const WakeCase cases[] = {
      {9, "10日目の闇へ", 1 + 20 + 8, -1, &kPoolP6},
      {2, "3日目の闇へ", 1 + 1 + 18 + 8, 5, &kPoolP5},
  };
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    DungeonData::setDay(c.day);
    // Found marks and a day flag are set on purpose, so that the checks after waking prove they
    // were cleared.
    for (int i = 0; i < 8; ++i) DungeonData::setFoundedTrue(i);
    DungeonData::eventFlagOn(dayflag::kLairs[3]);
    h.game->event(1995);

    std::vector<long> values{2};  // izukai 4
    if (c.poolDraw >= 0) values.push_back(c.poolDraw);
    while (values.size() < c.draws) values.push_back(static_cast<long>(values.size()) * 7 + 3);
    // The filler values are fixed, so a failure repeats exactly. The script starts after
    // event(1995), which leaves just the press on the waking button to use it.
    ScriptedRandom draws(values);
    h.audio.clear();
    ASSERT_TRUE(h.choose(5));

    EXPECT_EQ(draws.drawn(), c.draws);
    EXPECT_FALSE(draws.overrun());
    EXPECT_EQ(DungeonData::getDay(), c.day + 1);
    expectScreen(kWakeText, onlyLabel(5, c.label), onlyCode(5, 999));
    EXPECT_EQ(h.audio.effects(), (Sounds{"se_walk0.mp3", "se_tariri.mp3"}));
    EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_0.jpg");
    EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 0);
    // A draw of 2 gives 4 drinks. The whole-day test has 1 giving 3 and 0 giving 2.
    EXPECT_EQ(DungeonData::getFountainDrinks(), 4);
    EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kLairs[3]));
    int bottoms = 0;
    for (int i = 0; i < 8; ++i) {
      const int code = DungeonData::getYamiCode(i);
      EXPECT_FALSE(DungeonData::isFounded(i));
      if (code == 1990) {
        ++bottoms;
      } else {
        EXPECT_TRUE(c.pool->count(code)) << "slot " << i << " code " << code;
      }
    }
    // The bottom must be on the map exactly once. With none the player could not reach sleep from
    // the hub.
    EXPECT_EQ(bottoms, 1);

    // The next hub shows the new map, every place unexplored again.
    draws.push(0);
    ASSERT_TRUE(h.choose(5));
    // The pushed 0 is the hub's body draw, one more than waking itself used.
    EXPECT_EQ(draws.drawn(), c.draws + 1);
    EXPECT_EQ(h.labels(), (Labels{U, U, U, U, U, U, U, U}));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(h.codes()[i], DungeonData::getYamiCode(i));
  }
}

// ---------------------------------------------------------------- retirement

TEST_F(DayCycle, RetiringGivesThreeTimesTheDayAndEndsTheRunBeforeItsLastButton) {
  start();
  // Three times day 7 is 21, added to the 5 already held.
  DungeonData::setDay(7);
  DungeonData::setTamashi(5);
  h.game->event(1993);
  h.audio.clear();
  ASSERT_TRUE(h.choose(8));
  expectScreen({"夢に吸い込まれる。身体が闇に溶けようとしている。", "二度と目が覚めないかもしれない。", "",
                "3倍の【闇の欠片】が手に入りますが消滅します。"},
               {"やっぱやめる", "", "", "", "引退する", "", "", ""}, {1993, -1, -1, -1, 1998, -1, -1, -1});
  EXPECT_EQ(h.audio.effects(), Sounds{"se_tariri.mp3"});

  ASSERT_TRUE(h.choose(1));  // "やっぱやめる": back to the dream
  expectScreen(kDreamText, kDreamLabels, kDreamCodes);
  ASSERT_TRUE(h.choose(8));
  // The question screen has not ended anything yet: the run can still be continued until 1998 is
  // pressed.
  EXPECT_TRUE(h.prefs.getBool(storekey::kContinue));
  h.audio.clear();
  ASSERT_TRUE(h.choose(5));

  EXPECT_FALSE(h.prefs.getBool(storekey::kContinue));
  EXPECT_EQ(DungeonData::getTamashi(), 5 + 21);
  expectScreen({"身体が闇に溶解していく。", "霧となって世界に解けていった。", "", "……闇の欠片を21つ手に入れた。"},
               onlyLabel(5, "終わる"), onlyCode(5, 9999));
  EXPECT_EQ(h.audio.effects(), Sounds{"se_kakera.mp3"});
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 250);
  // The snapshot already holds the last button.
  EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kCaption, 4)), "終わる");
  // Stored slots count from 0, so index 4 is the button that choose(5) presses.
  EXPECT_EQ(h.prefs.getInt(storekey::indexed(storekey::kCode, 4)), 9999);
}

// ---------------------------------------------------------------- one whole day

TEST_F(DayCycle, AWholeDayPlayedThroughTheButtons) {
  // Day 1: izukai, ten pool draws, eight map draws, then the hub's body.
  // Day 2: izukai, nineteen pool draws (P3 needs no pool draw), eight map draws, the hub.
  ScriptedRandom draws({});
  // Values are used in the order they are pushed, so the groups below must follow the game's own
  // order. One value too few or too many would shift each later draw and change both maps.
  auto script = [&draws](std::initializer_list<long> values) {
    for (long v : values) draws.push(v);
  };
  script({1});                                                                     // izukai 3
  script({7, 23, 4, 15, 9, 31, 2, 18, 6, 11});                                     // P1
  script({5, 12, 3, 22, 7, 1, 14, 9});                                             // map
  // The hub takes its body draw even though the opening text covers the result, so the value must
  // be here.
  script({3});                                                                     // first hub, under the opening text
  script({0});                                                                     // izukai 2
  script({3, 41, 17, 8, 26, 12, 35, 5, 19, 2, 44, 13, 7, 30, 21, 9, 16, 38, 11});  // P3
  script({6, 13, 2, 27, 4, 10, 1, 15});                                            // map
  script({13});                                                                    // hub of day 2
  start(57);
  // One point of life leaves room for the rest to show its full effect: 1 + 51 = 52 of 57.
  DungeonData::setNowHP(1);

  // The opening text over the day-1 hub; no footsteps.
  expectScreen({"茫漠とした黒い霧が この世界を覆い尽くしていた。", "認めるしかないようだ。ここが居場所と――。",
                "闇をかき分けて今、お前はこの世を歩き出す。", "野垂れ死ぬ理由など無い。生きる。一日でも長く。"},
               {U, U, U, U, U, U, U, U}, {1050, 1990, 1108, 1020, 1100, 1171, 1190, 1000});
  EXPECT_EQ(DungeonData::getYamiText(), "茂みの中^【闇の底】^ささやかな地雷^静かな殺気^神秘の泉^教会^薬屋^初心者の館");
  EXPECT_EQ(DungeonData::getFountainDrinks(), 3);
  const Sounds opening = h.audio.effects();
  EXPECT_EQ(std::count(opening.begin(), opening.end(), "se_walk0.mp3"), 0);

  h.audio.clear();
  ASSERT_TRUE(h.choose(2));  // 【闇の底】
  // Entering a place from the hub marks its slot as found; button 2 is slot 1.
  EXPECT_TRUE(DungeonData::isFounded(1));
  expectScreen(kBottomText, kBottomLabels, kBottomCodes);
  EXPECT_EQ(h.audio.effects(), (Sounds{"se_kaze.mp3", "se_walk0.mp3"}));

  ASSERT_TRUE(h.choose(5));  // ここで眠ろう……
  expectScreen(kSleepText, onlyLabel(5, "眠る"), onlyCode(5, 1993));

  ASSERT_TRUE(h.choose(5));  // 眠る
  expectScreen(kDreamText, kDreamLabels, kDreamCodes);

  ASSERT_TRUE(h.choose(5));  // 一休みする
  expectScreen(kRestText, onlyLabel(5, "起きる"), onlyCode(5, 1996));
  EXPECT_EQ(DungeonData::getNowHP(), 52);

  h.audio.clear();
  ASSERT_TRUE(h.choose(5));  // 起きる
  expectScreen(kWakeText, onlyLabel(5, "2日目の闇へ"), onlyCode(5, 999));
  EXPECT_EQ(DungeonData::getDay(), 2);
  EXPECT_EQ(DungeonData::getFountainDrinks(), 2);

  h.audio.clear();
  ASSERT_TRUE(h.choose(5));  // 2日目の闇へ
  expectScreen({"この黒い霧はいったい何なのか。", "別に何かが燃えているわけでも無いのに。", "", kHintUnexplored},
               {U, U, U, U, U, U, U, U}, {1123, 1990, 1020, 1210, 1090, 1102, 1060, 1070});
  EXPECT_EQ(DungeonData::getYamiText(),
            "罠師の狩場^【闇の底】^静かな殺気^酒場^殺風景な岩場^不思議な泉^荒野の狂気^暗雲の草原");
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(DungeonData::isFounded(i)) << "slot " << i;
  EXPECT_EQ(h.audio.effects(), Sounds{"se_walk0.mp3"});
  // Day 1 uses 1 + 10 + 8 + 1 = 20 values and day 2 uses 1 + 19 + 8 + 1 = 29, together 49.
  EXPECT_EQ(draws.drawn(), 49u);
  EXPECT_FALSE(draws.overrun());
  EXPECT_TRUE(h.prefs.getBool(storekey::kContinue));
}

}  // namespace
