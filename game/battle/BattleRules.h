// SPDX-License-Identifier: MIT
// The numbers and fixed data a battle shares between its files: the turn schedules,
// the enemy of the current battle seen through its table row, the defence rule, and
// the eight battle buttons as one value. Drawing and the scene flow stay in GameScene.
#pragma once

#include <array>
#include <string>

#include "game/scene/GameScene.h"

namespace combat {

// Battle commands.
inline constexpr int kAttack = 5000;
inline constexpr int kElixir = 5001;
inline constexpr int kFlee = 5002;
inline constexpr int kRangerFlight = 5003;  // the ranger's flight
inline constexpr int kJobSkillFirst = 5100;
inline constexpr int kJobSkillLast = 5108;
inline constexpr int kWeaponSkillFirst = 5200;
inline constexpr int kWeaponSkillLast = 5208;

// Monster types with rules of their own.
inline constexpr int kPlaceEnemy = 9;     // cannot be fled from
inline constexpr int kRareMonster = 10;   // souls instead of experience
inline constexpr int kShopkeeper = 11;    // every blow is a killing one

inline constexpr int kSkillLevel = 10;    // flash and awakening open here
inline constexpr int kNoEffect = 99;      // a step that shows nothing at all
inline constexpr const char* kBattleBack = "bttleback.jpg";  // the battle's back picture

// What each of a turn's four lines does beside showing its text: its step effect,
// stored as "bato0".."bato3" so a resumed turn plays the same. Each line has its own
// set; the numbers are what the store holds.
namespace line0 {
enum : int {
  kSwing = 0,        // a blow: the swing
  kStruckFirst = 1,  // the enemy strikes first: the life bar blinks
  kRun = 2,          // a flight
  kBigSwing = 3,
  kAim = 4,  // a shot is aimed
  kHealCast = 5,
  kComboFirst = 6,  // the first cut of a combo
  kFlash = 7,       // the flash: the enemy grows, the screen inverts
  kDrainLeap = 8,
  kPlain = 9,  // text only
  kAwakening = 10,
};
}  // namespace line0
namespace line1 {
enum : int {
  kHit = 0,
  kCriticalHit = 1,
  kKilledFirst = 2,  // the enemy's first strike killed: the battle ends
  kSwing = 3,        // the character's blow after the enemy's
  kBigHit = 4,
  kBigMiss = 5,  // sounds as the swing
  kPlain = 6,    // text only
  kHealed = 7,   // the healed life is shown
  kComboSecond = 8,
  kFlashHit = 9,
  kFlashMiss = 10,
  kDrained = 11,  // the drained life is shown
  kFire = 12,
  kAwakened = 13,  // the awakening holds from here on
  kWarCry = 14,    // the war cry holds from here on
};
}  // namespace line1
namespace line2 {
enum : int {
  kEnemyStrikes = 0,
  kEnemyFalls = 1,  // the battle ends (a rare enemy stays for its farewell)
  kHit = 2,
  kCriticalHit = 3,
  kWounded = 4,  // the life bar blinks
  kKilled = 5,   // the battle ends
  kArrowHit = 6,
  kBurst = 7,
};
}  // namespace line2
namespace line3 {
enum : int {
  kWounded = 0,
  kKilled = 1,  // the counterattack killed: the battle ends
  kReward = 2,
  kRewardLevelUp = 3,
  kFalls = 4,  // the enemy falls with its reward line
  kFallsLevelUp = 5,
  kFarewell = 6,  // a rare enemy or a shopkeeper: a long farewell, then silence
  kPlain = 98,    // text only
};
}  // namespace line3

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
