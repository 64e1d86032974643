// SPDX-License-Identifier: MIT
// Music changes on the adventure screen: the one-second fade out, the late start of
// the last track asked for, the volume setting, battle music and sound effects.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {
using Kind = engine::AudioEvent::Kind;

// A new run whose first music has started and settled, with the audio log cleared.
struct SettledRun {
  GameHarness h;
  explicit SettledRun(float attenuation = 0.0f) {
    h.prefs.setBool(storekey::kFirstGame, true);
    h.prefs.setFloat(storekey::kVolume, attenuation);
    h.newRun();
    h.advance(2.0);
    h.audio.clear();
  }
  [[nodiscard]] std::vector<engine::AudioEvent> plays() const {
    std::vector<engine::AudioEvent> out;
    for (const auto& e : h.audio.events())
      if (e.kind == Kind::PlayMusic) out.push_back(e);
    return out;
  }
};

struct GameSceneSoundTest : ::testing::Test, SettledRun {};

int firstMonsterOfType(int type) {
  for (int m = 0; m < 1000; ++m)
    if (DungeonData::getMonsterType(m) == type) return m;
  return -1;
}
}  // namespace

TEST_F(GameSceneSoundTest, TwoChangesWithinASecondStartOnlyTheSecondOneSecondLater) {
  const double t0 = h.now();
  h.game->setBGM(3);
  h.advance(0.5);
  EXPECT_FLOAT_EQ(h.audio.musicVolume(), 0.5f);  // the old track is fading out
  h.game->setBGM(4);
  h.advance(0.99);
  EXPECT_TRUE(plays().empty());
  h.advance(0.02);

  const auto started = plays();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].file, "bgm_4.mp3");
  EXPECT_TRUE(started[0].loop);
  EXPECT_NEAR(started[0].time, t0 + 1.5, 1e-6);
  EXPECT_FLOAT_EQ(started[0].value, 0.0f);  // it comes in from silence
  EXPECT_EQ(h.prefs.getInt(storekey::kMusic), 4);
  EXPECT_EQ(h.game->currentMusic(), 4);

  h.advance(0.3);
  EXPECT_FLOAT_EQ(h.audio.musicVolume(), 1.0f);
  EXPECT_EQ(h.audio.currentMusic(), "bgm_4.mp3");
  h.advance(5.0);
  EXPECT_EQ(plays().size(), 1u);
}

TEST_F(GameSceneSoundTest, TheSameNumberLeavesTheMusicAloneEvenWhenPaused) {
  ASSERT_EQ(h.game->currentMusic(), 0);  // the hub's music
  h.audio.pauseMusic();
  h.audio.clear();
  h.game->setBGM(0);
  h.advance(3.0);
  EXPECT_TRUE(h.audio.events().empty());
  EXPECT_TRUE(h.audio.isMusicPaused());
}

TEST(GameSceneSound, NewTrackEndsAtTheSetVolume) {
  const struct {
    float attenuation;
    float audible;
  } cases[] = {{0.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attenuation);
    SettledRun run(c.attenuation);
    auto& h = run.h;
    EXPECT_FLOAT_EQ(h.game->getVolume(), c.audible);
    h.game->setBGM(7);
    h.advance(1.0);
    ASSERT_EQ(run.plays().size(), 1u);  // even with the volume all the way down
    EXPECT_EQ(run.plays()[0].file, "bgm_7.mp3");
    EXPECT_FLOAT_EQ(run.plays()[0].value, 0.0f);
    h.advance(0.15);
    EXPECT_FLOAT_EQ(h.audio.musicVolume(), c.audible / 2);
    h.advance(0.15);
    EXPECT_FLOAT_EQ(h.audio.musicVolume(), c.audible);
    EXPECT_TRUE(h.audio.isMusicPlaying());
  }
}

TEST(GameSceneSound, OpeningTheScreenAppliesTheVolumeToMusicAndEffects) {
  GameHarness h;
  h.prefs.setBool(storekey::kFirstGame, true);
  h.prefs.setFloat(storekey::kVolume, 0.5f);
  h.newRun();
  // One volume from an earlier save: the music, the effects and the voices all at it.
  h.game->playSound("se_coin.mp3");
  h.game->playSound("vo_1.mp3");
  const auto& events = h.audio.events();
  for (const auto& e : events) {
    if (e.kind == Kind::Effect && (e.file == "se_coin.mp3" || e.file == "vo_1.mp3")) {
      EXPECT_FLOAT_EQ(e.value, 0.5f) << e.file;
    }
  }
  const auto first =
      std::find_if(events.begin(), events.end(), [](const auto& e) { return e.kind == Kind::MusicVolume; });
  ASSERT_NE(first, events.end());
  EXPECT_FLOAT_EQ(first->value, 0.5f);
}

TEST(GameSceneSound, BattleMusicByEnemyUnlessTrack12Plays) {
  const int ordinary = firstMonsterOfType(0);
  const int rare = firstMonsterOfType(10);
  ASSERT_GE(ordinary, 0);
  ASSERT_GE(rare, 0);
  const struct {
    int playing;
    int monster;
    int expected;
  } cases[] = {{0, ordinary, 30}, {0, rare, 31}, {12, rare, 12}, {12, ordinary, 12}, {30, ordinary, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.playing << " " << c.monster);
    SettledRun run;
    auto& h = run.h;
    h.game->setBGM(c.playing);
    h.advance(2.0);
    h.audio.clear();
    DungeonData::setNowMonsterID(c.monster);
    h.game->playBattleBGM();
    h.advance(2.0);
    EXPECT_EQ(h.game->currentMusic(), c.expected);
    EXPECT_EQ(h.prefs.getInt(storekey::kMusic), c.expected);
    // Staying on the same track never restarts it.
    EXPECT_EQ(run.plays().size(), c.playing == c.expected ? 0u : 1u);
  }
}

TEST(GameSceneSound, EffectsPlayOnceAtTheirOwnVolume) {
  SettledRun run(0.5f);
  auto& h = run.h;
  h.game->playSound("se_coin.mp3");
  ASSERT_EQ(h.audio.events().size(), 1u);
  const auto& e = h.audio.events()[0];
  EXPECT_EQ(e.kind, Kind::Effect);
  EXPECT_EQ(e.file, "se_coin.mp3");
  EXPECT_FALSE(e.loop);
  EXPECT_FLOAT_EQ(e.value, 0.5f);
}
