// SPDX-License-Identifier: MIT
// The nine job skills and the nine weapon skills: each spends one use of its slot,
// draws its rolls in its own order, and composes its turn; an exhausted skill is
// refused with its own words and changes nothing.
#include <cmath>

#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleRules.h"
#include "game/scene/SceneText.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/Store.h"

namespace {
using Turn = BattleTurn;

constexpr int kWeaponSlot = 9;
constexpr const char* kDamageLine = "【%s】に %d のダメージを与えた！";
constexpr const char* kMissLine = "しかし回避された！空振りに終わる！";
constexpr const char* kHealLine = "すごいッ！ LIFEが %d 回復した！";
constexpr const char* kIgnoreDefenceLine = "防御無視！【%s】に %d のダメージ！";
constexpr const char* kLevelNote = "^^^（※レベルが10必要です！）";

// A refusal: its text, and whether it is kept for resume (setTextBox) or not.
struct Refusal {
  const char* text;
  bool kept;
};

constexpr Refusal kBigSwingRefusal{
    "大きく振りかぶろうとした！^っく……駄目だ、腕が痛い！^これ以上【大振り】できない……！", false};
constexpr Refusal kComboRefusal{
    "連続で剣撃を浴びせんとす！^っく……腕の筋肉が悲鳴を上げる！^これ以上【連撃】できない……！", false};
constexpr Refusal kFlashRefusal{"一閃の構えを取る！^っく………駄目だ、肩が痛いッ！^これ以上【一閃】できない……！",
                                false};
constexpr Refusal kShotRefusal{"【射撃】しようとした！^っく……駄目だ、弾切れだ！^これ以上【射撃】はできない……！",
                               true};

// Job skills 5100..5108: the use slot and the refusal.
struct JobSkill {
  int slot;
  Refusal refusal;
};
constexpr JobSkill kJobSkills[] = {
    {0, kBigSwingRefusal},                                                                                   // 5100
    {1, {"【射撃】しようとした！^っく……駄目だ、腕が痛い！^これ以上【射撃】はできない……！", true}},     // 5101
    {3, {"ヒールを唱えようとする！^っく……駄目だ、出ないッ！^これ以上【ヒール】できない……！", true}},   // 5102
    {2, {"叫ぼうとする！^……だめだ、アゴが痛い！^これ以上叫べない！", false}},                             // 5103
    {5, kComboRefusal},                                                                                      // 5104
    {6, kFlashRefusal},                                                                                      // 5105
    {4, {"ファイアの詠唱をするッ！^っく……駄目だ、アゴが疲れた！^詠唱できない……！", true}},             // 5106
    {7, {"吸血してやろうとした！^っく……駄目だ、アゴが痛い！^これ以上【吸血】できない……！", true}},     // 5107
    {8, {"すでに覚醒している！", false}},                                                                    // 5108
};

// Weapon skills 5200..5208 share "SKL9"; their refusals.
constexpr Refusal kWeaponRefusals[] = {
    kShotRefusal,                                                                          // 5200
    kShotRefusal,                                                                          // 5201
    kFlashRefusal,                                                                         // 5202
    kComboRefusal,                                                                         // 5203
    kBigSwingRefusal,                                                                      // 5204
    {"治癒を唱えようとする！^っく……駄目だ、出ないッ！^これ以上【ヒール】できない……！", true},  // 5205
    {"炎の剣を振りかざす！^っく……駄目だ、出ない！", true},                                // 5206
    {"治癒を唱えようとする！^っく……駄目だ、出ないッ！", true},                            // 5207
    {"居合の構えを取る！^っく………駄目だ、肩が痛いッ！^これ以上できない……！", false},     // 5208
};

std::string foe() { return combat::enemyName(); }
std::string fmt(const char* line, int n) { return formatText(line, foe().c_str(), n); }

bool hits(int needed) { return randomDraw() % 100 + DungeonData::getLuk() >= needed; }

// A blow that may have felled the enemy ends the turn with the defeat and reward,
// otherwise the enemy strikes back.
void finish(GameScene& g, Turn& turn, int damage) {
  if (DungeonData::getNowMonsterHP() <= 0) {
    combat::defeatLine(turn);
    addReward(g, turn, true);
  } else {
    combat::counterattack(turn, damage);
  }
}

// Spends a use, or refuses with the skill's words; false when refused.
bool spend(GameScene& g, int slot, const Refusal& refusal) {
  if (DungeonData::getSkillNokori(slot) <= 0) {
    g.playSound("se_boo.mp3");
    g.deleteTextBox();
    if (refusal.kept) {
      g.setTextBox(refusal.text);
    } else {
      g.setTextBox2(refusal.text);
    }
    return false;
  }
  DungeonData::setSkillNokori(slot, engine::satSub(DungeonData::getSkillNokori(slot), 1));
  g.deleteTextBox();
  return true;
}

// The big swing: twice the attack roll when it lands.
void bigSwing(GameScene& g, Turn& turn) {
  const int b = culcBaseDMG();
  const int d = culcHidame();
  const bool hit = hits(51);
  turn.lines[0] = "「うぉぉ！」お前は大きく振りかぶった――ッ！";
  turn.effects[0] = combat::line0::kBigSwing;
  if (hit) {
    const float blow = combat::defenceRule(engine::satMul(2, b));
    combat::subtractExact(blow);
    turn.lines[1] = fmt(kDamageLine, engine::truncToInt(blow));
    turn.effects[1] = combat::line1::kBigHit;
  } else {
    turn.lines[1] = kMissLine;
    turn.effects[1] = combat::line1::kBigMiss;
  }
  finish(g, turn, d);
}

// Two blows in a row, each on the given share of its attack roll.
void combo(GameScene& g, Turn& turn, double share) {
  const int b1 = culcBaseDMG();
  const int b2 = culcBaseDMG();
  const int d = culcHidame();
  turn.schedule = &combat::kCombo;
  const float first = combat::defenceRule(engine::truncToInt(b1 * share));
  combat::subtractExact(first);
  const float second = combat::defenceRule(engine::truncToInt(b2 * share));
  combat::subtractExact(second);
  turn.lines[0] = fmt(kDamageLine, engine::truncToInt(first));
  turn.effects[0] = combat::line0::kComboFirst;
  turn.lines[1] = fmt(kDamageLine, engine::truncToInt(second));
  turn.effects[1] = combat::line1::kComboSecond;
  finish(g, turn, d);
}

// One great cut that can miss: a multiple of the attack roll, the roll it needs.
void cut(GameScene& g, Turn& turn, int times, int needed, const char* line0, const char* hitLine) {
  const int b = culcBaseDMG();
  const int d = culcHidame();
  const bool hit = hits(needed);
  turn.schedule = &combat::kFlash;
  turn.lines[0] = line0;
  turn.effects[0] = combat::line0::kFlash;
  if (hit) {
    const float blow = combat::defenceRule(engine::satMul(times, b));
    combat::subtractExact(blow);
    turn.lines[1] = fmt(hitLine, engine::truncToInt(blow));
    turn.effects[1] = combat::line1::kFlashHit;
  } else {
    turn.lines[1] = kMissLine;
    turn.effects[1] = combat::line1::kFlashMiss;
  }
  finish(g, turn, d);
}

// Flames ignore the enemy's defence.
void flames(GameScene& g, Turn& turn, double factor, double bonus, const char* line0) {
  const int b = culcBaseDMG();
  const int d = culcHidame();
  const auto dealt = static_cast<float>(std::trunc(b * factor + bonus));
  combat::subtractTruncated(dealt);
  turn.lines[0] = line0;
  turn.effects[0] = combat::line0::kPlain;
  turn.lines[1] = fmt(kIgnoreDefenceLine, engine::truncToInt(dealt));
  turn.effects[1] = combat::line1::kFire;
  finish(g, turn, d);
}

// A heal of trunc(trunc(B × factor) × 0.5 + 10), lowered to a share of maximum life;
// the healed life is what the heal step shows, before the counterattack.
void heal(Turn& turn, double factor, double capShare, const char* line0) {
  const int b = culcBaseDMG();
  const int d = culcHidame();
  int h = engine::truncToInt(engine::truncToInt(b * factor) * 0.5 + 10.0);
  const int cap = engine::truncToInt(DungeonData::getMaxHP() * capShare);
  if (h > cap) h = cap;
  DungeonData::setNowHP(engine::satAdd(DungeonData::getNowHP(), h));
  combat::setShownLife(DungeonData::getNowHP());
  turn.lines[0] = line0;
  turn.effects[0] = combat::line0::kHealCast;
  turn.lines[1] = formatText(kHealLine, h);
  turn.effects[1] = combat::line1::kHealed;
  combat::counterattack(turn, d);
}

// A shot from afar on a share of the attack roll; nothing strikes back.
void shot(GameScene& g, Turn& turn, double share, const char* aim, const char* fly, int hitEffect) {
  const int b = culcBaseDMG();
  const float blow = combat::defenceRule(engine::truncToInt(b * share));
  combat::subtractExact(blow);
  turn.lines[0] = aim;
  turn.effects[0] = combat::line0::kAim;
  turn.lines[1] = fly;
  turn.effects[1] = combat::line1::kPlain;
  turn.effects[2] = hitEffect;
  if (DungeonData::getNowMonsterHP() <= 0) {
    turn.lines[2] = fmt("【%s】に %d のダメージ！　撃破！", engine::truncToInt(blow));
    addReward(g, turn, false);
  } else {
    turn.lines[2] = fmt("【%s】に %d のダメージ！", engine::truncToInt(blow));
    turn.effects[3] = combat::kNoEffect;
  }
}

// A cry that changes the rest of the battle (the war cry or the awakening).
void cry(GameScene& g, Turn& turn, const char* sound, const char* flag, const char* line0, const char* line1,
         int effect1) {
  g.playSound(sound);
  const int d = culcHidame();
  // Set at once as well as when the line shows, so a resumed battle keeps it.
  prefs().setBool(flag, true);
  turn.schedule = &combat::kCry;
  turn.lines[0] = line0;
  turn.effects[0] = combat::line0::kPlain;
  turn.lines[1] = line1;
  turn.effects[1] = effect1;
  combat::counterattack(turn, d);
}
}  // namespace

