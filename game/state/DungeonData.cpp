// SPDX-License-Identifier: MIT
#include "game/state/DungeonData.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/state/ContentTables.h"
#include "game/state/PlaceTables.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"

namespace {

// Stands in for a name that a lookup can't find, and for map slots missing from the stored text.
constexpr std::string_view kMissingName = "ERROR";
// Joins the battle lines and the day's place names. getDarkPlaceNames() splits at this character,
// so a place name must not contain it.
constexpr char kLineBreak = '^';

// Levels are reached at expTable entries 1..98.
constexpr int kFirstThreshold = 1;
constexpr int kLastThreshold = kExpTableCount - 1;

// Skill uses granted at each battle start, below and from kSkillLevel.
constexpr int kSkillLevel = 10;
// One number per skill slot. Slot 6 has no use at all below level 10 and one from there on.
constexpr int kSkillUsesLow[DungeonData::kSkillSlots] = {3, 1, 1, 1, 2, 1, 0, 1, 0, 1};
constexpr int kSkillUsesHigh[DungeonData::kSkillSlots] = {9, 2, 1, 1, 5, 2, 1, 2, 1, 1};

// The fountain allows 2..4 drinks a day.
constexpr int kFountainDrinkChoices = 3;
constexpr int kFountainDrinksMin = 2;

engine::Preferences& store() { return engine::Preferences::shared(); }

bool validSlot(int slot) { return slot >= 0 && slot < DungeonData::kDarkPlaces; }

// Each level adds a fifth of the base. The factor and the product are single precision
// on purpose: base 15 at level 17 gives 62, not 63.
int levelScaled(int base, int lv) {
  // At level 17 the factor is 4.2, which single precision stores slightly too low; 15 times that
  // falls just short of 63 and is cut to 62. Level 1 gives a factor of 1, so the base comes
  // through unchanged.
  const auto factor = static_cast<float>(1.0 + 0.2 * (static_cast<double>(lv) - 1.0));
  const float product = static_cast<float>(base) * factor;
  // Only a damaged save can push the product past an int.
  return engine::truncToInt(product);
}

std::string nameOr(const std::string_view* name) {
  return std::string(name ? *name : kMissingName);
}

// A shuffle of the game's own: every position swaps with a drawn one. Not uniform,
// and the map's make-up depends on exactly this form.
template <typename Container>
void swapShuffle(Container& codes) {
  // The partner is drawn from the whole container, not just from the part still to come. Three
  // codes give 27 equally long draw sequences for 6 orders, which can't divide evenly. An empty
  // container skips the loop, so there is no division by zero.
  const auto n = static_cast<long>(codes.size());
  for (long i = 0; i < n; ++i) {
    std::swap(codes[static_cast<std::size_t>(i)], codes[static_cast<std::size_t>(randomDraw() % n)]);
  }
}

}  // namespace

// Character.

int DungeonData::getJob() { return store().getInt(storekey::kJob); }
int DungeonData::getLv() { return store().getInt(storekey::kLevel); }
void DungeonData::setLv(int lv) { store().setInt(storekey::kLevel, lv); }
int DungeonData::getEXP() { return store().getInt(storekey::kExperience); }
void DungeonData::setEXP(int exp) { store().setInt(storekey::kExperience, exp); }

// Adds experience and returns 1 when the level rose, else 0. The level is worked out afresh from
// the total: a total past the first three thresholds gives level 4. A jump of several levels still
// returns 1.
int DungeonData::expPlus(int gained) {
  const int exp = engine::satAdd(getEXP(), gained);
  setEXP(exp);
  // Counts every threshold passed rather than stopping at the first one missed.
  int level = 1;
  for (int i = kFirstThreshold; i <= kLastThreshold; ++i) {
    if (exp >= expTableAt(i)) ++level;
  }
  engine::trace("now level is : %d", level);
  // A stored level that is already higher is kept, so gaining experience can't lower it. The new
  // experience has been saved by then in either case.
  if (getLv() >= level) return 0;
  setLv(level);
  return 1;
}

// An index outside 1..98 reads the nearest threshold: 0 gives entry 1, and 200 gives entry 98.
int DungeonData::getReqExp(int index) {
  return expTableAt(std::clamp(index, kFirstThreshold, kLastThreshold));
}

// The store holds the level 1 base, and this returns it scaled by the current level. setMaxHP()
// expects a base, so a permanent change must start from storedMaxHP(); writing this result back
// would scale it twice.
int DungeonData::getMaxHP() { return levelScaled(store().getInt(storekey::kMaxLife), getLv()); }
void DungeonData::setMaxHP(int base) { store().setInt(storekey::kMaxLife, base); }
int DungeonData::storedMaxHP() { return store().getInt(storekey::kMaxLife); }
int DungeonData::getNowHP() { return store().getInt(storekey::kLife); }

