// SPDX-License-Identifier: MIT
// The adventure screen's scene engine: the text box, the choice buttons and their
// snapshot, the input hold, the place-choice mark and the battle routing.
#include <gtest/gtest.h>

#include "game/scene/FrameNodes.h"
#include "engine/Label.h"
#include "game/scene/SceneText.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {
using Lines = std::array<std::string, 4>;

// Each test starts with a run already begun, so the opening text and the hub's buttons are on
// screen before its body runs. The flag has to be stored before newRun, because starting the run
// is what would bring the help up.
struct SceneEngineTest : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    h.prefs.setBool(storekey::kFirstGame, true);  // keep the help overlay out of the way
    h.newRun();
  }
};
}  // namespace

// A caret closes a line, so two in a row leave an empty line between them and a trailing one adds
// no text. The result is a fixed four slots, and those without text stay empty strings.
TEST(SplitText, CaretsEndLines) {
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"闇^^光", {"闇", "", "光", ""}},
      {"闇^", {"闇", "", "", ""}},
      {"", {"", "", "", ""}},
      {"^", {"", "", "", ""}},
      {"一^二^三^四", {"一", "二", "三", "四"}},
      {"一^二^三^四^五", {"一", "二", "三", "四"}},  // a fifth line is dropped
  };
  for (const auto& c : cases) EXPECT_EQ(splitText(c.text), c.lines) << c.text;
}

TEST_F(SceneEngineTest, NewRunShowsTheOpeningTextOverTheHubButtons) {
  EXPECT_EQ(h.text(), (Lines{"茫漠とした黒い霧が この世界を覆い尽くしていた。", "認めるしかないようだ。ここが居場所と――。",
                             "闇をかき分けて今、お前はこの世を歩き出す。", "野垂れ死ぬ理由など無い。生きる。一日でも長く。"}));
  EXPECT_TRUE(h.prefs.getBool(storekey::kContinue));
  EXPECT_FALSE(h.prefs.getBool(storekey::kBattle));
  EXPECT_EQ(h.prefs.getInt(storekey::kChambersLeft), -1);
  // The hub's buttons are the day's places, all unexplored at first except the bottom of darkness.
  int places = 0;
  // Each match adds 1, so a total of 8 means every slot holds the code that getYamiCode gives for
  // the same index.
  for (int i = 0; i < 8; ++i) places += h.codes()[i] == DungeonData::getYamiCode(i);
  EXPECT_EQ(places, 8);
}

TEST_F(SceneEngineTest, TextBoxLinesAreLaidOutAndRemembered) {
  // The doubled caret leaves the second line empty. It must be stored as an empty string, or a
  // resumed screen could mix old and new lines.
  h.game->setTextBox("一行目^^三行目");
  auto* first = h.findAs<engine::Label>(kTextNames[0]);
  ASSERT_NE(first, nullptr);
  // The x works out to 250, and the anchor makes it the left edge of the text, so lines of
  // different lengths start at the same place. The fourth line is 120 lower, at y 40.
  EXPECT_EQ(first->position(), (engine::Vec2{960.0f / 2 - 230, 160}));
  EXPECT_EQ(first->anchorPoint(), (engine::Vec2{0, 0.5f}));
  EXPECT_EQ(first->color(), (engine::Color3{40, 40, 40}));
  EXPECT_EQ(first->zOrder(), kTextZ);
  EXPECT_EQ(h.findAs<engine::Label>(kTextNames[3])->position().y, 40);
  EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)), "一行目");
  EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 1)), "");
  EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 2)), "三行目");
  EXPECT_TRUE(h.logged("test : 三行目"));

  h.game->setTextBox2("お金が足りない……。");
  EXPECT_EQ(h.text(), (Lines{"お金が足りない……。", "", "", ""}));
  EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kTextLine, 0)),
            "一行目");  // the short reply is not remembered
  EXPECT_EQ(h.findAll(kTextNames[0]).size(), 1u);
}

