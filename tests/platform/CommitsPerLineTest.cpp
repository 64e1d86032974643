// SPDX-License-Identifier: MIT
// Every line the terminal answers is at most one commit of the save: a kill or a power
// cut can only ever land between two answered lines, never inside one. Battle ends,
// deaths and game overs are where a second commit would hide, so the walk must see them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "bench/PlayWalk.h"
#include "engine/Audio.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "game/state/HallOfFame.h"
#include "game/state/StoreKeys.h"
#include "platform/host/GameHost.h"

namespace {

constexpr int kPressesPerSeed = 1500;

struct WalkCounts {
  int battleEnds = 0;  // lines after which a battle was over
  int runsEnded = 0;   // rows the hall of fame gained
};

TEST(CommitsPerLine, NoAnsweredLineCommitsTwice) {
  const engine::FixedWallClock clock({2027, 1, 3, 12, 0, 0});
  WalkCounts seen;
  int battleDeaths = 0;
  for (long seed : {3L, 5L, 8L, 13L}) {
    srand48(seed);
    engine::BasicAudio silent;
    auto backend = std::make_unique<engine::MemoryStore>();
    engine::MemoryStore& store = *backend;
    GameHost host(std::move(backend), silent, {});
    host.start();
    InputClock::advanceToInput(host.director());
    bench::PlayWalk walk(host.director());
    for (const std::string& line : bench::kToFirstHub) ASSERT_TRUE(walk.play(line)) << line;
    for (int i = 0; i < kPressesPerSeed; ++i) {
      const std::string before = walk.printed();
      const bool inBattle = host.prefs().getBool(storekey::kBattle);
      const int commits = store.commits;
      ASSERT_TRUE(walk.step()) << "seed " << seed << " press " << i << ": nothing to press on\n" << before;
      EXPECT_LE(store.commits - commits, 1)
          << "seed " << seed << " press " << i << " made " << store.commits - commits << " commits, from\n"
          << before << "to\n"
          << walk.printed();
      if (inBattle && !host.prefs().getBool(storekey::kBattle)) ++seen.battleEnds;
    }
    const auto& rows = store.tables[HallOfFame::table().name];
    seen.runsEnded += static_cast<int>(rows.size());
    for (const engine::Record& row : rows)
      if (std::get<int>(row[5]) == static_cast<int>(HallOfFame::Ending::Battle)) ++battleDeaths;
  }
  // The walk must have been through what it guards.
  EXPECT_GE(seen.battleEnds, 20);
  EXPECT_GE(seen.runsEnded, 4);
  EXPECT_GE(battleDeaths, 2);
}

}  // namespace
