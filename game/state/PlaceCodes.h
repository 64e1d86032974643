// SPDX-License-Identifier: MIT
// The entry code of every place a day's map can show. The catalogue
// (PlaceTables.cpp) gives each its name and pools, and the place's own file under
// game/places registers its scene under the same constant.
#pragma once

namespace place {
inline constexpr int kBeginnersHouse = 1000;    // 初心者の館, on day 1's map only
inline constexpr int kQuietMenace = 1020;       // 静かな殺気
inline constexpr int kRiskySwamp = 1030;        // 危うげな沼
inline constexpr int kOminousFog = 1040;        // 凶兆の濃霧
inline constexpr int kThicket = 1050;           // 茂みの中
inline constexpr int kWildMadness = 1060;       // 荒野の狂気
inline constexpr int kDarkMeadow = 1070;        // 暗雲の草原
inline constexpr int kNightfall = 1080;         // 宵闇
inline constexpr int kBareRocks = 1090;         // 殺風景な岩場
inline constexpr int kFountain = 1100;          // 神秘の泉
inline constexpr int kStrangeFountain = 1102;   // 不思議な泉
inline constexpr int kRemains = 1104;           // 冒険者の骸
inline constexpr int kSmallMine = 1108;         // ささやかな地雷
inline constexpr int kMineField = 1113;         // 悪意の地雷原
inline constexpr int kDeathField = 1118;        // 死の地雷原
inline constexpr int kTrapperGround = 1123;     // 罠師の狩場
inline constexpr int kDump = 1128;              // ゴミ捨て場
inline constexpr int kWeaponShop = 1131;        // 武器屋
inline constexpr int kArmourShop = 1151;        // 防具屋
inline constexpr int kChurch = 1171;            // 教会
inline constexpr int kTrainingGround = 1182;    // 訓練所
inline constexpr int kApothecary = 1190;        // 薬屋
inline constexpr int kTavern = 1210;            // 酒場
inline constexpr int kSamurai = 1260;           // 明確な殺意
inline constexpr int kVault = 1270;             // 宝の遺跡
inline constexpr int kHorde = 1280;             // 絶体絶命
inline constexpr int kTrueCleric = 1290;        // 闇の人影
inline constexpr int kFalseCleric = 1300;       // 闇の人影
inline constexpr int kHermit = 1400;            // 民家
inline constexpr int kSpiderHouse = 1420;       // 民家
inline constexpr int kSickHouse = 1440;         // 民家
inline constexpr int kBottomOfDarkness = 1990;  // 【闇の底】, on every map
}  // namespace place