TEST_F(SceneEngineTest, ButtonsAreStoredLaidOutAndUnexploredPlacesDimmed) {
  // Slots are given from 1 but stored from 0, so slot 5 lands at index 4. Slots not in the list
  // are reset to an empty caption and code -1, which clears what the hub had put there.
  h.game->setButtons({{1, "【未探索地点】", 1000}, {5, "進む", 1001}, {8, "戻る", 999}});
  EXPECT_EQ(h.labels(), (std::array<std::string, 8>{"【未探索地点】", "", "", "", "進む", "", "", "戻る"}));
  EXPECT_EQ(h.codes(), (std::array<int, 8>{1000, -1, -1, -1, 1001, -1, -1, 999}));
  EXPECT_EQ(h.prefs.getString(storekey::indexed(storekey::kCaption, 7)), "戻る");
  EXPECT_EQ(h.prefs.getInt(storekey::indexed(storekey::kCode, 1)), -1);
  EXPECT_EQ(h.find(kChoiceLabelTag)->opacity(), 140);
  EXPECT_EQ(h.find(kChoiceLabelTag + 4)->opacity(), 255);
  // Index 3 sits 102 from the left edge and index 4 the same distance from the right, so the slots
  // run down one side and then the other. Index 7 is 240 below index 4.
  EXPECT_FLOAT_EQ(h.find(kChoiceLabelTag + 4)->position().x, 960 - 102);
  EXPECT_NEAR(h.find(kChoiceLabelTag + 4)->position().y, 468, 1e-3);
  EXPECT_FLOAT_EQ(h.find(kChoiceLabelTag + 3)->position().x, 102);
  EXPECT_NEAR(h.find(kChoiceLabelTag + 7)->position().y, 468 - 240, 1e-3);
  EXPECT_EQ(h.findAll(kChoiceLabelTag).size(), 1u);
  EXPECT_TRUE(h.logged("setButtons 1 : 【未探索地点】,1000"));
}

TEST_F(SceneEngineTest, WaitHoldsInputThenRestoresTheLastButtonsUndimmed) {
  h.game->setButtons({{1, "【未探索地点】", 1000}, {2, "眠る", 1991}});
  // The hold lasts slightly longer than the 0.66 s asked for: the dashes are still there at 0.68 s
  // and gone at 0.70 s.
  h.game->buttonWait(0.66f);
  EXPECT_EQ(h.labels()[0], "――");
  EXPECT_EQ(h.labels()[7], "――");
  h.log.clear();
  EXPECT_TRUE(h.choose(2));  // the click lands, but the gate is closed
  EXPECT_FALSE(h.logged("event : 1991"));
  h.advance(0.68);
  EXPECT_EQ(h.labels()[0], "――");
  h.advance(0.02);
  EXPECT_EQ(h.labels()[1], "眠る");
  EXPECT_EQ(h.find(kChoiceLabelTag)->opacity(), 255);
  EXPECT_TRUE(h.game->isTouchable());
  // A scene that changes the buttons before the press changes where it leads.
  h.game->setButtons({{2, "起きる", 1996}});
  EXPECT_TRUE(h.choose(2));
  EXPECT_TRUE(h.logged("event : 1996"));
}

TEST_F(SceneEngineTest, PlaceChoiceMarksTheChosenSlotBeforeItsScene) {
  // No scene answers to this code, so the press ends in the error log and changes nothing else
  // that could hide the mark. Slot 6 is index 5 in DungeonData.
  h.game->setButtons({{6, "謎", 123456}});
  h.game->setPlaceChoice(true);
  ASSERT_FALSE(DungeonData::isFounded(5));
  EXPECT_TRUE(h.choose(6));
  EXPECT_TRUE(DungeonData::isFounded(5));
  EXPECT_FALSE(h.game->isPlaceChoice());
  EXPECT_TRUE(h.logged("event ERROR code = 123456"));
}

TEST_F(SceneEngineTest, InBattleEveryPressGoesToTheBattleFlow) {
  h.game->setButtons({{1, "謎", 123456}});
  // The flag is set after the buttons are placed, so the press itself must look at it. With both
  // log lines absent, the code was not passed to the ordinary scene dispatch.
  h.prefs.setBool(storekey::kBattle, true);
  h.log.clear();
  h.choose(1);
  EXPECT_FALSE(h.logged("event : 123456"));
  EXPECT_FALSE(h.logged("event ERROR code = 123456"));
}

TEST_F(SceneEngineTest, EmptyButtonOnlySoundsTheBoo) {
  h.game->setButtons({{1, "進む", 1001}});
  h.audio.clear();
  h.choose(3);
  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_boo.mp3"}));
}
