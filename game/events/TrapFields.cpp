// The trap fields: the character is caught by a trap and must get free by
// looking it over, spending a magic key, or forcing it. Three fields hold a
// bomb that may go off; the fourth a spiked leg trap that bites on every failed
// struggle. Once a field's trap is dealt with it only warns for the rest of the
// day.
#include "engine/Saturate.h"
#include "game/screens/GameScene.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"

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
    {1108, "traA", "罠は【小爆弾】のようだ……。", 0.1},
    {1113, "traB", "罠は【中爆弾】のようだ……。", 0.3},
    {1118, "traC", "罠は……これはマズい。^どう見ても【大爆弾】のようだ……。", 0.5},
    {1123, "traD",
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
constexpr int kDreadMusic = 99;

const TrapField* findField(int code) {
  for (const TrapField& field : kFields) {
    if (code >= field.entry && code <= field.entry + kExplosion) return &field;
  }
  return nullptr;
}
}  // namespace

void GameScene::addTrapScenes(SceneTable& table) {
  for (const TrapField& field : kFields) {
    table.add(
        {field.entry, field.entry + kInvestigate, field.entry + kForce, field.entry + kKey, field.entry + kExplosion},
        &GameScene::trapField);
  }
}

void GameScene::trapField(int code) {
  const TrapField* found = findField(code);
  if (!found) return;
  const TrapField& field = *found;
  const bool legTrap = field.blast == 0.0;
  const int step = code - field.entry;

  if (step == 0) {
    trapEntry(field.entry, field.flag, legTrap);
  } else if (step == kInvestigate) {
    playSound("se_sagasu.mp3");
    setTextBox2(field.investigate);
  } else if (step == kKey) {
    trapKey(field.flag);
  } else if (legTrap) {
    trapStruggle(field.entry, field.flag, step == kStruggle2);
  } else if (step == kForce) {
    trapForceBomb(field.entry, field.flag);
  } else {
    trapExplosion(field.flag, field.blast);
  }
}

void GameScene::trapEntry(int entry, const char* flag, bool legTrap) {
  const auto scenery = [this](const char* particle) {
    setBackSprite(formatText("b_%d.jpg", static_cast<int>(randomDraw() % kBackPictures + 1)));
    setSubSprite("");
    setParticle(particle);
    refreshFade(100, 0);
  };
  if (flagCheck(flag)) {
    playSound("se_walk0.mp3");
    scenery("");
    setTextBox("この辺りはトラップだらけだ。^早々に立ち去ったほうがよさそうだ……。");
    setButtons({{8, "闇へ戻る", kHub}});
    return;
  }
  playSound("se_boxmiss.mp3");
  playSound("se_horror.mp3");
  scenery("smoker.plist");
  if (legTrap) {
    setTextBox(
        "痛みッ！足に何かが刺さった！^足元に目をやるとトラップがある……。^お前の右脚は完全に罠に挟まれた！^危機的……これは、ゆゆしき事態だ。");
  } else {
    setTextBox(
        "踏んだ……踏んでしまった！^何かを――とてつもなく危険な何かを。^足元に目をやるとトラップがある！^危機的……これは、ゆゆしき事態だ。");
  }
  setBGM(kDreadMusic);
  setButtons({{1, "罠を調べる", entry + kInvestigate},
              {4, "魔法の鍵を使う", entry + kKey},
              {5, legTrap ? "あらがう" : "無理やり解除", entry + kForce}});
}

void GameScene::trapKey(const char* flag) {
  if (DungeonData::getKey() <= 0) {
    playSound("se_boo.mp3");
    setTextBox2("だが無い……。");
    return;
  }
  playSound("se_kati.mp3");
  DungeonData::setKey(DungeonData::getKey() - 1);
  refreshAll();
  setTextBox(
      "やむを得まい…鍵など所詮はただの棒。^あの世へ持っていけるはずもなし。^魔法の鍵を使って、罠を解除した。^お前は危機を脱したのだった……。");
  setBGM(0);
  flagOn(flag);
  setButtons({{5, "いいだろう…", kHub}});
}

