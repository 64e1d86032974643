// SPDX-License-Identifier: MIT
// The day's event flags: one stored key each, set when a place's one-a-day event has
// happened and all cleared when the next day's map is drawn. Said once here; the
// places, the day's reset and the tests use these names.
#pragma once

#include <iterator>
#include <string_view>

namespace dayflag {
// The kind man's house: he was killed, his wardrobe and his kitchen were searched.
inline constexpr const char* kKindManDead = "shoshin";
inline constexpr const char* kKindManWardrobe = "shota";
inline constexpr const char* kKindManKitchen = "shoda";
// The church was fled from.
inline constexpr const char* kChurchFled = "charch";
// The eight lairs (entries 1020..1090): their monster was met.
inline constexpr const char* kLairs[] = {"mob_0", "mob_1", "mob_2", "mob_3",
                                         "mob_4", "mob_5", "mob_6", "mob_7"};
// The strange fountain was drunk from; the remains by the fountain were searched.
inline constexpr const char* kStrangeFountain = "dizumi";
inline constexpr const char* kRemains = "mukuro";
// The four trap fields (small, middle and large bomb, the leg trap).
inline constexpr const char* kTrapFields[] = {"traA", "traB", "traC", "traD"};
// The smith's and the armourer's shop.
inline constexpr const char* kSmithy = "bukiya";
inline constexpr const char* kArmoury = "boguya";
// The tavern's drink of the day.
inline constexpr const char* kTavernDrink = "sake";
// The samurai met, the vault's gate opened, the vault's five chests opened.
inline constexpr const char* kSamurai = "samurai";
inline constexpr const char* kVaultGate = "gate";
inline constexpr const char* kVaultChests[] = {"taka1", "taka2", "taka3", "taka4", "taka5"};
// The horde entered, and its three monsters fought.
inline constexpr const char* kHorde = "mh";
inline constexpr const char* kHordeMonsters[] = {"mh1", "mh2", "mh3"};
// The true and the false cleric at the crossroads.
inline constexpr const char* kTrueCleric = "tujiH";
inline constexpr const char* kFalseCleric = "tujiF";
// The hermit's house: he fled or was robbed, his elixir was bought.
inline constexpr const char* kHermitGone = "minka1";
inline constexpr const char* kHermitElixir = "min1_Eli";
// The spider's house: the spider was fought; its wardrobe, cupboard and kitchen searched.
inline constexpr const char* kSpiderFought = "minka2";
inline constexpr const char* kSpiderWardrobe = "min2_key";
inline constexpr const char* kSpiderCupboard = "min2_taka";
inline constexpr const char* kSpiderKitchen = "min2_el";
// The sick man's house: his chest was emptied; he has shut the house for the day.
inline constexpr const char* kSickChest = "min3_1";
inline constexpr const char* kSickHouseShut = "minka3";

// Every flag, in the order the day's reset clears them (the order of its store writes).
inline constexpr std::string_view kAll[] = {
    kKindManDead,      kKindManWardrobe,  kChurchFled,     kKindManKitchen, kLairs[0],      kLairs[1],
    kLairs[2],         kLairs[3],         kLairs[4],       kLairs[5],       kLairs[6],      kLairs[7],
    kStrangeFountain,  kRemains,          kTrapFields[0],  kTrapFields[1],  kTrapFields[2], kTrapFields[3],
    kSmithy,           kArmoury,          kTavernDrink,    kSamurai,        kVaultGate,     kVaultChests[0],
    kVaultChests[1],   kVaultChests[2],   kVaultChests[3], kVaultChests[4], kHorde,         kHordeMonsters[0],
    kHordeMonsters[1], kHordeMonsters[2], kTrueCleric,     kFalseCleric,    kHermitGone,    kHermitElixir,
    kSpiderFought,     kSpiderWardrobe,   kSpiderCupboard, kSpiderKitchen,  kSickChest,     kSickHouseShut,
};
static_assert(std::size(kAll) == 42);
}  // namespace dayflag
