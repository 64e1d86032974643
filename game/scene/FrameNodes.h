// SPDX-License-Identifier: MIT
// The nodes of the adventure screen's frame that more than one unit finds: their
// tags, names and z orders, said once. The game draws them; the front ends read
// them (the text box, the captions) without knowing the rest of the game.
#pragma once

// The choice buttons and their captions.
inline constexpr int kChoiceCount = 8;
inline constexpr int kChoiceTag = 7000;       // choice buttons 7000..7007
inline constexpr int kChoiceLabelTag = 9800;  // button captions 9800..9807
inline constexpr int kChoiceLabelZ = 10002;
inline constexpr const char* kWaitLabel = "――";  // the caption of a held button
inline constexpr const char* kUnexplored = "【未探索地点】";

// The four lines of the text box.
inline constexpr const char* kTextNames[4] = {"text", "text2", "text3", "text4"};
inline constexpr int kTextZ = 11130;
// A line's size, its scale, the width it may take from its start at W/2 - 230 to the
// box's inner edge, and the distance between lines.
inline constexpr float kTextLineSize = 24;
inline constexpr float kTextLineScale = 0.95f;
inline constexpr float kTextLineWidth = 490;
inline constexpr float kTextLineSpacing = 40;
inline constexpr const char* kFont = "AozoraMincho-bold.ttf";

// The gear and the settings panel's entries.
inline constexpr int kGearTag = 7010;
inline constexpr int kContinueTag = 7011;
inline constexpr int kHelpTag = 7012;
inline constexpr int kVolumeTag = 7014;
inline constexpr int kQuitTag = 7016;
inline constexpr int kEffectsVolumeTag = 7017;
inline constexpr int kVoiceVolumeTag = 7018;
inline constexpr int kFullscreenTag = 7019;
inline constexpr int kTextSizeTag = 7020;
inline constexpr int kBattleSpeedTag = 7021;
inline constexpr int kControlsTag = 7022;
inline constexpr int kLanguageTag = 7023;
// The game over screen's two buttons.
inline constexpr int kAdListTag = 7100;
inline constexpr int kToTitleTag = 7101;

// The scene window: back picture, its particles (or a battle's smoke), sub picture.
inline constexpr int kBackTag = 9700;
inline constexpr int kBackZ = 10;
inline constexpr int kParticleTag = 66666;
inline constexpr int kParticleZ = 12;
inline constexpr int kSubTag = 9708;
inline constexpr int kSubZ = 14;
// The enemy of a battle, the treasure chest and the revolver picture.
inline constexpr const char* kEnemyName = "spr_mob";
inline constexpr int kEnemyZ = 15;
inline constexpr const char* kChestName = "箱";
inline constexpr int kChestZ = 9000;
inline constexpr const char* kRevolverName = "rou";
inline constexpr int kRevolverZ = 49;
// A battle's fire over the enemy.
inline constexpr const char* kFireName = "fire";

// The settings panel (found by name) and its menu, and the help: its base, page, menu and the two page turns.
inline constexpr const char* kPanelName = "z0";
inline constexpr int kPanelMenuTag = 9191;
inline constexpr int kHelpBaseTag = 50000;
inline constexpr int kHelpPageTag = 50001;
inline constexpr int kHelpMenuTag = 50002;
inline constexpr int kHelpNextTag = 12000;
inline constexpr int kHelpBackTag = 12001;
// The help pages "help1.png".."help7.png"; the front ends write their words.
inline constexpr int kHelpPages = 7;

// The status read-outs around the scene picture. Money, souls, the day and the life
// numbers are found by name; the statistics and belongings by tag, in the order the
// frame adds them.
inline constexpr const char* kMoneyName = "MoneyLabel";
inline constexpr const char* kSoulsName = "TamasiLabel";
inline constexpr const char* kDayName = "SouLabel";
inline constexpr const char* kLifeName = "HpLabel";
inline constexpr const char* kDamageBarName = "damabar";
enum StatusTag : int {
  kJobCaptionTag = 8400,
  kJobNameTag,
  kLevelTag,
  kAttackTag,
  kDefenceTag,
  kLuckTag,
  kExpTag,
  kWeaponCaptionTag,
  kWeaponNameTag,
  kArmourCaptionTag,
  kArmourNameTag,
  kElixirCountTag,
  kKeyCountTag,
  kElixirIconTag,
  kKeyIconTag,
};
// Before its first refresh the frame's own elixir and key icons carry the key count's
// tag and the next, so the key count's tag is there exactly when the frame is built.
inline constexpr int kFrameElixirIconTag = kKeyCountTag;
inline constexpr int kFrameKeyIconTag = kKeyCountTag + 1;
// The life bar and the two curtains over the scene window.
inline constexpr const char* kLifeBarName = "HP_BAR";
inline constexpr const char* kBlackCurtain = "黒幕";
inline constexpr const char* kWhiteCurtain = "白幕";