void GameScene::trapEscape(const char* flag, bool legTrap) {
  playSound("se_kati.mp3");
  setBGM(0);
  const int gained = DungeonData::getReqExp(DungeonData::getDay()) / 2;
  if (DungeonData::expPlus(gained) != 0) {
    setTextBox(formatText(
        legTrap
            ? "うまく外せた！^罠の欠陥を突いて、お前は脱出に成功した！^%dの経験値を獲得。^レベルが上がったようだ。"
            : "僥倖……なんという奇跡！^罠の欠陥を突いて、お前は脱出に成功した！^%dの経験値を獲得。^レベルが上がったようだ。",
        gained));
  } else {
    setTextBox(legTrap
                   ? "うまく外せた……！^罠の欠陥を突いて、お前は脱出に成功した！^^いくばくかの経験値を得た……。"
                   : "僥倖……なんという奇跡！^罠の欠陥を突いて、お前は脱出に成功した！^^いくばくかの経験値を得た……。");
  }
  refreshAll();
  flagOn(flag);
  setButtons({{5, "いいだろう", kHub}});
}

void GameScene::trapForceBomb(int entry, const char* flag) {
  const long dice = randomDraw() % 100 + 2L * DungeonData::getLuk() - DungeonData::getDay();
  if (dice < kBombGoesOffAt) {
    trapEscape(flag, false);
    return;
  }
  playSound("se_arrest.mp3");
  refreshFade(0, 200);
  setTextBox(
      "しまった…変なところを押したようだ！^景色が急激にスローになる。^足元から放たれる閃光……ッ^ガリガリと音をたてながら罠が作動する――！");
  setButtons({{5, "あ……。", entry + kExplosion}});
}

void GameScene::trapExplosion(const char* flag, double blast) {
  refreshFade(0, 0);
  flagOn(flag);
  playSound("se_bakuhatu.mp3");
  const int damage = engine::truncToInt(DungeonData::getMaxHP() * blast + static_cast<double>(randomDraw() % 3) + 1.0);
  DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
  refreshAll();
  if (DungeonData::getNowHP() > 0) {
    setTextBox(formatText("トラップが爆発した!!^お前は%dのダメージを受けた。", damage));
    setButtons({{5, "闇へ戻る…", kHub}});
  } else {
    showDeath(formatText("トラップが爆発した!!^お前は%dのダメージを受けた。^ああ！死んでしまった！", damage), 5,
              "終わった…");
  }
}

void GameScene::trapStruggle(int entry, const char* flag, bool second) {
  const long dice = randomDraw() % 100 + 2L * DungeonData::getLuk();
  if (dice >= kLegFreeAt) {
    trapEscape(flag, true);
    return;
  }
  playSound("se_damage0.mp3");
  playSound("se_trap.mp3");
  const int damage = engine::truncToInt(DungeonData::getMaxHP() * kLegBite + 1.0);
  DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
  refreshAll();
  std::string text = formatText(second ? "くっ……外れない！^針が脚に刺さる……！^%dのダメージを受けた。"
                                       : "駄目だ……ガッチリして外れない！^針が脚に刺さる……！^%dのダメージを受けた。",
                                damage);
  if (DungeonData::getNowHP() <= 0) {
    showDeath(text + "^あぁ！死んでしまった！！", 5, "終わった……");
    return;
  }
  setTextBox(text);
  // The struggle moves between buttons 5 and 6, so each new struggle is a deliberate press.
  if (second) {
    setButtons({{1, "罠を調べる", entry + kInvestigate},
                {4, "魔法の鍵を使う", entry + kKey},
                {6, "あらがう……", entry + kForce}});
  } else {
    setButtons({{1, "罠を調べる", entry + kInvestigate},
                {4, "魔法の鍵を使う", entry + kKey},
                {5, "あらがう！", entry + kStruggle2}});
  }
}
