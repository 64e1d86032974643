// Keyboard focus on the real screens: where it starts, how arrows and Tab move it,
// that it never sits on an empty button or under an open overlay, and that it comes
// back where it was when the overlay closes.
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "game/scene/QuitQuestion.h"
#include "game/scene/FrameNodes.h"
#include "game/screens/TitleScene.h"
#include "game/state/StoreKeys.h"
#include "platform/host/FocusRing.h"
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

  // On the next screen the focus stays on its button if that still has a caption,
  // and goes to the first one listed otherwise.
  const int last = *std::prev(expected.find(kGearTag));
  ASSERT_TRUE(focusOn(last));
  ASSERT_TRUE(focus.press(h.director));  // through the same path as a click
  h.advance(3);
  const std::set<int> next = labelled();
  EXPECT_EQ(at(), next.count(last) ? last : *next.begin());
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

  // The settings panel is built again by the volume entry: the focus stays on it.
  h.key(engine::kKeySettings);
  ASSERT_TRUE(focusOn(kVolumeTag));
  ASSERT_TRUE(focus.press(h.director));
  EXPECT_EQ(at(), kVolumeTag);
  EXPECT_EQ(after(Move::Up), kHelpTag);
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
