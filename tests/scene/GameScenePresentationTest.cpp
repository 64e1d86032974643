// SPDX-License-Identifier: MIT
// Scene pictures, particles and curtains: the back picture's fade and drift and the
// same-name rule, the sub picture's three cases, particles restarting, the curtains
// and what is saved for resume.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/scene/FrameNodes.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {
using engine::Vec2;

// Calls the picture, particle and curtain methods directly, then steps the clock and compares
// positions, opacities and saved values with exact figures. Pictures are looked up by tag through
// back() and sub(), so these give whatever node is there now, while a pointer kept from before a
// call tells whether the same node is still in place. The last two tests go through whole screens
// instead: one rebuilt from the store, one reached by pressing the hub's buttons.
struct GameScenePresentationTest : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun();
    h.advance(1.0);  // let the hub's own pictures settle
    // Lines logged while the hub opened could otherwise satisfy the logged() checks of a test.
    h.log.clear();
  }
  [[nodiscard]] engine::Sprite* back() const { return h.findAs<engine::Sprite>(kBackTag); }
  [[nodiscard]] engine::Sprite* sub() const { return h.findAs<engine::Sprite>(kSubTag); }
};
}  // namespace

TEST_F(GameScenePresentationTest, BackPictureFadesInAndDriftsForever) {
  h.game->setBackSprite("b_3.jpg");
  auto* picture = back();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->imageName(), "b_3.jpg");
  EXPECT_EQ(picture->zOrder(), 10);
  EXPECT_FLOAT_EQ(picture->scale(), 1.2f);
  EXPECT_EQ(picture->position(), (Vec2{480, 350}));
  EXPECT_EQ(picture->opacity(), 0);
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_3.jpg");
  EXPECT_TRUE(h.logged("setBackSprite : b_3.jpg"));

  h.advance(0.5);
  EXPECT_EQ(picture->opacity(), 255);
  // One cycle takes 36 s: 15 s from x 480 to 425, 3 s of rest, 15 s back, 3 s of rest, then the
  // same again, so 51 s is the end of the second way out. Half way through the first, at 7.5 s, x
  // is 480 - 27.5 = 452.5.
  const struct {
    double at;
    float x;
  } drift[] = {{7.5, 452.5f}, {15, 425}, {18, 425}, {33, 480}, {36, 480}, {51, 425}};
  // Starts at 0.5 because the fade in has already used that much of the drift's time.
  double now = 0.5;
  for (const auto& d : drift) {
    h.advance(d.at - now);
    now = d.at;
    EXPECT_NEAR(picture->position().x, d.x, 1e-3) << d.at;
    EXPECT_EQ(picture->position().y, 350);
  }
  EXPECT_EQ(h.findAll(kBackTag).size(), 1u);
}

TEST_F(GameScenePresentationTest, TheSameBackPictureNeverRestarts) {
  h.game->setBackSprite("b_3.jpg");
  h.advance(7.5);
  auto* picture = back();
  const Vec2 where = picture->position();
  // A marker that a repeated call would overwrite if it saved the name. It also makes the store
  // disagree with the screen, so keeping the picture below shows that the name is compared with
  // what is shown and not with what is saved.
  h.prefs.setString(storekey::kBackPicture, "changed elsewhere");

  h.game->setBackSprite("b_3.jpg");
  EXPECT_EQ(back(), picture);
  EXPECT_EQ(h.findAll(kBackTag).size(), 1u);
  EXPECT_EQ(picture->opacity(), 255);
  EXPECT_EQ(picture->position(), where);
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "changed elsewhere");  // nothing written either
  h.advance(7.5);
  EXPECT_NEAR(picture->position().x, 425, 1e-3);  // the drift goes on undisturbed

  h.game->setBackSprite("b_4.jpg");
  EXPECT_EQ(h.findAll(kBackTag).size(), 1u);
  EXPECT_EQ(back()->imageName(), "b_4.jpg");
  EXPECT_EQ(back()->opacity(), 0);
}

