// SPDX-License-Identifier: MIT
// The start of a battle: the enemy grown by the day, the state it resets, the first
// battle screen, the monster of a random encounter, and the night ambush.
#include <climits>

#include "game/scene/FrameNodes.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "game/battle/Battle.h"
#include "game/state/StoreKeys.h"
#include "tests/support/BattleFixture.h"

namespace {
struct BattleStartTest : BattleFixture {};

TEST_F(BattleStartTest, TheEnemyGrowsWithTheDay) {
  const struct {
    int day;
    int monster;
    int life;
    int attack;
  } cases[] = {
      {1, 0, 9, 2},         // multipliers 2 and 3
      {5, 0, 21, 6},
      {20, 18, 162, 81},    // 5 and 8
      {21, 10, 159, 164},   // from day 21: 6 and 9
      {51, 35, 1622, 531},  // from day 51: 13 and 19
      {1, 64, 208, 52},     // the enraged shopkeeper is not clamped
      // A hand-edited day: the day times its steps no longer fits an int, the enemy does.
      {100000, 0, 1833846673, 916905001},
      {INT_MAX, 0, INT_MAX, INT_MAX},
      {INT_MIN, 0, INT_MAX, INT_MAX},  // below zero the steps are too: the product is positive
  };
  start();
  for (const auto& c : cases) {
    DungeonData::setDay(c.day);
    BattleStart(*h.game, c.monster, 1023);
    EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), c.life) << "day " << c.day << " monster " << c.monster;
    EXPECT_EQ(h.prefs.getInt(storekey::kMonsterAttack), c.attack) << "day " << c.day << " monster " << c.monster;
    EXPECT_EQ(h.prefs.getInt(storekey::kMonsterId), c.monster);
  }
  EXPECT_TRUE(h.logged("setNowMonsterHP : 1622 "));
  EXPECT_TRUE(h.logged("setNowMonsterATK : 531 "));
}

TEST_F(BattleStartTest, TheStartStoresTheBattleAndResetsItsState) {
  start();
  DungeonData::setLv(10);
  h.prefs.setBool(storekey::kAwakened, true);
  h.prefs.setBool(storekey::kWarCry, true);
  for (int i = 0; i < 10; ++i) DungeonData::setSkillNokori(i, 0);
  h.audio.clear();

  BattleStart(*h.game, kWolf, 1043);
  EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1043);
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
  EXPECT_FALSE(h.prefs.getBool(storekey::kAwakened));
  EXPECT_FALSE(h.prefs.getBool(storekey::kWarCry));
  const int levelTenUses[10] = {9, 2, 1, 1, 5, 2, 1, 2, 1, 1};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(DungeonData::getSkillNokori(i), levelTenUses[i]) << storekey::kSkillUses << i;
  EXPECT_EQ(h.prefs.getString(storekey::kBattleText), "【ウルフ】があらわれた！^^^");

  // The effects playing are cut before the start sound.
  const auto& events = h.audio.events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].kind, engine::AudioEvent::Kind::StopEffects);
  EXPECT_EQ(events[1].file, "se_batstart.mp3");
}

