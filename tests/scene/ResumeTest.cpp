// SPDX-License-Identifier: MIT
// Resume: the adventure screen rebuilt from the scene snapshot — text, buttons,
// pictures, curtains, music, chest, roulette, and a battle in progress.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/scene/FrameNodes.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {
using Lines = std::array<std::string, 4>;
using Labels = std::array<std::string, 8>;
using Codes = std::array<int, 8>;

// The battle test uses one monster of each type because the type decides the track: bgm_30.mp3 for
// this one, bgm_31.mp3 for the rare one.
constexpr int kOrdinaryMonster = 3;  // type 0
constexpr int kRareMonster = 51;     // type 10

// Each test first brings the store to the state of a run that was left, either by playing through
// h.game or by writing the keys directly, and then calls openGame, which rebuilds the screen from
// that store. The checks read the rebuilt nodes, captions, codes and started music. Tests that
// loop over a table build their own GameHarness per case, so that no key or node of one case
// reaches the next; they therefore repeat the kFirstGame setting made here.
struct ResumeTest : ::testing::Test {
  GameHarness h;
  void SetUp() override { h.prefs.setBool(storekey::kFirstGame, true); }

  // A snapshot as a run leaves it, written straight into the store.
  void snapshot(const Labels& labels, const Codes& codes, const Lines& lines) {
    h.prefs.setBool(storekey::kContinue, true);
    // Each slot has its own pair of keys, the base name with the slot number 0 to 7 appended. An
    // empty slot is an empty caption with code -1.
    for (int i = 0; i < 8; ++i) {
      h.prefs.setString(storekey::kCaption + std::to_string(i), labels[i]);
      h.prefs.setInt(storekey::kCode + std::to_string(i), codes[i]);
    }
    for (int i = 0; i < 4; ++i) h.prefs.setString(storekey::kTextLine + std::to_string(i), lines[i]);
  }
  engine::Sprite* sprite(int tag) const { return h.findAs<engine::Sprite>(tag); }
  engine::Sprite* sprite(std::string_view name) const { return h.findAs<engine::Sprite>(name); }
  // Looks through the whole list of started tracks, so it also holds when another track was
  // started before or after this one.
  bool musicStarted(const std::string& file) const {
    const auto started = h.audio.musicStarted();
    return std::find(started.begin(), started.end(), file) != started.end();
  }
};

TEST_F(ResumeTest, TheLastRememberedTextComesBackNotTheShortReply) {
  h.newRun();
  // The ^ separates lines: this text fills the first two of the four lines and leaves the others
  // empty.
  h.game->setTextBox("店の奥に男がいる。^何か買うか？");
  // Buttons are numbered from 1 but read back from 0, so button 4 is expected at index 3 of
  // labels() and codes(). Positions not listed come back as an empty caption and -1.
  h.game->setButtons({{1, "【未探索地点】", 1000}, {4, "買う", 1201}, {8, "闇に戻る", 999}});
  h.game->setTextBox2("お金が足りない……。");
  // The short reply has to be on screen before the reopening; otherwise finding the older text
  // afterwards would prove nothing.
  ASSERT_EQ(h.text(), (Lines{"お金が足りない……。", "", "", ""}));

  h.openGame();
  EXPECT_TRUE(h.logged("load -start"));
  EXPECT_TRUE(h.logged("load -isNotBattle"));
  EXPECT_TRUE(h.logged("load -end"));
  EXPECT_EQ(h.text(), (Lines{"店の奥に男がいる。", "何か買うか？", "", ""}));
  EXPECT_EQ(h.labels(), (Labels{"【未探索地点】", "", "", "買う", "", "", "", "闇に戻る"}));
  EXPECT_EQ(h.codes(), (Codes{1000, -1, -1, 1201, -1, -1, -1, 999}));
  // Unexplored places come back dimmed; other captions at full strength.
  EXPECT_EQ(h.find(kChoiceLabelTag)->opacity(), 140);
  EXPECT_EQ(h.find(kChoiceLabelTag + 3)->opacity(), 255);
  // Exactly one node per name or tag: a second would mean that the rebuilt screen was laid over an
  // old one.
  EXPECT_EQ(h.findAll(kTextNames[0]).size(), 1u);
  EXPECT_EQ(h.findAll(kChoiceLabelTag).size(), 1u);
  // Nothing was replayed: the hub's scene did not run again.
  EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "event : 999"), 1);
}

