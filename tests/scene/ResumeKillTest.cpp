// SPDX-License-Identifier: MIT
// Crash safety of a run as the player sees it. A random walk over the choice buttons
// plays through the hub, the places, battles and the tavern; the game is cut off at
// arbitrary points and resumed, and the screen it comes back with must be a whole
// screen of that run: the same text lines, button captions and codes.
//
// Two tests. The first cuts the game off for real: a child process plays on a SQLite
// file and is killed with SIGKILL at random moments, a few hundred times, each time
// resumed from the file. The second cuts in at every single commit of a run, in
// process, to cover the moments inside a press (between a battle command and its
// four timed lines) that random kills rarely hit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/store/SqliteStore.h"
#include "game/app/GameRoutes.h"
#include "game/scene/GameScene.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace {
using engine::Director;
using engine::Preferences;

// What the player sees of a screen, and whether a run is still going on.
struct Screen {
  bool running = false;
  std::array<std::string, 4> text;
  std::array<std::string, kChoiceCount> labels;
  std::array<int, kChoiceCount> codes{};

  friend bool operator==(const Screen&, const Screen&) = default;

  // One line, fields split by the unit separator (no scene text contains it).
  [[nodiscard]] std::string serialize() const {
    std::string out = running ? "1" : "0";
    for (const auto& t : text) out += '\x1f' + t;
    for (const auto& l : labels) out += '\x1f' + l;
    for (int c : codes) out += '\x1f' + std::to_string(c);
    return out;
  }
  [[nodiscard]] static std::optional<Screen> parse(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
      if (c == '\x1f') {
        fields.push_back(field);
        field.clear();
      } else {
        field += c;
      }
    }
    fields.push_back(field);
    if (fields.size() != 1 + 4 + 2 * kChoiceCount) return std::nullopt;
    Screen s;
    s.running = fields[0] == "1";
    for (int i = 0; i < 4; ++i) s.text[i] = fields[1 + i];
    for (int i = 0; i < kChoiceCount; ++i) s.labels[i] = fields[5 + i];
    for (int i = 0; i < kChoiceCount; ++i) s.codes[i] = std::atoi(fields[5 + kChoiceCount + i].c_str());
    return s;
  }
};

// The same text, captions and codes, whatever the run's status.
bool sameView(const Screen& a, const Screen& b) {
  return a.text == b.text && a.labels == b.labels && a.codes == b.codes;
}

std::ostream& operator<<(std::ostream& os, const Screen& s) {
  os << (s.running ? "[run]" : "[no run]");
  for (const auto& t : s.text) os << " | " << t;
  os << " ||";
  for (int i = 0; i < kChoiceCount; ++i) os << ' ' << s.labels[i] << '=' << s.codes[i];
  return os;
}

// After an elixir the battle leaves the text box as it was and stores the elixir's own
// lines for resume, so a resumed battle may show them although they were never on screen.
bool isElixirText(const std::array<std::string, 4>& text) {
  return text == std::array<std::string, 4>{"エリクサーを飲んだ！", "圧倒的なうまみ――ッ！", "すごい！　生命力が満ちあふれる…！",
                                            "お前のLIFEが全回復した！"};
}

std::string labelOf(const engine::Node* node) {
  auto* label = dynamic_cast<const engine::Label*>(node);
  return label ? label->string() : std::string();
}

Screen capture(const GameScene& game) {
  Screen s;
  s.running = Preferences::shared().getBool(storekey::kContinue);
  for (int i = 0; i < 4; ++i) s.text[i] = labelOf(game.getChildByName(kTextNames[i]));
  for (int i = 0; i < kChoiceCount; ++i) {
    s.labels[i] = labelOf(game.getChildByTag(kChoiceLabelTag + i));
    s.codes[i] = game.buttonCode(i);
  }
  return s;
}

// Runs virtual time ahead until the screen waits for the player again.
void settle(Director& director, const GameScene& game) {
  for (int guard = 0; guard < 10000; ++guard) {
    const auto due = director.scheduler().nextDue();
    if (!due && !director.inTransition() && game.isTouchable()) return;
    director.tick(due ? std::max(*due - director.now(), 0.001) : 0.1);
  }
}

