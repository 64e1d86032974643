// SPDX-License-Identifier: MIT
// What one event costs on disk, two ways: the game's SQLite store (one WAL transaction,
// synchronous=FULL) against the usual mobile preference file, where every flush writes
// the whole map as XML to a temporary file, fsyncs it and renames it over the old one.
// Both write the same 40 keys of a ~250-key map shaped like the game's. The durable
// press is timed side by side with its floor, one page written and made durable with
// fdatasync on the same disk; the floor alone and the log's own pattern of writes
// replayed without SQLite are there to compare with.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SyncFloor.h"
#include "engine/Preferences.h"
#include "engine/store/SqliteStore.h"
#include "game/state/DayFlags.h"
#include "game/state/StoreKeys.h"

namespace {

constexpr int kMapKeys = 250;
constexpr int kEventKeys = 40;
constexpr int kDayFlags = 42;
constexpr int kWalFrame = 4096 + 24;  // a page and its frame header in the write-ahead log

// A scratch folder under the system's temporary directory, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kurogiri-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  [[nodiscard]] bool ok() const { return !path_.empty(); }
  [[nodiscard]] std::string file(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string numbered(const char* stem, int i) { return stem + std::to_string(i); }

// The keys of a run in progress: character, belongings, scene snapshot, battle, map of
// the day and day flags, then per-place counters up to the size of a long-played save.
engine::PrefMap gameLikeMap() {
  engine::PrefMap m;
  for (const char* k : {storekey::kJob,
                        storekey::kLevel,
                        storekey::kExperience,
                        storekey::kMaxLife,
                        storekey::kLife,
                        storekey::kBaseAttack,
                        storekey::kBaseDefence,
                        storekey::kLuck,
                        storekey::kWeapon,
                        storekey::kArmour,
                        storekey::kElixirs,
                        storekey::kKeys,
                        storekey::kMoney,
                        storekey::kDay,
                        storekey::kRandom,
                        storekey::kSouls,
                        storekey::kRecord,
                        storekey::kMusic,
                        storekey::kBlackCurtain,
                        storekey::kWhiteCurtain,
                        storekey::kMonsterId,
                        storekey::kMonsterLife,
                        storekey::kMonsterAttack,
                        storekey::kBattleReturn,
                        storekey::kFountainDrinks,
                        dayflag::kRemains,
                        dayflag::kStrangeFountain,
                        storekey::kChestReturn,
                        storekey::kStake,
                        storekey::kCard,
                        storekey::kChest,
                        storekey::kChambersLeft,
                        storekey::kChestItem}) {
    m[k] = 12;
  }
  for (int i = 0; i < 4; ++i) m[storekey::indexed(storekey::kStepEffect, i)] = 12;
  for (const char* k : {storekey::kContinue, storekey::kBattle, storekey::kFirstGame, storekey::kAwakened,
                        storekey::kWarCry, storekey::kRoulette}) {
    m[k] = true;
  }
  m[storekey::kVolume] = 0.5f;
  for (int i = 1; i <= 5; ++i) m[numbered(storekey::kJobUnlocked, i)] = true;
  for (int i = 0; i < 4; ++i)
    m[numbered(storekey::kTextLine, i)] = std::string("薄暗い霧の向こうから、何かがこちらを見ている。");
  for (int i = 0; i < 8; ++i) {
    m[numbered(storekey::kCaption, i)] = std::string("調べる");
    m[numbered(storekey::kCode, i)] = 1000 + i;
    m[numbered(storekey::kBattleCaption, i)] = std::string("攻撃");
    m[numbered(storekey::kBattleCode, i)] = 5000 + i;
    m[numbered("yText_", i)] = std::string("【闇の底】");
    m[numbered(storekey::kDarkCode, i)] = 1990;
    m[numbered(storekey::kDarkFound, i)] = false;
  }
  for (int i = 0; i < 10; ++i) m[numbered(storekey::kSkillUses, i)] = 3;
  for (int i = 0; i < kDayFlags; ++i) m[numbered("flag_", i)] = false;
  m[storekey::kBackPicture] = std::string("b_3.jpg");
  m[storekey::kSubPicture] = std::string("s_4.png");
  m[storekey::kBattleText] =
      std::string("【スケルトン】の攻撃！^12のダメージを受けた。^反撃した！^【スケルトン】に20のダメージ。");
  m[storekey::kDarkText] = std::string("今日の闇");
  for (int i = 0; static_cast<int>(m.size()) < kMapKeys; ++i) m[numbered("place_", i)] = i;
  return m;
}

// What one press of a button typically rewrites: the scene snapshot, life and money,
// the found marks and the chest.
std::vector<std::string> eventKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 4; ++i) keys.push_back(numbered(storekey::kTextLine, i));
  for (int i = 0; i < 8; ++i) keys.push_back(numbered(storekey::kCaption, i));
  for (int i = 0; i < 8; ++i) keys.push_back(numbered(storekey::kCode, i));
  for (int i = 0; i < 8; ++i) keys.push_back(numbered(storekey::kDarkFound, i));
  for (const char* k : {storekey::kBackPicture, storekey::kSubPicture, storekey::kBlackCurtain, storekey::kWhiteCurtain,
                        storekey::kMusic, storekey::kLife, storekey::kMoney, storekey::kExperience, storekey::kLevel,
                        storekey::kElixirs, storekey::kKeys, storekey::kChest}) {
    keys.push_back(k);
  }
  return keys;
}