void jobSkill(GameScene& g, int code) {
  if (code < combat::kJobSkillFirst || code > combat::kJobSkillLast) return;
  const JobSkill& skill = kJobSkills[code - combat::kJobSkillFirst];
  Refusal refusal = skill.refusal;
  // The two skills of level 10 say why they are out of reach below it.
  const bool tooLow = DungeonData::getLv() < combat::kSkillLevel;
  static const std::string flashTooLow = std::string("一閃……お前はまだその域ではない！") + kLevelNote;
  static const std::string awakeTooLow = std::string("覚醒……上位の吸血鬼はできるそうだが！") + kLevelNote;
  if (code == 5105 && tooLow) refusal.text = flashTooLow.c_str();
  if (code == 5108 && tooLow) refusal.text = awakeTooLow.c_str();
  if (!spend(g, skill.slot, refusal)) return;

  Turn turn;
  turn.schedule = &combat::kSkill;
  switch (code) {
    case 5100:
      bigSwing(g, turn);
      break;
    case 5101: {  // shooting: from afar, nothing strikes back
      const int b = culcBaseDMG();
      const float blow = combat::defenceRule(engine::truncToInt(b * 1.25));
      combat::subtractTruncated(blow);
      turn.lines[0] = "……お前は狙いを定める……そして――！";
      turn.effects[0] = combat::line0::kAim;
      turn.lines[1] = "「弓！ それは遠距離からの一方的な攻撃――ッ!!」";
      turn.effects[1] = combat::line1::kPlain;
      turn.effects[2] = combat::line2::kArrowHit;
      if (DungeonData::getNowMonsterHP() <= 0) {
        turn.lines[2] = formatText("当たる! %sに %d のダメージ！ 撃破！", foe().c_str(), engine::truncToInt(blow));
        addReward(g, turn, false);
      } else {
        turn.lines[2] = fmt("当たる！【%s】に %d のダメージ！", engine::truncToInt(blow));
        turn.effects[3] = combat::kNoEffect;
      }
      break;
    }
    case 5102:
      heal(turn, 2.5, 0.95, "「傷めッ！ 癒やされろ！ ヒール！」");
      break;
    case 5103:
      cry(g, turn, "se_shout.mp3", storekey::kWarCry, "沸いて出るはアドレナリン……ッ！",
          "「オォォォ！」號ッ!!　肉体は、さらなる高みへ――。", combat::line1::kWarCry);
      break;
    case 5104:
      combo(g, turn, 1.0);
      break;
    case 5105:
      cut(g, turn, 7, 26, "次元すら断ち切る圧倒的剣閃――ッ！", "炸裂！【%s】に %d のダメージ！");
      break;
    case 5106:
      flames(g, turn, 3.75, 10.0, "「ファイア！」お前は魔術を放つ――ッ！");
      break;
    case 5107: {  // drain: the blow comes back as life
      const int b = culcBaseDMG();
      const int d = culcHidame();
      const float blow = combat::defenceRule(b);
      combat::subtractExact(blow);
      DungeonData::setNowHP(engine::truncToInt(blow + static_cast<float>(DungeonData::getNowHP())));
      combat::setShownLife(DungeonData::getNowHP());
      turn.lines[0] = "「ヴァァ！」お前は敵に襲いかかる――ッ！";
      turn.effects[0] = combat::line0::kDrainLeap;
      turn.lines[1] = fmt("【%s】から %d のLIFEを吸収した！", engine::truncToInt(blow));
      turn.effects[1] = combat::line1::kDrained;
      finish(g, turn, d);
      break;
    }
    case 5108:
      cry(g, turn, "se_vampawake.mp3", storekey::kAwakened, "「うごご…ゴゴ…ゴガァ!」おぉ……お前が……！",
          "叫ぶ！「AWAKEN BLOOD――ッ!」覚醒だ!!", combat::line1::kAwakened);
      break;
    default:
      return;
  }
  playTurn(g, turn);
}