// The tavern's way in, its menu's revolver, and the stranger's two questions.
bool isWayToRevolver(int code) { return code == 1211 || code == 1215 || code == 1217 || code == 1218; }

// The walk: a random button that leads somewhere; 0 when the screen offers none.
int pickButton(const Screen& s, std::mt19937& rng) {
  std::vector<int> choices;
  for (int i = 0; i < kChoiceCount; ++i)
    if (!s.labels[i].empty() && s.labels[i] != kWaitLabel && s.codes[i] != kNoScene) choices.push_back(i + 1);
  if (choices.empty()) return 0;
  // In a battle mostly attack, so that fights are won and lost rather than fled.
  if (Preferences::shared().getBool(storekey::kBattle) && choices.front() == 1 && rng() % 10 < 7) return 1;
  // In the tavern mostly on into the revolver game, so that it is cut off in the middle too.
  for (int b : choices)
    if (isWayToRevolver(s.codes[b - 1]) && rng() % 10 < 4) return b;
  return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng)];
}

bool pressChoice(Director& director, int button) {
  for (engine::MenuItem* item : director.reachableItems())
    if (item->tag() == kChoiceTag + button - 1) return director.pressItem(item);
  return false;
}

// A new character with numbers from the dice's ranges.
void newCharacter(std::mt19937& rng) {
  auto r = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  DungeonData::newGame(r(0, 5), r(10, 40), r(3, 20), r(3, 20), r(2, 20), r(0, 40), r(0, 3));
}

// Where the walk was, for the coverage figures.
enum class Where { Hub, Place, Battle, Tavern, Over };
Where whereIs(const Screen& s, bool battle, bool revolver) {
  if (!s.running) return Where::Over;
  if (battle) return Where::Battle;
  if (revolver) return Where::Tavern;
  for (int i = 0; i < kChoiceCount; ++i)
    if (s.codes[i] != DungeonData::getYamiCode(i)) return Where::Place;
  return Where::Hub;
}

// ------------------------------------------------------------ killed for real

// A director over the save file, built the way the front end builds it.
struct FileRig {
  engine::StoreOpenResult::Status status = engine::StoreOpenResult::Status::Failed;
  std::unique_ptr<Preferences> prefs;
  engine::BasicAudio audio;
  engine::AssetCatalog assets;
  std::unique_ptr<Director> director;
  GameScene* game = nullptr;

  bool open(const std::string& path) {
    auto result = engine::openSqliteStore(path);
    status = result.status;
    if (!result.backend) return false;
    prefs = std::make_unique<Preferences>(std::move(result.backend));
    Preferences::install(prefs.get());
    director = std::make_unique<Director>(*prefs, audio, assets);
    Director::install(director.get());
    return true;
  }
  // Opens the adventure screen: the saved run resumed, or (start) a new one.
  void openGame(std::mt19937& rng) {
    installGameRoutes();
    prefs->setBool(storekey::kFirstGame, true);
    if (!prefs->getBool(storekey::kContinue)) newCharacter(rng);
    auto scene = GameScene::createScene();
    game = dynamic_cast<GameScene*>(scene->children().front().get());
    director->runWithScene(std::move(scene));
  }
  ~FileRig() {
    director.reset();  // the scenes go before the store they write to
    prefs.reset();
  }
};

void appendLine(int fd, const std::string& line) {
  const std::string out = line + '\n';
  // One write: a kill leaves either the whole line or a torn last line, never a gap.
  [[maybe_unused]] const ssize_t written = ::write(fd, out.data(), out.size());
}

