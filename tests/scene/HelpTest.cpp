// SPDX-License-Identifier: MIT
// The seven help pages: shown once at the start of the very first run, paged with
// next and back, and closed from the last page, which gives the buttons back.
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/scene/FrameNodes.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {

struct HelpTest : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    h.newRun();  // "firstgame" is false: the help greets the first run
    h.advance(2);
    h.audio.clear();
  }
  std::string page() const {
    auto* s = h.findAs<engine::Sprite>(kHelpPageTag);
    return s ? s->imageName() : std::string();
  }
  std::string nextImage() const {
    auto* item = h.findAs<engine::MenuItemSprite>(kHelpNextTag);
    return item && item->normalImage() ? item->normalImage()->imageName() : std::string();
  }
};

TEST_F(HelpTest, TheFirstRunOpensTheHelpOnceAndHoldsTheButtons) {
  EXPECT_FALSE(h.prefs.getBool(storekey::kFirstGame)) << "seen only once it is closed";
  ASSERT_TRUE(h.hasNode(kHelpBaseTag));
  EXPECT_EQ(h.findAs<engine::Sprite>(kHelpBaseTag)->imageName(), "help_base.png");
  EXPECT_EQ(page(), "help1.png");
  EXPECT_EQ(h.find(kHelpPageTag)->position(), (engine::Vec2{480, 320}));
  EXPECT_EQ(h.find(kHelpNextTag)->position(), (engine::Vec2{680, 95}));
  EXPECT_EQ(h.find(kHelpBackTag)->position(), (engine::Vec2{280, 95}));
  EXPECT_EQ(h.find(kHelpBackTag)->opacity(), 100);
  EXPECT_FALSE(h.game->isTouchable());

  // The choice buttons and the gear cannot be reached while the help is open.
  const auto text = h.text();
  const auto before = h.prefs.values();
  EXPECT_FALSE(h.choose(8));
  EXPECT_FALSE(h.press(kGearTag));
  EXPECT_EQ(h.text(), text);
  EXPECT_TRUE(h.prefs.values() == before);
  EXPECT_FALSE(h.hasNode(kPanelName));

  // The game ends with the help open: the next start resumes the run with it open again.
  h.openGame();
  ASSERT_TRUE(h.hasNode(kHelpBaseTag));
  EXPECT_EQ(page(), "help1.png");
  EXPECT_EQ(h.text(), text);
  h.key(engine::kKeyBack);
  EXPECT_FALSE(h.hasNode(kHelpBaseTag));
  EXPECT_TRUE(h.prefs.getBool(storekey::kFirstGame));

  // Once closed, neither a resume nor a second run shows it again.
  h.openGame();
  EXPECT_FALSE(h.hasNode(kHelpBaseTag));
  h.prefs.setBool(storekey::kContinue, false);
  h.newRun();
  EXPECT_FALSE(h.hasNode(kHelpBaseTag));
  EXPECT_TRUE(h.game->isTouchable());
}

TEST_F(HelpTest, BackOnTheFirstPageOnlySoundsTheBoo) {
  ASSERT_TRUE(h.press(kHelpBackTag));
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_boo.mp3"}));
  EXPECT_EQ(page(), "help1.png");
  EXPECT_TRUE(h.logged("TAG_NUM is : " + std::to_string(kHelpBackTag)));
  EXPECT_FALSE(h.game->isTouchable());
}

TEST_F(HelpTest, PagesTurnBothWaysAndTheLastOneClosesTheHelp) {
  for (int p = 2; p <= 7; ++p) {
    ASSERT_TRUE(h.press(kHelpNextTag));
    EXPECT_EQ(page(), "help" + std::to_string(p) + ".png");
    EXPECT_EQ(h.findAll(kHelpPageTag).size(), 1u);
    EXPECT_EQ(h.findAll(kHelpMenuTag).size(), 1u);
    EXPECT_EQ(h.find(kHelpBackTag)->opacity(), 255);
    EXPECT_EQ(nextImage(), p == 7 ? "bt_sta.png" : "bt_next.png");
  }
  ASSERT_TRUE(h.press(kHelpBackTag));
  EXPECT_EQ(page(), "help6.png");
  EXPECT_EQ(nextImage(), "bt_next.png");
  ASSERT_TRUE(h.press(kHelpNextTag));
  EXPECT_EQ(h.audio.effects(), std::vector<std::string>(8, "se_pera.mp3"));

  ASSERT_TRUE(h.press(kHelpNextTag));
  EXPECT_EQ(h.audio.effects().back(), "se_pera.mp3");
  for (int tag : {kHelpBaseTag, kHelpPageTag, kHelpMenuTag}) EXPECT_FALSE(h.hasNode(tag)) << tag;
  EXPECT_TRUE(h.game->isTouchable());
  // The buttons work again: the gear opens the settings panel.
  ASSERT_TRUE(h.press(kGearTag));
  EXPECT_TRUE(h.hasNode(kPanelName));
}
}  // namespace
