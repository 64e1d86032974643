// The eight lairs of the day map: a monster of the day strikes from behind; turn and
// fight, or run and trust to luck. A lair is met once a day (its day flag is set
// before any battle), and a won fight sometimes leaves a treasure chest behind.
#include "game/screens/GameScene.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"

namespace {
// One lair: entry code B (then B+1 turn, B+2 run, B+3 after the battle), day flag, picture.
struct Lair {
  int entry;
  const char* flag;
  const char* picture;
};
constexpr Lair kLairs[] = {
    {1020, "mob_0", "b_1.jpg"},
    {1030, "mob_1", "b_2.jpg"},
    {1040, "mob_2", "b_3.jpg"},
    {1050, "mob_3", "b_4.jpg"},
    {1060, "mob_4", "b_5.jpg"},
    {1070, "mob_5", "b_6.jpg"},
    {1080, "mob_6", "b_7.jpg"},
    {1090, "mob_7", "b_8.png"},
};
constexpr int kTurn = 1;
constexpr int kRun = 2;
constexpr int kAfterBattle = 3;

constexpr int kEscapeAt = 50;  // draw % 50 + luck
constexpr int kChestAt = 86;   // draw % 100 + luck
constexpr int kFromLairChest = 2000;
constexpr int kDreadMusic = 99;

const Lair* findLair(int code) {
  for (const Lair& lair : kLairs) {
    if (code >= lair.entry && code <= lair.entry + kAfterBattle) return &lair;
  }
  return nullptr;
}
}  // namespace

void GameScene::addLairScenes(SceneTable& table) {
  for (const Lair& lair : kLairs) {
    table.add({lair.entry, lair.entry + kTurn, lair.entry + kRun, lair.entry + kAfterBattle}, &GameScene::lair);
  }
}

void GameScene::lair(int code) {
  const Lair* found = findLair(code);
  if (!found) return;
  const Lair& place = *found;
  const int step = code - place.entry;
  const auto scenery = [this, &place] {
    setBackSprite(place.picture);
    setSubSprite("");
    setParticle("smoker.plist");
  };

  switch (step) {
    case 0:
      playSound("se_walk0.mp3");
      scenery();
      if (flagCheck(place.flag)) {
        setTextBox("先ほどは危ない所だった……。^あまり近寄りたくはない場所だ。");
        setBGM(0);
        setButtons({{8, "闇に戻る", kHub}});
      } else {
        playSound("se_horror.mp3");
        setTextBox("何かいる……！^お前の後ろに間違いなく何かがいる。^……これは……殺気だ……！");
        setBGM(kDreadMusic);
        setButtons({{1, "振り返る", place.entry + kTurn}, {5, "走って逃げる", place.entry + kRun}});
      }
      refreshFade(80, 0);
      break;

    case kTurn:
      flagOn(place.flag);
      BattleStart(getMonster(), place.entry + kAfterBattle);
      break;

    case kRun: {
      playSound("se_run.mp3");
      const long escape = randomDraw() % 50 + DungeonData::getLuk();
      flagOn(place.flag);
      if (escape < kEscapeAt) {
        BattleStart(getMonster(), place.entry + kAfterBattle);
        break;
      }
      setBGM(0);
      setTextBox("逃げ切ったようだ……。^しかし一体なんだったのだろう……。^^このあたりは危険だ。");
      setButtons({{1, "ふぅ……", kHub}});
      break;
    }

    case kAfterBattle: {
      playSound("se_soubi.mp3");
      scenery();
      setBGM(0);
      const long chest = randomDraw() % 100 + DungeonData::getLuk();
      setTextBox("お前は死闘を終えた……。^再びの静寂がお前を包み――、^また、悪夢のような霧が漂い始める。");
      if (chest >= kChestAt) {
        setButtons({{1, "ふぅ……", kHub}, {8, "……おや？", kFromLairChest}});
      } else {
        setButtons({{1, "ふぅ……", kHub}});
      }
      break;
    }

    default:
      break;
  }
}