// Keeps life between 0 and the scaled maximum. With a base of 100 at level 2 the maximum is 120,
// so 150 is stored as 120. On a level-up the level has to be stored first, or the old maximum
// still applies.
void DungeonData::setNowHP(int hp) {
  const int max = getMaxHP();
  if (hp <= 0) {
    hp = 0;
  } else if (hp > max) {
    hp = max;
  }
  store().setInt(storekey::kLife, hp);
}

// Attack and defence follow the same pattern as maximum life: the getter scales, while the setter
// and the stored getter deal in the base.
int DungeonData::getBaseATK() { return levelScaled(store().getInt(storekey::kBaseAttack), getLv()); }
void DungeonData::setBaseATK(int base) { store().setInt(storekey::kBaseAttack, base); }
int DungeonData::storedATK() { return store().getInt(storekey::kBaseAttack); }
int DungeonData::getBaseDEF() { return levelScaled(store().getInt(storekey::kBaseDefence), getLv()); }
void DungeonData::setBaseDEF(int base) { store().setInt(storekey::kBaseDefence, base); }
int DungeonData::storedDEF() { return store().getInt(storekey::kBaseDefence); }
int DungeonData::getLuk() { return store().getInt(storekey::kLuck); }
void DungeonData::setLuk(int luk) { store().setInt(storekey::kLuck, luk); }

// Belongings.

int DungeonData::getWeapon() { return store().getInt(storekey::kWeapon); }
void DungeonData::setWeapon(int weapon) { store().setInt(storekey::kWeapon, weapon); }
int DungeonData::getArmor() { return store().getInt(storekey::kArmour); }
void DungeonData::setArmor(int armor) { store().setInt(storekey::kArmour, armor); }
int DungeonData::getElixor() { return store().getInt(storekey::kElixirs); }
// A count over the limit is cut without notice. A caller that wants to tell the player there is no
// room must compare first, as GameScene::oneElixorGet() does; keys work the same way.
void DungeonData::setElixor(int count) { store().setInt(storekey::kElixirs, std::min(count, kMaxElixir)); }
int DungeonData::getKey() { return store().getInt(storekey::kKeys); }
void DungeonData::setKey(int count) { store().setInt(storekey::kKeys, std::min(count, kMaxKey)); }
int DungeonData::getMoney() { return store().getInt(storekey::kMoney); }
void DungeonData::setMoney(int money) { store().setInt(storekey::kMoney, money); }

// Run.

void DungeonData::newGame(int job, int life, int attack, int defence, int luck, int money,
                          int variant) {
  // Writes the character and belongings only. Souls and the record outlive a run and are left
  // alone, and the day's map and flags are set by resetYamis().
  auto& s = store();
  s.setInt(storekey::kJob, job);
  s.setInt(storekey::kLevel, 1);
  s.setInt(storekey::kExperience, 0);
  s.setInt(storekey::kMaxLife, life);
  // Life can be written directly, without setNowHP(), because at level 1 the scaled maximum equals
  // the base just stored.
  s.setInt(storekey::kLife, life);
  s.setInt(storekey::kBaseAttack, attack);
  s.setInt(storekey::kBaseDefence, defence);
  s.setInt(storekey::kLuck, luck);
  s.setInt(storekey::kWeapon, 0);
  s.setInt(storekey::kArmour, 0);
  s.setInt(storekey::kElixirs, 0);
  s.setInt(storekey::kKeys, 0);
  s.setInt(storekey::kMoney, money);
  s.setInt(storekey::kDay, 1);
  s.setInt(storekey::kRandom, variant);
  s.flush();
}

int DungeonData::getDay() { return store().getInt(storekey::kDay); }
void DungeonData::setDay(int day) { store().setInt(storekey::kDay, day); }
int DungeonData::getRND() { return store().getInt(storekey::kRandom); }

// Across runs.

int DungeonData::getTamashi() { return store().getInt(storekey::kSouls); }
void DungeonData::setTamashi(int souls) { store().setInt(storekey::kSouls, souls); }
void DungeonData::addTamashi(int souls) { setTamashi(engine::satAdd(getTamashi(), souls)); }
int DungeonData::getRecord() { return store().getInt(storekey::kRecord); }
void DungeonData::setRecord(int days) {
  // The record only ever rises; a shorter run leaves the store untouched.
  if (days > getRecord()) store().setInt(storekey::kRecord, days);
}

// Content lookups.

std::string DungeonData::getJobName(int job) { return nameOr(findJobName(job)); }

