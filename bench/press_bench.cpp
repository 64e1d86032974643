// SPDX-License-Identifier: MIT
// Presses a second, headless: the terminal's scripted play of a long walk through the
// game (read the screen, press, run the clock to the next input, print the screen),
// with the store in memory and with the SQLite save on a RAM disk, so what is measured
// is the game and the screen reading rather than the disk; and with the save on disk,
// side by side with the write + fdatasync floor of that disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlayWalk.h"
#include "SyncFloor.h"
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
  [[nodiscard]] engine::SaveFault commit(const engine::PrefMap& changes,
                                         const std::vector<engine::TableChange>& tables) override {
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

// A folder for the save, removed afterwards.
class SaveFolder {
 public:
  explicit SaveFolder(const std::string& under) : path_(under + "/kurogiri-press-XXXXXX") {
    if (::mkdtemp(path_.data()) == nullptr) path_.clear();
  }
  ~SaveFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Presses timed in blocks this long; the figures side by side with the floor are the
// median over the blocks, which a burst of other work on a shared disk moves little.
constexpr int kBlockPresses = 512;

double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0.0 : (n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// With a floor, each press is timed beside one floor write, the two taking turns to go
// first; the ratio is a block's press time over the floor time of its commits, what
// the walk would take if every commit cost exactly one floor write and nothing else.
void walk(benchmark::State& state, std::unique_ptr<engine::StoreBackend> backend, SyncFloor* floor = nullptr) {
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
  using Clock = std::chrono::steady_clock;
  const auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
  std::vector<double> ratios;
  std::vector<double> pressUs;
  std::vector<double> floorUs;
  double pressSum = 0;
  double floorSum = 0;
  long blockCommits = store.commits;
  long inBlock = 0;
  for (auto _ : state) {
    const bool floorFirst = floor != nullptr && inBlock % 2 == 0;
    const auto t0 = Clock::now();
    if (floorFirst) floor->write();
    const auto t1 = Clock::now();
    if (!play.step()) {
      state.SkipWithError("a screen offered nothing to press");
      return;
    }
    const auto t2 = Clock::now();
    if (floor != nullptr && !floorFirst) floor->write();
    const auto t3 = Clock::now();
    pressSum += micros(t2 - t1);
    floorSum += micros((t1 - t0) + (t3 - t2));
    if (floor != nullptr && ++inBlock == kBlockPresses) {
      const double commits = static_cast<double>(store.commits - blockCommits);
      pressUs.push_back(pressSum / kBlockPresses);
      floorUs.push_back(floorSum / kBlockPresses);
      ratios.push_back(pressSum / (floorSum / kBlockPresses * commits));
      pressSum = floorSum = 0;
      blockCommits = store.commits;
      inBlock = 0;
    }
  }
  const auto presses = static_cast<double>(state.iterations());
  const double commitsPerPress = static_cast<double>(store.commits - commitsBefore) / presses;
  if (floor != nullptr) {
    // Rates from the medians, not the clock: the floor's writes are no part of a press.
    const double press = medianOf(pressUs);
    const double sync = medianOf(floorUs);
    state.counters["presses_per_s"] = press > 0 ? 1e6 / press : 0.0;
    state.counters["floor_allows_per_s"] = sync > 0 ? 1e6 / (sync * commitsPerPress) : 0.0;
    state.counters["floor_us"] = sync;
    state.counters["ratio"] = medianOf(ratios);
    if (!floor->ok()) state.SkipWithError("writing the floor's scratch file failed");
  } else {
    state.counters["presses_per_s"] = benchmark::Counter(presses, benchmark::Counter::kIsRate);
  }
  state.counters["commits_per_press"] = commitsPerPress;
  state.counters["values_per_press"] = static_cast<double>(store.values - valuesBefore) / presses;
  if (host.prefs().unsaved()) state.SkipWithError(engine::faultName(host.prefs().problem()));
}

void BM_PressInMemory(benchmark::State& state) { walk(state, std::make_unique<engine::MemoryStore>()); }

void BM_PressSqliteRamDisk(benchmark::State& state) {
  if (!std::filesystem::is_directory(kRamDisk)) {
    state.SkipWithError("no RAM disk at /dev/shm");
    return;
  }
  const SaveFolder dir(kRamDisk);
  if (dir.path().empty()) return state.SkipWithError("cannot make a folder on the RAM disk");
  engine::StoreOpenResult opened = engine::openSqliteStore(dir.path() + "/save.db");
  if (opened.status != engine::StoreOpenResult::Status::Ok)
    return state.SkipWithError(savetext::openError(opened).c_str());
  walk(state, std::move(opened.backend));
}

// The walk with the save on the disk of the system's temporary folder, a new save as a
// new player's first game makes it, beside the floor of that disk.
void BM_PressSqliteDisk(benchmark::State& state) {
  const SaveFolder dir(std::filesystem::temp_directory_path().string());
  if (dir.path().empty()) return state.SkipWithError("cannot make a folder in the temporary directory");
  SyncFloor floor(dir.path() + "/floor");
  engine::StoreOpenResult opened = engine::openSqliteStore(dir.path() + "/save.db");
  if (opened.status != engine::StoreOpenResult::Status::Ok)
    return state.SkipWithError(savetext::openError(opened).c_str());
  walk(state, std::move(opened.backend), &floor);
}

}  // namespace

BENCHMARK(BM_PressInMemory)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_PressSqliteRamDisk)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
// A 10,240-press walk, as long as the terminal's 10,000-line script.
BENCHMARK(BM_PressSqliteDisk)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(20 * kBlockPresses);

BENCHMARK_MAIN();
