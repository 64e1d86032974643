// SPDX-License-Identifier: MIT
// The game's own screens as the terminal reads them: the prices a shop's shelf and
// the apothecary do not draw, the locked job's dialog in reading order, and the
// status read from the saved run even before the frame is built again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/scene/TextHistory.h"
#include "game/screens/CharaMakeScene2.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"
#include "platform/host/InputClock.h"
#include "platform/host/ScreenReader.h"
#include "platform/host/TerminalWords.h"
#include "platform/tty/TtyFrontEnd.h"
#include "tests/support/GameHarness.h"

namespace {

struct GameReadoutsTest : ::testing::Test {
  GameHarness h;

  void start(int day) {
    h.prefs.setBool(storekey::kContinue, false);
    h.prefs.setBool(storekey::kFirstGame, true);  // no help pages over the screen
    h.newRun(0, 20, 5, 5, 5, 10, 0);
    DungeonData::setDay(day);
    InputClock::advanceToInput(h.director);
  }
  // Presses choice button 1..8 and waits for the next screen, as the terminal does.
  void choose(int button) {
    ASSERT_TRUE(h.choose(button));
    InputClock::advanceToInput(h.director);
  }
  std::string printed() { return TtyFrontEnd::format(ScreenReader::read(h.director), false); }
};

TEST_F(GameReadoutsTest, ShelvesAndTheApothecaryListTheirPricesBesideTheCaptions) {
  struct Case {
    int entry;
    std::vector<int> presses;
    std::vector<std::string> lines;
  };
  // Day 10: the armourer's shelf costs 10, 30 and 50 a day; the smithy's 10, 30, 70;
  // the apothecary's elixir 25 + 25 for every five days, drunk on the spot 20 + 20.
  const Case cases[] = {
      {1151,
       {1, 1},
       {"[1] " + DungeonData::getArmorName(10) + "（金貨 100 枚）",
        "[2] " + DungeonData::getArmorName(14) + "（金貨 300 枚）",
        "[3] " + DungeonData::getArmorName(18) + "（金貨 500 枚）", "[5] 襲撃する"}},
      {1131, {1, 1}, {"[3] " + DungeonData::getWeaponName(18) + "（金貨 700 枚）"}},
      {1190, {1}, {"[1] 持ち帰りで（金貨 75 枚）", "[2] その場で飲む（金貨 60 枚）", "[5] 無料でよこせ"}},
  };
  for (const Case& c : cases) {
    start(10);
    h.game->event(c.entry);
    InputClock::advanceToInput(h.director);
    for (int b : c.presses) choose(b);
    const std::string screen = printed();
    for (const auto& line : c.lines) EXPECT_NE(screen.find(line + "\n"), std::string::npos) << line << "\n" << screen;
  }
  // The caption alone is still what a typed line names.
  const ScreenView view = ScreenReader::read(h.director);
  EXPECT_EQ(view.find("持ち帰りで"), view.items.front().item);
}

TEST_F(GameReadoutsTest, TheStatusShowsTheSavedRunBeforeTheFrameIsBuiltAgain) {
  start(1);
  EXPECT_NE(printed().find("、Lv 1、"), std::string::npos) << printed();
  // A level gained on a screen that does not build its read-outs again.
  DungeonData::setLv(2);
  DungeonData::setMoney(77);
  const std::string screen = printed();
  EXPECT_NE(screen.find("所持金 77 G"), std::string::npos) << screen;
  EXPECT_NE(screen.find("、Lv 2、"), std::string::npos) << screen;
}

TEST_F(GameReadoutsTest, HistoryOnTheGameOverPrintsTheRunsLastTexts) {
  start(1);
  h.game->setTextBox("最後に見た文。");
  h.game->setButtons({{1, "終わる", kGameOver}});
  choose(1);
  ASSERT_FALSE(h.prefs.getBool(storekey::kContinue)) << "not the game over";
  std::istringstream in("history\n");
  std::ostringstream out;
  TtyFrontEnd tty(h.director, in, out, {});
  EXPECT_EQ(tty.run(), 0);
  const std::string text = out.str();
  const auto asked = text.find("> history\n");
  ASSERT_NE(asked, std::string::npos) << text;
  EXPECT_NE(text.find(std::string(TextHistory::kTitle) + "\n", asked), std::string::npos) << text;
  EXPECT_NE(text.find("最後に見た文。\n", asked), std::string::npos) << text;
}

TEST_F(GameReadoutsTest, ABrokenCaptionInAHandEditedSavePrintsTheReplacementCharacter) {
  start(1);
  h.prefs.setString(storekey::indexed(storekey::kCaption, 0), "壊れ\xffた\x1b[2J");
  h.openGame();  // resumes from the save
  InputClock::advanceToInput(h.director);
  const std::string screen = printed();
  EXPECT_NE(screen.find("[1] 壊れ\xEF\xBF\xBDた\xEF\xBF\xBD[2J\n"), std::string::npos) << screen;
  EXPECT_EQ(screen.find('\x1b'), std::string::npos) << "a control code from the save reached the terminal";
}

TEST(LockedJobReadout, ReadsItsOwnPriceWithTheFragmentsHeld) {
  engine::testing::Harness h;
  DungeonData::addTamashi(40);
  auto scene = CharaMakeScene2::createScene();
  h.run(std::move(scene));
  InputClock::advanceToInput(h.director);
  ASSERT_TRUE(h.press(CharaMakeScene2::kJobTag));
  InputClock::advanceToInput(h.director);
  ASSERT_TRUE(h.press(CharaMakeScene2::kSlotTag + 3));  // マジシャン, 1500
  InputClock::advanceToInput(h.director);
  const ScreenView view = ScreenReader::read(h.director);
  EXPECT_EQ(view.pictures, (std::vector<std::string>{"【闇の欠片】が足りない……", "闇の欠片 1500 が必要（所持 40）",
                                                     "闇を生き延びて、欠片を集めよ。"}));
  // The other slots' prices lie behind the dialog.
  EXPECT_TRUE(view.readouts.empty()) << view.readouts.front();
  ASSERT_EQ(view.items.size(), 1u);
  EXPECT_EQ(view.items.front().caption, "閉じる");
}

}  // namespace
