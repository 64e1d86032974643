// SPDX-License-Identifier: MIT
// The status read-outs: each node's text, font and placement from the saved run,
// the life bar cover's position, and refreshes that rebuild rather than pile up.
#include <gtest/gtest.h>

#include "game/scene/FrameNodes.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {
using engine::Label;
using engine::Vec2;

// Starts runs with known figures, changes them through DungeonData and compares the nodes that a
// refresh builds with tables of expected values. The newRun() call here gives job 2, a maximum
// life of 20, attack 7, defence 6, luck 4 and 123 in money, which the expected texts rely on
// wherever a test sets nothing else. In these tests the setters change the run and a refresh call
// then brings the screen up to date. The damage bar tests build their own harness, since each case
// needs another maximum.
struct GameSceneStatusTest : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun(2, 20, 7, 6, 4, 123);
  }
};

constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kCentre{0.5f, 0.5f};

// One expected label. A tag of 0 or more finds the node; with -1 the name is used instead.
struct Readout {
  int tag;
  const char* name;
  std::string text;
  const char* font;
  Vec2 position;
  Vec2 anchor;
  float scale;
};

// A failed ASSERT leaves only this function, so the loop in the caller still goes on to the
// remaining rows. The count of one comes first: it catches a label left over from an earlier
// refresh and guards the access to all[0].
void expectReadout(const GameHarness& h, const Readout& r) {
  SCOPED_TRACE(r.tag >= 0 ? std::to_string(r.tag) : std::string(r.name));
  auto all = r.tag >= 0 ? h.findAll(r.tag) : h.findAll(r.name);
  ASSERT_EQ(all.size(), 1u);
  auto* label = dynamic_cast<Label*>(all[0]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->string(), r.text);
  EXPECT_TRUE(label->isBitmapFont());
  EXPECT_EQ(label->fontName(), r.font);
  EXPECT_EQ(label->position(), r.position);
  EXPECT_EQ(label->anchorPoint(), r.anchor);
  EXPECT_FLOAT_EQ(label->scale(), r.scale);
  EXPECT_EQ(label->zOrder(), 1000);
  EXPECT_EQ(label->parent(), h.game);
}
}  // namespace

TEST_F(GameSceneStatusTest, EveryReadoutShowsTheSavedRun) {
  DungeonData::setTamashi(42);
  DungeonData::setDay(3);
  DungeonData::setNowHP(17);
  DungeonData::setEXP(55);
  DungeonData::setWeapon(0);
  DungeonData::setArmor(2);
  DungeonData::setElixor(2);
  DungeonData::setKey(4);
  h.game->refreshAll();

  // Read from the game's own tables, so the test checks how the texts are put together and does
  // not break when a job or an armour is renamed.
  const std::string job = DungeonData::getJobName(2);
  const std::string armor = DungeonData::getArmorName(2);
  const std::string def = std::to_string(DungeonData::getArmorDef(2));
  const Readout readouts[] = {
      {-1, kMoneyName, "123", "num-fnt.fnt", {70, 579}, kLeft, 1.05f},
      {-1, kSoulsName, "42", "white-tamasi.fnt", {860, 579}, kLeft, 1.05f},
      {-1, kDayName, " 3 日目", "sou-f.fnt", {885, 528}, kCentre, 1.1f},
      {-1, kLifeName, " 17 / 20 ", "num-fnt.fnt", {480, 531}, kCentre, 1.1f},
      {kJobCaptionTag, "", "JOB : ", "stats-f.fnt", {10, 137}, kLeft, 1.05f},
      {kJobNameTag, "", job, "weapon-f.fnt", {75, 137}, kLeft, 1.2f},
      {kLevelTag, "", "Lv : 1", "stats-f.fnt", {20, 170}, kLeft, 1.2f},
      {kAttackTag, "", "ATK: 7 + 0 ", "stats-f.fnt", {15, 102}, kLeft, 1.0f},  // no weapon adds nothing
      {kDefenceTag, "", "DEF: 6 + " + def + " ", "stats-f.fnt", {15, 74}, kLeft, 1.0f},
      {kLuckTag, "", "LUK: 4", "stats-f.fnt", {15, 46}, kLeft, 1.0f},
      {kExpTag, "", "EXP: 55", "stats-f.fnt", {15, 18}, kLeft, 1.0f},
      {kWeaponCaptionTag, "", "WEAPON :", "stats-f.fnt", {760, 175}, kLeft, 0.82f},
      {kWeaponNameTag, "", DungeonData::getWeaponName(0), "weapon-f.fnt", {860, 150}, kCentre, 1.0f},
      {kArmourCaptionTag, "", "ARMOR :", "stats-f.fnt", {760, 115}, kLeft, 0.82f},
      {kArmourNameTag, "", armor, "weapon-f.fnt", {860, 90}, kCentre, 1.0f},
      {kElixirCountTag, "", " : 2", "stats-f.fnt", {789, 35}, kLeft, 1.1f},
      {kKeyCountTag, "", " : 4", "stats-f.fnt", {860, 35}, kLeft, 1.1f},
  };
  for (const auto& r : readouts) expectReadout(h, r);
  // The weapon row above takes its text from the same call, so only this line fixes the actual
  // wording for no weapon.
  EXPECT_EQ(DungeonData::getWeaponName(0), "なし");
  EXPECT_EQ(h.find(kDayName)->opacity(), 210);

  const struct {
    int tag;
    const char* frame;
    Vec2 position;
    float scale;
  } icons[] = {{kElixirIconTag, "elixor", {780, 35}, 1.0f}, {kKeyIconTag, "key", {860, 35}, 1.1f}};
  for (const auto& icon : icons) {
    auto* sprite = h.findAs<engine::Sprite>(icon.tag);
    ASSERT_NE(sprite, nullptr) << icon.tag;
    EXPECT_TRUE(sprite->isFrame());
    EXPECT_EQ(sprite->imageName(), icon.frame);
    EXPECT_EQ(sprite->position(), icon.position);
    EXPECT_FLOAT_EQ(sprite->scale(), icon.scale);
  }
}

