// The store keys more than one unit reads or writes, said once. Keys that belong to
// one unit (most of DungeonData's) stay named beside their use.
#pragma once

namespace storekey {
// The run.
inline constexpr const char* kContinue = "isContinue";  // a run can be resumed
inline constexpr const char* kFirstGame = "firstgame";  // the opening text was shown
inline constexpr const char* kVolume = "VOLUME";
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
// The treasure chest: its state, where declining leads, the item inside.
inline constexpr const char* kChest = "宝箱";
inline constexpr const char* kChestReturn = "boxkey";
inline constexpr const char* kChestItem = "アイテム";
// The revolver game: chambers left, -1 when none is under way.
inline constexpr const char* kChambersLeft = "ルレ残";
// The stored bases of maximum life, attack and defence (the getters scale them by level).
inline constexpr const char* kMaxLife = "MHP";
inline constexpr const char* kBaseAttack = "ATK";
inline constexpr const char* kBaseDefence = "DEF";
}  // namespace storekey
