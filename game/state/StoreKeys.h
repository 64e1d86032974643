// SPDX-License-Identifier: MIT
// Every key the game stores, said once, with the stored values that mean something of their
// own; the units and the tests use these names. The day's event flags, cleared together
// each morning, have their own list in DayFlags.h.
#pragma once

#include <string>

namespace storekey {
// The run.
inline constexpr const char* kContinue = "isContinue";  // a run can be resumed
inline constexpr const char* kFirstGame = "firstgame";  // the opening text was shown
// The settings (game/scene/Settings.h): each written only once the player changes it.
inline constexpr const char* kVolume = "VOLUME";  // the music: the share turned down, 0 full
inline constexpr const char* kEffectsVolume = "SE_VOLUME";
inline constexpr const char* kVoiceVolume = "VOICE_VOLUME";
inline constexpr const char* kFullscreen = "FULLSCREEN";
inline constexpr const char* kTextSize = "TEXT_SIZE";  // percent: 100, 115 or 130
inline constexpr const char* kFastBattle = "FAST_BATTLE";
// The language chosen in the settings ("ja", "en", ...); absent until one is chosen.
inline constexpr const char* kLanguage = "language";
// The screen to resume: text lines, captions and codes ("…_0".."…_7"), pictures, music.
inline constexpr const char* kTextLine = "TextKey_";
inline constexpr const char* kCaption = "Btxt_";
inline constexpr const char* kCode = "Bcode_";
inline constexpr const char* kBackPicture = "M_BACK";
inline constexpr const char* kSubPicture = "S_BACK";
inline constexpr const char* kBlackCurtain = "f_black";
inline constexpr const char* kWhiteCurtain = "f_white";
inline constexpr const char* kMusic = "BGM";
// The hub's next choice of place marks the place found (kept so a resumed hub does too).
inline constexpr const char* kPlaceChoice = "placeChoice";
// The battle: under way, its captions and codes, the four step effects ("bato0".."bato3"),
// where it returns, and the two boosts of a fight.
inline constexpr const char* kBattle = "isBattle";
inline constexpr const char* kBattleCaption = "BBtxt_";
inline constexpr const char* kBattleCode = "BBcode_";
inline constexpr const char* kStepEffect = "bato";
inline constexpr const char* kBattleReturn = "JumpCode";
inline constexpr const char* kAwakened = "awake";
inline constexpr const char* kWarCry = "sakebi";
// The treasure chest: its state (none, closed or open on the screen), where declining leads,
// the item inside.
inline constexpr const char* kChest = "宝箱";
inline constexpr int kChestNone = 0;
inline constexpr int kChestClosed = 1;
inline constexpr int kChestOpen = 2;
inline constexpr const char* kChestReturn = "boxkey";
inline constexpr const char* kChestItem = "アイテム";
// High and low at the tavern: the stake and the dealer's face-up card.
inline constexpr const char* kStake = "kake";
inline constexpr const char* kCard = "card";
// The revolver game: chambers left, kNoRevolverGame when none is under way.
inline constexpr const char* kChambersLeft = "ルレ残";
inline constexpr int kNoRevolverGame = -1;
inline constexpr int kFullCylinder = 6;  // the chambers a new game starts with
// The stored bases of maximum life, attack and defence (the getters scale them by level).
inline constexpr const char* kMaxLife = "MHP";
inline constexpr const char* kBaseAttack = "ATK";
inline constexpr const char* kBaseDefence = "DEF";
// The character: job, level, experience, life now, luck, what is worn, elixirs and keys.
inline constexpr const char* kJob = "JOB";
inline constexpr const char* kLevel = "LV";
inline constexpr const char* kExperience = "EXP";
inline constexpr const char* kLife = "NHP";
inline constexpr const char* kLuck = "LUK";
inline constexpr const char* kWeapon = "WEAPON";
inline constexpr const char* kArmour = "ARMOR";
inline constexpr const char* kElixirs = "ELX";
inline constexpr const char* kKeys = "KEY";
// Skill uses left in a battle ("SKL0".."SKL9").
inline constexpr const char* kSkillUses = "SKL";
// The run's money, day, the day's random draw, souls and the record.
inline constexpr const char* kMoney = "MONEY";
inline constexpr const char* kDay = "DAY";
inline constexpr const char* kRandom = "RND";
inline constexpr const char* kSouls = "tama2";
inline constexpr const char* kRecord = "rec2";
// The monster fought: its number, life and attack; the battle's running text.
inline constexpr const char* kMonsterId = "NMID";
inline constexpr const char* kMonsterLife = "NMHP";
inline constexpr const char* kMonsterAttack = "NMATK";
inline constexpr const char* kBattleText = "BT";
// The day's dark places: the caption, their codes ("yCode_0"..) and which were found ("Found_0"..).
inline constexpr const char* kDarkText = "yText";
inline constexpr const char* kDarkCode = "yCode_";
inline constexpr const char* kDarkFound = "Found_";
inline constexpr const char* kFountainDrinks = "izukai";
// Jobs unlocked for a new character ("CC_1".."CC_5"), and the tavern's revolver offered.
inline constexpr const char* kJobUnlocked = "CC_";
inline constexpr const char* kRoulette = "ルーレット";
// The hall of fame's run: the souls it started with, whether it is recorded, the place it is in.
inline constexpr const char* kRunStartSouls = "runTama";
inline constexpr const char* kRunRecorded = "runRecorded";
inline constexpr const char* kRunPlace = "runPlace";

// A numbered key of a family: indexed(kTextLine, 0) is "TextKey_0".
inline std::string indexed(const char* prefix, int n) { return prefix + std::to_string(n); }
}  // namespace storekey
