// The settings panel behind the gear: the screen moves out of reach while it is open,
// and its four entries continue, open the help, cycle the volume and quit.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "game/scene/QuitQuestion.h"
#include "game/scene/FrameNodes.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {
constexpr engine::Rect kScreen{0, 0, 960, 600};

struct SettingsTest : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun();
    h.advance(2);
    h.audio.clear();
  }
  std::string entry(int tag) const {
    auto* item = h.findAs<engine::MenuItemLabel>(tag);
    return item && item->label() ? item->label()->string() : std::string();
  }
  bool onScreen(int tag) const {
    const engine::Rect box = h.find(tag)->worldBoundingBox();
    return kScreen.contains(box.center());
  }
  void openPanel() { ASSERT_TRUE(h.press(kGearTag)); }
};

TEST_F(SettingsTest, GearOpensThePanelAndMovesTheScreenOutOfReach) {
  openPanel();
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_pera.mp3"}));
  ASSERT_TRUE(h.hasNode(kPanelName));
  EXPECT_EQ(h.game->position(), (engine::Vec2{0, -1500}));
  EXPECT_EQ(entry(kContinueTag), "ゲームを続ける");
  EXPECT_EQ(entry(kHelpTag), "ヘルプ");
  EXPECT_EQ(entry(kVolumeTag), "音量 : 100");
  EXPECT_EQ(entry(kQuitTag), "ゲーム終了");
  for (int tag : {kContinueTag, kHelpTag, kVolumeTag, kQuitTag}) {
    SCOPED_TRACE(tag);
    EXPECT_TRUE(onScreen(tag));
    auto* item = h.findAs<engine::MenuItemLabel>(tag);
    EXPECT_EQ(item->label()->fontSize(), 50);
    EXPECT_EQ(item->label()->color(), (engine::Color3{40, 40, 40}));
    EXPECT_FLOAT_EQ(item->scale(), 0.7f);
  }
  EXPECT_FLOAT_EQ(h.find(kContinueTag)->worldBoundingBox().center().y, 470);
  EXPECT_FLOAT_EQ(h.find(kQuitTag)->worldBoundingBox().center().y, 130);
  // The scene, its buttons and the gear are out of sight.
  for (int i = 0; i < kChoiceCount; ++i) EXPECT_FALSE(onScreen(kChoiceTag + i)) << i;
  EXPECT_FALSE(onScreen(kGearTag));
}

TEST_F(SettingsTest, ContinueClosesThePanel) {
  const auto text = h.text();
  const auto labels = h.labels();
  openPanel();
  ASSERT_TRUE(h.press(kContinueTag));
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_pera.mp3", "se_pera.mp3"}));
  EXPECT_FALSE(h.hasNode(kPanelName));
  EXPECT_FALSE(h.hasNode(kPanelMenuTag));
  EXPECT_EQ(h.game->position(), (engine::Vec2{0, 0}));
  EXPECT_EQ(h.text(), text);
  EXPECT_EQ(h.labels(), labels);
  EXPECT_TRUE(onScreen(kChoiceTag));
  // Opening it again works the same way: the layer never drifts.
  openPanel();
  ASSERT_TRUE(h.press(kContinueTag));
  EXPECT_EQ(h.game->position(), (engine::Vec2{0, 0}));
}

TEST_F(SettingsTest, VolumeCyclesFromFullToHalfToSilentAndBack) {
  const struct {
    std::string shown;  // after the press
    float stored;
    float audible;
  } steps[] = {
      {"音量 : 50", 0.5f, 0.5f},
      {"音量 : 0", 1.0f, 0.0f},
      {"音量 : 100", 0.0f, 1.0f},
      {"音量 : 50", 0.5f, 0.5f},
  };
  openPanel();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.shown);
    h.audio.clear();
    ASSERT_TRUE(h.press(kVolumeTag));
    EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_button.mp3"}));
    EXPECT_EQ(entry(kVolumeTag), s.shown);
    EXPECT_FLOAT_EQ(h.prefs.getFloat(storekey::kVolume), s.stored);
    EXPECT_FLOAT_EQ(h.audio.musicVolume(), s.audible);
    EXPECT_FLOAT_EQ(h.audio.effectsVolume(), s.audible);
    // The panel was closed and opened again: still one panel, the layer still 1500 down.
    EXPECT_EQ(h.findAll(kPanelName).size(), 1u);
    EXPECT_EQ(h.findAll(kPanelMenuTag).size(), 1u);
    EXPECT_EQ(h.game->position(), (engine::Vec2{0, -1500}));
  }
}

TEST_F(SettingsTest, AnUnusualStoredVolumeGoesBackToFull) {
  h.prefs.setFloat(storekey::kVolume, 0.25f);
  openPanel();
  EXPECT_EQ(entry(kVolumeTag), "音量 : 75");
  ASSERT_TRUE(h.press(kVolumeTag));
  EXPECT_EQ(entry(kVolumeTag), "音量 : 100");
  EXPECT_FLOAT_EQ(h.prefs.getFloat(storekey::kVolume), 0.0f);
}

TEST_F(SettingsTest, HelpEntryClosesThePanelAndOpensTheHelp) {
  openPanel();
  ASSERT_TRUE(h.press(kHelpTag));
  EXPECT_FALSE(h.hasNode(kPanelName));
  EXPECT_EQ(h.game->position(), (engine::Vec2{0, 0}));
  EXPECT_TRUE(h.hasNode(kHelpBaseTag));
  EXPECT_EQ(h.findAs<engine::Sprite>(kHelpPageTag)->imageName(), "help1.png");
  EXPECT_FALSE(h.game->isTouchable());
}

TEST_F(SettingsTest, QuitAsksAndThePanelStaysUnderTheQuestion) {
  openPanel();
  ASSERT_TRUE(h.press(kQuitTag));
  EXPECT_TRUE(QuitQuestion::isOpen());
  EXPECT_FALSE(h.director.hasEnded());
  EXPECT_TRUE(h.hasNode(kPanelName));
  EXPECT_EQ(h.game->position(), (engine::Vec2{0, -1500}));
  // Back closes the topmost first: the question, then the panel.
  EXPECT_FALSE(h.press(kVolumeTag));
  h.key(engine::kKeyBack);
  EXPECT_FALSE(QuitQuestion::isOpen());
  EXPECT_TRUE(h.hasNode(kPanelName));
  h.key(engine::kKeyBack);
  EXPECT_FALSE(h.hasNode(kPanelName));
  EXPECT_EQ(h.game->position(), (engine::Vec2{0, 0}));
  EXPECT_FALSE(h.director.hasEnded());
  ASSERT_TRUE(h.choose(1));

  openPanel();
  ASSERT_TRUE(h.press(kQuitTag));
  ASSERT_TRUE(h.press(QuitQuestion::kYesTag));
  EXPECT_TRUE(h.director.hasEnded());
}

TEST_F(SettingsTest, ThePanelIsNotRememberedForResume) {
  openPanel();
  h.openGame();
  EXPECT_FALSE(h.hasNode(kPanelName));
  EXPECT_EQ(h.game->position(), (engine::Vec2{0, 0}));
  EXPECT_TRUE(onScreen(kChoiceTag));
}
}  // namespace
