// SPDX-License-Identifier: MIT
// The hall of fame: every finished run recorded once, with how it ended, shown best
// first from the title's ランキング and, with the run just ended marked, from the
// game over's おすすめ. A kill during the game over leaves exactly one record.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/store/SqliteStore.h"
#include "engine/WallClock.h"
#include "game/battle/Battle.h"
#include "game/state/HallOfFame.h"
#include "game/scene/ListPanel.h"
#include "game/places/SceneSteps.h"
#include "game/screens/TitleScene.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/FileGame.h"
#include "tests/support/GameHarness.h"

namespace {

// The event code that ends a run alive. Both the fixture's retire() and the forked child below
// send it, and each then expects the way to the game over on the fifth button, which choose()
// counts as 5 and buttonCode() as 4.
constexpr int kRetire = 1998;

// The lines a panel shows, top to bottom (its title first).
std::vector<std::string> panelLines(const engine::testing::Harness& h) {
  // With no panel open the result stays empty, so a size check in the caller fails instead of the
  // walk following a null pointer.
  std::vector<std::string> out;
  const engine::Node* panel = h.find(ListPanel::kTag);
  if (!panel) return out;
  std::vector<const engine::Label*> labels;
  std::vector<const engine::Node*> todo{panel};
  while (!todo.empty()) {
    const engine::Node* n = todo.back();
    todo.pop_back();
    for (const auto& c : n->children()) {
      // A menu item is skipped with everything below it, so the caption of the close button never
      // counts as a line.
      if (dynamic_cast<const engine::MenuItem*>(c.get())) continue;
      if (const auto* l = dynamic_cast<const engine::Label*>(c.get())) labels.push_back(l);
      todo.push_back(c.get());
    }
  }
  // A row of the table is its cells, left to right, two spaces apart.
  std::stable_sort(labels.begin(), labels.end(), [](const auto* a, const auto* b) {
    // Larger y comes first because y grows upward; the walk uses a stack and so meets the labels
    // in no useful order. Within one height the cells go by x.
    if (a->position().y != b->position().y) return a->position().y > b->position().y;
    return a->position().x < b->position().x;
  });
  float y = -1;
  for (const auto* l : labels) {
    if (l->string().empty()) continue;
    // Cells join into one line only when their heights are exactly equal, so the cells of a row
    // must share the very same y. "1位" and "7日" at one height become "1位  7日".
    if (!out.empty() && l->position().y == y)
      out.back() += "  " + l->string();
    else
      out.push_back(l->string());
    y = l->position().y;
  }
  return out;
}

// Runs end to end through the real screens. Each helper that ends a run leaves it on the game
// over, from where start() can begin the next in the same store, so records pile up within a test.
struct HallOfFameTest : ::testing::Test {
  GameHarness h;
  // Marks the first game as over; otherwise the first run would open the help on top of the
  // buttons that the tests press.
  void SetUp() override { h.prefs.setBool(storekey::kFirstGame, true); }

  // The day is set after newRun(), since it belongs to the run that newRun() has just begun, and
  // before the screen gets its time to open.
  void start(int job, int day) {
    h.newRun(job);
    DungeonData::setDay(day);
    h.advance(2.0);
  }
  void pressToGameOver(int button) {
    // A failed ASSERT returns from this helper only; the calling test goes on and fails at its own
    // checks. That form also needs a void function, which is why dieInPlace(), returning a string,
    // uses EXPECT.
    ASSERT_TRUE(h.choose(button));
    h.advance(2.5);
  }
  // Killed in a battle by the given monster.
  void dieInBattle(int monster) {
    h.prefs.setBool(storekey::kBattle, true);
    // No fight is played: the battle flag and the monster's number are what the record has to go
    // by, and the cause shown later is this monster's name.
    DungeonData::setNowMonsterID(monster);
    // Of the eight caption and code pairs only the fifth leads anywhere, hence the press of button
    // 5 below.
    setBattleButtons(*h.game, "", kNoScene, "", kNoScene, "", kNoScene, "", kNoScene, "死", kGameOver, "", kNoScene,
                             "", kNoScene, "", kNoScene);
    pressToGameOver(5);
  }
  // Dies in the first place of the map, after entering it from the hub.
  std::string dieInPlace() {
    // Taken before the run ends and handed back, so that the test can look for the same name in
    // the cause of death.
    const std::string place = DungeonData::getDarkPlaceNames()[0];
    EXPECT_TRUE(h.choose(1));
    h.advance(2.0);
    showDeath(*h.game, "死んだ", 1, "終わる");
    pressToGameOver(1);
    return place;
  }
  void retire() {
    h.game->event(kRetire);
    h.advance(2.0);
    pressToGameOver(5);
  }
  void openTitleRanking() {
    h.run(TitleScene::createScene());
    // The title's menu stays hidden for 1.5 s and then fades in, so the press has to wait for it.
    h.advance(2.5);
    ASSERT_TRUE(h.press(TitleScene::kRankingTag));
  }
};

}  // namespace

