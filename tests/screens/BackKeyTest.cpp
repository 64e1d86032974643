// SPDX-License-Identifier: MIT
// The back key closes what is open before the screen hears it: each dialog and panel
// as its own cancel would, and the screen's own back action only when nothing is open.
#include <gtest/gtest.h>

#include <functional>

#include "game/scene/QuitQuestion.h"
#include "game/screens/CharaMakeScene2.h"
#include "game/scene/FrameNodes.h"
#include "game/screens/TitleScene.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {

struct Case {
  const char* name;
  std::function<void(GameHarness&)> open;    // the screen with its overlay open
  std::function<bool(GameHarness&)> isOpen;  // the overlay's nodes are there
  std::function<bool(GameHarness&)> usable;  // the screen under it takes presses again
};

const Case kCases[] = {
    {"title delete dialog",
     [](GameHarness& h) {
       h.prefs.setBool(storekey::kContinue, true);
       h.run(TitleScene::createScene());
       h.advance(3);
       ASSERT_TRUE(h.press(TitleScene::kDeleteTag));
     },
     [](GameHarness& h) { return h.hasNode(TitleScene::kCautionTag); },
     [](GameHarness& h) {
       auto* title = dynamic_cast<TitleScene*>(h.director.runningScene()->children().front().get());
       return title->isTouchable() && h.prefs.getBool(storekey::kContinue);  // cancelled, not deleted
     }},
    {"creation souls dialog",
     [](GameHarness& h) {
       h.run(CharaMakeScene2::createScene());
       ASSERT_TRUE(h.press(CharaMakeScene2::kJobTag));
       ASSERT_TRUE(h.press(CharaMakeScene2::kSlotTag + 1));
     },
     [](GameHarness& h) { return h.hasNode(CharaMakeScene2::kCautionTag); },
     [](GameHarness& h) { return h.press(CharaMakeScene2::kSlotTag); }},  // job 0, back to the main page
    {"settings panel",
     [](GameHarness& h) {
       h.prefs.setBool(storekey::kFirstGame, true);
       h.newRun();
       h.advance(3);
       ASSERT_TRUE(h.press(kGearTag));
     },
     [](GameHarness& h) { return h.hasNode(kPanelName); },
     [](GameHarness& h) {
       return h.game->position() == engine::Vec2{0, 0} && h.choose(1);
     }},
    {"first-run help",
     [](GameHarness& h) {
       h.newRun();
       h.advance(3);
       ASSERT_TRUE(h.press(kHelpNextTag));  // on its second page
     },
     [](GameHarness& h) { return h.hasNode(kHelpBaseTag) || h.hasNode(kHelpPageTag) || h.hasNode(kHelpMenuTag); },
     [](GameHarness& h) { return h.game->isTouchable() && h.choose(1); }},
};

TEST(BackKey, ClosesTheOpenOverlayAsItsCancelWouldAndOnlyThenAsks) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    c.open(h);
    ASSERT_TRUE(c.isOpen(h));
    h.audio.clear();
    h.key(engine::kKeyBack);
    EXPECT_FALSE(c.isOpen(h));
    EXPECT_FALSE(QuitQuestion::isOpen());
    EXPECT_EQ(h.audio.effects(), std::vector<std::string>{"se_pera.mp3"});
    EXPECT_EQ(h.director.overlayCount(), 0u);
    EXPECT_TRUE(c.usable(h));
    // With nothing open, back is the screen's own: the question.
    h.key(engine::kKeyBack);
    EXPECT_TRUE(QuitQuestion::isOpen());
    EXPECT_FALSE(h.director.hasEnded());
  }
}

}  // namespace