TEST_F(BattleStartTest, TheFirstBattleScreen) {
  start();
  h.game->setSubSprite("s_1.png");
  ASSERT_TRUE(h.hasNode(kSubTag));
  BattleStart(*h.game, kWolf, kHub);

  auto* back = h.findAs<engine::Sprite>(kBackTag);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->imageName(), "bttleback.jpg");
  EXPECT_EQ(back->position(), (engine::Vec2{480, 350}));
  EXPECT_EQ(back->zOrder(), 10);
  EXPECT_FALSE(h.hasNode(kSubTag));

  auto* enemy = h.findAs<engine::Sprite>(kEnemyName);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->imageName(), "mob_0.png");
  EXPECT_EQ(enemy->color(), (engine::Color3{220, 220, 220}));
  EXPECT_EQ(enemy->position(), (engine::Vec2{480, 330}));
  EXPECT_EQ(enemy->zOrder(), 15);

  // One smoke, freshly started, above the background.
  ASSERT_EQ(h.findAll(kParticleTag).size(), 1u);
  auto* smoke = h.findAs<engine::ParticleSystem>(kParticleTag);
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->file(), "smoker.plist");
  EXPECT_EQ(smoke->position(), (engine::Vec2{480, 400}));
  EXPECT_EQ(smoke->zOrder(), 12);

  EXPECT_EQ(h.text(), (Lines{"【ウルフ】があらわれた！", "", "", ""}));
  EXPECT_EQ(h.labels(), (Labels{"通常攻撃", "", "", "", "エリクサー(0)", "", "", "逃走"}));
  EXPECT_EQ(h.codes(), (Codes{5000, -1, -1, -1, 5001, -1, -1, 5002}));
  // The battle text is not the scene text: resume keeps the last scene's lines.
  EXPECT_NE(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)), "【ウルフ】があらわれた！");

  // No hold: the first command can be given at once.
  EXPECT_TRUE(h.game->isTouchable());
  ScriptedRandom rnd(attackDraws(99, 99));
  EXPECT_TRUE(h.choose(1));
  EXPECT_EQ(rnd.remaining(), 0u);
}

TEST(BattleStartMusic, ByEnemyUnlessTheSpecialTrackPlays) {
  const struct {
    int monster;
    bool special;
    std::string music;  // "" when nothing new starts
  } cases[] = {
      {kWolf, false, "bgm_30.mp3"},
      {64, false, "bgm_30.mp3"},  // the shopkeeper is no rare monster
      {51, false, "bgm_31.mp3"},
      {51, true, ""},
  };
  for (const auto& c : cases) {
    GameHarness g;
    g.prefs.setBool(storekey::kFirstGame, true);
    g.newRun();
    if (c.special) g.game->setBGM(12);
    g.advance(5);
    g.audio.clear();
    BattleStart(*g.game, c.monster, kHub);
    g.advance(2);
    const auto started = g.audio.musicStarted();
    if (c.music.empty()) {
      EXPECT_TRUE(started.empty()) << c.monster;
      EXPECT_EQ(g.game->currentMusic(), 12);
    } else {
      EXPECT_EQ(started, (std::vector<std::string>{c.music})) << c.monster;
    }
  }
}

TEST_F(BattleStartTest, RandomEncountersByDay) {
  start();
  const struct {
    int day;
    Draws draws;
    int monster;
  } cases[] = {
      {1, {1, 2}, 2},        // ordinary: draw % 3 + day / 2
      {1, {19, 0}, 0},
      {1, {0}, 51},          // one in twenty is rare
      {20, {1, 1}, 11},
      {100, {1, 0}, 50},     // the last ordinary monster
      {100, {1, 1, 2}, 50},  // past the table: 48..50 instead
      {100, {1, 2, 0}, 48},
      {4, {20}, 51},         // rare by day: a step every five days
      {5, {0}, 52},
      {44, {0}, 59},
      {45, {0}, 60},
      {300, {0}, 60},
  };
  for (const auto& c : cases) {
    DungeonData::setDay(c.day);
    ScriptedRandom rnd(c.draws);
    EXPECT_EQ(getMonster(), c.monster) << "day " << c.day << " first draw " << c.draws[0];
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_FALSE(rnd.overrun());
  }
}

TEST_F(BattleStartTest, TheNightAmbushFightsAStrongerMonsterThenDreams) {
  start(0, 20, 5, 5, 5, 5);
  const struct {
    Draws draws;
    int monster;
  } cases[] = {
      {{1, 0}, 5},   // 0 + 5 / 2, three further on
      {{0}, 55},     // the rare one of day 5, three further on
      {{1, 2}, 7},
  };
  for (const auto& c : cases) {
    ScriptedRandom rnd(c.draws);
    h.game->event(1992);
    EXPECT_EQ(h.prefs.getInt(storekey::kMonsterId), c.monster);
    EXPECT_EQ(h.prefs.getInt(storekey::kBattleReturn), 1993);
    EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));
  }
}
}  // namespace