// The value an event writes to a key: the key's own type, changing with the event.
engine::PrefValue eventValue(const engine::PrefValue& old, int event) {
  if (std::holds_alternative<int>(old)) return event;
  if (std::holds_alternative<float>(old)) return static_cast<float>(event % 3) * 0.5f;
  if (std::holds_alternative<bool>(old)) return event % 2 == 0;
  return std::string("闇の中で何かが動いた。") + std::to_string(event);
}

// The frames of the log's current lap: those after its header that carry the header's
// salt (the file may run on past them, with an earlier lap's frames or laid out ahead).
long logFrames(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  unsigned char header[32];
  long frames = 0;
  if (::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header)) {
    const long pageSize = (long{header[8]} << 24) | (long{header[9]} << 16) | (long{header[10]} << 8) | header[11];
    unsigned char frame[24];
    while (::pread(fd, frame, sizeof frame, 32 + frames * (24 + pageSize)) == static_cast<ssize_t>(sizeof frame) &&
           std::memcmp(frame + 8, header + 16, 8) == 0) {
      ++frames;
    }
  }
  ::close(fd);
  return frames;
}

// A save in a scratch folder with the game-like map written, and one press on it.
class BenchSave {
 public:
  BenchSave(const ScratchDir& dir, const engine::PrefMap& base) : base_(base), keys_(eventKeys()) {
    engine::StoreOpenResult opened = engine::openSqliteStore(dir.file("save.db"));
    if (opened.status != engine::StoreOpenResult::Status::Ok) {
      error_ = engine::faultName(opened.fault);
      return;
    }
    prefs_ = std::make_unique<engine::Preferences>(std::move(opened.backend));
    engine::PrefsEvent seed(*prefs_);
    for (const auto& [k, v] : base_) prefs_->set(k, v);
  }
  [[nodiscard]] const char* error() const {
    if (error_ != nullptr) return error_;
    return prefs_->unsaved() ? engine::faultName(prefs_->problem()) : nullptr;
  }
  [[nodiscard]] double keys() const { return static_cast<double>(prefs_->values().size()); }
  void press() {
    ++event_;
    engine::PrefsEvent e(*prefs_);
    for (const std::string& k : keys_) prefs_->set(k, eventValue(base_.at(k), event_));
  }

 private:
  const engine::PrefMap& base_;
  std::vector<std::string> keys_;
  std::unique_ptr<engine::Preferences> prefs_;
  const char* error_ = nullptr;
  int event_ = 0;
};