TEST_F(ResumeTest, PicturesCurtainsAndMusicComeBack) {
  // Captions left out of the list default to empty strings, but codes left out would become 0, so
  // every -1 is written out.
  snapshot({"進む"}, {1001, -1, -1, -1, -1, -1, -1, -1}, {"霧の中", "", "", ""});
  h.prefs.setString(storekey::kBackPicture, "b_3.jpg");
  h.prefs.setString(storekey::kSubPicture, "s_2.png");
  h.prefs.setInt(storekey::kBlackCurtain, 120);
  h.prefs.setInt(storekey::kWhiteCurtain, 40);
  h.prefs.setInt(storekey::kMusic, 5);
  // -1 stands for no roulette in progress. 0 can't, because it is a real count that still shows a
  // picture (rou6.png in the roulette test).
  h.prefs.setInt(storekey::kChambersLeft, -1);
  h.openGame();
  h.advance(1.5);

  auto* back = sprite(kBackTag);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->imageName(), "b_3.jpg");
  EXPECT_EQ(back->zOrder(), 10);
  EXPECT_FLOAT_EQ(back->scale(), 1.2f);
  EXPECT_EQ(back->opacity(), 255);
  auto* sub = sprite(kSubTag);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->imageName(), "s_2.png");
  EXPECT_EQ(sub->zOrder(), 14);
  EXPECT_EQ(h.find(kBlackCurtain)->opacity(), 120);
  EXPECT_EQ(h.find(kWhiteCurtain)->opacity(), 40);
  // The stored number is part of the file name: 5 must start bgm_5.mp3 and also be reported as the
  // current music.
  EXPECT_TRUE(musicStarted("bgm_5.mp3"));
  EXPECT_EQ(h.game->currentMusic(), 5);
  EXPECT_FALSE(h.hasNode(kChestName));
  EXPECT_FALSE(h.hasNode(kRevolverName));
  EXPECT_EQ(h.text(), (Lines{"霧の中", "", "", ""}));
}

TEST_F(ResumeTest, NoSubPictureWhenNoneWasShown) {
  // No sub picture key is written here. The back picture is, so that finding it shows the pictures
  // were rebuilt and the missing sub picture means something.
  snapshot({}, {-1, -1, -1, -1, -1, -1, -1, -1}, {});
  h.prefs.setString(storekey::kBackPicture, "b_0.jpg");
  h.prefs.setInt(storekey::kChambersLeft, -1);
  h.openGame();
  EXPECT_NE(sprite(kBackTag), nullptr);
  EXPECT_FALSE(h.hasNode(kSubTag));
}

