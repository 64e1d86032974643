// SPDX-License-Identifier: MIT
// The text history: what the text box showed this run, oldest first and at most 200,
// kept through a resume (and a kill), cleared by a new run, shown in a panel that
// opens on the newest page, takes every press while open and closes with back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/store/SqliteStore.h"
#include "game/scene/ListPanel.h"
#include "game/scene/TextHistory.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/FileGame.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr const char* kOpening = "茫漠とした黒い霧が この世界を覆い尽くしていた。";

std::string shownText(const GameScene& game) {
  std::string out;
  for (int i = 0; i < 4; ++i) {
    auto* l = dynamic_cast<const engine::Label*>(game.getChildByName(kTextNames[i]));
    out += (i ? "^" : "") + (l ? l->string() : std::string());
  }
  while (!out.empty() && out.back() == '^') out.pop_back();
  return out;
}

struct TextHistoryTest : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun();
    h.advance(2.0);
  }
};

}  // namespace

TEST_F(TextHistoryTest, TextsAreKeptInOrderOnceEachAndANewRunStartsAfresh) {
  ASSERT_EQ(TextHistory::texts().size(), 1u) << "the run starts with its opening text";
  EXPECT_EQ(TextHistory::texts()[0].rfind(kOpening, 0), 0u);
  h.game->setTextBox("一つ目^^");
  h.game->setTextBox2("二つ目");
  h.game->setTextBox2("二つ目");  // shown again: nothing new to read
  h.game->setTextBox("");
  const auto kept = TextHistory::texts();
  EXPECT_EQ(std::vector<std::string>(kept.begin() + 1, kept.end()), (std::vector<std::string>{"一つ目", "二つ目"}));

  // Resuming draws the last screen again without adding it.
  h.openGame();
  h.advance(2.0);
  EXPECT_EQ(TextHistory::texts().size(), 3u);

  for (int i = 0; i < 250; ++i) h.game->setTextBox2("文 " + std::to_string(i));
  const auto texts = TextHistory::texts();
  ASSERT_EQ(texts.size(), 200u);
  EXPECT_EQ(texts.front(), "文 50");
  EXPECT_EQ(texts.back(), "文 249");
  EXPECT_EQ(h.store->tables["text_history"].size(), 200u) << "the saved table is bounded too";

  h.prefs.setBool(storekey::kContinue, false);
  h.newRun();
  ASSERT_EQ(TextHistory::texts().size(), 1u);
  EXPECT_EQ(TextHistory::texts()[0].rfind(kOpening, 0), 0u);
}

TEST_F(TextHistoryTest, TheKeyOpensTheNewestPageAndBackClosesIt) {
  for (int i = 0; i < 30; ++i) h.game->setTextBox("行 " + std::to_string(i) + "^二行目");
  h.key(engine::kKeyHistory);
  auto* panel = dynamic_cast<ListPanel*>(h.find(ListPanel::kTag));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->page(), panel->pageCount() - 1) << "opens on the newest texts";
  EXPECT_GT(panel->pageCount(), 1);

  // Under the panel the choice buttons do nothing.
  h.game->setButtons({{1, "進む", kHub}});
  h.choose(1);
  EXPECT_TRUE(h.hasNode(ListPanel::kTag));
  EXPECT_EQ(h.labelText(kChoiceLabelTag), "進む");

  ASSERT_TRUE(h.press(ListPanel::kPreviousTag));
  EXPECT_EQ(panel->page(), panel->pageCount() - 2);
  h.key(engine::kKeyBack);
  EXPECT_FALSE(h.hasNode(ListPanel::kTag));
  EXPECT_FALSE(h.logged("androidBack")) << "back closed the panel and did nothing else";
}

TEST_F(TextHistoryTest, NoTextIsSplitOverTwoPages) {
  for (int i = 0; i < 12; ++i) h.game->setTextBox2("あ^い^う^え " + std::to_string(i));
  auto panel = TextHistory::panel();
  ASSERT_EQ(panel->pageCount(), 7) << "two four-line texts to a page: the opening and eleven more after the first";
  for (int page = panel->pageCount() - 1; page >= 0; --page) {
    const auto lines = panel->pageLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0] == "あ" || lines[0].rfind(kOpening, 0) == 0) << "page " << page << ": " << lines[0];
    panel->turn(-1);
  }
}

TEST(TextHistoryKill, AfterAKillTheHistoryStillListsWhatWasShownInOrder) {
  storetest::TempDir dir;
  const std::string path = dir.file("save.db");
  const std::string side = dir.file("shown.txt");
  {
    filegame::FileGame g(path);
    g.prefs->setBool(storekey::kFirstGame, true);
    DungeonData::newGame(0, 60, 12, 8, 10, 50, 0);
  }
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Plays a random walk, noting each screen's text once its press is saved, and is
    // killed at the commit of the 40th press, before that press is written.
    srand48(11);
    std::mt19937 rng(11);
    filegame::FileGame g(path);
    g.openGame();
    const int fd = ::open(side.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Bounded, so a kill that never comes ends the child instead of filling the disk.
    for (int press = 1; press <= 1000; ++press) {
      const std::string line = shownText(*g.game) + "\n";
      [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
      if (press == 40) g.killer->armed = true;
      std::vector<int> buttons;
      for (int b = 1; b <= kChoiceCount; ++b)
        if (g.game->buttonCode(b - 1) != kNoScene && g.game->buttonCode(b - 1) != kGameOver) buttons.push_back(b);
      const int b = buttons.empty() ? 1 : buttons[rng() % buttons.size()];
      engine::PrefsEvent event(*g.prefs);
      g.press(b);
      for (int guard = 0; guard < 1000 && (g.director->scheduler().nextDue() || !g.game->isTouchable()); ++guard)
        g.director->tick(0.25);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  std::vector<std::string> shown;
  std::ifstream in(side);
  for (std::string line; std::getline(in, line);) shown.push_back(line);
  ASSERT_EQ(shown.size(), 40u);

  filegame::FileGame g(path);
  const std::vector<std::string> history = TextHistory::texts();
  ASSERT_FALSE(history.empty());
  // Every text the screens showed is in the history, in the same order, and the last
  // saved screen's text is the history's newest.
  size_t at = 0;
  for (const std::string& text : shown) {
    if (text.empty()) continue;
    while (at < history.size() && history[at] != text) ++at;
    ASSERT_LT(at, history.size()) << "not in the history, or out of order: " << text;
  }
  EXPECT_EQ(history.back(), shown.back());
  g.openGame();
  EXPECT_EQ(shownText(*g.game), shown.back()) << "the resumed screen is the last one saved";
}