// The child: resumes the run on the file and plays until it is killed. Every press,
// with the timed effects it starts, is one transaction, and the screen it ends on is
// written to the side file before that transaction commits: so the file may run one
// screen ahead of the store, never behind it.
[[noreturn]] void playUntilKilled(const std::string& savePath, const std::string& sidePath, unsigned seed) {
  srand48(seed);
  std::mt19937 rng(seed);
  const int fd = ::open(sidePath.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  FileRig rig;
  if (fd < 0 || !rig.open(savePath)) _exit(3);
  {
    engine::PrefsEvent event(*rig.prefs);
    rig.openGame(rng);
    settle(*rig.director, *rig.game);
    appendLine(fd, capture(*rig.game).serialize());
  }
  for (int step = 0; step < 5000; ++step) {
    engine::PrefsEvent event(*rig.prefs);
    const Screen now = capture(*rig.game);
    const int button = pickButton(now, rng);
    if (button > 0) {
      pressChoice(*rig.director, button);
    } else if (!now.running) {
      rig.openGame(rng);  // after the game over, the next character
    } else {
      pressChoice(*rig.director, 1 + static_cast<int>(rng() % kChoiceCount));
    }
    settle(*rig.director, *rig.game);
    appendLine(fd, capture(*rig.game).serialize());
  }
  _exit(0);
}

// The screens the children wrote, read as the file grows. A line torn by a kill is cut
// off the file, so the next child's lines start clean.
struct SideFile {
  std::string path;
  std::uintmax_t parsed = 0;
  std::vector<Screen> screens;

  void refresh() {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    in.seekg(static_cast<std::streamoff>(parsed));
    std::stringstream rest;
    rest << in.rdbuf();
    const std::string text = rest.str();
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      if (auto screen = Screen::parse(text.substr(start, end - start))) screens.push_back(*screen);
      parsed += end + 1 - start;
    }
    if (start < text.size()) std::filesystem::resize_file(path, parsed);
  }
};

TEST(ResumeKill, AKilledGameAlwaysResumesOnAWholeScreenItShowed) {
  TempDir dir("kurogiri-resume");
  ASSERT_FALSE(dir.path().empty());
  const std::string savePath = (dir.path() / "save.db").string();
  const std::string sidePath = (dir.path() / "screens.txt").string();
  constexpr int kKills = 300;
  // A loaded machine plays less before each kill: then the walk goes on until it has been
  // cut off everywhere that matters, up to this many kills.
  constexpr int kMostKills = 1500;
  std::mt19937 timing(20240611);
  std::map<Where, int> seen;
  SideFile side;
  side.path = sidePath;
  std::set<size_t> firstOfChild;  // the screens each child showed first, by place in the file
  const auto cutEverywhere = [&seen] {
    return seen[Where::Hub] >= 10 && seen[Where::Place] >= 10 && seen[Where::Battle] >= 10 && seen[Where::Tavern] >= 1;
  };

  for (int kill = 0; kill < kKills || (!cutEverywhere() && kill < kMostKills); ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) playUntilKilled(savePath, sidePath, 1000u + static_cast<unsigned>(kill));
    // Mostly in the middle of play; now and then while the child is still opening the file.
    const int micros = kill % 10 == 0 ? static_cast<int>(timing() % 3000)
                                      : 2000 + static_cast<int>(timing() % 40000);
    ::usleep(static_cast<useconds_t>(micros));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

    const size_t before = side.screens.size();
    side.refresh();
    const std::vector<Screen>& shown = side.screens;
    if (shown.size() > before) firstOfChild.insert(before);
    FileRig rig;
    ASSERT_TRUE(rig.open(savePath));
    ASSERT_EQ(rig.status, engine::StoreOpenResult::Status::Ok);
    // The screens of the character the store can be on: the file may be one screen
    // ahead of the store, so a last screen that ended a run may not have been committed.
    std::vector<Screen> candidates;
    size_t i = shown.size();
    if (i > 0 && !shown[i - 1].running) candidates.push_back(shown[--i]);
    while (i > 0 && shown[i - 1].running) candidates.push_back(shown[--i]);

    if (!rig.prefs->getBool(storekey::kContinue)) {
      // The run ended (its last screen said so), or the very first one never began. A child
      // that starts after a game over begins a new run on its first screen; on a loaded
      // machine several in a row may be cut off before that first commit, so their first
      // screens say nothing about the store.
      size_t last = shown.size();
      while (last > 0 && firstOfChild.count(last - 1) && shown[last - 1].running) --last;
      const bool ended = last <= 1 || !shown[last - 1].running || (last >= 2 && !shown[last - 2].running);
      EXPECT_TRUE(ended) << "the run was lost; last screen: " << (shown.empty() ? Screen{} : shown.back());
      seen[Where::Over]++;
      continue;
    }
    std::mt19937 unused(0);
    {
      engine::PrefsEvent event(*rig.prefs);
      rig.openGame(unused);
    }
    const Screen resumed = capture(*rig.game);
    // A short reply (shown, not remembered) may stand on the screen the run was left on;
    // then the buttons come back exactly and the text is the run's last remembered one,
    // which it showed earlier.
    const bool textShown =
        isElixirText(resumed.text) ||
        std::any_of(candidates.begin(), candidates.end(), [&](const Screen& c) { return c.text == resumed.text; });
    bool whole = false;
    for (const auto& c : candidates)
      whole |= c.running && (c == resumed || (textShown && c.labels == resumed.labels && c.codes == resumed.codes));
    EXPECT_TRUE(whole) << "resumed: " << resumed << "\nlast shown: " << (shown.empty() ? Screen{} : shown.back())
                       << "\nbefore it: " << (shown.size() < 2 ? Screen{} : shown[shown.size() - 2]);
    seen[whereIs(resumed, rig.prefs->getBool(storekey::kBattle), rig.prefs->getInt(storekey::kChambersLeft) != -1)]++;
    if (::testing::Test::HasFailure()) return;
  }
  RecordProperty("hub", seen[Where::Hub]);
  RecordProperty("places", seen[Where::Place]);
  RecordProperty("battles", seen[Where::Battle]);
  RecordProperty("tavern", seen[Where::Tavern]);
  RecordProperty("over", seen[Where::Over]);
  std::cout << "kills resumed at the hub " << seen[Where::Hub] << ", in places " << seen[Where::Place]
            << ", in battles " << seen[Where::Battle] << ", at the revolver " << seen[Where::Tavern]
            << ", after a run ended " << seen[Where::Over] << "\n";
  // The walk must really have been cut off everywhere that matters.
  EXPECT_GE(seen[Where::Hub], 10);
  EXPECT_GE(seen[Where::Place], 10);
  EXPECT_GE(seen[Where::Battle], 10);
  EXPECT_GE(seen[Where::Tavern], 1);
}

