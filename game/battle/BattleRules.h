// The numbers and fixed data a battle shares between its files: the turn schedules,
// the enemy of the current battle seen through its table row, the defence rule, and
// the eight battle buttons as one value. Drawing and the scene flow stay in GameScene.
#pragma once

#include <array>
#include <string>

#include "game/screens/GameScene.h"

namespace combat {

// Battle commands.
inline constexpr int kAttack = 5000;
inline constexpr int kElixir = 5001;
inline constexpr int kFlee = 5002;
inline constexpr int kTonzura = 5003;  // the ranger's flight
inline constexpr int kJobSkillFirst = 5100;
inline constexpr int kJobSkillLast = 5108;
inline constexpr int kWeaponSkillFirst = 5200;
inline constexpr int kWeaponSkillLast = 5208;

// Monster types with rules of their own.
inline constexpr int kPlaceEnemy = 9;     // cannot be fled from
inline constexpr int kRareMonster = 10;   // souls instead of experience
inline constexpr int kShopkeeper = 11;    // every blow is a killing one

inline constexpr int kCursedBlade = 60;   // "★妖刀ムラマサ": refuses the elixir
inline constexpr int kSkillLevel = 10;    // flash and awakening open here
inline constexpr int kNoEffect = 99;      // a step that shows nothing at all

// When the lines of a turn appear (seconds after the press) and how long input is held.
struct TurnSchedule {
  double hold;
  std::array<double, 4> steps;
  int lines;  // how many of the four steps are shown
};
inline constexpr TurnSchedule kQuick{2.0, {0.1, 0.6, 1.1, 1.6}, 4};
inline constexpr TurnSchedule kDeathFirst{1.0, {0.1, 0.6, 0, 0}, 2};
inline constexpr TurnSchedule kSkill{2.5, {0.1, 1.1, 1.6, 2.1}, 4};
inline constexpr TurnSchedule kCombo{2.5, {0.2, 0.8, 1.6, 2.1}, 4};
inline constexpr TurnSchedule kCry{3.8, {0.1, 2.1, 3.1, 3.7}, 4};
inline constexpr TurnSchedule kFlash{4.5, {0.1, 3.1, 3.6, 4.1}, 4};

// The eight battle buttons: captions and codes, buttons 1..8 in order.
struct ButtonSet {
  std::array<std::string, kChoiceCount> labels;
  std::array<int, kChoiceCount> codes{kNoScene, kNoScene, kNoScene, kNoScene,
                                      kNoScene, kNoScene, kNoScene, kNoScene};
};
// The buttons of a battle still going on, for the stored job, weapon, uses and flags.
[[nodiscard]] ButtonSet battleButtonSet();
// The one button that ends a battle (button 5).
[[nodiscard]] ButtonSet endButtons(const std::string& label, int code);
// Writes "BBtxt_%d"/"BBcode_%d", what a resume shows.
void storeBattleButtons(const ButtonSet& set);

// The enemy of the current battle.
[[nodiscard]] std::string enemyName();
[[nodiscard]] int enemyType();

// A raw blow after the enemy's two defence values (may be 0 or negative).
[[nodiscard]] float defenceRule(int blow);

// randomDraw() % n, with n kept at 1 or more so a broken save cannot divide by zero.
[[nodiscard]] long drawBelow(long n);

}  // namespace combat

// One battle turn as it is resolved at the press: four lines with their step effects,
// how they are replayed, and the buttons the battle ends with (none while it goes on).
struct BattleTurn {
  std::array<std::string, 4> lines;
  std::array<int, 4> effects{};
  const combat::TurnSchedule* schedule = &combat::kQuick;
  std::string endLabel;
  int endCode = kNoScene;
};

namespace combat {

inline constexpr const char* kContinueLabel = "旅を続ける";
inline constexpr const char* kDeadLabel = "終わった…";

// Lines 2 and 3: the enemy strikes back for the damage taken; when life runs out the
// second line is the death line and the battle ends there. Flight words it its own way.
void counterattack(BattleTurn& turn, int damage, bool flight = false);
// Line 2: the enemy falls; that step brings up the end buttons.
void defeatLine(BattleTurn& turn);

// The life a heal or drain step shows, before the counterattack lowers it.
void setShownLife(int life);
[[nodiscard]] int shownLife();

// The enemy's life after a blow: "NMHP" -= trunc(blow), or trunc("NMHP" - blow).
void subtractTruncated(float blow);
void subtractExact(float blow);

}  // namespace combat
