// SPDX-License-Identifier: MIT
// The seed replay catalogue. For each seed a bot plays the real game in process from
// the title screen: characters made, places, battles, the tavern, deaths and new runs,
// and now and then a restart that resumes from the store. After every press it notes
// what the player could observe (text, captions and codes, read-outs, pictures,
// particles, music and sounds) and the whole store, and folds it into a running hash.
// The hashes are held against tests/replay/catalogue/seed-<n>.txt; any difference is
// a change in behaviour, reported at the first press that differs.
//
// The bot's moves depend only on what is on the screen and a counter, and every draw
// comes from the game's own random source seeded with the seed, so a run replays
// exactly. After a change in behaviour made on purpose, scripts/regenerate-catalogue.sh
// writes the catalogue anew.
//
// What the digest depends on: the game's code and content, the asset manifest (the
// nominal sizes of pictures) and the headless text measure, and nothing of the machine.
// The wall clock stands still at kPlayedOn for every seed, so the hall of fame's dates
// are the same on any day and in any zone. Fonts, the SoundFont and the audio device are
// never opened in process, and the game sets no locale, so LC_ALL and LANG have no say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/WallClock.h"
#include "engine/testing/Harness.h"
#include "game/app/AppDelegate.h"
#include "game/scene/GameScene.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"

namespace {
namespace fs = std::filesystem;
using engine::Node;

constexpr int kSeeds = 40;
constexpr int kPresses = 2000;
// Presses between restarts of the program (a resume from the store).
constexpr int kRestartEvery = 173;
constexpr int kPressesPerLine = 64;
// The day every seed is played on, as the hall of fame shows it.
constexpr engine::LocalTime kPlayedOn{2026, 12, 24, 12, 0, 0};
constexpr const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::uint64_t kFnvStart = 14695981039346656037ull;

std::uint64_t fnv(std::uint64_t h, const std::string& bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex(std::uint64_t v) {
  std::ostringstream out;
  out << std::hex;
  out.width(16);
  out.fill('0');
  out << v;
  return out.str();
}

std::string valueText(const engine::PrefValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) return "s:" + v;
        if constexpr (std::is_same_v<T, bool>) return v ? "b:1" : "b:0";
        if constexpr (std::is_same_v<T, int>) return "i:" + std::to_string(v);
        if constexpr (std::is_same_v<T, float>) {
          std::ostringstream out;
          out << "f:" << v;
          return out.str();
        }
      },
      value);
}

std::string volume(float v) { return std::to_string(static_cast<int>(v * 1000 + 0.5f)); }

// The game's adventure screen when it is the running one.
GameScene* adventure(engine::Director& director) {
  Node* scene = director.runningScene();
  if (!scene || scene->children().empty()) return nullptr;
  return dynamic_cast<GameScene*>(scene->children().front().get());
}

// What the player can see and hear after a press, as lines of text.
struct Observation {
  std::string screen;  // the nodes shown, the button codes, the audio of the press
  std::uint64_t store = kFnvStart;  // every stored value, hashed
  std::string storeChanges;
};

void describe(const Node* node, std::string& out) {
  if (!node->isVisible()) return;
  if (auto* label = dynamic_cast<const engine::Label*>(node)) {
    out += "text " + label->string() + "\n";
  } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
    if (!sprite->imageName().empty()) out += "picture " + sprite->imageName() + "\n";
  } else if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(node)) {
    out += "particles " + particles->file() + "\n";
  } else if (auto* item = dynamic_cast<const engine::MenuItem*>(node)) {
    out += "item " + std::to_string(item->tag()) + (item->isEnabled() ? "\n" : " off\n");
  }
  for (const auto& child : node->children()) describe(child.get(), out);
}

std::string audioText(const std::vector<engine::AudioEvent>& events) {
  using Kind = engine::AudioEvent::Kind;
  std::string out;
  for (const auto& e : events) {
    switch (e.kind) {
      case Kind::PlayMusic: out += "music " + e.file + (e.loop ? " loop " : " once ") + volume(e.value) + "\n"; break;
      case Kind::StopMusic: out += "music stop\n"; break;
      case Kind::PauseMusic: out += "music pause\n"; break;
      case Kind::ResumeMusic: out += "music resume\n"; break;
      case Kind::MusicVolume: out += "music volume " + volume(e.value) + "\n"; break;
      case Kind::Effect: out += "sound " + e.file + " " + volume(e.value) + "\n"; break;
      case Kind::EffectsVolume: out += "sound volume " + volume(e.value) + "\n"; break;
      case Kind::StopEffects: out += "sound stop\n"; break;
    }
  }
  return out;
}

