// SPDX-License-Identifier: MIT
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
#include "engine/Records.h"
#include "engine/store/SqliteStore.h"
#include "game/text/SaveMessages.h"
#include "platform/host/GameHost.h"

namespace {

constexpr const char* kRamDisk = "/dev/shm";

// Passes every call to the store it wraps, counting the commits and the values in them.
class CountingStore : public engine::StoreBackend {
 public:
  explicit CountingStore(std::unique_ptr<engine::StoreBackend> inner) : inner_(std::move(inner)) {}
  [[nodiscard]] engine::PrefMap loadAll() override { return inner_->loadAll(); }
  [[nodiscard]] engine::SaveFault commit(const engine::PrefMap& changes) override {
    count(changes);
    return inner_->commit(changes);
  }
  [[nodiscard]] engine::SaveFault commit(const engine::PrefMap& changes, const std::vector<engine::TableChange>& tables) override {
    count(changes);
    return inner_->commit(changes, tables);
  }
  [[nodiscard]] std::vector<engine::Record> loadRecords(const engine::TableSpec& spec) override {
    return inner_->loadRecords(spec);
  }
  [[nodiscard]] std::vector<engine::StoreNotice> takeNotices() override { return inner_->takeNotices(); }
  long commits = 0;
  long values = 0;

 private:
  void count(const engine::PrefMap& changes) {
    ++commits;
    values += static_cast<long>(changes.size());
  }
  std::unique_ptr<engine::StoreBackend> inner_;
};

void walk(benchmark::State& state, std::unique_ptr<engine::StoreBackend> backend) {
  srand48(bench::kWalkSeed);
  engine::BasicAudio silent;
  auto counted = std::make_unique<CountingStore>(std::move(backend));
  CountingStore& store = *counted;
  GameHost host(std::move(counted), silent, {});
  host.start();
  InputClock::advanceToInput(host.director());
  bench::PlayWalk play(host.director());
  for (const std::string& line : bench::kToFirstHub)
    if (!play.play(line)) {
      state.SkipWithError(("the way to the first hub is blocked at " + line).c_str());
      return;
    }
  const long commitsBefore = store.commits, valuesBefore = store.values;
  for (auto _ : state)
    if (!play.step()) {
      state.SkipWithError("a screen offered nothing to press");
      return;
    }
  const auto presses = static_cast<double>(state.iterations());
  state.counters["presses_per_s"] = benchmark::Counter(presses, benchmark::Counter::kIsRate);
  state.counters["commits_per_press"] = static_cast<double>(store.commits - commitsBefore) / presses;
  state.counters["values_per_press"] = static_cast<double>(store.values - valuesBefore) / presses;
  if (host.prefs().unsaved()) state.SkipWithError(engine::faultName(host.prefs().problem()));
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
      state.SkipWithError(savetext::openError(opened).c_str());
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
