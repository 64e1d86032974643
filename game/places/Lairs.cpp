// SPDX-License-Identifier: MIT
// The eight lairs of the day map: a monster of the day strikes from behind; turn and
// fight, or run and trust to luck. A lair is met once a day (its day flag is set
// before any battle), and a won fight sometimes leaves a treasure chest behind.
#include "game/battle/Battle.h"
#include "game/places/Places.h"
#include "game/scene/GameScene.h"
#include "game/places/SceneSteps.h"
#include "game/state/DayFlags.h"
#include "game/state/DungeonData.h"
#include "game/state/MusicTracks.h"
#include "game/state/PlaceCodes.h"
#include "game/state/Random.h"

// The scenes of this place, in the order they are defined below.
static void lair(GameScene& g, int code);

namespace {
// One lair: entry code B (then B+1 turn, B+2 run, B+3 after the battle), day flag, picture.
struct Lair {
  int entry;
  const char* flag;
  const char* picture;
};
constexpr Lair kLairs[] = {
    {place::kQuietMenace, dayflag::kLairs[0], "b_1.jpg"}, {place::kRiskySwamp, dayflag::kLairs[1], "b_2.jpg"},
    {place::kOminousFog, dayflag::kLairs[2], "b_3.jpg"},  {place::kThicket, dayflag::kLairs[3], "b_4.jpg"},
    {place::kWildMadness, dayflag::kLairs[4], "b_5.jpg"}, {place::kDarkMeadow, dayflag::kLairs[5], "b_6.jpg"},
    {place::kNightfall, dayflag::kLairs[6], "b_7.jpg"},   {place::kBareRocks, dayflag::kLairs[7], "b_8.png"},
};
constexpr int kTurn = 1;
constexpr int kRun = 2;
constexpr int kAfterBattle = 3;

constexpr int kEscapeAt = 50;  // draw % 50 + luck
constexpr int kChestAt = 86;   // draw % 100 + luck
constexpr int kFromLairChest = 2000;

const Lair* findLair(int code) {
  for (const Lair& lair : kLairs) {
    if (code >= lair.entry && code <= lair.entry + kAfterBattle) return &lair;
  }
  return nullptr;
}
}  // namespace

void addLairScenes(SceneTable& table) {
  for (const Lair& den : kLairs) {
    table.addPlace(den.entry, {den.entry + kTurn, den.entry + kRun, den.entry + kAfterBattle}, &lair);
  }
}

static void lair(GameScene& g, int code) {
  const Lair* found = findLair(code);
  if (!found) return;
  const Lair& place = *found;
  const int step = code - place.entry;
  const auto scenery = [&g, &place] { setScenery(g, place.picture, "", "smoker.plist"); };

  switch (step) {
    case 0:
      g.playSound("se_walk0.mp3");
      scenery();
      if (DungeonData::eventFlagCheck(place.flag)) {
        g.setTextBox("先ほどは危ない所だった……。^あまり近寄りたくはない場所だ。");
        g.setBGM(music::kHub);
        g.setButtons({{8, "闇に戻る", kHub}});
      } else {
        g.playSound("se_horror.mp3");
        g.setTextBox("何かいる……！^お前の後ろに間違いなく何かがいる。^……これは……殺気だ……！");
        g.setBGM(music::kDread);
        g.setButtons({{1, "振り返る", place.entry + kTurn}, {5, "走って逃げる", place.entry + kRun}});
      }
      g.refreshFade(80, 0);
      break;

    case kTurn:
      DungeonData::eventFlagOn(place.flag);
      BattleStart(g, getMonster(), place.entry + kAfterBattle);
      break;

    case kRun: {
      g.playSound("se_run.mp3");
      const long escape = randomDraw() % 50 + DungeonData::getLuk();
      DungeonData::eventFlagOn(place.flag);
      if (escape < kEscapeAt) {
        BattleStart(g, getMonster(), place.entry + kAfterBattle);
        break;
      }
      g.setBGM(music::kHub);
      g.setTextBox("逃げ切ったようだ……。^しかし一体なんだったのだろう……。^^このあたりは危険だ。");
      g.setButtons({{1, "ふぅ……", kHub}});
      break;
    }

    case kAfterBattle: {
      g.playSound("se_soubi.mp3");
      scenery();
      g.setBGM(music::kHub);
      const long chest = randomDraw() % 100 + DungeonData::getLuk();
      g.setTextBox("お前は死闘を終えた……。^再びの静寂がお前を包み――、^また、悪夢のような霧が漂い始める。");
      if (chest >= kChestAt) {
        g.setButtons({{1, "ふぅ……", kHub}, {8, "……おや？", kFromLairChest}});
      } else {
        g.setButtons({{1, "ふぅ……", kHub}});
      }
      break;
    }

    default:
      break;
  }
}