TEST_F(GameSceneStatusTest, RefreshingTwiceLeavesOneNodeOfEachKind) {
  h.game->refreshAll();
  DungeonData::setMoney(5);
  h.game->refreshAll();
  // Relies on the status tags being consecutive numbers, with one node for each; a tag added
  // between the two ends is checked here as well.
  for (int tag = kJobCaptionTag; tag <= kKeyIconTag; ++tag) EXPECT_EQ(h.findAll(tag).size(), 1u) << tag;
  for (const char* name : {kMoneyName, kSoulsName, kDayName, kLifeName, kDamageBarName})
    EXPECT_EQ(h.findAll(name).size(), 1u) << name;
  EXPECT_EQ(h.labelText(kMoneyName), "5");
  // The frame's first icons went with the first refresh: no picture is left under a count.
  EXPECT_NE(h.findAs<Label>(kKeyCountTag), nullptr);
  EXPECT_EQ(h.findAs<engine::Sprite>(kElixirIconTag)->imageName(), "elixor");
}

TEST_F(GameSceneStatusTest, SingleRefreshesRebuildOnlyTheirOwnNodes) {
  // Kept from before the refresh: finding the same pointers afterwards shows these nodes were not
  // rebuilt.
  auto* money = h.find(kMoneyName);
  auto* stats = h.find(kLuckTag);
  DungeonData::setDay(9);
  h.game->refreshSouLabel();
  EXPECT_EQ(h.labelText(kDayName), " 9 日目");
  EXPECT_EQ(h.find(kMoneyName), money);
  EXPECT_EQ(h.find(kLuckTag), stats);
}

TEST(GameSceneDamageBar, CoverStartsWhereTheLifeEnds) {
  // The bar spans 585 units, from x 185 to 770, and the cover's x is 185 plus the share of life
  // left, cut to a whole number. For 7 of 20 that is 204.75, cut to 204, so 389.
  const struct {
    int maximum;
    int life;
    float x;
  } cases[] = {
      {20, 20, 770},  // full life: the bar is uncovered
      {20, 0, 185},   // no life: the cover hides it all
      {20, 7, 389},   // 185 + trunc(0.35 x 585)
      {15, 11, 614},  // the quotient in single precision: 0.73333335f x 585 = 429.000...; in double 428.99...
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.life << "/" << c.maximum);
    GameHarness h;
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun(0, c.maximum);
    DungeonData::setNowHP(c.life);
    h.game->refreshDamageBar();
    auto* cover = h.findAs<engine::Sprite>(kDamageBarName);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->imageName(), "damagebar.png");
    EXPECT_EQ(cover->position(), (Vec2{c.x, 533}));
    // Anchored at its left edge, the cover's x is the point where the hidden part of the bar
    // begins.
    EXPECT_EQ(cover->anchorPoint(), kLeft);
    EXPECT_EQ(cover->zOrder(), 46);
  }
}

TEST(GameSceneDamageBar, ABrokenSaveWithoutMaximumShowsAnEmptyBar) {
  GameHarness h;
  h.prefs.setBool(storekey::kFirstGame, true);
  h.newRun();
  // Written straight to the preferences after the run has started. Dividing the life by a maximum
  // of 0 gives no usable share, so refreshDamageBar() has to treat this case as no life at all: x
  // is 185 + 0.
  h.prefs.setInt(storekey::kMaxLife, 0);
  h.game->refreshDamageBar();
  EXPECT_EQ(h.find(kDamageBarName)->position(), (Vec2{185, 533}));
}