// The runs last 3, 7 and 5 days in that order. entries() keeps the order of recording, so the
// retirement is all[2], while the panel sorts by days into 7, 5, 3.
TEST_F(HallOfFameTest, ThreeEndedRunsAreRankedByDaysWithJobAndCause) {
  // The last run ends a second before midnight on a leap-less February's last day.
  engine::FixedWallClock clock({2031, 2, 28, 23, 59, 59});
  start(0, 3);
  dieInBattle(5);
  start(2, 7);
  const std::string place = dieInPlace();
  // Set after the second run was recorded, so its row still shows 0, and before the third begins,
  // which must not inherit the 40: its record holds just the 15 souls for retiring.
  DungeonData::setTamashi(40);
  start(1, 5);
  retire();  // 3 × 5 souls for retiring on day 5

  const auto all = HallOfFame::entries();
  ASSERT_EQ(all.size(), 3u) << "the retirement's game over must not record the run again";
  EXPECT_EQ(all[2].souls, 15);
  EXPECT_EQ(all[2].date, "2031-02-28");

  openTitleRanking();
  const std::vector<std::string> lines = panelLines(h);
  // The panel's title and three rows.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "ランキング");
  // rfind with position 0 can match only at the start, so this compares a prefix and leaves the
  // date at the end of the row out.
  EXPECT_EQ(lines[1].rfind("1位  7日  " + DungeonData::getJobName(2) + "  Lv 1  欠片 0  " + place + "で死す  ", 0), 0u)
      << lines[1];
  EXPECT_EQ(lines[2], "2位  5日  " + DungeonData::getJobName(1) + "  Lv 1  欠片 15  引退  2031-02-28");
  EXPECT_EQ(lines[3].rfind("3位  3日  " + DungeonData::getJobName(0) + "  Lv 1  欠片 0  " +
                               DungeonData::getMonsterName(5) + "に敗れる  ",
                           0),
            0u)
      << lines[3];

  // The title's buttons wait under the panel; back closes it and they work again.
  EXPECT_FALSE(h.press(TitleScene::kQuitTag) && h.director.hasEnded());
  h.key(engine::kKeyBack);
  EXPECT_FALSE(h.hasNode(ListPanel::kTag));
  EXPECT_FALSE(h.director.hasEnded()) << "back closed the panel, it did not quit";
}

TEST_F(HallOfFameTest, TheGameOverShowsTheListWithThisRunMarked) {
  // Ten runs, just enough to fill the table. The three of 2 days at the end still beat the 1 day
  // of the run that follows, which therefore falls outside the ten.
  for (int day : {9, 8, 7, 6, 5, 4, 3, 2, 2, 2}) {
    start(0, day);
    dieInBattle(0);
  }
  start(0, 1);
  dieInBattle(1);
  ASSERT_TRUE(h.press(kAdListTag));
  EXPECT_TRUE(h.logged("AppCCloudPlugin ad list"));
  auto lines = panelLines(h);
  // One title, ten ranked rows and the extra one make 12.
  ASSERT_EQ(lines.size(), 12u) << "the ten best, then this run below them";
  EXPECT_EQ(lines[1].rfind("1位  9日", 0), 0u);
  EXPECT_EQ(lines[11].rfind("今回  1日", 0), 0u) << lines[11];

  // Closed by its own button; the game over's title button still works after.
  ASSERT_TRUE(h.press(ListPanel::kCloseTag));
  EXPECT_FALSE(h.hasNode(ListPanel::kTag));
  // Twenty days beat the 9 at the top, so this run has a rank of its own: the mark goes into its
  // row and replaces the extra row tested above.
  start(0, 20);
  dieInBattle(0);
  ASSERT_TRUE(h.press(kAdListTag));
  lines = panelLines(h);
  EXPECT_EQ(lines[1].rfind("1位  20日", 0), 0u);
  EXPECT_NE(lines[1].find("（今回）"), std::string::npos) << lines[1];
  h.key(engine::kKeyBack);
  EXPECT_FALSE(h.hasNode(ListPanel::kTag));
  EXPECT_TRUE(h.press(kToTitleTag));
}

