// SPDX-License-Identifier: MIT
// The trap fields: the character is caught by a trap and must get free by
// looking it over, spending a magic key, or forcing it. Three fields hold a
// bomb that may go off; the fourth a spiked leg trap that bites on every failed
// struggle. Once a field's trap is dealt with it only warns for the rest of the
// day.
#include "engine/Saturate.h"
#include "game/places/Places.h"
#include "game/scene/GameScene.h"
#include "game/places/SceneSteps.h"
#include "game/scene/SceneText.h"
#include "game/state/DayFlags.h"
#include "game/state/DungeonData.h"
#include "game/state/MusicTracks.h"
#include "game/state/PlaceCodes.h"
#include "game/state/Random.h"

// The scenes of this place, in the order they are defined below.
static void trapField(GameScene& g, int code);
static void trapEntry(GameScene& g, int entry, const char* flag, bool legTrap);
static void trapKey(GameScene& g, const char* flag);
static void trapEscape(GameScene& g, const char* flag, bool legTrap);
static void trapForceBomb(GameScene& g, int entry, const char* flag);
static void trapExplosion(GameScene& g, const char* flag, double blast);
static void trapStruggle(GameScene& g, int entry, const char* flag, bool second);

namespace {
// One field: entry code E (then E+1 look, E+2 force, E+3 key, E+4 explosion or
// the second struggle), day flag, what a look finds, and the share of life a
// blast takes.
struct TrapField {
  int entry;
  const char* flag;
  const char* investigate;
  double blast;  // 0 for the leg trap, which never explodes
};
constexpr TrapField kFields[] = {
    {place::kSmallMine, dayflag::kTrapFields[0], "罠は【小爆弾】のようだ……。", 0.1},
    {place::kMineField, dayflag::kTrapFields[1], "罠は【中爆弾】のようだ……。", 0.3},
    {place::kDeathField, dayflag::kTrapFields[2], "罠は……これはマズい。^どう見ても【大爆弾】のようだ……。", 0.5},
    {place::kTrapperGround, dayflag::kTrapFields[3],
     "脚を挟む【ホールドトラップ】だ……。^とげがついており、外そうとすると食い込む。^とはいえこのままでは……。", 0.0},
};
constexpr int kInvestigate = 1;
constexpr int kForce = 2;
constexpr int kKey = 3;
constexpr int kExplosion = 4;  // bomb fields
constexpr int kStruggle2 = 4;  // the leg trap's second struggle button

constexpr int kBackPictures = 4;    // "b_1.jpg" .. "b_4.jpg"
constexpr int kBombGoesOffAt = 71;  // draw % 100 + 2 x luck - day
constexpr int kLegFreeAt = 90;      // draw % 100 + 2 x luck
constexpr double kLegBite = 0.03;

const TrapField* findField(int code) {
  for (const TrapField& field : kFields) {
    if (code >= field.entry && code <= field.entry + kExplosion) return &field;
  }
  return nullptr;
}
}  // namespace

void addTrapScenes(SceneTable& table) {
  for (const TrapField& field : kFields) {
    table.addPlace(field.entry, {field.entry + kInvestigate, field.entry + kForce, field.entry + kKey, field.entry + kExplosion},
        &trapField);
  }
}

static void trapField(GameScene& g, int code) {
  const TrapField* found = findField(code);
  if (!found) return;
  const TrapField& field = *found;
  const bool legTrap = field.blast == 0.0;
  const int step = code - field.entry;

  if (step == 0) {
    trapEntry(g, field.entry, field.flag, legTrap);
  } else if (step == kInvestigate) {
    g.playSound("se_sagasu.mp3");
    g.setTextBox2(field.investigate);
  } else if (step == kKey) {
    trapKey(g, field.flag);
  } else if (legTrap) {
    trapStruggle(g, field.entry, field.flag, step == kStruggle2);
  } else if (step == kForce) {
    trapForceBomb(g, field.entry, field.flag);
  } else {
    trapExplosion(g, field.flag, field.blast);
  }
}

static void trapEntry(GameScene& g, int entry, const char* flag, bool legTrap) {
  const auto scenery = [&g](const char* particle) {
    setScenery(g, formatText("b_%d.jpg", static_cast<int>(randomDraw() % kBackPictures + 1)), "", particle);
    g.refreshFade(100, 0);
  };
  if (DungeonData::eventFlagCheck(flag)) {
    g.playSound("se_walk0.mp3");
    scenery("");
    g.setTextBox("この辺りはトラップだらけだ。^早々に立ち去ったほうがよさそうだ……。");
    g.setButtons({{8, "闇へ戻る", kHub}});
    return;
  }
  g.playSound("se_boxmiss.mp3");
  g.playSound("se_horror.mp3");
  scenery("smoker.plist");
  if (legTrap) {
    g.setTextBox(
        "痛みッ！足に何かが刺さった！^足元に目をやるとトラップがある……。^お前の右脚は完全に罠に挟まれた！^"
        "危機的……これは、ゆゆしき事態だ。");
  } else {
    g.setTextBox(
        "踏んだ……踏んでしまった！^何かを――とてつもなく危険な何かを。^足元に目をやるとトラップがある！^"
        "危機的……これは、ゆゆしき事態だ。");
  }
  g.setBGM(music::kDread);
  g.setButtons({{1, "罠を調べる", entry + kInvestigate},
                {4, "魔法の鍵を使う", entry + kKey},
                {5, legTrap ? "あらがう" : "無理やり解除", entry + kForce}});
}