// One seed's play: the program started, pressed and restarted as the bot decides.
class Player {
 public:
  explicit Player(unsigned seed) : seed_(seed) {
    srand48(seed);
    resetRandomSource();
    start({});
  }

  // One move of the bot; returns what it did.
  std::string step() {
    ++counter_;
    if (counter_ % kRestartEvery == 0 || rig_->director.hasEnded()) {
      start(rig_->store->committed);
      return "restart\n";
    }
    std::vector<engine::MenuItem*> items = rig_->director.reachableItems();
    if (items.empty()) {
      start(rig_->store->committed);
      return "restart (nothing to press)\n";
    }
    engine::MenuItem* item = choose(items);
    const std::string move = "press " + std::to_string(item->tag()) + "\n";
    rig_->director.pressItem(item);
    settle();
    return move;
  }

  [[nodiscard]] Observation observe() {
    Observation o;
    if (Node* scene = rig_->director.runningScene()) describe(scene, o.screen);
    shown_ = o.screen;
    if (GameScene* game = adventure(rig_->director)) {
      o.screen += "codes";
      for (int i = 0; i < kChoiceCount; ++i) o.screen += " " + std::to_string(game->buttonCode(i));
      o.screen += "\n";
    }
    o.screen += audioText(rig_->audio.events());
    rig_->audio.clear();
    rig_->log.clear();
    // The store is folded in whole; the keys changed by the press are kept for a report.
    const engine::PrefMap& committed = rig_->store->committed;
    // lastStore_ is brought up to date on the way (copying the store costs more).
    auto before = lastStore_.begin();
    for (const auto& [key, value] : committed) {
      const std::string text = valueText(value);
      o.store = fnv(fnv(fnv(o.store, key), "="), text);
      while (before != lastStore_.end() && before->first < key) {
        o.storeChanges += "  " + before->first + " removed\n";
        before = lastStore_.erase(before);
      }
      if (before != lastStore_.end() && before->first == key) {
        if (before->second != value) {
          o.storeChanges += "  " + key + "=" + text + "\n";
          before->second = value;
        }
        ++before;
      } else {
        o.storeChanges += "  " + key + "=" + text + "\n";
        lastStore_.emplace_hint(before, key, value);
      }
    }
    for (; before != lastStore_.end(); before = lastStore_.erase(before))
      o.storeChanges += "  " + before->first + " removed\n";
    return o;
  }

 private:
  // The program started anew on the store as it was committed, at the title screen.
  void start(engine::PrefMap committed) {
    rig_.reset();
    rig_ = std::make_unique<engine::testing::Harness>();
    for (const auto& [key, value] : committed) rig_->prefs.set(key, value);
    rig_->prefs.flush();
    engine::PrefsEvent event(rig_->prefs);
    AppDelegate app;
    app.applicationDidFinishLaunching();
    settle();
  }

  // Runs the clock on until the screen takes input again.
  void settle() {
    engine::Director& director = rig_->director;
    GameScene* game = nullptr;
    const double start = director.now();
    for (int guard = 0; guard < 10000; ++guard) {
      if (!director.inTransition()) {
        game = adventure(director);
        const auto due = director.scheduler().nextDue();
        // The adventure screen is settled when nothing is pending (a help page or the
        // settings keep it untouchable with nothing due); the others run repeating
        // effects, so they are given time for their opening gates.
        if (game ? !due : director.now() - start >= kOtherSceneWait) return;
      }
      const auto due = director.scheduler().nextDue();
      director.tick(due ? std::min(std::max(*due - director.now(), 0.001), 0.5) : 0.1);
    }
  }

  // The bot: mostly the choice buttons that lead somewhere, now and then anything else.
  engine::MenuItem* choose(const std::vector<engine::MenuItem*>& items) {
    std::uint64_t h = fnv(kFnvStart, std::to_string(seed_) + ":" + std::to_string(counter_));
    h = fnv(h, shown_);
    h ^= h >> 29;
    GameScene* game = adventure(rig_->director);
    std::vector<engine::MenuItem*> ways;
    if (game) {
      for (engine::MenuItem* item : items) {
        const int index = item->tag() - kChoiceTag;
        if (index >= 0 && index < kChoiceCount && game->buttonCode(index) != kNoScene) ways.push_back(item);
      }
    }
    if (!ways.empty() && h % 16 != 0) {
      // In a battle mostly the first command (the attack), so that fights end.
      if (ways.front()->tag() == kChoiceTag && rig_->prefs.getBool(storekey::kBattle) && (h >> 8) % 10 < 6)
        return ways.front();
      return ways[(h >> 12) % ways.size()];
    }
    return items[(h >> 12) % items.size()];
  }

