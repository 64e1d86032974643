// SPDX-License-Identifier: MIT
// Keyboard focus on the real screens: where it starts, how arrows and Tab move it,
// that it never sits on an empty button or under an open overlay, and that it comes
// back where it was when the overlay closes.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <stdlib.h>
#include <string>
#include <set>

#include "game/scene/QuitQuestion.h"
#include "game/scene/FrameNodes.h"
#include "game/app/GameRoutes.h"
#include "game/battle/Battle.h"
#include "game/screens/TitleScene.h"
#include "game/state/StoreKeys.h"
#include "platform/host/FocusRing.h"
#include "platform/host/InputClock.h"
#include "platform/host/ScreenReader.h"
#include "tests/support/GameHarness.h"

namespace {

using Move = FocusRing::Move;

struct FocusRingTest : ::testing::Test {
  GameHarness h;
  FocusRing focus;

  void adventure() {
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun();
    h.advance(3);
  }
  int at() { return focus.current(h.director) ? focus.current(h.director)->tag() : -1; }
  int after(Move m) {
    focus.move(h.director, m);
    return at();
  }
  // Tabs round to the item; false when it is not among the focusable ones.
  bool focusOn(int tag) {
    for (int i = 0; i < 20 && at() != tag; ++i) focus.move(h.director, Move::Next);
    return at() == tag;
  }
};

TEST_F(FocusRingTest, ArrowsGoToTheNearestItemThatWayAndTabGoesRound) {
  adventure();
  EXPECT_EQ(at(), kChoiceTag);  // button 1
  const struct {
    Move move;
    int to;
  } steps[] = {
      {Move::Up, kChoiceTag},  // nothing above: it stays
      {Move::Down, kChoiceTag + 1},    {Move::Down, kChoiceTag + 2}, {Move::Right, kChoiceTag + 6},
      {Move::Left, kChoiceTag + 2},    {Move::Previous, kChoiceTag + 1}, {Move::Previous, kChoiceTag},
      {Move::Previous, kGearTag},  // round to the last item, the gear
      {Move::Next, kChoiceTag},
  };
  for (const auto& s : steps) EXPECT_EQ(after(s.move), s.to);
}

TEST_F(FocusRingTest, NeverOnAnEmptyButtonAndKeptWhereTheItemStays) {
  adventure();
  ASSERT_TRUE(h.choose(1));  // a place: a few buttons, the others empty
  h.advance(2);
  auto labelled = [&] {
    std::set<int> tags{kGearTag};
    for (int i = 0; i < 8; ++i)
      if (!h.labels()[static_cast<size_t>(i)].empty()) tags.insert(kChoiceTag + i);
    return tags;
  };
  const std::set<int> expected = labelled();
  ASSERT_LT(expected.size(), 9u) << "every button has a caption";
  std::set<int> visited;
  for (size_t i = 0; i < 2 * expected.size(); ++i) visited.insert(after(Move::Next));
  EXPECT_EQ(visited, expected);

  // The next screen is a new set of choices: the focus starts on its first one.
  const int last = *std::prev(expected.find(kGearTag));
  ASSERT_TRUE(focusOn(last));
  ASSERT_TRUE(focus.press(h.director));  // through the same path as a click
  h.advance(3);
  const std::set<int> next = labelled();
  EXPECT_EQ(at(), *next.begin());
}

// The choice the focus should start on, found from the captions alone: the first in
// the order 1..8 that is neither a flight nor a count of nothing, else the first listed.
const ScreenItem* firstUsable(const ScreenView& view) {
  static const std::set<std::string> flights{"逃走", "とんずら", "走って逃げる", "逃げねば…!!"};
  for (const ScreenItem& it : view.items) {
    const bool numbered = it.key.size() == 1 && it.key[0] >= '1' && it.key[0] <= '8';
    const bool none = it.caption.size() > 3 && it.caption.ends_with("(0)");
    if (numbered && !none && !flights.count(it.caption)) return &it;
  }
  return view.items.empty() ? nullptr : &view.items.front();
}

std::string choiceSet(const ScreenView& view) {
  std::string out;
  for (const ScreenItem& it : view.items)
    if (it.key.size() == 1 && it.key[0] >= '1' && it.key[0] <= '8') out += it.key + it.caption + "\n";
  return out;
}

TEST(FocusRingWalk, EveryNewSetOfChoicesStartsOnItsFirstUsableChoice) {
  engine::testing::Harness h;
  installGameRoutes();
  FocusRing focus;
  srand48(5);
  h.run(TitleScene::createScene());
  std::mt19937 pick(11);
  std::string before;
  int newSets = 0;
  for (int presses = 0; presses < 2000; ++presses) {
    InputClock::advanceToInput(h.director);
    const ScreenView view = ScreenReader::read(h.director);
    const std::string set = choiceSet(view);
    if (!h.director.topOverlay() && !set.empty() && set != before) {
      ++newSets;
      const ScreenItem* want = firstUsable(view);
      ASSERT_NE(want, nullptr);
      ASSERT_EQ(focus.current(h.director), want->item) << set << "focus on "
                                                       << (focus.current(h.director) ? focus.current(h.director)->tag() : -1);
    }
    if (!h.director.topOverlay()) before = set;
    // Presses as a player does: mostly the number keys (which leave the focus where it
    // is), now and then the focus moved and pressed, the back key, the settings.
    std::vector<const ScreenItem*> items;
    for (const auto& item : view.items)
      if (item.caption != "ゲーム終了" && item.caption != "終了" && item.caption != "はい") items.push_back(&item);
    const auto roll = pick() % 20;
    if (items.empty() || roll == 0 || QuitQuestion::isOpen()) {
      h.key(engine::kKeyBack);
    } else if (roll < 4) {
      focus.move(h.director, roll == 1 ? Move::Down : roll == 2 ? Move::Right : Move::Next);
      focus.press(h.director);
    } else {
      h.director.pressItem(items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(pick)]->item);
    }
    ASSERT_FALSE(h.director.hasEnded());
  }
  EXPECT_GT(newSets, 300);
}

