// SPDX-License-Identifier: MIT
// The settings panel behind the gear: the screen moves out of reach while it is open,
// and its rows continue, set the three volumes, fullscreen, text size and battle
// speed, list the controls, open the help and quit.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "game/scene/QuitQuestion.h"
#include "game/scene/FrameNodes.h"
#include "game/scene/ListPanel.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {
// The visible area, 960 by 600, which onScreen tests against.
constexpr engine::Rect kScreen{0, 0, 960, 600};

// Two seconds are run off so the new screen has settled before the gear is pressed. The sounds so
// far are then dropped, so a test's effect list holds only what its own presses caused.
struct SettingsTest : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun();
    h.advance(2);
    h.audio.clear();
  }
  // A missing row, or one without a label, gives an empty string, so a comparison fails with a
  // message instead of crashing on a null pointer.
  std::string entry(int tag) const {
    auto* item = h.findAs<engine::MenuItemLabel>(tag);
    return item && item->label() ? item->label()->string() : std::string();
  }
  // Goes by the centre of the node's world box, so moving a parent layer counts as well. The node
  // must exist, since the result of find is used unchecked.
  bool onScreen(int tag) const {
    const engine::Rect box = h.find(tag)->worldBoundingBox();
    return kScreen.contains(box.center());
  }
  // A failed ASSERT returns from this helper only, and the calling test carries on.
  void openPanel() { ASSERT_TRUE(h.press(kGearTag)); }
};

TEST_F(SettingsTest, GearOpensThePanelAndMovesTheScreenOutOfReach) {
  openPanel();
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_pera.mp3"}));
  ASSERT_TRUE(h.hasNode(kPanelName));
  // The layer is moved down by 1500, far more than the 600 of screen height, so its nodes still
  // exist but no press on the screen can land on them.
  EXPECT_EQ(h.game->position(), (engine::Vec2{0, -1500}));
  const struct {
    int tag;
    const char* shown;
  } rows[] = {{kContinueTag, "ゲームを続ける"}, {kVolumeTag, "音楽 : 100"},           {kEffectsVolumeTag, "効果音 : 100"},
              {kVoiceVolumeTag, "声 : 100"},     {kFullscreenTag, "全画面 : オフ"},     {kTextSizeTag, "文字の大きさ : 100%"},
              {kBattleSpeedTag, "戦闘の速さ : ふつう"}, {kControlsTag, "操作一覧"}, {kHelpTag, "ヘルプ"},
              {kQuitTag, "ゲーム終了"}};
  // Top to bottom, one row height apart, no gap, all on the parchment.
  float above = 600;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.shown);
    EXPECT_EQ(entry(r.tag), r.shown);
    EXPECT_TRUE(onScreen(r.tag));
    const engine::Rect box = h.find(r.tag)->worldBoundingBox();
    EXPECT_GT(box.y, 80);
    EXPECT_LT(box.y + box.height, 520);
    const float y = box.center().y;
    // The starting value of 600 stands for no row above. Each real row lies below 520, so from the
    // second row on the test is true and the 40 between centres is checked.
    if (above < 600) {
      EXPECT_NEAR(above - y, 40, 0.01);
    }
    above = y;
    auto* item = h.findAs<engine::MenuItemLabel>(r.tag);
    EXPECT_EQ(item->label()->color(), (engine::Color3{40, 40, 40}));
  }
  // The scene, its buttons and the gear are out of sight.
  for (int i = 0; i < kChoiceCount; ++i) EXPECT_FALSE(onScreen(kChoiceTag + i)) << i;
  EXPECT_FALSE(onScreen(kGearTag));
}