  static constexpr double kOtherSceneWait = 3.0;
  unsigned seed_;
  int counter_ = 0;
  std::unique_ptr<engine::testing::Harness> rig_;
  engine::PrefMap lastStore_;
  std::string shown_;  // the nodes on the screen the bot sees
};

// The digest of one seed's play: one character per press from the running hash, and
// the full hash at the end of each line.
struct Digest {
  std::vector<std::string> lines;
  friend bool operator==(const Digest&, const Digest&) = default;
};

// The screens of a replay, kept while it runs so that a difference can be shown.
struct Replay {
  Digest digest;
  std::vector<std::uint64_t> hashes;  // after each press
  std::vector<std::string> moves, screens, storeChanges;
};

Replay play(unsigned seed) {
  Replay r;
  Player player(seed);
  std::uint64_t h = fnv(kFnvStart, "seed " + std::to_string(seed));
  std::string line;
  for (int press = 0; press < kPresses; ++press) {
    std::string move = player.step();
    Observation o = player.observe();
    h = fnv(fnv(fnv(h, move), o.screen), hex(o.store));
    r.hashes.push_back(h);
    r.moves.push_back(std::move(move));
    r.screens.push_back(std::move(o.screen));
    r.storeChanges.push_back(std::move(o.storeChanges));
    line += kDigits[h % 64];
    if (line.size() == kPressesPerLine || press + 1 == kPresses) {
      r.digest.lines.push_back(line + " " + hex(h));
      line.clear();
    }
  }
  return r;
}

fs::path cataloguePath(unsigned seed) {
  return fs::path(KUROGIRI_SOURCE_DIR) / "tests/replay/catalogue" / ("seed-" + std::to_string(seed) + ".txt");
}

// The screens of the last run that matched the catalogue, kept in the build tree (they
// are too large to commit), so a later failure can show the screen that was expected.
fs::path screensPath(unsigned seed) {
  return fs::path(KUROGIRI_BINARY_DIR) / "replay" / ("seed-" + std::to_string(seed) + ".screens");
}

constexpr const char* kStoreMark = "\x02store";
constexpr const char* kKeptMark = "\x01same ";
constexpr const char* kHeader = "# Seed replay catalogue; scripts/regenerate-catalogue.sh writes it anew.";

bool readDigest(const fs::path& path, Digest& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') out.lines.push_back(line);
  return true;
}

void writeDigest(const fs::path& path, unsigned seed, const Digest& digest) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path);
  out << kHeader << "\n# seed " << seed << ", " << kPresses << " presses\n";
  for (const auto& line : digest.lines) out << line << "\n";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The cache: the final hash, then per press its move, its screen as a change of the
// screen before it (runs of lines the same at the same place, and the lines that are
// not), and its store changes, each press ended by a form feed.
void writeScreens(const fs::path& path, const Replay& r) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << hex(r.hashes.back()) << "\n";
  std::vector<std::string> before;
  for (size_t i = 0; i < r.screens.size(); ++i) {
    const std::vector<std::string> now = linesOf(r.screens[i]);
    out << r.moves[i];
    for (size_t l = 0; l < now.size();) {
      size_t same = 0;
      while (l + same < now.size() && l + same < before.size() && now[l + same] == before[l + same]) ++same;
      if (same > 0) {
        out << kKeptMark << same << "\n";
        l += same;
      } else {
        out << now[l++] << "\n";
      }
    }
    out << kStoreMark << "\n" << r.storeChanges[i] << "\f\n";
    before = now;
  }
}

bool cacheHolds(const fs::path& path, std::uint64_t expectedFinal) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  return in && std::getline(in, line) && line == hex(expectedFinal);
}