static void trapKey(GameScene& g, const char* flag) {
  if (DungeonData::getKey() <= 0) {
    g.playSound("se_boo.mp3");
    g.setTextBox2("だが無い……。");
    return;
  }
  g.playSound("se_kati.mp3");
  DungeonData::setKey(DungeonData::getKey() - 1);
  g.refreshAll();
  g.setTextBox(
      "やむを得まい…鍵など所詮はただの棒。^あの世へ持っていけるはずもなし。^魔法の鍵を使って、罠を解除した。^"
      "お前は危機を脱したのだった……。");
  g.setBGM(music::kHub);
  DungeonData::eventFlagOn(flag);
  g.setButtons({{5, "いいだろう…", kHub}});
}

static void trapEscape(GameScene& g, const char* flag, bool legTrap) {
  g.playSound("se_kati.mp3");
  g.setBGM(music::kHub);
  const int gained = DungeonData::getReqExp(DungeonData::getDay()) / 2;
  if (DungeonData::expPlus(gained) != 0) {
    g.setTextBox(formatText(
        legTrap ? "うまく外せた！^罠の欠陥を突いて、お前は脱出に成功した！^%dの経験値を獲得。^レベルが上がったようだ。"
                : "僥倖……なんという奇跡！^罠の欠陥を突いて、お前は脱出に成功した！^%dの経験値を獲得。^"
                  "レベルが上がったようだ。",
        gained));
  } else {
    g.setTextBox(legTrap
                     ? "うまく外せた……！^罠の欠陥を突いて、お前は脱出に成功した！^^いくばくかの経験値を得た……。"
                     : "僥倖……なんという奇跡！^罠の欠陥を突いて、お前は脱出に成功した！^^いくばくかの経験値を得た……。");
  }
  g.refreshAll();
  DungeonData::eventFlagOn(flag);
  g.setButtons({{5, "いいだろう", kHub}});
}

static void trapForceBomb(GameScene& g, int entry, const char* flag) {
  const long dice = randomDraw() % 100 + 2L * DungeonData::getLuk() - DungeonData::getDay();
  if (dice < kBombGoesOffAt) {
    trapEscape(g, flag, false);
    return;
  }
  g.playSound("se_arrest.mp3");
  g.refreshFade(0, 200);
  g.setTextBox(
      "しまった…変なところを押したようだ！^景色が急激にスローになる。^足元から放たれる閃光……ッ^"
      "ガリガリと音をたてながら罠が作動する――！");
  g.setButtons({{5, "あ……。", entry + kExplosion}});
}

static void trapExplosion(GameScene& g, const char* flag, double blast) {
  g.refreshFade(0, 0);
  DungeonData::eventFlagOn(flag);
  g.playSound("se_bakuhatu.mp3");
  const int damage = engine::truncToInt(DungeonData::getMaxHP() * blast + static_cast<double>(randomDraw() % 3) + 1.0);
  DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
  g.refreshAll();
  if (DungeonData::getNowHP() > 0) {
    g.setTextBox(formatText("トラップが爆発した!!^お前は%dのダメージを受けた。", damage));
    g.setButtons({{5, "闇へ戻る…", kHub}});
  } else {
    showDeath(g, formatText("トラップが爆発した!!^お前は%dのダメージを受けた。^ああ！死んでしまった！", damage), 5,
                "終わった…");
  }
}

static void trapStruggle(GameScene& g, int entry, const char* flag, bool second) {
  const long dice = randomDraw() % 100 + 2L * DungeonData::getLuk();
  if (dice >= kLegFreeAt) {
    trapEscape(g, flag, true);
    return;
  }
  g.playSound("se_damage0.mp3");
  g.playSound("se_trap.mp3");
  const int damage = engine::truncToInt(DungeonData::getMaxHP() * kLegBite + 1.0);
  DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
  g.refreshAll();
  std::string text = formatText(second ? "くっ……外れない！^針が脚に刺さる……！^%dのダメージを受けた。"
                                       : "駄目だ……ガッチリして外れない！^針が脚に刺さる……！^%dのダメージを受けた。",
                                damage);
  if (DungeonData::getNowHP() <= 0) {
    showDeath(g, text + "^あぁ！死んでしまった！！", 5, "終わった……");
    return;
  }
  g.setTextBox(text);
  // The struggle moves between buttons 5 and 6, so each new struggle is a deliberate press.
  if (second) {
    g.setButtons({{1, "罠を調べる", entry + kInvestigate},
                  {4, "魔法の鍵を使う", entry + kKey},
                  {6, "あらがう……", entry + kForce}});
  } else {
    g.setButtons({{1, "罠を調べる", entry + kInvestigate},
                  {4, "魔法の鍵を使う", entry + kKey},
                  {5, "あらがう！", entry + kStruggle2}});
  }
}