// Presses timed in blocks this long: each block of a used save holds the same number of
// fold-ins of the log, and a fresh save is timed over its first block.
constexpr int kBlockEvents = 256;
constexpr int kBlocks = 24;

double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0.0 : (n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// The durable press and the floor side by side in one process: each iteration is one
// press and one 4 KiB write + fdatasync to the same disk, the two taking turns to go
// first, so both meet the disk as it is at that moment. A block's press time over its
// floor time carries the block's fold-ins; the ratio is the median over the blocks,
// which a burst of other work on a shared disk moves little. Argument: events played
// before the timing, 0 for a fresh save (each block then starts a new one, as a new
// save's log grows to its full size), 1200 for a save whose log has wrapped many times.
void BM_DurablePress(benchmark::State& state) {
  const engine::PrefMap base = gameLikeMap();
  const bool fresh = state.range(0) == 0;
  auto dir = std::make_unique<ScratchDir>();
  if (!dir->ok()) return state.SkipWithError("no temporary directory");
  SyncFloor floor(dir->file("floor"));
  auto save = std::make_unique<BenchSave>(*dir, base);
  if (const char* why = save->error()) return state.SkipWithError(why);
  // Pages one event adds to the log, counted over a few events (the log is not folded
  // in this early).
  constexpr int kProbeEvents = 20;
  const std::string wal = dir->file("save.db-wal");
  const long before = logFrames(wal);
  for (int i = 0; i < kProbeEvents; ++i) save->press();
  const double pagesPerEvent = static_cast<double>(logFrames(wal) - before) / kProbeEvents;
  for (long i = kProbeEvents; i < state.range(0); ++i) save->press();
  std::vector<double> pressUs;
  std::vector<double> floorUs;
  std::vector<double> ratios;
  double pressSum = 0;
  double floorSum = 0;
  int inBlock = 0;
  using Clock = std::chrono::steady_clock;
  const auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
  for (auto _ : state) {
    if (fresh && inBlock == 0) {
      save.reset();
      std::error_code gone;
      for (const char* f : {"save.db", "save.db-wal", "save.db-shm"}) std::filesystem::remove(dir->file(f), gone);
      save = std::make_unique<BenchSave>(*dir, base);
    }
    const bool pressFirst = (inBlock % 2) == 0;
    const auto t0 = Clock::now();
    if (pressFirst)
      save->press();
    else
      floor.write();
    const auto t1 = Clock::now();
    if (pressFirst)
      floor.write();
    else
      save->press();
    const auto t2 = Clock::now();
    pressSum += micros(pressFirst ? t1 - t0 : t2 - t1);
    floorSum += micros(pressFirst ? t2 - t1 : t1 - t0);
    if (++inBlock == kBlockEvents) {
      pressUs.push_back(pressSum / kBlockEvents);
      floorUs.push_back(floorSum / kBlockEvents);
      ratios.push_back(pressSum / floorSum);
      pressSum = floorSum = 0;
      inBlock = 0;
    }
  }
  if (const char* why = save->error()) return state.SkipWithError(why);
  if (!floor.ok()) return state.SkipWithError("writing the scratch file failed");
  state.counters["keys"] = save->keys();
  state.counters["press_us"] = medianOf(pressUs);
  state.counters["floor_us"] = medianOf(floorUs);
  state.counters["ratio"] = medianOf(ratios);
  state.counters["blocks"] = static_cast<double>(ratios.size());
  state.counters["pages_per_event"] = pagesPerEvent;
}

// The floor alone, one page or several written at once.
void BM_WriteSyncFloor(benchmark::State& state) {
  ScratchDir dir;
  if (!dir.ok()) return state.SkipWithError("no temporary directory");
  SyncFloor floor(dir.file("floor"), static_cast<size_t>(state.range(0)));
  for (auto _ : state) floor.write();
  if (!floor.ok()) state.SkipWithError("writing the scratch file failed");
}

// The log's own write pattern without SQLite: each event appends this many frames (a
// page and its header, so not aligned to the disk's blocks) after the last, in a file
// already as long as the log gets, and makes them durable; the file is written over
// from its start once the log would be folded in.
void BM_LogAppendFloor(benchmark::State& state) {
  ScratchDir dir;
  const int fd = dir.ok() ? ::open(dir.file("log").c_str(), O_RDWR | O_CREAT, 0644) : -1;
  if (fd < 0) return state.SkipWithError("cannot open a scratch file");
  constexpr off_t kLogBytes = 256 * kWalFrame;
  constexpr off_t kHeader = 32;
  const auto frames = static_cast<size_t>(state.range(0));
  std::vector<char> event(frames * kWalFrame, 'k');
  std::vector<char> whole(static_cast<size_t>(kHeader + kLogBytes), 'k');
  bool ok = ::pwrite(fd, whole.data(), whole.size(), 0) == static_cast<ssize_t>(whole.size()) && ::fsync(fd) == 0;
  off_t at = kHeader;
  for (auto _ : state) {
    if (at + static_cast<off_t>(event.size()) > kHeader + kLogBytes) at = kHeader;
    event[0] = static_cast<char>(event[0] + 1);
    ok = ok && ::pwrite(fd, event.data(), event.size(), at) == static_cast<ssize_t>(event.size()) &&
         ::fdatasync(fd) == 0;
    at += static_cast<off_t>(event.size());
  }
  ::close(fd);
  if (!ok) state.SkipWithError("writing the scratch file failed");
}

void appendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

std::string toXml(const engine::PrefMap& map) {
  std::string out = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
  for (const auto& [k, v] : map) {
    std::string name;
    appendEscaped(name, k);
    if (const int* i = std::get_if<int>(&v)) {
      out += "    <int name=\"" + name + "\" value=\"" + std::to_string(*i) + "\" />\n";
    } else if (const float* f = std::get_if<float>(&v)) {
      out += "    <float name=\"" + name + "\" value=\"" + std::to_string(*f) + "\" />\n";
    } else if (const bool* b = std::get_if<bool>(&v)) {
      out += "    <boolean name=\"" + name + "\" value=\"" + (*b ? "true" : "false") + "\" />\n";
    } else {
      out += "    <string name=\"" + name + "\">";
      appendEscaped(out, std::get<std::string>(v));
      out += "</string>\n";
    }
  }
  return out + "</map>\n";
}

// Writes the whole file beside the old one, makes it durable, then swaps it in.
bool replaceFile(const std::string& path, const std::string& tmp, const std::string& text) {
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = (::fsync(fd) == 0) && ok;
  ok = (::close(fd) == 0) && ok;
  return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}

void BM_XmlFileRewrite(benchmark::State& state) {
  ScratchDir dir;
  if (!dir.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string path = dir.file("prefs.xml");
  const std::string tmp = dir.file("prefs.xml.tmp");
  engine::PrefMap map = gameLikeMap();
  const engine::PrefMap base = map;
  const std::vector<std::string> keys = eventKeys();
  size_t bytes = 0;
  int event = 0;
  for (auto _ : state) {
    ++event;
    for (const std::string& k : keys) map[k] = eventValue(base.at(k), event);
    const std::string xml = toXml(map);
    bytes = xml.size();
    if (!replaceFile(path, tmp, xml)) {
      state.SkipWithError("writing the preference file failed");
      return;
    }
  }
  state.counters["keys"] = static_cast<double>(map.size());
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

}  // namespace

// Wall time: both are bound by fsync, which a CPU clock does not see.
BENCHMARK(BM_DurablePress)
    ->Arg(0)
    ->Arg(1200)
    ->Iterations(kBlockEvents* kBlocks)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlFileRewrite)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteSyncFloor)->Arg(4096)->Arg(6 * 4096)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogAppendFloor)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
