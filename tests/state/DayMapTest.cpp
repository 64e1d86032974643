// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "StateFixture.h"
#include "game/state/DayFlags.h"
#include "game/state/DungeonData.h"
#include "game/state/PlaceTables.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"

namespace {

using DayMapTest = StateTest;

// Goes through getYamiCode and keeps slot order, so that entry i can be matched with name i from
// getDarkPlaceNames.
std::array<int, 8> storedCodes() {
  std::array<int, 8> codes{};
  for (int i = 0; i < 8; ++i) codes[static_cast<std::size_t>(i)] = DungeonData::getYamiCode(i);
  return codes;
}

// Rebuilds the stored text from its names. The separator is left out while the text is still
// empty, so the first name must not be empty: "" followed by "a" would give "a", not "^a".
std::string joined(const std::array<std::string, 8>& names) {
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : "^") + n;
  return text;
}

// Plays out the given first draws, then a seeded generator.
class PrefixedRandom {
 public:
  // The installed source captures this object's address, so the object has to stay alive and in
  // place for as long as anything draws. The fixed seed makes a failing map repeatable.
  PrefixedRandom(std::vector<long> first, unsigned seed) : first_(std::move(first)), rng_(seed) {
    setRandomSource([this] {
      if (next_ < first_.size()) return first_[next_++];
      // The generator yields 32 bits; dropping one keeps the draw between 0 and 2^31 - 1, which is
      // not negative even where long has 32 bits. The cast gives both returns of the lambda the
      // same type.
      return static_cast<long>(rng_() >> 1);
    });
  }
  // Without this the global source would still point at a destroyed object when the next test or
  // loop pass draws.
  ~PrefixedRandom() { resetRandomSource(); }

 private:
  std::vector<long> first_;
  std::size_t next_ = 0;
  std::mt19937 rng_;
};

// Every flag a place keeps for the day, gathered from the names, in no particular order.
std::vector<std::string> everyDayFlag() {
  using namespace dayflag;
  // Written out by hand rather than taken from dayFlagKeys(), so the two lists can check each
  // other. A new day flag has to be added in both places.
  std::vector<std::string> flags = {kKindManDead,  kKindManWardrobe, kKindManKitchen, kChurchFled,     kStrangeFountain,
                                    kRemains,      kSmithy,          kArmoury,        kTavernDrink,    kSamurai,
                                    kVaultGate,    kHorde,           kTrueCleric,     kFalseCleric,    kHermitGone,
                                    kHermitElixir, kSpiderFought,    kSpiderWardrobe, kSpiderCupboard, kSpiderKitchen,
                                    kSickChest,    kSickHouseShut};
  using Group = std::span<const char* const>;
  // The span type lets arrays of different lengths go through one loop.
  for (Group group : {Group(kLairs), Group(kTrapFields), Group(kVaultChests), Group(kHordeMonsters)}) {
    flags.insert(flags.end(), group.begin(), group.end());
  }
  return flags;
}
const std::vector<std::string> kEveryDayFlag = everyDayFlag();

}  // namespace