TEST_F(HallOfFameTest, WithNoRunsThePanelSaysSo) {
  openTitleRanking();
  // Comparing the whole vector also proves that no ranked row stands beside the note.
  EXPECT_EQ(panelLines(h), (std::vector<std::string>{"ランキング", "まだ記録はない。闇を歩き、生き延びよ。"}));
}

// ------------------------------------------------------------ a kill during the game over

using filegame::FileGame;

// A first session leaves a run on its death screen, a forked child presses the button and is
// killed around the commit, and the parent reopens the file to see what survived. Both sides of
// the commit must end with one record.
TEST(HallOfFameKill, AKillDuringTheGameOverLeavesExactlyOneRecord) {
  for (bool afterWrite : {false, true}) {
    SCOPED_TRACE(afterWrite ? "killed just after the commit" : "killed just before the commit");
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    {
      FileGame g(path);
      g.prefs->setBool(storekey::kFirstGame, true);
      DungeonData::newGame(0, 20, 5, 5, 5, 10, 0);
      DungeonData::setDay(4);
      g.openGame();
      showDeath(*g.game, "死んだ", 1, "終わる");
    }
    // The first session is closed by now: an SQLite connection must not be carried across a fork,
    // so parent and child each open the file for themselves.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      FileGame g(path, afterWrite);
      g.openGame();
      // Armed only after openGame(), so that a save made while opening cannot set it off and the
      // commit of the press is the one that kills.
      g.killer->armed = true;
      g.press(1);
      _exit(0);  // not reached: the commit of the press kills
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child that got as far as _exit(0) fails here, so the test cannot pass without the kill
    // having struck.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    FileGame g(path);
    // Killed before the commit, the file still says the run goes on; killed after it, the run is
    // over. The flag is therefore the opposite of afterWrite.
    const bool resumes = g.prefs->getBool(storekey::kContinue);
    EXPECT_EQ(resumes, !afterWrite) << "the run ends with its commit, not before";
    // The death screen recorded the run already; the game over only shows it.
    EXPECT_EQ(HallOfFame::entries().size(), 1u);
    EXPECT_EQ(DungeonData::getRecord(), 4);
    if (resumes) {
      g.openGame();  // the death screen again: its button ends the run this time
      ASSERT_TRUE(g.press(1));
    }
    // In the resumed case the run has now reached its death screen twice, and the second time must
    // not add a record.
    ASSERT_EQ(HallOfFame::entries().size(), 1u);
    EXPECT_EQ(HallOfFame::entries()[0].days, 4);
  }
}

