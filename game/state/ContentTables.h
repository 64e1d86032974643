// SPDX-License-Identifier: MIT
// The game's fixed content: jobs, weapons, armours, monsters, the experience curve and
// the job unlock costs. The rows live one per line in their own .cpp files. Numbers in
// the weapon, armour and monster rows are kept as text and read with tableNumber().
// Lookups take any int and return nullptr (or 0) outside the table, so an index read
// from a hand-edited save can never reach past a row.
#pragma once

#include <string_view>

struct WeaponRecord {
  std::string_view name;
  std::string_view attack;
};

struct ArmorRecord {
  std::string_view name;
  std::string_view defence;
};

struct MonsterRecord {
  std::string_view name;
  std::string_view hp;
  std::string_view atk;
  std::string_view def;
  std::string_view def2;
  std::string_view type;
  std::string_view exp;
  std::string_view zahyo;   // y offset of the picture; empty for every monster
  std::string_view unused;  // a ninth column that nothing reads
};

inline constexpr int kJobCount = 6;
inline constexpr int kWeaponCount = 100;
inline constexpr int kArmorCount = 100;
inline constexpr int kMonsterCount = 71;
inline constexpr int kExpTableCount = 99;
inline constexpr int kSoulCostCount = 8;

// The weapon "★妖刀ムラマサ": it drinks the elixir itself, in battle and at the apothecary,
// and a rest heals only a little while it is held.
inline constexpr int kCursedBlade = 60;

// nullptr when the index is outside the table.
[[nodiscard]] const std::string_view* findJobName(int index);
[[nodiscard]] const WeaponRecord* findWeapon(int index);
[[nodiscard]] const ArmorRecord* findArmor(int index);
[[nodiscard]] const MonsterRecord* findMonster(int index);

// 0 when the index is outside the table.
[[nodiscard]] int expTableAt(int index);
[[nodiscard]] int soulCostAt(int index);

// Reads a number the way the C library's atoi does (leading blanks, a sign, digits up
// to the first other character); empty or non-numeric text reads 0. Saturates instead
// of overflowing.
[[nodiscard]] int tableNumber(std::string_view text);
