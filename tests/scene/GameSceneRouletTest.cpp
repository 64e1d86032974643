// SPDX-License-Identifier: MIT
// The revolver picture: one picture per number of chambers left with its entrance,
// never two at once, and the saved flag cleared when the game is over.
#include <gtest/gtest.h>

#include "game/scene/FrameNodes.h"
#include "engine/Sprite.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {
using engine::Vec2;

// Passes numbers of chambers left to setRoulet() and looks at the node called kRevolverName. The
// picture's number is 6 minus the chambers left: 6 gives rou0.png, faded in while it rises with a
// sound, and 5 down to 0 give the next ones, at full opacity with a silent jolt. Each call first
// takes away the picture of the one before, and deleteRoulet() removes it and commits the flag as
// false.
struct GameSceneRouletTest : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun();
    h.audio.clear();
  }
  [[nodiscard]] engine::Sprite* revolver() const { return h.findAs<engine::Sprite>(kRevolverName); }
};
}  // namespace

TEST_F(GameSceneRouletTest, AFullCylinderIsRaisedIntoView) {
  h.game->setRoulet(6);
  auto* picture = revolver();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->imageName(), "rou0.png");
  EXPECT_EQ(picture->zOrder(), 49);
  EXPECT_EQ(picture->position(), (Vec2{400, 300}));
  EXPECT_EQ(picture->opacity(), 0);
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_kamae.mp3"}));
  h.advance(0.3);
  EXPECT_EQ(picture->opacity(), 255);
  // The rise fits a steady 100 units a second: 30 after 0.3 s, and the full 50 after 0.5 s.
  EXPECT_NEAR(picture->position().y, 330, 1e-3);
  h.advance(0.2);
  EXPECT_NEAR(picture->position().y, 350, 1e-3);
  EXPECT_EQ(picture->position().x, 400);
}

TEST_F(GameSceneRouletTest, EverySurvivedPullJoltsThePictureOfWhatIsLeft) {
  for (int left = 5; left >= 0; --left) {
    SCOPED_TRACE(left);
    h.game->setRoulet(left);
    auto* picture = revolver();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(h.findAll(kRevolverName).size(), 1u);
    EXPECT_EQ(picture->imageName(), kRevolverName + std::to_string(6 - left) + ".png");
    EXPECT_EQ(picture->opacity(), 255);
    h.advance(0.1);
    // The jolt lifts the picture from 350 to 400 in 0.1 s, and it is back at 350 by 0.8 s.
    EXPECT_NEAR(picture->position().y, 400, 1e-3);
    h.advance(0.7);
    EXPECT_NEAR(picture->position().y, 350, 1e-3);
  }
  EXPECT_TRUE(h.audio.effects().empty());
}

TEST_F(GameSceneRouletTest, StartingTwiceShowsOneFreshPicture) {
  h.game->setRoulet(6);
  h.advance(1.0);
  h.game->setRoulet(6);
  EXPECT_EQ(h.findAll(kRevolverName).size(), 1u);
  EXPECT_EQ(revolver()->opacity(), 0);
  EXPECT_EQ(revolver()->position(), (Vec2{400, 300}));
}

TEST_F(GameSceneRouletTest, OtherValuesOnlyRemoveThePicture) {
  for (int value : {-1, 7}) {
    // Put up anew in each round, so that there is a picture for the odd value to remove.
    h.game->setRoulet(3);
    ASSERT_NE(revolver(), nullptr);
    h.game->setRoulet(value);
    EXPECT_EQ(revolver(), nullptr) << value;
  }
  EXPECT_EQ(h.prefs.getInt(storekey::kChambersLeft), -1);  // the count belongs to the tavern scenes
}

TEST_F(GameSceneRouletTest, DeletingClearsAndSavesTheFlagEvenWithNothingShown) {
  h.prefs.setBool(storekey::kRoulette, true);
  h.game->deleteRoulet();
  EXPECT_FALSE(h.prefs.getBool(storekey::kRoulette));
  EXPECT_EQ(std::get<bool>(h.store->committed.at(storekey::kRoulette)), false);
  // Nothing pending means deleteRoulet() flushed its write itself and does not wait for a later
  // save.
  EXPECT_EQ(h.prefs.pendingCount(), 0u);

  h.game->setRoulet(2);
  h.game->deleteRoulet();
  EXPECT_EQ(revolver(), nullptr);
}