TEST(HallOfFameFile, AHandEditedTableNeverBreaksTheTitle) {
  struct Case {
    const char* what;
    const char* sql;
    size_t rows;  // the records read from it
  };
  // SQLite columns declared without a type accept any value, so text, NULL, a blob and integers at
  // the 64-bit limits all reach the code that reads the table. Odd values still count as records;
  // a missing or foreign table counts as none.
  const Case cases[] = {
      {"wrong types",
       "CREATE TABLE hall_of_fame (seq INTEGER PRIMARY KEY, days, job, level, souls, ended_on, ending, cause);"
       "INSERT INTO hall_of_fame VALUES (1, 'many', NULL, 1e300, x'ff', 20261224, 'x', NULL),"
       "(2, 3, 999, -1, 5, NULL, 77, 1234)",
       2},
      {"huge numbers",
       "CREATE TABLE hall_of_fame (seq INTEGER PRIMARY KEY, days, job, level, souls, ended_on, ending, cause);"
       "INSERT INTO hall_of_fame VALUES (9223372036854775807, 9223372036854775807, -9223372036854775808,"
       " 9223372036854775807, 9223372036854775807, '2026-12-24', 0, printf('%.*c', 5000, 'x'))",
       1},
      {"missing table", "DROP TABLE IF EXISTS hall_of_fame", 0},
      {"other columns", "CREATE TABLE hall_of_fame (who TEXT); INSERT INTO hall_of_fame VALUES ('me')", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    {
      // This session records no run, so the file has no hall_of_fame table yet; the plain CREATE
      // TABLE statements of the cases would fail if it had one. It is closed before SQLite opens
      // the file directly.
      FileGame g(path);
      g.prefs->setInt(storekey::kRecord, 2);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    FileGame g(path);
    g.director->runWithScene(TitleScene::createScene());
    g.director->tick(2.5);
    bool pressed = false;
    for (engine::MenuItem* item : g.director->reachableItems())
      if (item->tag() == TitleScene::kRankingTag) pressed = g.director->pressItem(item);
    // Stays false when the ranking entry cannot be reached, which tells a broken title apart from
    // a panel that failed to open.
    ASSERT_TRUE(pressed);
    engine::Node* panel = g.director->runningScene()->children().front()->getChildByTag(ListPanel::kTag);
    ASSERT_NE(panel, nullptr);
    std::set<float> rows;  // a record's row is its cells at one height
    std::vector<const engine::Node*> todo{panel};
    while (!todo.empty()) {
      const engine::Node* n = todo.back();
      todo.pop_back();
      for (const auto& child : n->children()) {
        if (dynamic_cast<const engine::MenuItem*>(child.get())) continue;
        if (auto* l = dynamic_cast<const engine::Label*>(child.get())) {
          rows.insert(l->position().y);
          // The cause of 5000 characters puts this to the test: whatever a cell holds, its drawn
          // width may not exceed the screen's 960.
          EXPECT_LE(l->worldBoundingBox().width, 960.0f) << l->string();
        }
        todo.push_back(child.get());
      }
    }
    // Two records give 3 heights. No records give 1 + 1 = 2, because the note takes the place of a
    // row.
    EXPECT_EQ(rows.size(), 1 + std::max<size_t>(c.rows, 1)) << "the title, then a row a record (or the empty note)";
    // And the next finished run is recorded after them.
    DungeonData::newGame(0, 20, 5, 5, 5, 10, 0);
    // The new record needs a place even where the largest possible seq is already taken, and a
    // usable table where there was none or one with other columns.
    HallOfFame::startRun();
    HallOfFame::recordEnd(true);
    EXPECT_EQ(HallOfFame::entries().size(), c.rows + 1);
    EXPECT_FALSE(g.prefs->unsaved()) << engine::faultName(g.prefs->problem());
  }
}

// ---------------------------------------------- a kill on the last screen of a run

namespace {
// Depth first, the node itself before its children, and the first match wins. The starting node
// must not be null.
const engine::Node* findNamed(const engine::Node* node, std::string_view name) {
  if (node->name() == name) return node;
  for (const auto& c : node->children())
    if (const engine::Node* found = findNamed(c.get(), name)) return found;
  return nullptr;
}
const engine::Node* findTagged(const engine::Node* node, int tag) {
  if (node->tag() == tag) return node;
  for (const auto& c : node->children())
    if (const engine::Node* found = findTagged(c.get(), tag)) return found;
  return nullptr;
}
// Gives the text of the node if it is a label, otherwise that of its first direct label child,
// such as a menu entry's caption. Deeper labels are not looked at.
std::string labelOf(const engine::Node* node) {
  const auto* label = dynamic_cast<const engine::Label*>(node);
  if (label) return label->string();
  // A null node, from a search that found nothing, loops over an empty vector and gives "", so the
  // caller's comparison fails cleanly.
  for (const auto& c : node ? node->children() : std::vector<std::shared_ptr<engine::Node>>{})
    if (const auto* l = dynamic_cast<const engine::Label*>(c.get())) return l->string();
  return {};
}

enum class LastScreen { Retirement, BattleDeath };

// Plays a run to its last screen ("終わる" after retiring, "終わった…" after a killing
// blow) and dies there with SIGKILL, the button not yet pressed.
void playToTheLastScreenAndDie(const std::string& path, LastScreen last, int day) {
  // Never destroyed: SIGKILL runs no destructor, so the parent finds only what the game had
  // committed by the time its last screen stood.
  filegame::FileGame g(path);
  g.prefs->setBool(storekey::kFirstGame, true);
  // The second value is the life, set to 1 so that a single point of damage ends the battle.
  DungeonData::newGame(0, 1, 5, 5, 5, 10, 0);
  DungeonData::setDay(day);
  g.openGame();
  if (last == LastScreen::Retirement) {
    g.game->event(kRetire);
    g.director->tick(2.0);
    // Test assertions made in the child would not reach the parent, so each step that can fail has
    // its own exit code (3, 4 or 5), which the parent prints.
    if (g.game->buttonCode(4) != kGameOver) _exit(3);
  } else {
    BattleStart(*g.game, 0, kHub);
    DungeonData::setNowMonsterATK(2);
    g.director->tick(2.0);
    // The wolf strikes first for one point of a life of one.
    ScriptedRandom rnd({0, 0, 0, 0, 0, 0, 0, 0, 99});
    if (!g.press(1)) _exit(4);
    g.director->tick(6.0);
    // The fifth button leading to the game over proves that the blow killed and the last screen is
    // up.
    if (g.game->buttonCode(4) != kGameOver) _exit(5);
  }
  ::raise(SIGKILL);
}
}  // namespace

TEST(HallOfFameKill, ARunKilledOnItsLastScreenIsRecordedOnceAndNotOfferedAgain) {
  for (LastScreen last : {LastScreen::Retirement, LastScreen::BattleDeath}) {
    SCOPED_TRACE(last == LastScreen::Retirement ? "retired" : "killed in battle");
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    const int day = 6;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // Does not return: each path through it ends in _exit or the kill, so the child never runs the
    // parent's checks.
    if (pid == 0) playToTheLastScreenAndDie(path, last, day);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exit " << WEXITSTATUS(status);

    filegame::FileGame g(path);
    g.director->runWithScene(TitleScene::createScene());
    g.director->tick(4.0);
    const engine::Node* scene = g.director->runningScene();
    // The best record already has the 6 days although the button to the game over was never
    // pressed.
    EXPECT_EQ(labelOf(findNamed(scene, TitleScene::kRecordName)), "最高記録……  6 日間生存");
    EXPECT_EQ(labelOf(findTagged(scene, TitleScene::kStartTag)), "スタート") << "a finished run is not offered to load";
    const auto all = HallOfFame::entries();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].days, day);
    EXPECT_EQ(all[0].ending, last == LastScreen::Retirement ? HallOfFame::Ending::Retired : HallOfFame::Ending::Battle);
  }
}

