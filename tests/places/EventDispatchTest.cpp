// SPDX-License-Identifier: MIT
// The dispatcher: codes without a scene, the empty button, and the rule that a scene
// which kills leaves the player a single way out, to the game over.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "game/places/SceneTable.h"
#include "game/state/DayFlags.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {

struct Dispatch : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun();
    h.advance(5);  // let the first scene's music change settle
  }
};

TEST_F(Dispatch, CodeWithoutSceneLogsTheErrorAndChangesNothing) {
  // Holes inside the two blocks, their edges, and codes far outside them.
  for (int code : {1016, 1019, 1024, 1099, 1452, 1989, 1999, 2004, 2007, 2009, 2013, 998, 0, -2, 5000, 9998, 10000,
                   INT_MIN, INT_MAX}) {
    SCOPED_TRACE(code);
    const auto text = h.text();
    const auto labels = h.labels();
    const auto codes = h.codes();
    const engine::PrefMap before = h.prefs.values();
    h.audio.clear();
    h.log.clear();

    h.game->event(code);
    h.advance(5);

    const std::string number = std::to_string(code);
    EXPECT_EQ(h.log, (std::vector<std::string>{"event : " + number, "event ERROR code = " + number}));
    EXPECT_EQ(h.text(), text);
    EXPECT_EQ(h.labels(), labels);
    EXPECT_EQ(h.codes(), codes);
    EXPECT_TRUE(h.prefs.values() == before);
    EXPECT_TRUE(h.audio.effects().empty());
  }
}

TEST_F(Dispatch, EmptyButtonOnlySoundsTheBoo) {
  // Into the bottom of darkness from the hub: its buttons 2-4 and 6-8 are empty.
  const auto hub = h.codes();
  const auto slot = std::find(hub.begin(), hub.end(), 1990) - hub.begin();
  ASSERT_LT(slot, kChoiceCount);
  ASSERT_TRUE(h.choose(static_cast<int>(slot) + 1));
  const auto text = h.text();
  const auto labels = h.labels();
  const engine::PrefMap before = h.prefs.values();
  h.audio.clear();

  for (int button : {2, 3, 4, 6, 7, 8}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(h.choose(button));
    EXPECT_EQ(h.text(), text);
    EXPECT_EQ(h.labels(), labels);
  }
  EXPECT_EQ(h.audio.effects(), std::vector<std::string>(6, "se_boo.mp3"));
  EXPECT_TRUE(h.prefs.values() == before);
  EXPECT_TRUE(h.logged("event : -1"));
  EXPECT_FALSE(h.logged("event ERROR code = -1"));
}

TEST_F(Dispatch, FlagsForwardToTheDayFlags) {
  EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kTavernDrink));
  DungeonData::eventFlagOn(dayflag::kTavernDrink);
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kTavernDrink));
  EXPECT_TRUE(DungeonData::eventFlagCheck(dayflag::kTavernDrink));
  DungeonData::resetYamis();
  EXPECT_FALSE(DungeonData::eventFlagCheck(dayflag::kTavernDrink));
}

// Every registered scene is run with one point of life left and a random source
// stuck at one value; whenever life is gone afterwards (outside a battle, whose own
// flow handles death), the only button left must lead to the game over.
TEST(SceneThatKills, ShowsOnlyTheButtonToTheGameOver) {
  std::vector<int> codes;
  for (int code = 999; code <= 2012; ++code) {
    if (sceneTable().find(code)) codes.push_back(code);
  }
  int kills = 0;
  // 0 gives the lowest outcome of every draw; 720719 (lcm(1..16) - 1) the highest of most.
  for (long stuck : {0L, 720719L}) {
    for (int code : codes) {
      SCOPED_TRACE(testing::Message() << "code " << code << ", draws " << stuck);
      GameHarness h;
      h.prefs.setBool(storekey::kFirstGame, true);
      setRandomSource([stuck] { return stuck; });
      h.newRun();
      DungeonData::setNowHP(1);
      h.game->event(code);
      h.advance(10);
      if (h.prefs.getBool(storekey::kBattle) || DungeonData::getNowHP() > 0) continue;
      ++kills;
      const auto labels = h.labels();
      const auto shown = h.codes();
      EXPECT_EQ(std::count(shown.begin(), shown.end(), kGameOver), 1);
      EXPECT_EQ(std::count(shown.begin(), shown.end(), kNoScene), kChoiceCount - 1);
      for (int i = 0; i < kChoiceCount; ++i) EXPECT_EQ(labels[i].empty(), shown[i] == kNoScene) << "button " << i + 1;
    }
  }
  resetRandomSource();
  // The chest's explosion at least kills here, so the check above really ran.
  EXPECT_GT(kills, 0);
}

}  // namespace