// ------------------------------------------------------------ every commit

// The screen a fresh start shows on a store as committed; nullopt when no run is left.
// The revolver picture it shows, if any, goes to revolver.
std::optional<Screen> resumeFrom(const engine::PrefMap& committed, std::string* revolver = nullptr) {
  GameHarness fresh;
  for (const auto& [key, value] : committed) fresh.prefs.set(key, value);
  if (!fresh.prefs.getBool(storekey::kContinue)) return std::nullopt;
  fresh.openGame();
  if (revolver) {
    auto* picture = fresh.findAs<engine::Sprite>(kRevolverName);
    *revolver = picture ? picture->imageName() : "";
  }
  return capture(*fresh.game);
}

// The chambers left of a revolver game in progress in a committed store, or -1.
int chambersIn(const engine::PrefMap& committed) {
  const auto it = committed.find(storekey::kChambersLeft);
  const int* left = it == committed.end() ? nullptr : std::get_if<int>(&it->second);
  return left ? *left : -1;
}

// One press of the walk: the store at each of its commits and once it has settled.
struct Press {
  std::vector<engine::PrefMap> cuts;
  std::vector<bool> timed;  // the cut came from a timed effect after the press itself
  engine::PrefMap settledStore;
  Screen settled;
  size_t runStart;  // index of the first press of this character
  std::vector<std::array<std::string, kChoiceCount>> captionsShown;  // after the press and each effect
};

