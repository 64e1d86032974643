// SPDX-License-Identifier: MIT
// The battle screen: the battle buttons by job and weapon with their use counts and
// their stored copy, the lines of a turn laid over the text box, and the background.
#include "game/scene/FrameNodes.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleRules.h"
#include "game/state/StoreKeys.h"
#include "tests/support/BattleFixture.h"

namespace {
// Opens battles and checks what is on the screen straight away: eight buttons, four text lines,
// the life bar and the background. The buttons are built from job, level, weapon and elixir count
// when a battle starts, so tests that depend on these set them through DungeonData first. Nodes
// are looked up by tag or name, and a count of one there shows that redrawing replaced the old
// node.
struct BattleScreenTest : BattleFixture {};

// The first slot holds the attack, the fifth the elixir and the last the escape; the job fills
// slots two to four. An unused slot has an empty label and code -1. A skill with no uses still
// gets its button: job 5 at level 1 shows 覚醒(0) with code 5108.
TEST_F(BattleScreenTest, JobButtons) {
  const struct {
    int job;
    int level;
    Labels labels;
    Codes codes;
  } cases[] = {
      {0, 1, {"通常攻撃", "", "", "", "エリクサー(3)", "", "", "逃走"}, {5000, -1, -1, -1, 5001, -1, -1, 5002}},
      {1, 1, {"通常攻撃", "射撃(1)", "", "", "エリクサー(3)", "", "", "とんずら"}, {5000, 5101, -1, -1, 5001, -1, -1, 5003}},
      {2, 10, {"通常攻撃", "おお振り(9)", "", "咆哮(1)", "エリクサー(3)", "", "", "逃走"}, {5000, 5100, -1, 5103, 5001, -1, -1, 5002}},
      {3, 1, {"通常攻撃", "ファイア(2)", "", "ヒール(1)", "エリクサー(3)", "", "", "逃走"}, {5000, 5106, -1, 5102, 5001, -1, -1, 5002}},
      {4, 10, {"通常攻撃", "", "連撃(2)", "一閃(1)", "エリクサー(3)", "", "", "逃走"}, {5000, -1, 5104, 5105, 5001, -1, -1, 5002}},
      {5, 1, {"通常攻撃", "", "吸血(1)", "覚醒(0)", "エリクサー(3)", "", "", "逃走"}, {5000, -1, 5107, 5108, 5001, -1, -1, 5002}},
  };
  for (const auto& c : cases) {
    start(c.job);
    DungeonData::setLv(c.level);
    DungeonData::setElixor(3);
    fight();
    EXPECT_EQ(h.labels(), c.labels) << "job " << c.job;
    EXPECT_EQ(h.codes(), c.codes) << "job " << c.job;
    // The stored keys end in the slot index 0 to 7, and empty slots must read back as "" and -1
    // too.
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(h.prefs.getString(storekey::kBattleCaption + std::to_string(i)), c.labels[i]);
      EXPECT_EQ(h.prefs.getInt(storekey::kBattleCode + std::to_string(i)), c.codes[i]);
    }
  }
}

TEST_F(BattleScreenTest, WeaponButtons) {
  const struct {
    int weapon;
    std::string label;
    int code;
  } cases[] = {
      {5, "一閃(1)", 5202},   {13, "連撃(1)", 5203},   {62, "連撃(1)", 5203},   {20, "一撃(1)", 5204},
      {28, "射撃(1)", 5201},  {41, "射撃(1)", 5200},   {45, "治癒(1)", 5205},   {70, "治癒(1)", 5205},
      {54, "灼炎(1)", 5206},  {85, "灼炎(1)", 5206},   {60, "居合い(1)", 5208}, {90, "居合い(1)", 5208},
      {89, "生命の力(1)", 5207}, {0, "", -1},          {4, "", -1},           {99, "", -1},
  };
  start();
  for (const auto& c : cases) {
    DungeonData::setWeapon(c.weapon);
    // The same run starts a battle again for each weapon, so a skill left over from the row before
    // would show: weapon 0 after weapon 89 has to empty slot 5.
    BattleStart(*h.game, kWolf, kHub);
    EXPECT_EQ(h.labels()[5], c.label) << "weapon " << c.weapon;
    EXPECT_EQ(h.codes()[5], c.code) << "weapon " << c.weapon;
    EXPECT_EQ(h.labels()[6], "");
    EXPECT_EQ(h.codes()[6], -1);
  }
}