std::string DungeonData::getWeaponName(int weapon) {
  const auto* w = findWeapon(weapon);
  // Passes a pointer to the name inside the row, or null for an unknown index, which nameOr()
  // turns into the error name.
  return nameOr(w ? &w->name : nullptr);
}
int DungeonData::getWeaponAtk(int weapon) {
  const auto* w = findWeapon(weapon);
  // The table keeps its numbers as text, so they are parsed at each call. An unknown weapon counts
  // as 0, and the armour and monster getters below do likewise.
  return w ? tableNumber(w->attack) : 0;
}

std::string DungeonData::getArmorName(int armor) {
  const auto* a = findArmor(armor);
  return nameOr(a ? &a->name : nullptr);
}
int DungeonData::getArmorDef(int armor) {
  const auto* a = findArmor(armor);
  return a ? tableNumber(a->defence) : 0;
}

int DungeonData::getKakera(int job) { return soulCostAt(job); }

std::string DungeonData::getMonsterName(int index) {
  const auto* m = findMonster(index);
  return nameOr(m ? &m->name : nullptr);
}
int DungeonData::getMonsterHP(int index) {
  const auto* m = findMonster(index);
  return m ? tableNumber(m->hp) : 0;
}
int DungeonData::getMonsterATK(int index) {
  const auto* m = findMonster(index);
  return m ? tableNumber(m->atk) : 0;
}
int DungeonData::getMonsterDEF(int index) {
  const auto* m = findMonster(index);
  return m ? tableNumber(m->def) : 0;
}
int DungeonData::getMonsterDEF2(int index) {
  const auto* m = findMonster(index);
  return m ? tableNumber(m->def2) : 0;
}
int DungeonData::getMonsterType(int index) {
  const auto* m = findMonster(index);
  return m ? tableNumber(m->type) : 0;
}
int DungeonData::getMonsterZahyo(int index) {
  const auto* m = findMonster(index);
  return m ? tableNumber(m->zahyo) : 0;
}

int DungeonData::getMonsterEXP(int index) {
  const auto* m = findMonster(index);
  const int base = m ? tableNumber(m->exp) : 0;
  // The day bonus lags three days behind the level curve.
  const long long lagged = static_cast<long long>(getDay()) - 3;
  // Days 1 to 4 all use entry 1, day 10 uses entry 7, and from day 101 on it stays at entry 98.
  const int d = static_cast<int>(std::clamp<long long>(lagged, kFirstThreshold, kLastThreshold));
  // Half the entry, rounded down, goes on top of the monster's own value. An unknown monster has a
  // base of 0 but still yields the bonus.
  return base + expTableAt(d) / 2;
}

// The enemy of the current battle.

void DungeonData::setNowMonsterID(int index) { store().setInt(storekey::kMonsterId, index); }
int DungeonData::getNowMonsterID() { return store().getInt(storekey::kMonsterId); }
void DungeonData::setNowMonsterHP(int hp) { store().setInt(storekey::kMonsterLife, hp); }
int DungeonData::getNowMonsterHP() { return store().getInt(storekey::kMonsterLife); }
void DungeonData::setNowMonsterATK(int atk) { store().setInt(storekey::kMonsterAttack, atk); }
int DungeonData::getNowMonsterATK() { return store().getInt(storekey::kMonsterAttack); }

void DungeonData::setNowBattleText(const std::string& l0, const std::string& l1,
                                   const std::string& l2, const std::string& l3) {
  // Always writes three breaks, so an empty line keeps its place among the four.
  store().setString(storekey::kBattleText, l0 + kLineBreak + l1 + kLineBreak + l2 + kLineBreak + l3);
}
std::string DungeonData::getNowBattleText() { return store().getString(storekey::kBattleText); }

// Skill uses.

void DungeonData::resetSkillNum() {
  // The level is read at the moment of the call, so reaching level 10 brings the larger allowance
  // only at the next reset. Uses left over are overwritten, not added to.
  const int* uses = getLv() >= kSkillLevel ? kSkillUsesHigh : kSkillUsesLow;
  for (int i = 0; i < kSkillSlots; ++i) setSkillNokori(i, uses[i]);
}

int DungeonData::getSkillNokori(int skill) {
  // An unknown slot reads as having no uses left, and the setter ignores it, so no key is made for
  // a slot that doesn't exist.
  if (skill < 0 || skill >= kSkillSlots) return 0;
  return store().getInt(storekey::indexed(storekey::kSkillUses, skill));
}

void DungeonData::setSkillNokori(int skill, int left) {
  if (skill < 0 || skill >= kSkillSlots) return;
  store().setInt(storekey::indexed(storekey::kSkillUses, skill), left);
}

// The map of the day.