// Each case scripts every draw resetYamis makes: the fountain roll, the pool draw where
// the day needs one, one draw per pool entry, and eight for the map.
TEST_F(DayMapTest, ResetYamisDrawsInItsExactOrder) {
  // The draw counts differ with the pool: 1 + 10 + 8 = 19 on day 1, 1 + 1 + 19 + 8 = 29 on day 12
  // and 1 + 19 + 8 = 28 on day 5.
  const struct {
    int day;
    std::vector<long> draws;
    // Expected fountain drinks. The first draws 7, 2 and 0 give 3, 4 and 2, which fits 2 + draw %
    // 3.
    int izukai;
    std::array<int, 8> codes;
    const char* text;
  } cases[] = {
      {1,
       {7, /* pool */ 3, 17, 5, 0, 9, 22, 1, 14, 8, 6, /* map */ 5, 2, 15, 0, 6, 3, 9, 4},
       3,
       {1050, 1030, 1171, 1000, 1990, 1108, 1040, 1210},
       "茂みの中^危うげな沼^教会^初心者の館^【闇の底】^ささやかな地雷^凶兆の濃霧^酒場"},
      {12,
       {2,
        /* one in five: P9 */ 5,
        /* pool */ 18,
        4,
        33,
        7,
        0,
        12,
        25,
        3,
        16,
        9,
        1,
        40,
        5,
        11,
        2,
        8,
        30,
        14,
        6,
        /* map */ 3,
        7,
        1,
        12,
        0,
        5,
        2,
        6},
       4,
       {1990, 1040, 1020, 1300, 1050, 1070, 1108, 1182},
       "【闇の底】^凶兆の濃霧^静かな殺気^闇の人影^茂みの中^暗雲の草原^ささやかな地雷^訓練所"},
      {5,
       {0,           /* pool */ 10,
        4,           19,
        7,           0,
        12,          25,
        3,           16,
        9,           1,
        40,          5,
        11,          2,
        8,           30,
        14,          6,
        /* map */ 6, 6,
        0,           1,
        7,           2,
        5,           3},
       2,
       {1102, 1050, 1070, 1040, 1090, 1020, 1182, 1990},
       "不思議な泉^茂みの中^暗雲の草原^凶兆の濃霧^殺風景な岩場^静かな殺気^訓練所^【闇の底】"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    // The day must be stored before the reset, which picks its pool by it.
    DungeonData::setDay(c.day);
    ScriptedRandom script(c.draws);
    DungeonData::resetYamis();
    // Together these two checks fix the number of draws: no overrun means none was added, nothing
    // remaining means none was dropped. Either change would shift the meaning of later draws.
    EXPECT_FALSE(script.overrun());
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(DungeonData::getFountainDrinks(), c.izukai);
    EXPECT_EQ(DungeonData::getYamiText(), c.text);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(DungeonData::getYamiCode(i), c.codes[static_cast<std::size_t>(i)]) << "slot " << i;
      // The raw key is read as well, since each slot's code is stored as an integer of its own
      // under the prefix and slot number.
      EXPECT_EQ(prefs().getInt(storekey::kDarkCode + std::to_string(i)), c.codes[static_cast<std::size_t>(i)]);
    }
  }
}