// Job and weapon skills must not push each other out: 5100 and 5103 keep slots 1 and 3 while the
// weapon's 5200 takes slot 5.
TEST_F(BattleScreenTest, AnAthleteWithTheGunbladeAtLevelTen) {
  start(2);
  DungeonData::setLv(10);
  DungeonData::setWeapon(41);
  DungeonData::setElixor(2);
  fight();
  EXPECT_EQ(h.labels(), (Labels{"通常攻撃", "おお振り(9)", "", "咆哮(1)", "エリクサー(2)", "射撃(1)", "", "逃走"}));
  EXPECT_EQ(h.codes(), (Codes{5000, 5100, -1, 5103, 5001, 5200, -1, 5002}));
}

TEST_F(BattleScreenTest, ButtonLabelsSitLikeChoiceCaptions) {
  start();
  fight();
  auto* left = h.findAs<engine::Label>(kChoiceLabelTag);
  auto* right = h.findAs<engine::Label>(kChoiceLabelTag + 7);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->position(), (engine::Vec2{102, 0.78f * 600}));
  // Slot 7 mirrors slot 0 across a width of 960 and sits 240 lower, at y 468 - 240 = 228.
  EXPECT_EQ(right->position(), (engine::Vec2{960 - 102, 0.78f * 600 - 240}));
  EXPECT_EQ(left->zOrder(), kChoiceLabelZ);
  EXPECT_EQ(left->fontName(), kFont);
  EXPECT_EQ(left->fontSize(), 24);
  EXPECT_EQ(h.findAll(kChoiceLabelTag).size(), 1u);
  // The battle buttons are not the scene's buttons: those stay stored for after the battle.
  EXPECT_NE(h.prefs.getString(storekey::indexed(storekey::kCaption, 0)), "通常攻撃");
}

TEST_F(BattleScreenTest, BattleLinesReplaceTheTextBoxLines) {
  start();
  fight();
  DungeonData::setNowBattleText("一", "二", "三", "四");
  for (int i = 0; i < 4; ++i) {
    MakeBattleText(*h.game, i);
    auto* line = h.findAs<engine::Label>(kTextNames[i]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->string(), (std::array<std::string, 4>{"一", "二", "三", "四"})[i]);
    EXPECT_EQ(line->position(), (engine::Vec2{480 - 230, 160.0f - 40.0f * static_cast<float>(i)}));
    EXPECT_EQ(line->anchorPoint(), (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(line->color(), (engine::Color3{40, 40, 40}));
    EXPECT_FLOAT_EQ(line->scale(), 0.95f);
    EXPECT_EQ(line->zOrder(), kTextZ);
    EXPECT_EQ(h.findAll(kTextNames[i]).size(), 1u);
  }
  // Only 0 to 3 name a line; an index past either end must leave the text as it was.
  MakeBattleText(*h.game, 4);
  MakeBattleText(*h.game, -1);
  EXPECT_EQ(h.text(), (Lines{"一", "二", "三", "四"}));
}

// The bar's x is 185 plus the truncated share of 585: 20 of 40 gives 292.5, so 292 is added.
TEST_F(BattleScreenTest, TheLifeBarDrawnForAGivenLife) {
  start(0, 40);
  const struct {
    int life;
    float x;
  } cases[] = {{0, 185}, {40, 770}, {20, 185 + 292}, {1, 185 + 14}};  // trunc(585 / 40)
  for (const auto& c : cases) {
    h.game->showLife(c.life);
    EXPECT_EQ(h.find(kDamageBarName)->position(), (engine::Vec2{c.x, 533})) << c.life;
    EXPECT_EQ(h.labelText(kLifeName), " " + std::to_string(c.life) + " / 40 ");
    EXPECT_EQ(h.findAll(kDamageBarName).size(), 1u);
  }
  auto* label = h.findAs<engine::Label>(kLifeName);
  EXPECT_TRUE(label->isBitmapFont());
  EXPECT_EQ(label->fontName(), "num-fnt.fnt");
  EXPECT_EQ(label->position(), (engine::Vec2{480, 531}));
  EXPECT_FLOAT_EQ(label->scale(), 1.1f);
}

TEST_F(BattleScreenTest, TheBattleBackgroundIsNotRemembered) {
  start();
  // Read before the switch, so that the check compares against whatever picture the scene stored.
  const std::string before = h.prefs.getString(storekey::kBackPicture);
  setBattleBackSprite(*h.game, "bttleback.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), before);
  EXPECT_TRUE(h.logged("setBackSprite : bttleback.jpg"));
  // The black curtain goes to 100 for the battle's own background.
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 100);
  // The next scene's picture replaces it, even when it is the one shown before the battle.
  h.game->setBackSprite(before);
  EXPECT_EQ(h.findAs<engine::Sprite>(kBackTag)->imageName(), before);
}
}  // namespace
