// SPDX-License-Identifier: MIT
// The battle buttons by job and weapon, the enemy seen through its table row, and
// the shared endings of a turn.
#include "game/battle/BattleRules.h"

#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/battle/Battle.h"
#include "game/scene/SceneText.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/Store.h"

namespace combat {
namespace {

// Builds the button sets of a battle and the parts of a turn that several commands share.
// battleButtonSet reads job, weapon and uses left from the store afresh, so it must be called
// after a command has spent its use. The turn helpers change life first and then write lines,
// effects and endings into the caller's BattleTurn. Enemy name, type and defence are looked up
// from the current monster's id.
constexpr int kVampire = 5;
constexpr int kRanger = 1;

// A job's buttons 2..4: caption with %d for the uses left, the use slot, the code.
struct SkillButton {
  const char* label;  // nullptr: an empty button
  int slot;
  int code;
};
constexpr SkillButton kNone{nullptr, 0, kNoScene};

// Rows are indexed by job and columns map to button indexes 1 to 3. A new row also needs the bound
// in battleButtonSet raised.
constexpr SkillButton kJobButtons[6][3] = {
    {kNone, kNone, kNone},                                            // 0
    {{"射撃(%d)", 1, 5101}, kNone, kNone},                           // 1
    {{"おお振り(%d)", 0, 5100}, kNone, {"咆哮(%d)", 2, 5103}},        // 2
    {{"ファイア(%d)", 4, 5106}, kNone, {"ヒール(%d)", 3, 5102}},      // 3
    {kNone, {"連撃(%d)", 5, 5104}, {"一閃(%d)", 6, 5105}},           // 4
    {kNone, {"吸血(%d)", 7, 5107}, {"覚醒(%d)", 8, 5108}},           // 5
};

// The weapon skill of button 6, counted by "SKL9".
struct WeaponButton {
  int weapon;
  const char* label;
  int code;
};
constexpr int kWeaponSkillSlot = 9;
// Several weapons may share a code, but a weapon should have one row: the search does not stop at
// a match, so a later row would win.
constexpr WeaponButton kWeaponButtons[] = {
    {5, "一閃(%d)", 5202},
    {13, "連撃(%d)", 5203},
    {62, "連撃(%d)", 5203},
    {20, "一撃(%d)", 5204},
    {28, "射撃(%d)", 5201},
    {41, "射撃(%d)", 5200},
    {45, "治癒(%d)", 5205},
    {70, "治癒(%d)", 5205},
    {54, "灼炎(%d)", 5206},
    {85, "灼炎(%d)", 5206},
    {60, "居合い(%d)", 5208},
    {90, "居合い(%d)", 5208},
    {89, "生命の力(%d)", 5207},
};

std::string withUses(const char* label, int slot) { return formatText(label, DungeonData::getSkillNokori(slot)); }

}  // namespace

ButtonSet battleButtonSet() {
  ButtonSet set;
  const int job = DungeonData::getJob();
  const bool awakened = job == kVampire && prefs().getBool(storekey::kAwakened);
  set.labels[0] = awakened ? "覚醒攻撃" : "通常攻撃";
  set.codes[0] = kAttack;

  // A job outside the table gets no skill buttons. Job 3 puts code 5106 at index 1 and 5102 at
  // index 3, and leaves index 2 as the set was created.
  if (job >= 0 && job < 6) {
    for (int i = 0; i < 3; ++i) {
      const SkillButton& b = kJobButtons[job][i];
      if (!b.label) continue;
      set.labels[1 + i] = withUses(b.label, b.slot);
      set.codes[1 + i] = b.code;
    }
  }

  set.labels[4] = formatText("エリクサー(%d)", DungeonData::getElixor());
  set.codes[4] = kElixir;

  const int weapon = DungeonData::getWeapon();
  for (const WeaponButton& b : kWeaponButtons) {
    if (b.weapon != weapon) continue;
    set.labels[5] = withUses(b.label, kWeaponSkillSlot);
    set.codes[5] = b.code;
  }

  set.labels[7] = job == kRanger ? "とんずら" : "逃走";
  set.codes[7] = job == kRanger ? kRangerFlight : kFlee;
  return set;
}

// The single button sits at index 4, the elixir's place in the ordinary set.
ButtonSet endButtons(const std::string& label, int code) {
  ButtonSet set;
  set.labels[4] = label;
  set.codes[4] = code;
  return set;
}

// Writes blank entries too, so captions and codes from the previous set do not linger in the
// store.
void storeBattleButtons(const ButtonSet& set) {
  for (int i = 0; i < kChoiceCount; ++i) {
    prefs().setString(storekey::indexed(storekey::kBattleCaption, i), set.labels[static_cast<size_t>(i)]);
    prefs().setInt(storekey::indexed(storekey::kBattleCode, i), set.codes[static_cast<size_t>(i)]);
  }
}

std::string enemyName() { return DungeonData::getMonsterName(DungeonData::getNowMonsterID()); }

int enemyType() { return DungeonData::getMonsterType(DungeonData::getNowMonsterID()); }

// Percentage first, then a flat amount: a blow of 50 against 20 % and 3 gives 50 * 0.8 - 3 = 37.
// The result can fall below zero, so callers set their own minimum.
float defenceRule(int blow) {
  const int monster = DungeonData::getNowMonsterID();
  const auto factor = static_cast<float>(DungeonData::getMonsterDEF(monster) / -100.0 + 1.0);
  return static_cast<float>(blow) * factor - static_cast<float>(DungeonData::getMonsterDEF2(monster));
}

// A bound below 1 counts as 1, which avoids a division by zero and yields 0. The draw is still
// used up, keeping the sequence in step.
long drawBelow(long n) { return randomDraw() % (n < 1 ? 1 : n); }

}  // namespace combat