// Seen by a player: the focus left on button 5 by the screen before, and Enter in the
// battle that follows reached for an elixir the player did not have.
TEST_F(FocusRingTest, EnterInANewBattleAttacks) {
  adventure();
  ASSERT_TRUE(focusOn(kChoiceTag + 4));
  BattleStart(*h.game, 0, kHub);
  h.advance(3);
  ASSERT_EQ(h.labels()[4], "エリクサー(0)");
  EXPECT_EQ(at(), kChoiceTag);  // 通常攻撃
  ASSERT_TRUE(focus.press(h.director));
  h.advance(0.1);
  for (const auto& line : h.text()) EXPECT_EQ(line.find("エリクサー"), std::string::npos) << line;
  // The turn's lines hold the buttons; the same choices come back and the focus the
  // player moved stays where it was.
  InputClock::advanceToInput(h.director);
  ASSERT_TRUE(focusOn(kChoiceTag + 7));
  h.choose(1);
  InputClock::advanceToInput(h.director);
  if (h.labels()[0] == "通常攻撃") {
    EXPECT_EQ(at(), kChoiceTag + 7);
  }
}

TEST_F(FocusRingTest, ANewSetStartsOnItsFirstUsableChoice) {
  adventure();
  const struct {
    std::vector<std::pair<int, std::string>> buttons;
    int want;  // button number
  } cases[] = {
      {{{1, "エリクサー(0)"}, {2, "居合い(0)"}, {5, "通常攻撃"}}, 5},
      {{{1, "走って逃げる"}, {5, "振り返る"}}, 5},
      {{{1, "エリクサー(1)"}, {8, "逃走"}}, 1},
      {{{5, "逃げねば…!!"}}, 5},  // a flight that is the only choice
      {{{2, "逃走"}, {3, "エリクサー(0)"}}, 2},  // nothing better: the first listed
  };
  for (const auto& c : cases) {
    std::array<std::string, 8> labels;
    std::array<int, 8> codes;
    codes.fill(kNoScene);
    for (const auto& [button, label] : c.buttons) {
      labels[static_cast<size_t>(button - 1)] = label;
      codes[static_cast<size_t>(button - 1)] = kHub;
    }
    h.game->showButtons(labels, codes);
    EXPECT_EQ(at(), kChoiceTag + c.want - 1) << c.buttons.front().second;
  }
}

TEST_F(FocusRingTest, AnOverlayTakesTheFocusAndGivesItBackWhenItCloses) {
  adventure();
  focus.move(h.director, Move::Down);
  focus.move(h.director, Move::Down);
  ASSERT_EQ(at(), kChoiceTag + 2);

  h.key(engine::kKeyHelp);
  EXPECT_EQ(at(), kHelpNextTag);  // the page's next button, whatever the list order
  std::set<int> onHelp;
  for (int i = 0; i < 4; ++i) onHelp.insert(after(Move::Next));
  EXPECT_EQ(onHelp, (std::set<int>{kHelpNextTag, kHelpBackTag}));
  ASSERT_TRUE(focusOn(kHelpNextTag));
  ASSERT_TRUE(focus.press(h.director));
  EXPECT_EQ(at(), kHelpNextTag);  // a new page, the same button
  h.key(engine::kKeyBack);
  EXPECT_EQ(at(), kChoiceTag + 2);

  // The settings panel is built again by the volume entry: the focus stays on it, and
  // left and right move its value rather than the focus.
  h.key(engine::kKeySettings);
  ASSERT_TRUE(focusOn(kVolumeTag));
  ASSERT_TRUE(focus.press(h.director));
  EXPECT_EQ(at(), kVolumeTag);
  EXPECT_EQ(after(Move::Left), kVolumeTag);
  EXPECT_FLOAT_EQ(h.prefs.getFloat(storekey::kVolume), 0.2f);
  EXPECT_EQ(after(Move::Right), kVolumeTag);
  EXPECT_FLOAT_EQ(h.prefs.getFloat(storekey::kVolume), 0.1f);
  EXPECT_EQ(after(Move::Up), kContinueTag);
  EXPECT_EQ(after(Move::Down), kVolumeTag);
  EXPECT_EQ(after(Move::Down), kEffectsVolumeTag);
}

TEST_F(FocusRingTest, TheTitleStartsOnItsFirstEntryAndTheQuestionOnいいえ) {
  h.prefs.setBool(storekey::kContinue, true);  // the delete entry lies above the others
  h.run(TitleScene::createScene());
  h.advance(3);
  EXPECT_EQ(at(), TitleScene::kStartTag);
  h.key(engine::kKeyBack);
  EXPECT_EQ(at(), QuitQuestion::kNoTag);
  EXPECT_EQ(after(Move::Left), QuitQuestion::kYesTag);
  h.key(engine::kKeyBack);
  EXPECT_EQ(at(), TitleScene::kStartTag);
  // Nothing to focus in the middle of a fade.
  ASSERT_TRUE(focus.press(h.director));
  EXPECT_TRUE(h.director.inTransition());
  EXPECT_EQ(focus.current(h.director), nullptr);
  EXPECT_FALSE(focus.press(h.director));
}

}  // namespace