TEST(HallOfFameFile, ATableThatRefusesRowsIsSetAsideAndTheGameOverIsSaved) {
  // Both tables can be read but refuse a new row. Without a rowid, SQLite does not fill in seq by
  // itself, and a row lacking it breaks the primary key. In the second, player may not be null and
  // has no default, so an insert that does not name it fails.
  const char* const plants[] = {
      "CREATE TABLE hall_of_fame (seq INTEGER PRIMARY KEY, days INTEGER NOT NULL, job INTEGER NOT NULL,"
      " level INTEGER NOT NULL, souls INTEGER NOT NULL, ended_on TEXT NOT NULL, ending INTEGER NOT NULL,"
      " cause TEXT NOT NULL) WITHOUT ROWID",
      "CREATE TABLE hall_of_fame (seq INTEGER PRIMARY KEY, days, job, level, souls, ended_on, ending, cause,"
      " player TEXT NOT NULL)",
  };
  for (const char* plant : plants) {
    SCOPED_TRACE(plant);
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    {
      FileGame g(path);
      g.prefs->setBool(storekey::kFirstGame, true);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, plant, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    {
      FileGame g(path);
      std::vector<engine::StoreNotice> told;
      g.prefs->setNoticeHandler([&](const engine::StoreNotice& n) { told.push_back(n); });
      DungeonData::newGame(0, 20, 5, 5, 5, 10, 0);
      DungeonData::setDay(9);
      g.openGame();
      showDeath(*g.game, "死んだ", 1, "終わる");
      ASSERT_TRUE(g.press(1));
      g.director->tick(3.0);
      EXPECT_FALSE(g.prefs->unsaved()) << engine::faultName(g.prefs->problem());
      // One notice in all, though the run is saved both when the death screen records it and when
      // the press ends it.
      EXPECT_EQ(told.size(), 1u);
    }
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The pattern leaves the end of the new name open; a count of 1 shows that the table was set
    // aside once and not again at a later save.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE name LIKE 'hall_of_fame_damaged_%'", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1) << "the planted table is kept under another name";
    // The statement goes before the connection, because sqlite3_close refuses to close while one
    // is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);

    FileGame g(path);
    // The ended run, the best record and the new entry all have to be in the file: setting the
    // table aside must not cost the rest of the save.
    EXPECT_FALSE(g.prefs->getBool(storekey::kContinue));
    EXPECT_EQ(DungeonData::getRecord(), 9);
    ASSERT_EQ(HallOfFame::entries().size(), 1u);
    EXPECT_EQ(HallOfFame::entries()[0].days, 9);
  }
}