// The presses of the cache as text (move, screen and store changes), or none when it
// is missing or from another run than the one the catalogue holds.
std::vector<std::string> readScreens(const fs::path& path, std::uint64_t expectedFinal) {
  if (!cacheHolds(path, expectedFinal)) return {};
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> out, before;
  while (std::getline(in, line)) {
    std::string press = line + "\n";  // the move
    std::vector<std::string> now;
    while (std::getline(in, line) && line != kStoreMark) {
      if (line.rfind(kKeptMark, 0) == 0) {
        const size_t same = std::strtoul(line.c_str() + std::string(kKeptMark).size(), nullptr, 10);
        if (now.size() + same > before.size()) return {};
        now.insert(now.end(), before.begin() + static_cast<std::ptrdiff_t>(now.size()),
                   before.begin() + static_cast<std::ptrdiff_t>(now.size() + same));
      } else {
        now.push_back(line);
      }
    }
    for (const auto& l : now) press += l + "\n";
    press += "store changes:\n";
    while (std::getline(in, line) && line != "\f") press += line + "\n";
    out.push_back(std::move(press));
    before = std::move(now);
  }
  return out;
}

std::uint64_t finalHash(const Digest& d) {
  if (d.lines.empty()) return 0;
  const std::string& last = d.lines.back();
  return std::strtoull(last.substr(last.find(' ') + 1).c_str(), nullptr, 16);
}

// The first press whose digest character differs (the press before it replayed the same).
int firstDifference(const Digest& recorded, const Digest& live) {
  for (size_t l = 0; l < std::max(recorded.lines.size(), live.lines.size()); ++l) {
    const std::string a = l < recorded.lines.size() ? recorded.lines[l] : "";
    const std::string b = l < live.lines.size() ? live.lines[l] : "";
    if (a == b) continue;
    for (size_t c = 0; c < kPressesPerLine; ++c)
      if (c >= a.size() || c >= b.size() || a[c] != b[c] || a[c] == ' ')
        return static_cast<int>(l * kPressesPerLine + std::min<size_t>(c, kPressesPerLine - 1));
  }
  return -1;
}

class SeedReplay : public ::testing::TestWithParam<unsigned> {};

TEST_P(SeedReplay, PlaysAsTheCatalogueRecorded) {
  const unsigned seed = GetParam();
  const engine::FixedWallClock clock(kPlayedOn);
  const Replay live = play(seed);
  if (std::getenv("KUROGIRI_REGENERATE_CATALOGUE")) {
    writeDigest(cataloguePath(seed), seed, live.digest);
    writeScreens(screensPath(seed), live);
    GTEST_SKIP() << "catalogue written: " << cataloguePath(seed).filename().string();
  }
  Digest recorded;
  ASSERT_TRUE(readDigest(cataloguePath(seed), recorded))
      << "no catalogue for seed " << seed << ": run scripts/regenerate-catalogue.sh";
  if (recorded == live.digest) {
    const fs::path cache = screensPath(seed);
    if (!cacheHolds(cache, live.hashes.back())) writeScreens(cache, live);
    return;
  }
  const int press = firstDifference(recorded, live.digest);
  ASSERT_GE(press, 0);
  auto p = static_cast<size_t>(press);
  const auto liveText = [&live](size_t i) {
    return live.moves[i] + live.screens[i] + "store changes:\n" + live.storeChanges[i];
  };
  const std::vector<std::string> expected = readScreens(screensPath(seed), finalHash(recorded));
  // A press's digest character is one of 64, so one press in 64 that differs keeps its
  // character by chance; the recorded screens, where kept, show the press itself.
  for (size_t i = 0; i < std::min(p, expected.size()); ++i) {
    if (expected[i] != liveText(i)) {
      p = i;
      break;
    }
  }
  std::ostringstream report;
  report << "seed " << seed << ": the play differs from the catalogue at press " << p << " (0-based)\n";
  if (p > 0) report << "---- the screen before it, the same in both:\n" << live.screens[p - 1];
  report << "---- now, after " << liveText(p);
  if (p < expected.size()) {
    report << "---- recorded, after " << expected[p];
    const std::vector<std::string> a = linesOf(expected[p]);
    const std::vector<std::string> b = linesOf(liveText(p));
    for (size_t l = 0; l < std::max(a.size(), b.size()); ++l) {
      if (l < a.size() && l < b.size() && a[l] == b[l]) continue;
      report << "---- first line that differs (" << l + 1 << "):\n  recorded: " << (l < a.size() ? a[l] : "(none)")
             << "\n  now:      " << (l < b.size() ? b[l] : "(none)") << "\n";
      break;
    }
  } else {
    report << "---- recorded: only its digest (" << screensPath(seed).string()
           << " holds the recorded screens once the test has passed in this build)\n";
  }
  ADD_FAILURE() << report.str();
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeedReplay, ::testing::Range(1u, static_cast<unsigned>(kSeeds) + 1),
                         [](const ::testing::TestParamInfo<unsigned>& param) {
                           return "seed" + std::to_string(param.param);
                         });
}  // namespace
