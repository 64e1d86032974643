// SPDX-License-Identifier: MIT
// The saved run, seen through static functions: every call reads or writes the
// installed preference store at once, so the store is always the whole state and
// DungeonData holds none. Also the lookups into the content tables, the character's
// level-scaled statistics, and the map of the day. Screens and scenes live elsewhere.
//
// An index that comes from the store is checked at every lookup: outside its table a
// name reads "ERROR" and a number reads 0, so a hand-edited save cannot crash the game.
#pragma once

#include <array>
#include <string>

class DungeonData {
 public:
  static constexpr int kMaxElixir = 5;
  static constexpr int kMaxKey = 9;
  static constexpr int kDarkPlaces = 8;
  static constexpr int kSkillSlots = 10;

  DungeonData() = delete;

  // Character.
  [[nodiscard]] static int getJob();
  [[nodiscard]] static int getLv();
  static void setLv(int lv);
  [[nodiscard]] static int getEXP();
  static void setEXP(int exp);
  // Adds experience and recomputes the level; 1 when the level went up, else 0.
  static int expPlus(int gained);
  // expTable entry for the index, the index kept within 1..98.
  [[nodiscard]] static int getReqExp(int index);
  // Effective maximum life, attack and defence: the stored base grown by level. The
  // stored...() getters give the base as set, which a lasting boost adds to.
  [[nodiscard]] static int getMaxHP();
  static void setMaxHP(int base);
  [[nodiscard]] static int storedMaxHP();
  [[nodiscard]] static int getNowHP();
  // Stores life clamped to 0..getMaxHP().
  static void setNowHP(int hp);
  [[nodiscard]] static int getBaseATK();
  static void setBaseATK(int base);
  [[nodiscard]] static int storedATK();
  [[nodiscard]] static int getBaseDEF();
  static void setBaseDEF(int base);
  [[nodiscard]] static int storedDEF();
  [[nodiscard]] static int getLuk();
  static void setLuk(int luk);

  // Belongings.
  [[nodiscard]] static int getWeapon();
  static void setWeapon(int weapon);
  [[nodiscard]] static int getArmor();
  static void setArmor(int armor);
  [[nodiscard]] static int getElixor();
  static void setElixor(int count);  // capped at kMaxElixir
  [[nodiscard]] static int getKey();
  static void setKey(int count);  // capped at kMaxKey
  [[nodiscard]] static int getMoney();
  static void setMoney(int money);

  // Run. newGame writes a fresh character in a fixed order, then flushes.
  static void newGame(int job, int life, int attack, int defence, int luck, int money, int variant);
  [[nodiscard]] static int getDay();
  static void setDay(int day);
  [[nodiscard]] static int getRND();

  // Across runs: the soul balance and the best record (which never goes down).
  [[nodiscard]] static int getTamashi();
  static void setTamashi(int souls);
  static void addTamashi(int souls);
  [[nodiscard]] static int getRecord();
  static void setRecord(int days);

  // Content lookups.
  [[nodiscard]] static std::string getJobName(int job);
  [[nodiscard]] static std::string getWeaponName(int weapon);
  [[nodiscard]] static int getWeaponAtk(int weapon);
  [[nodiscard]] static std::string getArmorName(int armor);
  [[nodiscard]] static int getArmorDef(int armor);
  [[nodiscard]] static int getKakera(int job);  // souls that unlock the job
  [[nodiscard]] static std::string getMonsterName(int monster);
  [[nodiscard]] static int getMonsterHP(int monster);
  [[nodiscard]] static int getMonsterATK(int monster);
  [[nodiscard]] static int getMonsterDEF(int monster);
  [[nodiscard]] static int getMonsterDEF2(int monster);
  [[nodiscard]] static int getMonsterType(int monster);
  // The experience a victory gives today: the monster's EXP plus a day bonus.
  [[nodiscard]] static int getMonsterEXP(int monster);
  // Vertical offset of the monster picture.
  [[nodiscard]] static int getMonsterZahyo(int monster);

  // The enemy of the current battle and its text; stored as given.
  static void setNowMonsterID(int monster);
  [[nodiscard]] static int getNowMonsterID();
  static void setNowMonsterHP(int hp);
  [[nodiscard]] static int getNowMonsterHP();
  static void setNowMonsterATK(int atk);
  [[nodiscard]] static int getNowMonsterATK();
  // Stores the four lines joined by "^".
  static void setNowBattleText(const std::string& l0, const std::string& l1, const std::string& l2,
                               const std::string& l3);
  [[nodiscard]] static std::string getNowBattleText();

  // Skill uses left per battle ("SKL0".."SKL9"); other numbers read 0 and are not written.
  static void resetSkillNum();
  [[nodiscard]] static int getSkillNokori(int skill);
  static void setSkillNokori(int skill, int left);

  // The map of the day. resetYamis draws a new one for the stored day and clears the
  // found marks and the day flags.
  static void resetYamis();
  [[nodiscard]] static int getYamiCode(int slot);  // 0 for a slot outside 0..7
  [[nodiscard]] static std::string getYamiText();
  // The eight names of "yText" in slot order; a name the text lacks reads "ERROR".
  [[nodiscard]] static std::array<std::string, kDarkPlaces> getDarkPlaceNames();
  [[nodiscard]] static bool isFounded(int slot);
  static void setFoundedTrue(int slot);
  static void resetFoundedData();
  [[nodiscard]] static std::string getEventName(int code);

  // Day flags and the fountain's drinks left today.
  static void eventFlagReset();
  static void eventFlagOn(const std::string& key);
  [[nodiscard]] static bool eventFlagCheck(const std::string& key);
  [[nodiscard]] static int getFountainDrinks();
  static void setFountainDrinks(int drinks);
};