void weaponSkill(GameScene& g, int code) {
  if (code < combat::kWeaponSkillFirst || code > combat::kWeaponSkillLast) return;
  if (!spend(g, kWeaponSlot, kWeaponRefusals[code - combat::kWeaponSkillFirst])) return;

  Turn turn;
  turn.schedule = &combat::kSkill;
  switch (code) {
    case 5200:
      shot(g, turn, 0.8, "「……！」ガンブレードを……構える―ッ！", "火薬が中で爆発ッ！そして飛び出る弾丸――ッ！",
           combat::line2::kBurst);
      break;
    case 5201:
      shot(g, turn, 0.75, "ボウガンダガーを……構える―ッ！", "矢は放たれる！　一直線に敵へ――ッ！",
           combat::line2::kArrowHit);
      break;
    case 5202:
      cut(g, turn, 7, 71, "次元すら断ち切る圧倒的な石――ッ！", "炸裂！【%s】に %d のダメージ！");
      break;
    case 5203:
      combo(g, turn, 0.8);
      break;
    case 5204:
      bigSwing(g, turn);
      break;
    case 5205:  // the staff, or the broken holy sword past it in the weapon table
      heal(turn, 1.5, 0.66, DungeonData::getWeapon() <= 59 ? "聖者の杖が光を帯びる……。" : "折れた聖剣が光を帯びる……。");
      break;
    case 5206:
      flames(g, turn, 2.25, 0.0, "炎の剣を、空高く掲げる――ッ！");
      break;
    case 5207:
      heal(turn, 2.5, 0.66, "「ユグドラシルよ……！」");
      break;
    case 5208:
      cut(g, turn, 5, 21, "無念無想、明鏡止水――ッ！", "居合！【%s】に %d のダメージ！");
      break;
    default:
      return;
  }
  playTurn(g, turn);
}
