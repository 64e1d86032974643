// SPDX-License-Identifier: MIT
#include "game/state/PlaceTables.h"

#include <iterator>

#include "game/state/DayFlags.h"

namespace {

using namespace place;

// Holds the catalogue of places and the nine pools, and picks a pool from the day number.
// Compile-time checks tie the two together, so a pool code missing from the catalogue stops the
// build. A caller asks poolNeedsDraw first, makes the draw if told to, and passes the result to
// poolForDay with the same day; placeName then turns the codes into text. Everything returned is a
// view or reference to static data, so nothing needs freeing.
constexpr PlaceEntry kPlaces[] = {
    {kBeginnersHouse, "初心者の館"}, {kQuietMenace, "静かな殺気"},   {kRiskySwamp, "危うげな沼"},
    {kOminousFog, "凶兆の濃霧"},     {kThicket, "茂みの中"},         {kWildMadness, "荒野の狂気"},
    {kDarkMeadow, "暗雲の草原"},     {kNightfall, "宵闇"},           {kBareRocks, "殺風景な岩場"},
    {kFountain, "神秘の泉"},         {kStrangeFountain, "不思議な泉"}, {kRemains, "冒険者の骸"},
    {kSmallMine, "ささやかな地雷"},  {kMineField, "悪意の地雷原"},   {kDeathField, "死の地雷原"},
    {kTrapperGround, "罠師の狩場"},  {kDump, "ゴミ捨て場"},          {kWeaponShop, "武器屋"},
    {kArmourShop, "防具屋"},         {kChurch, "教会"},              {kTrainingGround, "訓練所"},
    {kApothecary, "薬屋"},           {kTavern, "酒場"},              {kSamurai, "明確な殺意"},
    {kVault, "宝の遺跡"},            {kHorde, "絶体絶命"},           {kTrueCleric, "闇の人影"},
    {kFalseCleric, "闇の人影"},      {kHermit, "民家"},              {kSpiderHouse, "民家"},
    {kSickHouse, "民家"},            {kBottomOfDarkness, "【闇の底】"},
};

// constexpr so that the static_assert on the pools can run it during compilation.
constexpr bool inCatalogue(int code) {
  for (const auto& place : kPlaces) {
    if (place.code == code) return true;
  }
  return false;
}

// Taking the array by reference keeps its length N, so the loop covers the whole pool.
template <std::size_t N>
constexpr bool allInCatalogue(const int (&codes)[N]) {
  for (int code : codes) {
    if (!inCatalogue(code)) return false;
  }
  return true;
}

constexpr std::string_view kUnknownPlace = "ERROR";

// Pools, in their order: the order decides which places the shuffle keeps.
constexpr int kP1[] = {1020, 1030, 1040, 1050, 1210, 1108, 1190, 1128, 1100, 1171};
constexpr int kP2[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1400,
                       1108, 1131, 1128, 1100, 1102, 1104, 1290, 1300, 1182};
constexpr int kP3[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1210, 1108,
                       1123, 1151, 1128, 1100, 1102, 1171, 1420, 1440, 1182};
constexpr int kP4[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280,
                       1210, 1108, 1190, 1128, 1100, 1102, 1171, 1400, 1260};
// Same as kP4 except for the last entry: 1270 here, 1260 there.
constexpr int kP5[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280,
                       1210, 1108, 1190, 1128, 1100, 1102, 1171, 1400, 1270};
constexpr int kP6[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280, 1400,
                       1113, 1118, 1123, 1131, 1128, 1100, 1102, 1104, 1290, 1300};
constexpr int kP7[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280, 1210,
                       1113, 1118, 1123, 1151, 1128, 1100, 1102, 1171, 1420, 1440};
constexpr int kP8[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280, 1210, 1113,
                       1118, 1123, 1190, 1128, 1100, 1102, 1171, 1400, 1260, 1300};
// Differs from kP8 in three spots: 1182 replaces 1090, 1108 replaces the run 1113, 1118, 1123, and
// 1270 replaces 1260.
constexpr int kP9[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1182, 1280, 1210,
                       1108, 1190, 1128, 1100, 1102, 1171, 1400, 1270, 1300};
// The lengths are pinned, so adding or removing a code fails the build until the count here is
// changed as well.
static_assert(std::size(kP1) == 10 && std::size(kP2) == 18 && std::size(kP3) == 19);
static_assert(std::size(kP4) == 18 && std::size(kP5) == 18 && std::size(kP6) == 20);
static_assert(std::size(kP7) == 20 && std::size(kP8) == 21 && std::size(kP9) == 19);
// A pool draws only places the catalogue names.
static_assert(allInCatalogue(kP1) && allInCatalogue(kP2) && allInCatalogue(kP3) && allInCatalogue(kP4) &&
              allInCatalogue(kP5) && allInCatalogue(kP6) && allInCatalogue(kP7) && allInCatalogue(kP8) &&
              allInCatalogue(kP9));

// poolForDay picks by position, with P1 at index 0, so reordering these rows would change which
// days get which pool.
const PlacePool kPools[] = {
    {"P1", kP1}, {"P2", kP2}, {"P3", kP3}, {"P4", kP4}, {"P5", kP5}, {"P6", kP6}, {"P7", kP7}, {"P8", kP8}, {"P9", kP9},
};

// First day on which the larger pools (P6..P9) are used.
constexpr int kLateDays = 10;

// The day's place in the three-day rhythm. A day below 1 only comes from a damaged
// save; taking the non-negative remainder still gives it a pool.
int rhythm(int day) { return ((day % 3) + 3) % 3; }

}  // namespace

std::span<const PlaceEntry> placeCatalogue() { return kPlaces; }

// Names are not unique: 1290 and 1300 both give "闇の人影", and three codes give "民家". A name
// therefore cannot be turned back into a code.
std::string_view placeName(int code) {
  for (const auto& place : kPlaces) {
    if (place.code == code) return place.name;
  }
  return kUnknownPlace;
}

// True for days 3, 6, 9 and so on, the same days on which poolForDay reads rareDraw.
bool poolNeedsDraw(int day) { return day != 1 && rhythm(day) == 0; }

// Day 1 is taken out first, since its remainder would otherwise give it P2. Day 4 leaves 1 and
// gets P2, day 10 also leaves 1 but is late and gets P6, and day 12 leaves 0 and gets P8, or P9 on
// a rare draw.
const PlacePool& poolForDay(int day, bool rareDraw) {
  if (day == 1) return kPools[0];
  const bool late = day >= kLateDays;
  switch (rhythm(day)) {
    case 1:
      return late ? kPools[5] : kPools[1];
    case 2:
      return late ? kPools[6] : kPools[2];
    default:
      if (late) return rareDraw ? kPools[8] : kPools[7];
      return rareDraw ? kPools[4] : kPools[3];
  }
}

// The span covers dayflag::kAll itself, so a change to that list needs no edit here.
std::span<const std::string_view> dayFlagKeys() { return dayflag::kAll; }