namespace combat {

// Life is lowered before it is read back to choose the ending: 10 life and 12 damage leads to game
// over. The flight flag changes just the wording of the death line.
void counterattack(BattleTurn& turn, int damage, bool flight) {
  turn.lines[2] = formatText("【%s】の攻撃！", enemyName().c_str());
  turn.effects[2] = line2::kEnemyStrikes;
  DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
  if (DungeonData::getNowHP() > 0) {
    turn.lines[3] = formatText("%dのダメージ！", damage);
    turn.effects[3] = line3::kWounded;
    return;
  }
  turn.lines[3] =
      formatText(flight ? "%dのダメージ！ ああ、死んでしまった！" : "%dのダメージ！　ああ、死んでしまった！", damage);
  turn.effects[3] = line3::kKilled;
  turn.endLabel = kDeadLabel;
  turn.endCode = kGameOver;
}

void defeatLine(BattleTurn& turn) {
  turn.lines[2] = formatText("……【%s】を倒した！", enemyName().c_str());
  turn.effects[2] = line2::kEnemyFalls;
  turn.endLabel = kContinueLabel;
  turn.endCode = kEndBattle;
}

// Drops the blow's fraction before subtracting: 30 life less 12.9 leaves 18.
void subtractTruncated(float blow) {
  DungeonData::setNowMonsterHP(engine::satSub(DungeonData::getNowMonsterHP(), engine::truncToInt(blow)));
}

// Truncates after subtracting, so the fraction counts: 30 life less 12.9 leaves 17.
void subtractExact(float blow) {
  DungeonData::setNowMonsterHP(engine::truncToInt(static_cast<float>(DungeonData::getNowMonsterHP()) - blow));
}

namespace {
// Kept in memory for the whole process and not written to the store, so it starts at 0 on each
// launch until setShownLife is called.
int lifeShown = 0;
}  // namespace

void setShownLife(int life) { lifeShown = life; }
int shownLife() { return lifeShown; }

}  // namespace combat
