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
#include "game/screens/TitleScene.h"
#include "platform/host/InputClock.h"
#include "platform/host/ScreenReader.h"
#include "platform/tty/TtyFrontEnd.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 24;

// Display columns of UTF-8 text. Everything from U+1100 up counts as wide except the
// half-width forms, which also counts the ambiguous punctuation (…, ―, ※) as a CJK
// terminal draws it: the safe side.
int displayWidth(const std::string& s) {
  int width = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    unsigned cp = c;
    size_t n = 1;
    if (c >= 0xF0) {
      n = 4, cp = c & 0x07u;
    } else if (c >= 0xE0) {
      n = 3, cp = c & 0x0Fu;
    } else if (c >= 0xC0) {
      n = 2, cp = c & 0x1Fu;
    }
    for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    i += n;
    if (cp < 0x20) continue;
    width += (cp >= 0x1100 && !(cp >= 0xFF61 && cp <= 0xFF9F)) ? 2 : 1;
  }
  return width;
}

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
    const std::string status = TtyFrontEnd::formatFullStatus(view);
    const std::string screen = TtyFrontEnd::format(view, false);
    const auto rows = linesOf(screen);
    // The screen and the prompt line under it.
    if (static_cast<int>(rows.size()) + 1 > worstRows) {
      worstRows = static_cast<int>(rows.size()) + 1;
      if (worstRows > kRows) worstScreen = screen;
    }
    for (const auto& line : linesOf(screen + status)) {
      const int w = displayWidth(line);
      if (w > worstColumns) worstColumns = w;
      EXPECT_LE(w, kColumns) << line;
    }
    ASSERT_LE(static_cast<int>(rows.size()) + 1, kRows) << screen;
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
