// SPDX-License-Identifier: MIT
// The music fade: volume from where the music is when it starts to its target,
// the pause at the end, and its copies.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "game/scene/MusicFade.h"

namespace {
// Runs MusicFade actions on a node of a live scene and reads the outcome from the harness's audio.
// SetUp moves the scene into the harness and keeps a plain pointer to its child, then starts
// looped music so there is a track to fade or pause. The tests step time with h.advance, so the
// volume partway through a fade is an exact figure.
struct MusicFadeTest : ::testing::Test {
  engine::testing::Harness h;
  engine::Node* node = nullptr;
  void SetUp() override {
    auto scene = engine::Scene::create();
    node = scene->addChild(engine::Node::create());
    h.run(std::move(scene));
    h.audio.playMusic("bgm_1.mp3", true);
  }
};
}  // namespace

TEST_F(MusicFadeTest, VolumeMovesLinearlyFromTheVolumeAtStart) {
  h.audio.setMusicVolume(1.0f);
  auto fade = MusicFade::create(1.0f, 0.2f, false);
  h.audio.setMusicVolume(0.6f);  // what counts is the volume when the fade starts
  node->runAction(fade);
  h.advance(0.5);
  // Halfway from 0.6 to 0.2 is 0.6 + (0.2 - 0.6) * 0.5 = 0.4; starting from the 1.0 set at
  // creation would give 0.6.
  EXPECT_FLOAT_EQ(h.audio.musicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(fade->startVolume(), 0.6f);
  h.advance(0.5);
  EXPECT_FLOAT_EQ(h.audio.musicVolume(), 0.2f);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  EXPECT_TRUE(h.audio.isMusicPlaying());
}

TEST_F(MusicFadeTest, PauseAtEndPausesOnlyWhenTheFadeEnds) {
  h.audio.setMusicVolume(1.0f);
  node->runAction(MusicFade::create(0.3f, 0.0f, true));
  h.advance(0.29);
  EXPECT_TRUE(h.audio.isMusicPlaying());
  // 0.29 + 0.02 = 0.31 s oversteps the 0.3 s end, yet the volume must stop at the target.
  h.advance(0.02);
  EXPECT_FLOAT_EQ(h.audio.musicVolume(), 0.0f);
  EXPECT_TRUE(h.audio.isMusicPaused());
}

TEST_F(MusicFadeTest, CloneKeepsEverythingReverseDropsThePause) {
  auto fade = MusicFade::create(2.0f, 0.25f, true);
  auto copy = std::dynamic_pointer_cast<MusicFade>(fade->clone());
  auto back = std::dynamic_pointer_cast<MusicFade>(fade->reverse());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_DOUBLE_EQ(copy->duration(), 2.0);
  EXPECT_FLOAT_EQ(copy->targetVolume(), 0.25f);
  EXPECT_TRUE(copy->pausesAtEnd());
  EXPECT_DOUBLE_EQ(back->duration(), 2.0);
  // The reversed fade heads for the same 0.25, not back to a start volume.
  EXPECT_FLOAT_EQ(back->targetVolume(), 0.25f);
  EXPECT_FALSE(back->pausesAtEnd());

  // Ending the reversed copy leaves the music playing.
  node->runAction(back);
  h.advance(2.0);
  EXPECT_TRUE(h.audio.isMusicPlaying());
}

TEST_F(MusicFadeTest, InitWithDurationChangesTargetButNotDuration) {
  auto fade = MusicFade::create(1.0f, 0.5f, false);
  EXPECT_TRUE(fade->initWithDuration(1.0f, 0.1f, true));
  EXPECT_FLOAT_EQ(fade->targetVolume(), 0.1f);
  EXPECT_TRUE(fade->pausesAtEnd());
  // A different duration is refused whole: the target stays 0.1 instead of becoming 0.9.
  EXPECT_FALSE(fade->initWithDuration(3.0f, 0.9f, false));
  EXPECT_FLOAT_EQ(fade->targetVolume(), 0.1f);
}