TEST_F(ResumeTest, ChestAndRouletteComeBack) {
  // The roulette picture counts the chambers used, 6 minus those left: 6 left gives rou0.png, 4
  // gives rou2.png and 0 gives rou6.png. Chest 0 shows nothing, 1 the hako_c.png picture and 2
  // hako_o.png.
  const struct {
    int chest;
    const char* chestPicture;  // nullptr: none
    int chambers;
    const char* roulettePicture;
  } cases[] = {
      {0, nullptr, -1, nullptr},
      {1, "hako_c.png", 6, "rou0.png"},
      {2, "hako_o.png", 4, "rou2.png"},
      {1, "hako_c.png", 0, "rou6.png"},
  };
  for (const auto& c : cases) {
    // Gives each case its own number in a failure message: chest 2 with 4 chambers reads 24, and
    // the case with neither reads -1.
    SCOPED_TRACE(c.chest * 10 + c.chambers);
    GameHarness fresh;
    fresh.prefs.setBool(storekey::kFirstGame, true);
    fresh.prefs.setBool(storekey::kContinue, true);
    fresh.prefs.setString(storekey::kBackPicture, "b_1.jpg");
    fresh.prefs.setInt(storekey::kChest, c.chest);
    fresh.prefs.setInt(storekey::kChambersLeft, c.chambers);
    fresh.openGame();
    fresh.advance(1.0);
    auto* box = fresh.findAs<engine::Sprite>(kChestName);
    if (c.chestPicture) {
      // ASSERT rather than EXPECT, since the next lines dereference the pointer; a failure ends
      // the whole test, remaining cases included.
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->imageName(), c.chestPicture);
      EXPECT_EQ(box->position(), (engine::Vec2{480, 360}));
      EXPECT_EQ(box->zOrder(), kChestZ);
    } else {
      EXPECT_EQ(box, nullptr);
    }
    auto* revolver = fresh.findAs<engine::Sprite>(kRevolverName);
    if (c.roulettePicture) {
      ASSERT_NE(revolver, nullptr);
      EXPECT_EQ(revolver->imageName(), c.roulettePicture);
    } else {
      EXPECT_EQ(revolver, nullptr);
    }
  }
}

TEST_F(ResumeTest, ABattleComesBackWithItsBackgroundEnemyButtonsAndText) {
  const struct {
    int monster;
    int life;
    const char* music;
  } cases[] = {
      {kOrdinaryMonster, 12, "bgm_30.mp3"},
      {kRareMonster, 3, "bgm_31.mp3"},
      {kOrdinaryMonster, 0, "bgm_30.mp3"},  // the enemy had already fallen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monster * 100 + c.life);
    GameHarness fresh;
    fresh.prefs.setBool(storekey::kFirstGame, true);
    fresh.prefs.setBool(storekey::kContinue, true);
    // This flag sends the load down its battle branch, which the two log checks after openGame
    // confirm.
    fresh.prefs.setBool(storekey::kBattle, true);
    // What the scene before the battle left must not show through.
    fresh.prefs.setString(storekey::kBackPicture, "b_4.jpg");
    fresh.prefs.setString(storekey::kSubPicture, "s_1.png");
    fresh.prefs.setInt(storekey::kBlackCurtain, 200);
    // Scene buttons and text are filled with values that differ from the battle's, so reading the
    // wrong set of keys shows up: slot 0 would come back with code 1003 instead of 5000.
    fresh.prefs.setString(storekey::indexed(storekey::kCaption, 0), "逃げる");
    fresh.prefs.setInt(storekey::indexed(storekey::kCode, 0), 1003);
    fresh.prefs.setString(storekey::indexed(storekey::kTextLine, 0), "何かがいる。");
    const Labels battle{"通常攻撃", "", "", "", "エリクサー(2)", "", "", "逃走"};
    const Codes codes{5000, -1, -1, -1, 5001, -1, -1, 5002};
    for (int i = 0; i < 8; ++i) {
      fresh.prefs.setString(storekey::kBattleCaption + std::to_string(i), battle[i]);
      fresh.prefs.setInt(storekey::kBattleCode + std::to_string(i), codes[i]);
    }
    // The static DungeonData calls take no harness, so they come after fresh is built and before
    // openGame, which must find the enemy and battle text already stored.
    DungeonData::setNowMonsterID(c.monster);
    DungeonData::setNowMonsterHP(c.life);
    DungeonData::setNowBattleText("ミイラが現れた！", "お前の攻撃。", "3 のダメージを与えた。", "");
    fresh.openGame();
    EXPECT_TRUE(fresh.logged("load -isBattle"));
    EXPECT_FALSE(fresh.logged("load -isNotBattle"));
    fresh.advance(1.5);

    auto* back = fresh.findAs<engine::Sprite>(kBackTag);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->imageName(), "bttleback.jpg");
    EXPECT_EQ(back->position(), (engine::Vec2{480, 350}));
    // A count of one shows that the scene's b_4.jpg was not also drawn behind the battle
    // background.
    EXPECT_EQ(fresh.findAll(kBackTag).size(), 1u);
    EXPECT_FALSE(fresh.hasNode(kSubTag));
    EXPECT_EQ(fresh.find(kBlackCurtain)->opacity(), 0);

    auto* mob = fresh.findAs<engine::Sprite>(kEnemyName);
    // With life 0 only the enemy's sprite is missing; background, smoke, buttons, text and music
    // are still expected, as for a living one.
    if (c.life > 0) {
      ASSERT_NE(mob, nullptr);
      EXPECT_EQ(mob->imageName(), "mob_" + std::to_string(c.monster) + ".png");
      EXPECT_EQ(mob->color(), (engine::Color3{220, 220, 220}));
      EXPECT_EQ(mob->position(), (engine::Vec2{480, 330}));
      EXPECT_EQ(mob->zOrder(), 15);
    } else {
      EXPECT_EQ(mob, nullptr);
    }
    auto* smoke = fresh.findAs<engine::ParticleSystem>(kParticleTag);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->file(), "smoker.plist");
    EXPECT_EQ(smoke->position(), (engine::Vec2{480, 400}));

    EXPECT_EQ(fresh.labels(), battle);
    EXPECT_EQ(fresh.codes(), codes);
    EXPECT_EQ(fresh.find(kChoiceLabelTag)->opacity(), 255);
    EXPECT_EQ(fresh.text(), (Lines{"ミイラが現れた！", "お前の攻撃。", "3 のダメージを与えた。", ""}));
    const auto started = fresh.audio.musicStarted();
    // Compares the whole list, so a scene track started before the battle's would fail here even
    // if the right one followed.
    EXPECT_EQ(started, (std::vector<std::string>{c.music}));
    // The battle's text is shown only: the remembered scene text stays as it was.
    EXPECT_EQ(fresh.prefs.getString(storekey::indexed(storekey::kTextLine, 0)), "何かがいる。");
  }
}