TEST_F(DayMapTest, PoolByDay) {
  // The pools go round in threes. Up to day 9 the remainders 1, 2 and 0 of day / 3 give P2, P3 and
  // P4 or P5, with P1 replacing P2 on day 1; from day 10 they give P6, P7 and P8 or P9. So day 99
  // draws between P8 and P9, and day 100 takes P6 without a draw.
  const struct {
    int day;
    bool needsDraw;
    const char* common;  // pool when the one-in-five draw is not zero
    const char* rare;    // pool when it is
  } cases[] = {
      {1, false, "P1", "P1"},  {2, false, "P3", "P3"},  {3, true, "P4", "P5"},    {4, false, "P2", "P2"},
      {5, false, "P3", "P3"},  {6, true, "P4", "P5"},   {7, false, "P2", "P2"},   {8, false, "P3", "P3"},
      {9, true, "P4", "P5"},   {10, false, "P6", "P6"}, {11, false, "P7", "P7"},  {12, true, "P8", "P9"},
      {13, false, "P6", "P6"}, {99, true, "P8", "P9"},  {100, false, "P6", "P6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(poolNeedsDraw(c.day), c.needsDraw) << c.day;
    EXPECT_EQ(poolForDay(c.day, false).name, c.common) << c.day;
    EXPECT_EQ(poolForDay(c.day, true).name, c.rare) << c.day;
  }
}

// Many draws per day: the map must come from the day's pool and be well formed.
TEST_F(DayMapTest, EveryMapIsEightDistinctPlacesFromTheDaysPool) {
  for (int day : {1, 2, 3, 4, 7, 9, 10, 11, 12, 30, 51}) {
    // 0 and 5 are multiples of five and select the rare pool; 1, 4 and 13 select the common one.
    // On days without a pool draw the value has no effect.
    for (long poolDraw : {0L, 1L, 4L, 5L, 13L}) {
      for (unsigned seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE("day " + std::to_string(day) + " pool draw " + std::to_string(poolDraw));
        DungeonData::setDay(day);
        // The first draw goes to the fountain, so using the seed itself runs through every
        // remainder there.
        std::vector<long> first = {static_cast<long>(seed)};
        // Added only when the day asks for it; otherwise the value would be used up as the first
        // draw for the pool entries.
        if (poolNeedsDraw(day)) first.push_back(poolDraw);
        PrefixedRandom random(first, seed);
        DungeonData::resetYamis();

        const auto& pool = poolForDay(day, poolDraw % 5 == 0);
        const auto codes = storedCodes();
        // A set drops repeats, so a size of eight proves that no place appears twice.
        const std::set<int> distinct(codes.begin(), codes.end());
        EXPECT_EQ(distinct.size(), 8u);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), place::kBottomOfDarkness), 1);
        for (int code : codes) {
          const bool fromPool = std::find(pool.codes.begin(), pool.codes.end(), code) != pool.codes.end();
          // The bottom of the darkness is allowed on every day and the beginner's house on day 1
          // only, whether or not the pool lists them.
          const bool fixed = code == place::kBottomOfDarkness || (day == 1 && code == place::kBeginnersHouse);
          EXPECT_TRUE(fromPool || fixed) << code << " is not in " << pool.name;
        }
        if (day == 1) {
          EXPECT_EQ(std::count(codes.begin(), codes.end(), place::kBeginnersHouse), 1);
          // Day 1 must also keep out every code from 1060 to 1090.
          for (int code : codes) EXPECT_FALSE(code >= 1060 && code <= 1090) << code;
        } else {
          EXPECT_EQ(std::count(codes.begin(), codes.end(), place::kBeginnersHouse), 0);
        }

        const auto names = DungeonData::getDarkPlaceNames();
        // Codes and names are stored separately, so this makes sure that both describe the same
        // place in each slot.
        for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(names[i], DungeonData::getEventName(codes[i]));
        const std::string text = DungeonData::getYamiText();
        EXPECT_EQ(text, joined(names));
        EXPECT_EQ(std::count(text.begin(), text.end(), '^'), 7);
        const int izukai = DungeonData::getFountainDrinks();
        EXPECT_TRUE(izukai >= 2 && izukai <= 4) << izukai;
        // Stops at the first bad map; otherwise one fault could be reported for up to 2200 of
        // them.
        if (HasFailure()) return;
      }
    }
  }
}

TEST_F(DayMapTest, ADamagedDayStillGetsAMap) {
  // In C++ the remainder of a negative number is zero or negative, so -1 % 3 is -1, not 2. A
  // choice of pool by remainder has to cover these days too.
  for (int day : {0, -1, -4, -9}) {
    DungeonData::setDay(day);
    PrefixedRandom random({}, 7);
    DungeonData::resetYamis();
    const auto codes = storedCodes();
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()).size(), 8u) << day;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), place::kBottomOfDarkness), 1) << day;
  }
}

TEST_F(DayMapTest, ResetClearsFoundMarksAndEveryDayFlag) {
  // The reset's list holds each day flag once and nothing else.
  std::set<std::string> reset;
  for (std::string_view key : dayFlagKeys()) reset.emplace(key);
  // Equal sizes mean the list has no duplicates, which the set comparison below could not show.
  EXPECT_EQ(reset.size(), dayFlagKeys().size());
  EXPECT_EQ(reset, std::set<std::string>(kEveryDayFlag.begin(), kEveryDayFlag.end()));

  for (int i = 0; i < 8; ++i) DungeonData::setFoundedTrue(i);
  for (const auto& key : kEveryDayFlag) DungeonData::eventFlagOn(key);
  // Zero lies outside the 2 to 4 that a reset gives, so the later check for at least 2 proves that
  // the drinks were rolled again.
  DungeonData::setFountainDrinks(0);
  // Makes sure the flags really were on; without it the checks after the reset could pass for
  // flags that had never been set.
  for (const auto& key : kEveryDayFlag) ASSERT_TRUE(DungeonData::eventFlagCheck(key)) << key;

  DungeonData::setDay(6);
  PrefixedRandom random({}, 3);
  DungeonData::resetYamis();

  for (int i = 0; i < 8; ++i) EXPECT_FALSE(DungeonData::isFounded(i)) << i;
  for (const auto& key : kEveryDayFlag) EXPECT_FALSE(DungeonData::eventFlagCheck(key)) << key;
  EXPECT_GE(DungeonData::getFountainDrinks(), 2);
  // The found marks must be cleared through resetFoundedData, and only once per reset.
  EXPECT_EQ(std::count(logLines().begin(), logLines().end(), "resetFoundedData"), 1);
  // The flags are flushed at once, not left to the end of the event.
  ASSERT_TRUE(memory().committed.count(dayflag::kSickHouseShut));
  // The flag is written out as false rather than removed. The assertion above guards at(), which
  // throws for an absent key.
  EXPECT_FALSE(std::get<bool>(memory().committed.at(dayflag::kSickHouseShut)));
}