TEST_F(SettingsTest, ContinueClosesThePanel) {
  // Taken before the panel opens, to show that moving the layer away and back leaves the text and
  // captions as they were.
  const auto text = h.text();
  const auto labels = h.labels();
  openPanel();
  ASSERT_TRUE(h.press(kContinueTag));
  // One sound is for opening the panel and the other for closing it.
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

TEST_F(SettingsTest, VolumesAreSlidersInStepsOfTenEachForItsOwnSounds) {
  openPanel();
  // Adjusts a row through the director, by +1 or -1. False means that the row is missing or cannot
  // be adjusted, which the fullscreen row relies on below.
  auto slide = [&](int tag, int direction) {
    auto* item = h.findAs<engine::MenuItemLabel>(tag);
    return item && h.director.adjustItem(item, direction);
  };
  EXPECT_TRUE(slide(kVolumeTag, 1));  // at full it stays full
  EXPECT_EQ(entry(kVolumeTag), "音楽 : 100");
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(slide(kVolumeTag, -1));
  EXPECT_EQ(entry(kVolumeTag), "音楽 : 50");
  EXPECT_FLOAT_EQ(h.prefs.getFloat(storekey::kVolume), 0.5f);
  EXPECT_FLOAT_EQ(h.audio.musicVolume(), 0.5f);
  // The panel was built again each time: still one, the layer still 1500 down.
  EXPECT_EQ(h.findAll(kPanelName).size(), 1u);
  EXPECT_EQ(h.game->position(), (engine::Vec2{0, -1500}));
  // A press steps down and, from nothing, back to full.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(h.press(kVolumeTag));
  EXPECT_EQ(entry(kVolumeTag), "音楽 : 0");
  ASSERT_TRUE(h.press(kVolumeTag));
  EXPECT_EQ(entry(kVolumeTag), "音楽 : 100");

  ASSERT_TRUE(slide(kEffectsVolumeTag, -1));
  ASSERT_TRUE(slide(kEffectsVolumeTag, -1));
  ASSERT_TRUE(slide(kVoiceVolumeTag, -1));
  EXPECT_EQ(entry(kEffectsVolumeTag), "効果音 : 80");
  EXPECT_EQ(entry(kVoiceVolumeTag), "声 : 90");
  EXPECT_FALSE(slide(kFullscreenTag, 1)) << "not a slider";
  // Clears the sounds made by the rows themselves, so that events 0 and 1 are the two played next.
  h.audio.clear();
  // playSound gets nothing but the file name, so the name decides which volume applies: the se_
  // file plays at the effects' 0.8 and the vo_ file at the voice's 0.9. Music, put back to full
  // above, is unaffected by either.
  h.game->playSound("se_coin.mp3");
  h.game->playSound("vo_3.mp3");
  ASSERT_EQ(h.audio.events().size(), 2u);
  EXPECT_FLOAT_EQ(h.audio.events()[0].value, 0.8f);
  EXPECT_FLOAT_EQ(h.audio.events()[1].value, 0.9f);
  EXPECT_FLOAT_EQ(h.audio.musicVolume(), 1.0f);
}

TEST_F(SettingsTest, TheMouseDragsASliderAndTheReleasePressesNothing) {
  openPanel();
  // The point is taken once and stays the reference for the whole drag, although the row's text
  // changes as it is dragged.
  const engine::Vec2 at = h.find(kEffectsVolumeTag)->worldBoundingBox().center();
  h.director.touchBegan(at);
  h.director.touchMoved({at.x - 20, at.y});  // less than a step
  EXPECT_EQ(entry(kEffectsVolumeTag), "効果音 : 100");
  h.director.touchMoved({at.x - 35, at.y});
  h.director.touchMoved({at.x - 95, at.y});  // three steps left in all
  EXPECT_EQ(entry(kEffectsVolumeTag), "効果音 : 70");
  // Steps count from the last step taken, not from the press. With 30 to a step, 35 left takes one
  // and 95 left two more, which puts the mark at 90. Coming back to 55 left is 35 from that mark,
  // so one step is returned and 80 is shown.
  h.director.touchMoved({at.x - 55, at.y});  // back right by one
  EXPECT_EQ(entry(kEffectsVolumeTag), "効果音 : 80");
  h.director.touchEnded({at.x - 55, at.y});
  EXPECT_EQ(entry(kEffectsVolumeTag), "効果音 : 80") << "the release pressed it";
  // A plain click still presses.
  ASSERT_TRUE(h.press(kEffectsVolumeTag));
  EXPECT_EQ(entry(kEffectsVolumeTag), "効果音 : 70");
}

TEST_F(SettingsTest, AStoredVolumeShowsAsTheNearestStepAndAnOldSavesVolumeServesAll) {
  const struct {
    float stored;
    const char* shown;
  } cases[] = {{0.25f, "80"}, {0.5f, "50"}, {-3.0f, "100"}, {7.0f, "0"}};
  // The stored number is the amount taken off full volume, not the volume itself. So 0.25 leaves
  // 75 percent, shown as 80, the nearest step upward. Values out of range are clamped: -3 takes
  // nothing off and shows 100, while 7 takes everything and shows 0.
  for (const auto& c : cases) {
    h.prefs.setFloat(storekey::kVolume, c.stored);
    openPanel();
    EXPECT_EQ(entry(kVolumeTag), std::string("音楽 : ") + c.shown);
    // Only kVolume has been written, so the effects and voice rows fall back to it until they have
    // values of their own.
    EXPECT_EQ(entry(kEffectsVolumeTag), std::string("効果音 : ") + c.shown);
    EXPECT_EQ(entry(kVoiceVolumeTag), std::string("声 : ") + c.shown);
    ASSERT_TRUE(h.press(kContinueTag));
  }
}

TEST_F(SettingsTest, FullscreenTextSizeAndBattleSpeedAreKeptInTheSave) {
  openPanel();
  ASSERT_TRUE(h.press(kFullscreenTag));
  EXPECT_EQ(entry(kFullscreenTag), "全画面 : オン");
  EXPECT_TRUE(h.prefs.getBool(storekey::kFullscreen));
  ASSERT_TRUE(h.press(kBattleSpeedTag));
  EXPECT_EQ(entry(kBattleSpeedTag), "戦闘の速さ : はやい");
  EXPECT_TRUE(h.prefs.getBool(storekey::kFastBattle));
  ASSERT_TRUE(h.press(kContinueTag));
  // The 40 letters make the second line the widest, the one that reaches the box's edge when the
  // text grows. The text is not set again later, so any growth comes from redrawing the lines
  // already shown.
  h.game->setTextBox("闇の中。^" + std::string(40, 'x') + "^^");
  const float normal = h.find(kTextNames[0])->scale();
  openPanel();
  // Presses go round: after 130 the next one returns to 100. Adjusting by +1 stops at the top
  // instead, so the three calls after this loop go 115, 130, 130.
  for (const char* shown : {"115%", "130%", "100%"}) {
    ASSERT_TRUE(h.press(kTextSizeTag));
    EXPECT_EQ(entry(kTextSizeTag), std::string("文字の大きさ : ") + shown);
  }
  ASSERT_TRUE(h.director.adjustItem(h.findAs<engine::MenuItemLabel>(kTextSizeTag), 1));
  ASSERT_TRUE(h.director.adjustItem(h.findAs<engine::MenuItemLabel>(kTextSizeTag), 1));
  ASSERT_TRUE(h.director.adjustItem(h.findAs<engine::MenuItemLabel>(kTextSizeTag), 1));
  EXPECT_EQ(entry(kTextSizeTag), "文字の大きさ : 130%");
  EXPECT_EQ(h.prefs.getInt(storekey::kTextSize), 130);
  ASSERT_TRUE(h.press(kContinueTag));
  // The text box's lines grow, and the widest still stays inside the box.
  const float larger = h.find(kTextNames[0])->scale();
  // The factor 1.2 lies between the 115 and 130 percent sizes, so the check fails if only the
  // first enlargement took effect.
  EXPECT_GT(larger, normal * 1.2f);
  for (const char* name : kTextNames) EXPECT_LE(h.find(name)->worldBoundingBox().width, 490.5f) << name;
}

TEST_F(SettingsTest, TheControlsPageListsKeysPadAndTerminalAndBackCloses) {
  openPanel();
  ASSERT_TRUE(h.press(kControlsTag));
  ASSERT_TRUE(h.hasNode(ListPanel::kTag));
  std::string all;
  // pageLines gives the lines of the page being shown, so every word looked for has to be on the
  // page the list opens with.
  for (const auto& line : dynamic_cast<ListPanel*>(h.find(ListPanel::kTag))->pageLines()) all += line + "\n";
  for (const char* word : {"Esc", "Bボタン", "back", "F1", "F2", "Startボタン", "history", "status", "F11", "矢印キー"})
    EXPECT_NE(all.find(word), std::string::npos) << word;
  // One back press is enough to get to the scene again: choose works on the next line but one,
  // which it could not with the layer still moved away.
  h.key(engine::kKeyBack);
  EXPECT_FALSE(h.hasNode(ListPanel::kTag));
  EXPECT_TRUE(h.choose(1));
}

TEST_F(SettingsTest, HelpEntryClosesThePanelAndOpensTheHelp) {
  openPanel();
  ASSERT_TRUE(h.press(kHelpTag));
  EXPECT_FALSE(h.hasNode(kPanelName));
  // The layer must be home again before the help is shown, because the help belongs to the
  // ordinary screen. Input stays closed while it is up.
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
  // Builds the screen again from the save while the panel is still open, so neither the panel nor
  // the moved layer may have been stored.
  h.openGame();
  EXPECT_FALSE(h.hasNode(kPanelName));
  EXPECT_EQ(h.game->position(), (engine::Vec2{0, 0}));
  EXPECT_TRUE(onScreen(kChoiceTag));
}
}  // namespace
