// SPDX-License-Identifier: MIT
// A hand-edited save: every number the game keeps is set in turn to the extremes an
// editor can write, and a run is walked through a battle, the shops, the tavern, a
// chest and the day cycle. Nothing may go wrong on the way: the sanitizer build stops
// at the first overflow, and every build checks what the player is shown: something
// to press after each leg, the money the save holds, and the title at the end.
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "game/scene/FrameNodes.h"
#include "game/screens/TitleScene.h"
#include "game/state/PlaceTables.h"
#include "game/state/StoreKeys.h"
#include "tests/support/BattleFixture.h"

namespace {

constexpr int kLairTurn = 1021;  // the first lair's "振り返る": a fight against today's monster
constexpr int kBattleTurns = 8;
constexpr double kTurn = 4.0;  // long enough for the four lines of a turn
constexpr int kLastPlace = 1451;
constexpr int kLastScene = 2012;
constexpr long kSceneRounds = 4;

// Scenes of the walk, dispatched as their buttons would; each leg starts from the edited save.
const std::vector<int> kShopWalk = {1131, 1132, 1133, 1135, 1136, 1139, 1140, 1137, 1138, 1143, 1144, 1145,
                                    1146, 1151, 1152, 1153, 1155, 1156, 1159, 1160, 1163, 1164, 1165, 1166};
const std::vector<int> kTavernWalk = {1210, 1211, 1212, 1213, 1214, 1245, 1246, 1247, 1249, 1248, 1251,
                                      1252, 1250, 1219, 1220, 1221, 1222, 1223, 1224, 1225, 1231, 1240};
const std::vector<int> kChestAndDayWalk = {2010, 2001, 2003, 2010, 2005, 2006, 2006, 2006, 2011,
                                           2012, 999,  1990, 1991, 1994, 1995, 1997, 1996, 1998};

struct Edit {
  std::string key;
  engine::PrefValue value;
};

// The save as a run leaves it in the middle of a battle on day 3.
engine::PrefMap battleSave() {
  GameHarness h;
  h.prefs.setBool(storekey::kFirstGame, true);
  h.newRun(0, 40, 8, 6, 7, 120, 1);
  DungeonData::setDay(3);
  h.advance(5);
  BattleStart(*h.game, kWolf, kHub);
  h.advance(2);
  return h.prefs.values();
}

// Presses through a battle: mostly attacks, and once each the other buttons.
void fightOn(GameHarness& h) {
  for (int turn = 0; turn < kBattleTurns && h.prefs.getBool(storekey::kBattle); ++turn) {
    h.choose(turn % 2 == 0 ? 1 : 1 + turn % 8);
    h.advance(kTurn);
  }
}

void dispatch(GameHarness& h, const std::vector<int>& codes) {
  for (int code : codes) {
    h.game->event(code);
    h.advance(1.0);
  }
}

// The screen a leg ends on still offers the player something to press.
void expectButtons(const GameHarness& h, const char* after) {
  EXPECT_FALSE(h.buttons().empty()) << "nothing to press after " << after;
}

// The money read-out, drawn again, shows what the save holds.
void expectMoneyShown(GameHarness& h) {
  h.game->refreshAll();
  EXPECT_EQ(h.labelText(kMoneyName), std::to_string(DungeonData::getMoney()));
}

bool isNumber(const engine::PrefValue& v) { return std::holds_alternative<int>(v) || std::holds_alternative<float>(v); }

// The walk; an edit is written again before each leg, so each leg starts from it.
// Returns every number key the walk left in the store, with its value.
engine::PrefMap walk(const engine::PrefMap& save, const Edit* edit) {
  GameHarness h;
  for (const auto& [key, value] : save) h.prefs.set(key, value);
  const auto edited = [&] {
    if (edit) h.prefs.set(edit->key, edit->value);
  };
  edited();
  h.openGame();  // resumes the battle from the edited save
  h.advance(2);
  fightOn(h);
  expectButtons(h, "the resumed battle");
  edited();
  h.prefs.setBool(storekey::kBattle, false);
  h.game->event(kLairTurn);
  fightOn(h);
  expectButtons(h, "the lair's fight");
  const struct {
    const char* name;
    const std::vector<int>& codes;
  } legs[] = {{"the shops", kShopWalk}, {"the tavern", kTavernWalk}, {"the chest and the day", kChestAndDayWalk}};
  for (const auto& leg : legs) {
    edited();
    h.prefs.setBool(storekey::kBattle, false);
    dispatch(h, leg.codes);
    expectButtons(h, leg.name);
  }
  expectMoneyShown(h);

  // The settings panel shows and cycles the volume.
  edited();
  h.press(kGearTag);
  h.press(kVolumeTag);
  h.press(kContinueTag);
  // The run's end offers the day as the record; the title shows it.
  edited();
  h.game->event(kGameOver);
  edited();
  h.game = nullptr;
  h.run(TitleScene::createScene());
  h.advance(3.0);
  EXPECT_NE(h.findAs<engine::MenuItemLabel>(TitleScene::kStartTag), nullptr) << "the title offers no start";

  engine::PrefMap numbers;
  for (const auto& [key, value] : h.prefs.values()) {
    if (isNumber(value)) numbers.emplace(key, value);
  }
  return numbers;
}

// Every number key a clean save and its walk hold, found in the store itself.
const engine::PrefMap& numberKeys(const engine::PrefMap& save) {
  static const engine::PrefMap keys = [&] {
    srand48(1);
    engine::PrefMap found = walk(save, nullptr);
    for (const auto& [key, value] : save) {
      if (isNumber(value)) found.emplace(key, value);
    }
    return found;
  }();
  return keys;
}

// The key at the value, of the type the save keeps there.
Edit edit(const std::string& key, const engine::PrefValue& kept, int value) {
  if (std::holds_alternative<float>(kept)) return {key, static_cast<float>(value)};
  return {key, value};
}

class HandEditedSave : public ::testing::TestWithParam<int> {};

TEST_P(HandEditedSave, EveryNumberKeyAtTheValueLeavesAPlayableRun) {
  const engine::PrefMap save = battleSave();
  const auto& keys = numberKeys(save);
  // The walk must have found the keys of every leg, not a handful.
  for (const std::string& expected :
       std::initializer_list<std::string>{storekey::kMoney, storekey::kDay, storekey::kMonsterLife, storekey::kStake,
                                          storekey::kChambersLeft, storekey::indexed(storekey::kSkillUses, 0),
                                          storekey::kVolume, storekey::kChest, storekey::kSouls, storekey::kRecord})
    ASSERT_TRUE(keys.count(expected)) << expected;
  long seed = 0;
  for (const auto& [key, kept] : keys) {
    SCOPED_TRACE(key);
    const Edit e = edit(key, kept, GetParam());
    srand48(++seed);
    walk(save, &e);
  }
}

// Every scene in code order with every number of the save at the value at once,
// written again before each scene.
TEST_P(HandEditedSave, EveryNumberKeyAtOnceThroughEveryScene) {
  const engine::PrefMap save = battleSave();
  const auto& keys = numberKeys(save);
  GameHarness h;
  for (const auto& [key, value] : save) h.prefs.set(key, value);
  const auto edited = [&] {
    for (const auto& [key, kept] : keys) h.prefs.set(key, edit(key, kept, GetParam()).value);
  };
  edited();
  h.openGame();
  h.advance(2);
  // A few rounds, so that scenes with a draw take more than one of their ways.
  for (long round = 0; round < kSceneRounds; ++round) {
    srand48(round);
    for (int code = kHub; code <= kLastScene; ++code) {
      if (code > kLastPlace && code < place::kBottomOfDarkness) continue;
      edited();
      h.prefs.setBool(storekey::kBattle, false);
      h.game->event(code);
    }
    fightOn(h);
    SCOPED_TRACE("round " + std::to_string(round));
    expectButtons(h, "every scene");
    expectMoneyShown(h);
  }
}

INSTANTIATE_TEST_SUITE_P(Extremes, HandEditedSave, ::testing::Values(INT_MIN, -1, 0, INT_MAX, 100000),
                         [](const ::testing::TestParamInfo<int>& value) {
                           switch (value.param) {
                             case INT_MIN:
                               return std::string("IntMin");
                             case -1:
                               return std::string("MinusOne");
                             case 0:
                               return std::string("Zero");
                             case INT_MAX:
                               return std::string("IntMax");
                             default:
                               return "Plus" + std::to_string(value.param);
                           }
                         });

}  // namespace