TEST_F(GameScenePresentationTest, SubPictureShowsReplacesKeepsAndClears) {
  h.prefs.setString(storekey::kSubPicture, "s_9.png");
  h.game->setSubSprite("");  // nothing shown: still written
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  EXPECT_EQ(sub(), nullptr);
  EXPECT_TRUE(h.logged("setSubSprite : "));
  // The three log words tell which case ran: test1 for an empty name, test3 for a new picture,
  // test2 for the name already shown.
  EXPECT_TRUE(h.logged("test1"));

  h.game->setSubSprite("s_2.png");
  auto* picture = sub();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(h.logged("test3"));
  EXPECT_EQ(picture->imageName(), "s_2.png");
  EXPECT_EQ(picture->zOrder(), 14);
  EXPECT_EQ(picture->position(), (Vec2{480, 350}));
  EXPECT_FLOAT_EQ(picture->scale(), 1.0f);
  EXPECT_EQ(picture->opacity(), 0);
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "s_2.png");
  h.advance(0.25);
  EXPECT_NEAR(picture->opacity(), 127, 1);
  h.advance(0.25);
  EXPECT_EQ(picture->opacity(), 255);

  h.game->setSubSprite("s_2.png");
  EXPECT_TRUE(h.logged("test2"));
  EXPECT_EQ(sub(), picture);
  EXPECT_EQ(picture->opacity(), 255);

  h.game->setSubSprite("s_5.png");
  EXPECT_EQ(h.findAll(kSubTag).size(), 1u);
  EXPECT_EQ(sub()->imageName(), "s_5.png");

  h.game->setSubSprite("");
  EXPECT_EQ(sub(), nullptr);
  EXPECT_EQ(h.prefs.getString(storekey::kSubPicture), "");
  // Once cleared, the same name shows the picture again.
  h.log.clear();
  // Clearing has to forget the shown name as well as remove the node; otherwise this call would
  // count as a repeat and leave the screen empty.
  h.game->setSubSprite("s_5.png");
  EXPECT_TRUE(h.logged("test3"));
  EXPECT_NE(sub(), nullptr);
}

TEST_F(GameScenePresentationTest, EveryParticleCallStartsTheEffectOver) {
  h.game->setParticle("smoker.plist");
  h.advance(2.0);
  auto* first = h.findAs<engine::ParticleSystem>(kParticleTag);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->elapsed(), 2.0, 1e-9);
  EXPECT_EQ(first->position(), (Vec2{480, 400}));
  EXPECT_EQ(first->zOrder(), 12);

  // Unlike the back picture, the same file name is no reason to keep the node. The restart is read
  // from elapsed() and not from the pointer, since a new object may get the address of the freed
  // one.
  h.game->setParticle("smoker.plist");
  ASSERT_EQ(h.findAll(kParticleTag).size(), 1u);
  auto* again = h.findAs<engine::ParticleSystem>(kParticleTag);
  EXPECT_EQ(again->file(), "smoker.plist");
  EXPECT_EQ(again->elapsed(), 0.0);

  h.game->setParticle("part_storm2.plist");
  EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag)->file(), "part_storm2.plist");
  h.game->setParticle("");
  EXPECT_FALSE(h.hasNode(kParticleTag));
}