TEST_F(DayMapTest, FoundMarksPerSlot) {
  DungeonData::resetFoundedData();
  DungeonData::setFoundedTrue(3);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(DungeonData::isFounded(i), i == 3) << i;
  EXPECT_TRUE(prefs().getBool(storekey::indexed(storekey::kDarkFound, 3)));

  // Slots outside the map are neither written nor read.
  DungeonData::setFoundedTrue(8);
  DungeonData::setFoundedTrue(-1);
  EXPECT_FALSE(prefs().has(storekey::indexed(storekey::kDarkFound, 8)));
  EXPECT_FALSE(prefs().has("Found_-1"));
  // Plants a true value just past the map, so a false answer must come from the range check and
  // not from a missing key. The code planted for slot 8 below works the same way.
  prefs().setBool(storekey::indexed(storekey::kDarkFound, 8), true);
  EXPECT_FALSE(DungeonData::isFounded(8));
  prefs().setInt(storekey::indexed(storekey::kDarkCode, 8), 1990);
  EXPECT_EQ(DungeonData::getYamiCode(8), 0);
  EXPECT_EQ(DungeonData::getYamiCode(-1), 0);
}

TEST_F(DayMapTest, PlaceCatalogue) {
  // Codes identify places and names do not: 1290 and 1300 share one. The lookup is exact, so 1001
  // reads "ERROR" although 1000 exists, and so does 0, the code given for a slot outside the map.
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {1000, "初心者の館"}, {1020, "静かな殺気"}, {1090, "殺風景な岩場"}, {1104, "冒険者の骸"}, {1123, "罠師の狩場"},
      {1210, "酒場"},       {1290, "闇の人影"},   {1300, "闇の人影"},     {1440, "民家"},       {1990, "【闇の底】"},
      {1001, "ERROR"},      {999, "ERROR"},       {-1, "ERROR"},          {0, "ERROR"},
  };
  for (const auto& c : cases) EXPECT_EQ(DungeonData::getEventName(c.code), c.name) << c.code;
}

TEST_F(DayMapTest, YamiNamesToleratesADamagedText) {
  // Three names fill slots 0 to 2, and the slots without a piece of text read "ERROR".
  prefs().setString(storekey::kDarkText, "酒場^教会^民家");
  auto names = DungeonData::getDarkPlaceNames();
  EXPECT_EQ(names[0], "酒場");
  EXPECT_EQ(names[2], "民家");
  for (std::size_t i = 3; i < 8; ++i) EXPECT_EQ(names[i], "ERROR") << i;

  prefs().setString(storekey::kDarkText, "");
  for (const auto& n : DungeonData::getDarkPlaceNames()) EXPECT_EQ(n, "ERROR");

  // Of ten pieces the first eight are kept; "i" and "j" are dropped rather than written past the
  // array.
  prefs().setString(storekey::kDarkText, "a^b^c^d^e^f^g^h^i^j");
  names = DungeonData::getDarkPlaceNames();
  EXPECT_EQ(names[7], "h");

  // An empty piece is kept as an empty name, and the trailing separator opens one more, so slots 1
  // and 3 are empty while slot 4, which has no piece at all, reads "ERROR".
  prefs().setString(storekey::kDarkText, "a^^c^");
  names = DungeonData::getDarkPlaceNames();
  EXPECT_EQ(names[1], "");
  EXPECT_EQ(names[3], "");
  EXPECT_EQ(names[4], "ERROR");
}