TEST_F(ResumeTest, AResumedHubMarksThePlaceChosenAsBeforeTheRunWasLeft) {
  h.newRun();
  // Leaves slot 1 as the only unexplored place, so that choosing it later completes all eight.
  for (int slot = 0; slot < 8; ++slot) {
    if (slot != 1) DungeonData::setFoundedTrue(slot);
  }
  h.game->event(999);
  ASSERT_TRUE(h.game->isPlaceChoice());

  // Closed at the hub and opened again: choosing the last unexplored place marks it.
  h.openGame();
  EXPECT_TRUE(h.game->isPlaceChoice());
  // Button 2 is slot 1, as buttons count from 1. Choosing it must both mark the place and end the
  // place choice, or later buttons would mark places too.
  ASSERT_TRUE(h.choose(2));
  EXPECT_TRUE(DungeonData::isFounded(1));
  EXPECT_FALSE(h.game->isPlaceChoice());

  // Closed in the place's scene: its buttons mark nothing.
  h.openGame();
  EXPECT_FALSE(h.game->isPlaceChoice());

  // Scripts the random draw as 0 before the hub is entered, so that the hint expected on the last
  // line is a fixed one.
  ScriptedRandom draws({0});
  h.game->event(999);
  // Now that slot 1 is explored, its button carries the place's own name.
  EXPECT_EQ(h.labels()[1], DungeonData::getDarkPlaceNames()[1]);
  EXPECT_EQ(h.text()[3], "【ヒント】闇の底で眠ることができる。");
}
}  // namespace