TEST_F(GameScenePresentationTest, CurtainsFadeToTheirOpacitiesAndAreSaved) {
  auto* black = h.find(kBlackCurtain);
  auto* white = h.find(kWhiteCurtain);
  ASSERT_NE(black, nullptr);
  ASSERT_NE(white, nullptr);
  // The targets are saved at once, before the 0.6 s fade has moved anything; half way, at 0.3 s,
  // the curtains stand at 125 and 30.
  h.game->refreshFade(250, 60);
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 250);
  EXPECT_EQ(h.prefs.getInt(storekey::kWhiteCurtain), 60);
  h.advance(0.3);
  EXPECT_NEAR(black->opacity(), 125, 1);
  EXPECT_NEAR(white->opacity(), 30, 1);
  h.advance(0.3);
  EXPECT_EQ(black->opacity(), 250);  // the scene is nearly black
  EXPECT_EQ(white->opacity(), 60);
  EXPECT_EQ(black->zOrder(), 13);

  h.game->refreshFade(0, 0);
  h.advance(0.6);
  EXPECT_EQ(black->opacity(), 0);
  EXPECT_EQ(white->opacity(), 0);
}

TEST_F(GameScenePresentationTest, SingleCurtainFadesTakeTheOpacityModulo256) {
  // The shown value is the low eight bits of the one asked for: 300 - 256 = 44, and -1 wraps to
  // 255.
  const struct {
    int asked;
    int shown;
  } cases[] = {{120, 120}, {256, 0}, {300, 44}, {-1, 255}};
  for (const auto& c : cases) {
    h.game->blackFade(c.asked, 0.1f);
    // Twice as long as the black fade, so black is checked after the first 0.1 s and white after
    // the second.
    h.game->whiteFade(c.asked, 0.2f);
    h.advance(0.1);
    EXPECT_EQ(h.find(kBlackCurtain)->opacity(), c.shown) << c.asked;
    h.advance(0.1);
    EXPECT_EQ(h.find(kWhiteCurtain)->opacity(), c.shown) << c.asked;
  }
  // Curtains are not saved by a single fade.
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 0);
}

TEST_F(GameScenePresentationTest, ResumeShowsTheSamePicturesAndCurtains) {
  h.game->setBackSprite("h_2.jpg");
  h.game->setSubSprite("s_4.png");
  h.game->refreshFade(250, 40);
  h.advance(1.0);

  h.openGame();  // the run is continued: the screen is rebuilt from the store
  // As long as a refreshFade() takes, so the curtains can reach their saved opacities.
  h.advance(0.6);
  EXPECT_EQ(back()->imageName(), "h_2.jpg");
  EXPECT_EQ(sub()->imageName(), "s_4.png");
  EXPECT_EQ(h.find(kBlackCurtain)->opacity(), 250);
  EXPECT_EQ(h.find(kWhiteCurtain)->opacity(), 40);
}

TEST_F(GameScenePresentationTest, TheDayCycleScenesShowTheirPicturesCurtainsAndMusic) {
  // The hub of a new run.
  EXPECT_EQ(back()->imageName(), "b_0.jpg");
  EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag)->file(), "smoker.plist");
  EXPECT_EQ(h.audio.currentMusic(), "bgm_0.mp3");
  EXPECT_EQ(sub(), nullptr);

  const auto codes = h.codes();
  const auto darkness = std::find(codes.begin(), codes.end(), 1990);
  ASSERT_NE(darkness, codes.end());
  // choose() counts buttons from 1 and the code list from 0, hence the + 1: a code found at index
  // 2 is button 3.
  ASSERT_TRUE(h.choose(static_cast<int>(darkness - codes.begin()) + 1));
  EXPECT_EQ(back()->imageName(), "b_12.jpg");
  EXPECT_EQ(h.prefs.getString(storekey::kBackPicture), "b_12.jpg");
  EXPECT_EQ(h.findAs<engine::ParticleSystem>(kParticleTag)->elapsed(), 0.0);  // restarted
  h.advance(1.0);
  EXPECT_EQ(h.audio.currentMusic(), "bgm_9.mp3");

  h.advance(1.0);
  ASSERT_TRUE(h.choose(5));  // to sleep
  h.advance(0.6);
  EXPECT_EQ(h.find(kBlackCurtain)->opacity(), 200);
  EXPECT_EQ(h.prefs.getInt(storekey::kBlackCurtain), 200);
}
