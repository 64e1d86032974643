// Presses a second, headless: the terminal's scripted play of a long walk through the
// game (read the screen, press, run the clock to the next input, print the screen),
// with the store in memory and with the SQLite save on a RAM disk, so what is measured
// is the game and the screen reading rather than the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PlayWalk.h"
#include "engine/Audio.h"
#include "engine/Preferences.h"
#include "engine/SqliteStore.h"
#include "platform/host/GameHost.h"

namespace {

constexpr const char* kRamDisk = "/dev/shm";

void walk(benchmark::State& state, std::unique_ptr<engine::StoreBackend> backend) {
  srand48(bench::kWalkSeed);
  engine::BasicAudio silent;
  GameHost host(std::move(backend), silent, {});
  host.start();
  InputClock::advanceToInput(host.director());
  bench::PlayWalk play(host.director());
  for (const std::string& line : bench::kToFirstHub)
    if (!play.play(line)) {
      state.SkipWithError(("the way to the first hub is blocked at " + line).c_str());
      return;
    }
  for (auto _ : state)
    if (!play.step()) {
      state.SkipWithError("a screen offered nothing to press");
      return;
    }
  state.counters["presses_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (host.prefs().unsaved()) state.SkipWithError(host.prefs().problem().c_str());
}

void BM_PressInMemory(benchmark::State& state) { walk(state, std::make_unique<engine::MemoryStore>()); }

void BM_PressSqliteRamDisk(benchmark::State& state) {
  if (!std::filesystem::is_directory(kRamDisk)) {
    state.SkipWithError("no RAM disk at /dev/shm");
    return;
  }
  std::string dir = std::string(kRamDisk) + "/kurogiri-press-XXXXXX";
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("cannot make a folder on the RAM disk");
    return;
  }
  {
    engine::StoreOpenResult opened = engine::openSqliteStore(dir + "/save.db");
    if (opened.status != engine::StoreOpenResult::Status::Ok) {
      state.SkipWithError(opened.message.c_str());
    } else {
      walk(state, std::move(opened.backend));
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(BM_PressInMemory)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_PressSqliteRamDisk)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

BENCHMARK_MAIN();
