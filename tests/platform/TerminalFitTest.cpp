// SPDX-License-Identifier: MIT
// Every screen the terminal prints fits an 80 × 24 terminal: a scripted walk of two
// thousand presses through title, character creation, help, settings, hub, places,
// battles, game overs and the hall of fame, each printed screen measured in display
// columns (a full-width character takes two), with room left for the prompt line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/app/GameRoutes.h"
#include "game/state/HallOfFame.h"
#include "game/screens/HallOfFamePanel.h"
#include "game/scene/ListPanel.h"
#include "game/screens/TitleScene.h"
#include "platform/common/TextWrap.h"
#include "platform/host/InputClock.h"
#include "platform/host/ScreenReader.h"
#include "platform/tty/TtyFrontEnd.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 24;

// Display columns of UTF-8 text, a full-width character taking two.
int displayWidth(const std::string& s) { return static_cast<int>(TextWrap::columns(s)); }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Captions that would end the program, which the walk does not want.
bool endsTheGame(const std::string& caption) { return caption == "終了" || caption == "ゲーム終了"; }

}  // namespace

TEST(TerminalFit, DisplayWidthCountsFullWidthAsTwo) {
  EXPECT_EQ(displayWidth("[1] abc"), 7);
  EXPECT_EQ(displayWidth("所持金 18 G"), 11);
  EXPECT_EQ(displayWidth("【闇の底】"), 10);
  EXPECT_EQ(displayWidth("ｱｲ"), 2);
}

TEST(TerminalFit, TheControlsListFits) {
  const auto rows = linesOf(TtyFrontEnd::formatControls());
  EXPECT_LT(static_cast<int>(rows.size()), kRows);
  for (const auto& line : rows) EXPECT_LE(displayWidth(line), kColumns) << line;
}

TEST(TerminalFit, EveryScreenOfALongWalkFits80By24) {
  engine::testing::Harness h;
  installGameRoutes();
  srand48(20261224);
  std::mt19937 pick(7);
  h.run(TitleScene::createScene());
  int presses = 0;
  int worstRows = 0;
  int worstColumns = 0;
  std::string worstScreen;
  std::set<std::string> seenScreens;
  int gameOvers = 0;
  bool wasOver = false;
  while (presses < 2000) {
    InputClock::advanceToInput(h.director);
    const ScreenView view = ScreenReader::read(h.director);
    const std::string screen = TtyFrontEnd::format(view, false);
    // Listening, and the status command's screen with the full block in its place.
    TtyFrontEnd::Look plain{false, true, std::nullopt};
    TtyFrontEnd::Look full{false, false, view.status.full()};
    for (const std::string& shape : {screen, TtyFrontEnd::format(view, plain), TtyFrontEnd::format(view, full)}) {
      const auto rows = linesOf(shape);
      // The screen and the prompt line under it.
      if (static_cast<int>(rows.size()) + 1 > worstRows) {
        worstRows = static_cast<int>(rows.size()) + 1;
        if (worstRows > kRows) worstScreen = shape;
      }
      for (const auto& line : rows) {
        const int w = displayWidth(line);
        if (w > worstColumns) worstColumns = w;
        EXPECT_LE(w, kColumns) << line;
      }
      ASSERT_LE(static_cast<int>(rows.size()) + 1, kRows) << shape;
    }
    seenScreens.insert(screen);
    const bool over = screen.find("存命日数") != std::string::npos;
    if (over && !wasOver) ++gameOvers;
    wasOver = over;

    // Mostly the scene's own numbered choices, so that the walk gets far into runs;
    // now and then the others (settings, help, the hall of fame, the job page).
    std::vector<const ScreenItem*> choices;
    std::vector<const ScreenItem*> numbered;
    for (const auto& item : view.items) {
      if (endsTheGame(item.caption)) continue;
      choices.push_back(&item);
      if (item.key.size() == 1 && item.key[0] >= '1' && item.key[0] <= '8') numbered.push_back(&item);
    }
    if (!numbered.empty() && pick() % 10 < 8) choices = numbered;
    if (choices.empty()) {
      h.key(engine::kKeyBack);  // a panel or page with nothing but its way back
    } else {
      const ScreenItem* item = choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(pick)];
      h.director.pressItem(item->item);
    }
    ++presses;
    ASSERT_FALSE(h.director.hasEnded());
  }
  RecordProperty("worstRows", worstRows);
  RecordProperty("worstColumns", worstColumns);
  EXPECT_GT(seenScreens.size(), 300u) << "the walk stayed on a few screens";
  EXPECT_GE(gameOvers, 3) << "the walk should end several runs";
}

// The hall of fame prints as a table: aligned columns, and a row that would be too wide
// (big numbers, a long job, a long enemy, the mark of this run) has its names shortened,
// never its numbers.
TEST(TerminalFit, TheHallOfFameIsATableWhoseRowsFit80Columns) {
  GameHarness h;
  const auto& table = HallOfFame::table();
  h.prefs.appendRecord(table, {9999, 3, 99, 99999, std::string("2031-02-28"), 0, std::string("ゴブリンキング")});
  h.prefs.appendRecord(table, {12, 2, 5, 40, std::string("2031-02-27"), 1, std::string("初心者の館")});
  h.prefs.appendRecord(table, {3, 0, 1, 0, std::string("2031-03-01"), 2, std::string()});
  // The run just ended, with a hand-edited cause of twelve characters.
  h.prefs.appendRecord(table, {9998, 1, 98, 12345, std::string("2031-03-02"), 0, std::string("ゾンビマスターゾンビマスタ")});
  h.run(engine::Scene::create());
  ListPanel::show(h.director.runningScene(), HallOfFamePanel::create(true, nullptr));
  const std::string screen = TtyFrontEnd::format(ScreenReader::read(h.director), false);
  std::vector<std::string> rows;
  for (const auto& line : linesOf(screen)) {
    EXPECT_LE(displayWidth(line), kColumns) << line;
    if (line.find("日  ") != std::string::npos) rows.push_back(line);
  }
  ASSERT_EQ(rows.size(), 4u) << screen;
  auto columnOf = [](const std::string& line, const std::string& part) {
    const size_t at = line.find(part);
    return at == std::string::npos ? -1 : displayWidth(line.substr(0, at));
  };
  // The days end in one column, the dates start in one.
  for (const auto& row : rows) {
    EXPECT_EQ(columnOf(row, "日  ") + 2, columnOf(rows[0], "日  ") + 2) << row;
    EXPECT_EQ(columnOf(row, "2031-"), columnOf(rows[0], "2031-")) << row;
  }
  const std::string& latest = rows[1];  // second best
  for (const char* whole : {"2位", "9998日", "Lv 98", "欠片 12345", "2031-03-02", "（今回）"})
    EXPECT_NE(latest.find(whole), std::string::npos) << whole << " in " << latest;
  EXPECT_NE(latest.find("…"), std::string::npos) << "the cause was not shortened: " << latest;
  // The widest name gives way first: the job's column stays whole.
  EXPECT_NE(rows[0].find("マジシャン"), std::string::npos) << rows[0];
  EXPECT_NE(rows[0].find("9999日"), std::string::npos) << rows[0];
}
