/*
 * Holds the places a map can contain and chooses the pool for a given day. Day 1 has its own pool;
 * other days are sorted by their remainder by three and by whether day 10 has come. On multiples
 * of three there are two pools, so the caller asks poolNeedsDraw first and hands the outcome of
 * its draw to poolForDay.
 */
#include "game/state/PlaceTables.h"

#include <iterator>

#include "game/state/DayFlags.h"

namespace {

struct PlaceEntry {
  int code;
  std::string_view name;
};

// Names are not unique: 1290 and 1300 share one, and so do 1400, 1420 and 1440. A code therefore
// cannot be found from its name.
constexpr PlaceEntry kPlaces[] = {
    {1000, "初心者の館"}, {1020, "静かな殺気"}, {1030, "危うげな沼"},     {1040, "凶兆の濃霧"},   {1050, "茂みの中"},
    {1060, "荒野の狂気"}, {1070, "暗雲の草原"}, {1080, "宵闇"},           {1090, "殺風景な岩場"}, {1100, "神秘の泉"},
    {1102, "不思議な泉"}, {1104, "冒険者の骸"}, {1108, "ささやかな地雷"}, {1113, "悪意の地雷原"}, {1118, "死の地雷原"},
    {1123, "罠師の狩場"}, {1128, "ゴミ捨て場"}, {1131, "武器屋"},         {1151, "防具屋"},       {1171, "教会"},
    {1182, "訓練所"},     {1190, "薬屋"},       {1210, "酒場"},           {1260, "明確な殺意"},   {1270, "宝の遺跡"},
    {1280, "絶体絶命"},   {1290, "闇の人影"},   {1300, "闇の人影"},       {1400, "民家"},         {1420, "民家"},
    {1440, "民家"},       {1990, "【闇の底】"},
};

constexpr std::string_view kUnknownPlace = "ERROR";

// Pools, in their order: the order decides which places the shuffle keeps.
constexpr int kP1[] = {1020, 1030, 1040, 1050, 1210, 1108, 1190, 1128, 1100, 1171};
constexpr int kP2[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1400,
                       1108, 1131, 1128, 1100, 1102, 1104, 1290, 1300, 1182};
constexpr int kP3[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1210, 1108,
                       1123, 1151, 1128, 1100, 1102, 1171, 1420, 1440, 1182};
constexpr int kP4[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280,
                       1210, 1108, 1190, 1128, 1100, 1102, 1171, 1400, 1260};
constexpr int kP5[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280,
                       1210, 1108, 1190, 1128, 1100, 1102, 1171, 1400, 1270};
constexpr int kP6[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280, 1400,
                       1113, 1118, 1123, 1131, 1128, 1100, 1102, 1104, 1290, 1300};
constexpr int kP7[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280, 1210,
                       1113, 1118, 1123, 1151, 1128, 1100, 1102, 1171, 1420, 1440};
constexpr int kP8[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1280, 1210, 1113,
                       1118, 1123, 1190, 1128, 1100, 1102, 1171, 1400, 1260, 1300};
constexpr int kP9[] = {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1182, 1280, 1210,
                       1108, 1190, 1128, 1100, 1102, 1171, 1400, 1270, 1300};
// resetYamis reads shuffled entries up to index 7, so a pool needs at least eight codes.
static_assert(std::size(kP1) == 10 && std::size(kP2) == 18 && std::size(kP3) == 19);
static_assert(std::size(kP4) == 18 && std::size(kP5) == 18 && std::size(kP6) == 20);
static_assert(std::size(kP7) == 20 && std::size(kP8) == 21 && std::size(kP9) == 19);

// poolForDay picks by position, P1 at index 0, so a new pool must not shift the others.
const PlacePool kPools[] = {
    {"P1", kP1}, {"P2", kP2}, {"P3", kP3}, {"P4", kP4}, {"P5", kP5}, {"P6", kP6}, {"P7", kP7}, {"P8", kP8}, {"P9", kP9},
};

// First day on which the larger pools (P6..P9) are used.
constexpr int kLateDays = 10;

// The day's place in the three-day rhythm. A day below 1 only comes from a damaged
// save; taking the non-negative remainder still gives it a pool.
int rhythm(int day) { return ((day % 3) + 3) % 3; }

}  // namespace

std::string_view placeName(int code) {
  for (const auto& place : kPlaces) {
    if (place.code == code) return place.name;
  }
  return kUnknownPlace;
}

bool poolNeedsDraw(int day) { return day != 1 && rhythm(day) == 0; }

const PlacePool& poolForDay(int day, bool rareDraw) {
  if (day == 1) return kPools[0];
  const bool late = day >= kLateDays;
  // Days 4, 5 and 6 give P2, P3 and then P4 or P5; days 10, 11 and 12 give P6, P7 and then P8 or
  // P9. The first two cases ignore rareDraw.
  switch (rhythm(day)) {
    case 1:
      return late ? kPools[5] : kPools[1];
    case 2:
      return late ? kPools[6] : kPools[2];
    default:
      // The rare pools P5 and P9 are the only ones with code 1270.
      if (late) return rareDraw ? kPools[8] : kPools[7];
      return rareDraw ? kPools[4] : kPools[3];
  }
}

// The span views a constant that lives as long as the program, so it never dangles.
std::span<const std::string_view> dayFlagKeys() { return dayflag::kAll; }