TEST(ResumeKill, CutAtAnyCommitOfAPressTheGameResumesAsIfThePressHadFinished) {
  std::vector<Press> presses;
  {
    GameHarness h;
    h.prefs.setBool(storekey::kFirstGame, true);
    srand48(77);
    std::mt19937 rng(77);
    size_t runStart = 0;
    // A new character and its first screen are one press of the creation screen.
    auto startRun = [&] {
      engine::PrefsEvent event(h.prefs);
      newCharacter(rng);
      h.openGame();
      runStart = presses.size();
    };
    startRun();
    settle(h.director, *h.game);
    Screen now = capture(*h.game);
    for (int step = 0; step < 600; ++step) {
      Press press;
      int lastCommits = h.store->commits;
      auto cutIfCommitted = [&](bool timed) {
        if (h.store->commits == lastCommits) return;
        lastCommits = h.store->commits;
        press.cuts.push_back(h.store->committed);
        press.timed.push_back(timed);
      };
      const int button = pickButton(now, rng);
      if (button > 0)
        h.choose(button);
      else if (!now.running)
        startRun();
      else
        h.choose(1 + static_cast<int>(rng() % kChoiceCount));
      cutIfCommitted(false);
      press.captionsShown.push_back(capture(*h.game).labels);
      // Each timed effect of the press on its own, as the frame loop delivers them.
      for (int guard = 0; guard < 1000; ++guard) {
        const auto due = h.director.scheduler().nextDue();
        if (!due && !h.director.inTransition() && h.game->isTouchable()) break;
        h.advance(due ? std::max(*due - h.now(), 0.001) : 0.1);
        cutIfCommitted(true);
        press.captionsShown.push_back(capture(*h.game).labels);
      }
      now = capture(*h.game);
      press.settledStore = h.store->committed;
      press.settled = now;
      press.runStart = runStart;
      presses.push_back(std::move(press));
    }
  }

  size_t cuts = 0, timedCuts = 0, battleCuts = 0, revolverCuts = 0;
  for (size_t p = 0; p < presses.size(); ++p) {
    const Press& press = presses[p];
    SCOPED_TRACE("press " + std::to_string(p) + " led to " + ::testing::PrintToString(press.settled));
    const std::optional<Screen> finished = resumeFrom(press.settledStore);
    ASSERT_EQ(finished.has_value(), press.settled.running);
    if (finished) {
      // Once a press is over, the buttons come back exactly and the text is one the
      // run showed (a short reply is not remembered; the last remembered text is).
      EXPECT_EQ(finished->labels, press.settled.labels);
      EXPECT_EQ(finished->codes, press.settled.codes);
      bool shownText = isElixirText(finished->text);
      for (size_t q = press.runStart; q <= p && !shownText; ++q) shownText = presses[q].settled.text == finished->text;
      EXPECT_TRUE(shownText) << "resumed text: " << ::testing::PrintToString(finished->text);
    }
    // Cut anywhere inside the press, the game comes back as if the press had finished:
    // all its results are stored before its lines are played.
    for (size_t c = 0; c < press.cuts.size(); ++c) {
      ++cuts;
      timedCuts += press.timed[c];
      const auto battle = press.cuts[c].find(storekey::kBattle);
      if (battle != press.cuts[c].end())
        if (const bool* on = std::get_if<bool>(&battle->second)) battleCuts += *on;
      std::string revolver;
      const std::optional<Screen> cutOff = resumeFrom(press.cuts[c], &revolver);
      // Cut off during the revolver game, the cylinder comes back with the chambers left.
      if (const int left = chambersIn(press.cuts[c]); cutOff && left >= 0) {
        ++revolverCuts;
        EXPECT_EQ(revolver, kRevolverName + std::to_string(6 - left) + ".png") << "cut " << c;
      }
      const char* where = press.timed[c] ? " (a timed effect)" : " (the press)";
      if (finished) {
        ASSERT_TRUE(cutOff.has_value()) << "cut " << c << where << ": the run was lost";
        EXPECT_EQ(cutOff->text, finished->text) << "cut " << c << where;
        EXPECT_EQ(cutOff->codes, finished->codes) << "cut " << c << where;
        // A turn that ends a battle may retitle its end button on a later line; a cut
        // between the two shows the earlier caption, which was on screen then.
        const auto& shownCaptions = press.captionsShown;
        EXPECT_TRUE(std::find(shownCaptions.begin(), shownCaptions.end(), cutOff->labels) != shownCaptions.end())
            << "cut " << c << where << ": captions never shown: " << *cutOff;
      } else if (cutOff) {
        // A press that ends the run marks it over with its last line; cut before that,
        // the end screen comes back, whose only way on is the game over.
        EXPECT_TRUE(sameView(*cutOff, press.settled)) << "cut " << c << where << ": " << *cutOff;
      }
    }
    if (::testing::Test::HasFailure()) return;
  }
  std::cout << presses.size() << " presses, " << cuts << " commits cut, " << battleCuts << " in battles, "
            << timedCuts << " made by timed effects, " << revolverCuts << " in the revolver game\n";
  EXPECT_GT(cuts, 300u);
  EXPECT_GT(battleCuts, 30u);
  EXPECT_GT(revolverCuts, 0u);
}
}  // namespace
