// SPDX-License-Identifier: MIT
// The quit question from every screen that asks it: only はい and いいえ can be
// reached, いいえ comes first and leaves the save untouched, back answers いいえ,
// and はい commits what is pending and ends the game.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/Menu.h"
#include "game/scene/NativeLauncher.h"
#include "game/scene/QuitQuestion.h"
#include "game/screens/CharaMakeScene2.h"
#include "game/scene/FrameNodes.h"
#include "game/screens/TitleScene.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {


struct Opener {
  const char* name;
  std::function<void(GameHarness&)> screen;
  std::function<void(GameHarness&)> ask;
};

void title(GameHarness& h) {
  h.run(TitleScene::createScene());
  h.advance(3);
}
void creation(GameHarness& h) {
  h.run(CharaMakeScene2::createScene());
  h.advance(1);
}
void adventure(GameHarness& h) {
  h.prefs.setBool(storekey::kFirstGame, true);
  h.newRun();
  h.advance(3);
}

const Opener kOpeners[] = {
    {"title 終了", title, [](GameHarness& h) { ASSERT_TRUE(h.press(TitleScene::kQuitTag)); }},
    {"title back", title, [](GameHarness& h) { h.key(engine::kKeyBack); }},
    {"creation back", creation, [](GameHarness& h) { h.key(engine::kKeyBack); }},
    {"settings ゲーム終了",
     [](GameHarness& h) {
       adventure(h);
       ASSERT_TRUE(h.press(kGearTag));
     },
     [](GameHarness& h) { ASSERT_TRUE(h.press(kQuitTag)); }},
    {"adventure back", adventure, [](GameHarness& h) { h.key(engine::kKeyBack); }},
};

std::set<int> reachableTags(const engine::Director& d) {
  std::set<int> tags;
  for (const engine::MenuItem* item : d.reachableItems()) tags.insert(item->tag());
  return tags;
}

TEST(QuitQuestion, AsksEverywhereAndOnlyはいEndsTheGame) {
  for (const Opener& o : kOpeners) {
    SCOPED_TRACE(o.name);
    GameHarness h;
    o.screen(h);
    h.prefs.flush();
    const std::set<int> screenTags = reachableTags(h.director);
    const engine::PrefMap before = h.prefs.values();
    const int commits = h.store->commits;

    o.ask(h);
    ASSERT_TRUE(QuitQuestion::isOpen());
    EXPECT_EQ(reachableTags(h.director), (std::set<int>{QuitQuestion::kYesTag, QuitQuestion::kNoTag}));
    auto* no = dynamic_cast<engine::MenuItem*>(h.find(QuitQuestion::kNoTag));
    ASSERT_NE(no, nullptr);
    EXPECT_TRUE(no->isFocusFirst());

    // いいえ, and back, leave everything as it was.
    ASSERT_TRUE(h.press(QuitQuestion::kNoTag));
    EXPECT_FALSE(QuitQuestion::isOpen());
    o.ask(h);
    h.key(engine::kKeyBack);
    EXPECT_FALSE(QuitQuestion::isOpen());
    h.advance(1);
    EXPECT_FALSE(h.director.hasEnded());
    EXPECT_TRUE(h.prefs.values() == before);
    EXPECT_EQ(h.store->commits, commits);
    // What was open under the question is back (the settings panel, or the screen).
    EXPECT_EQ(reachableTags(h.director), screenTags);

    o.ask(h);
    h.prefs.setInt("pending", 1);  // a change the next commit carries
    ASSERT_TRUE(h.press(QuitQuestion::kYesTag));
    EXPECT_TRUE(h.director.hasEnded());
    EXPECT_TRUE(h.store->committed == h.prefs.values());
  }
}

TEST(QuitQuestion, OpensOnceAndLiesAboveTheHelp) {
  GameHarness h;
  h.newRun();  // the first run opens the help
  h.advance(3);
  ASSERT_TRUE(h.hasNode(kHelpBaseTag));
  NativeLauncher::androidBack();
  NativeLauncher::androidBack();
  EXPECT_EQ(h.findAll(QuitQuestion::kName).size(), 1u);
  EXPECT_EQ(h.director.overlayCount(), 2u);
  // Back answers the question first, then closes the help; the run goes on.
  h.key(engine::kKeyBack);
  EXPECT_TRUE(h.hasNode(kHelpBaseTag));
  h.key(engine::kKeyBack);
  EXPECT_FALSE(h.hasNode(kHelpBaseTag));
  EXPECT_TRUE(h.game->isTouchable());
  EXPECT_TRUE(h.choose(1));
  EXPECT_FALSE(h.director.hasEnded());
}

}  // namespace