void DungeonData::resetYamis() {
  resetFoundedData();
  eventFlagReset();
  const int day = getDay();

  std::array<int, kDarkPlaces> map{};
  // The draw happens only when the day's pool depends on it, and then gives the rare pool one time
  // in five.
  const bool rare = poolNeedsDraw(day) && randomDraw() % 5 == 0;
  const PlacePool& pool = poolForDay(day, rare);
  // The pool is shared, constant data, so a copy is shuffled instead.
  std::vector<int> drawn(pool.codes.begin(), pool.codes.end());
  swapShuffle(drawn);
  if (day == 1) {
    // The beginners' house and the bottom of darkness, then shuffled entries 2..7.
    map[0] = place::kBeginnersHouse;
    map[1] = place::kBottomOfDarkness;
    // Taking the leading entries of a shuffled pool gives a random pick that repeats no pool
    // entry. The pool must hold at least kDarkPlaces codes, because the index isn't checked.
    for (std::size_t i = 2; i < map.size(); ++i) map[i] = drawn[i];
  } else {
    map[0] = place::kBottomOfDarkness;
    for (std::size_t i = 1; i < map.size(); ++i) map[i] = drawn[i];
  }
  // Without this second shuffle the fixed places would sit in the first slots every day.
  swapShuffle(map);

  std::string text;
  for (std::size_t i = 0; i < map.size(); ++i) {
    if (i > 0) text += kLineBreak;
    text += placeName(map[i]);
  }
  // Names and codes are written from the same finished array, so the name at a slot belongs to the
  // code at that slot. Changing one without the other would show the player a different place from
  // the one entered.
  store().setString(storekey::kDarkText, text);
  for (int i = 0; i < kDarkPlaces; ++i) {
    store().setInt(storekey::indexed(storekey::kDarkCode, i), map[static_cast<std::size_t>(i)]);
  }
}

int DungeonData::getYamiCode(int slot) {
  // Code 0 answers for a slot outside the map.
  if (!validSlot(slot)) return 0;
  return store().getInt(storekey::indexed(storekey::kDarkCode, slot));
}

std::string DungeonData::getYamiText() { return store().getString(storekey::kDarkText); }

// Splits the stored text back into one name per slot. A damaged text "A^B" gives A and B and
// leaves the error name in the remaining slots; parts beyond the last slot are dropped.
std::array<std::string, DungeonData::kDarkPlaces> DungeonData::getDarkPlaceNames() {
  std::array<std::string, kDarkPlaces> names;
  names.fill(std::string(kMissingName));
  const std::string text = getYamiText();
  // Needed because splitting an empty text would yield one empty name and overwrite the error name
  // in the first slot.
  if (text.empty()) return names;
  std::size_t start = 0;
  for (auto& name : names) {
    const std::size_t end = text.find(kLineBreak, start);
    name = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // No further break means this was the last name; going on would start from a position that
    // doesn't exist.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return names;
}

bool DungeonData::isFounded(int slot) {
  // A slot outside the map counts as not found, and setFoundedTrue() ignores it.
  if (!validSlot(slot)) return false;
  return store().getBool(storekey::indexed(storekey::kDarkFound, slot));
}

void DungeonData::setFoundedTrue(int slot) {
  if (!validSlot(slot)) return;
  store().setBool(storekey::indexed(storekey::kDarkFound, slot), true);
}

void DungeonData::resetFoundedData() {
  engine::trace("resetFoundedData");
  for (int i = 0; i < kDarkPlaces; ++i) store().setBool(storekey::indexed(storekey::kDarkFound, i), false);
}

std::string DungeonData::getEventName(int code) { return std::string(placeName(code)); }

// Day flags.

void DungeonData::eventFlagReset() {
  auto& s = store();
  // The remainder is 0, 1 or 2, so adding the minimum gives 2 to 4 drinks. It is drawn once for
  // the day and stored, so getFountainDrinks() doesn't draw again.
  s.setInt(storekey::kFountainDrinks, static_cast<int>(randomDraw() % kFountainDrinkChoices) + kFountainDrinksMin);
  // Only listed keys are cleared. A new one-a-day event must have its key in this list, or it
  // would stay used up on the following days.
  for (const auto key : dayFlagKeys()) s.setBool(key, false);
  s.flush();
}

// Takes whatever key it is given, without checking it against the list of day flags, so a misspelt
// key sets a flag that no other code looks at.
void DungeonData::eventFlagOn(const std::string& key) { store().setBool(key, true); }
bool DungeonData::eventFlagCheck(const std::string& key) { return store().getBool(key); }
int DungeonData::getFountainDrinks() { return store().getInt(storekey::kFountainDrinks); }
void DungeonData::setFountainDrinks(int drinks) { store().setInt(storekey::kFountainDrinks, drinks); }
