// SPDX-License-Identifier: MIT
// The game over: the run closed and saved, the record offered, the screen cleared
// for the game over picture, and the buttons held shut for the first 1.9 s.
#include <gtest/gtest.h>

#include "game/scene/FrameNodes.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/state/HallOfFame.h"
#include "game/screens/TitleScene.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

namespace {
using engine::Vec2;
using Kind = engine::AudioEvent::Kind;

// Ends a run and checks what is left of it: the preferences, the committed store, the scene's
// child nodes, the audio log and the scene the director runs. Each test starts from a fresh run
// two seconds old, and all but one then call die(), which offers a single button to kGameOver and
// presses it. The timed tests add up their advance() calls from that press.
struct GameSceneGameOverTest : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    // Has to be set before newRun(): with the flag false the help opens over the new run and shuts
    // the choice buttons, so die() could not press its own.
    h.prefs.setBool(storekey::kFirstGame, true);
    h.newRun();
    h.advance(2.0);
  }
  // Dies the way scenes do: a button to the game over, pressed.
  void die() {
    h.game->setButtons({{1, "終わる", kGameOver}});
    h.audio.clear();
    ASSERT_TRUE(h.choose(1));
  }
  // Finds the label by type and order, as the first Label among the direct children. The status
  // read-outs are labels of the scene too, so this works only after the game over has cleared
  // them, and only while the days line comes before the line on how the run ended.
  [[nodiscard]] engine::Label* daysLabel() const {
    for (const auto& child : h.game->children())
      if (auto* label = dynamic_cast<engine::Label*>(child.get())) return label;
    return nullptr;
  }
};
}  // namespace

TEST_F(GameSceneGameOverTest, TheRunEndsAndTheScreenIsCleared) {
  DungeonData::setRecord(5);
  die();
  EXPECT_FALSE(h.prefs.getBool(storekey::kContinue));
  EXPECT_EQ(std::get<bool>(h.store->committed.at(storekey::kContinue)), false);  // saved, not just set
  EXPECT_FALSE(h.prefs.getBool(storekey::kRoulette));
  EXPECT_EQ(DungeonData::getRecord(), 5);  // day 1 never lowers a better record

  for (const char* name : {kTextNames[0], kMoneyName, kLifeName, kDamageBarName, kBlackCurtain, kLifeBarName})
    EXPECT_FALSE(h.hasNode(name)) << name;
  for (int tag : {kChoiceTag, kChoiceLabelTag, kBackTag, kParticleTag, int{kJobCaptionTag}})
    EXPECT_FALSE(h.hasNode(tag)) << tag;

  EXPECT_EQ(h.audio.effects(), (std::vector<std::string>{"se_ketei.mp3"}));
  // No time has been advanced since the press, so the track must start at once, whereas a setBGM()
  // change starts its track a second later.
  EXPECT_EQ(h.audio.musicStarted(), (std::vector<std::string>{"bgm_dead.mp3"}));
  for (const auto& e : h.audio.events()) {
    if (e.kind == Kind::PlayMusic) {
      EXPECT_FALSE(e.loop);
    }
  }

  auto* days = daysLabel();
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(days->string(), "存命日数…… 1 日");
  EXPECT_EQ(days->fontName(), kFont);
  EXPECT_FLOAT_EQ(days->fontSize(), 35);
  EXPECT_EQ(days->position(), (Vec2{180, 300}));
  EXPECT_EQ(days->zOrder(), 1000);
}

TEST_F(GameSceneGameOverTest, UnderTheDaysThisRunsRowTellsHowItEndedAndTheFragmentsWon) {
  DungeonData::addTamashi(7);
  die();  // at the place the hub's button 1 leads to
  std::vector<const engine::Label*> labels;
  for (const auto& child : h.game->children())
    if (auto* label = dynamic_cast<const engine::Label*>(child.get())) labels.push_back(label);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[1]->string(), DungeonData::getDarkPlaceNames()[0] + "で死す  欠片 7");
  EXPECT_LT(labels[1]->position().y, labels[0]->position().y);
  EXPECT_EQ(labels[1]->position().x, labels[0]->position().x);
  // With x fixed at 180, a long place name could carry the text past the left edge of the screen,
  // so the left side of its box must not be negative.
  EXPECT_GE(labels[1]->worldBoundingBox().x, 0);
}

TEST_F(GameSceneGameOverTest, ALongerRunBecomesTheRecord) {
  DungeonData::setRecord(5);
  DungeonData::setDay(12);
  die();
  EXPECT_EQ(DungeonData::getRecord(), 12);
  EXPECT_EQ(daysLabel()->string(), "存命日数…… 12 日");
}

TEST_F(GameSceneGameOverTest, PicturesAndLabelMoveAsTheyShould) {
  die();
  engine::Sprite* veil = nullptr;
  engine::Node* layer = nullptr;
  for (const auto& child : h.game->children()) {
    if (auto* s = dynamic_cast<engine::Sprite*>(child.get()); s && s->imageName() == "blackBack.png") veil = s;
    if (dynamic_cast<engine::Layer*>(child.get())) layer = child.get();
  }
  ASSERT_NE(veil, nullptr);
  ASSERT_NE(layer, nullptr);
  auto* back = dynamic_cast<engine::Sprite*>(layer->children().front().get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->imageName(), "bg_gameover.jpg");
  EXPECT_EQ(veil->zOrder(), 1000);
  EXPECT_EQ(layer->position(), (Vec2{-100, 0}));

  // Moments in seconds after the press. The values fit linear moves: the veil goes from 255 to 0
  // in 2 s (half way, 127), the layer from -100 to 0 in 2.2 s, the picture from 480 to 580 in 6 s.
  // The label fits a fade to 200 between 1.0 s and 3.5 s: at 2.2 s, 1.2 / 2.5 x 200 = 96.
  const struct {
    double at;
    int veil;
    float layerX;
    float backX;
    int label;
  } frames[] = {
      {1.0, 127, -100 + 100 / 2.2f, 480 + 100 / 6.0f, 0},
      {2.2, 0, 0, 480 + 100 * 2.2f / 6, 96},
      {3.5, 0, 0, 480 + 100 * 3.5f / 6, 200},
      {6.0, 0, 0, 580, 200},
  };
  double now = 0;
  for (const auto& f : frames) {
    SCOPED_TRACE(f.at);
    h.advance(f.at - now);
    now = f.at;
    EXPECT_NEAR(veil->opacity(), f.veil, 1);
    EXPECT_NEAR(layer->position().x, f.layerX, 1e-3);
    EXPECT_NEAR(back->position().x, f.backX, 1e-3);
    EXPECT_NEAR(daysLabel()->opacity(), f.label, 1);
  }
}

TEST_F(GameSceneGameOverTest, TheTitleButtonWaitsForTheGateThenFadesToTheTitle) {
  die();
  EXPECT_FALSE(h.game->isTouchable());
  auto* gameScene = h.director.runningScene();
  h.advance(1.0);
  h.press(kToTitleTag);  // reachable, but the closed gate drops it
  EXPECT_FALSE(h.director.inTransition());
  EXPECT_EQ(h.director.runningScene(), gameScene);

  // Two seconds in all, just past the gate; the dropped press came at 1.0 s.
  h.advance(1.0);
  EXPECT_TRUE(h.game->isTouchable());
  ASSERT_TRUE(h.press(kToTitleTag));
  EXPECT_TRUE(h.director.inTransition());
  EXPECT_EQ(h.director.transitionColor(), engine::kBlack);
  // 1.49 s and then 0.02 s more bracket the end of a 1.5 s fade.
  h.advance(1.49);
  EXPECT_TRUE(h.director.inTransition());
  h.advance(0.02);
  EXPECT_FALSE(h.director.inTransition());
  auto* title = h.director.runningScene();
  ASSERT_NE(title, gameScene);
  ASSERT_FALSE(title->children().empty());
  EXPECT_NE(dynamic_cast<TitleScene*>(title->children().front().get()), nullptr);
}

TEST_F(GameSceneGameOverTest, TheRouletteGoesBeforeTheScreenIsCleared) {
  h.prefs.setBool(storekey::kRoulette, true);
  h.game->setRoulet(3);
  ASSERT_TRUE(h.hasNode(kRevolverName));
  die();
  EXPECT_FALSE(h.hasNode(kRevolverName));
  EXPECT_FALSE(h.prefs.getBool(storekey::kRoulette));
  EXPECT_EQ(std::get<bool>(h.store->committed.at(storekey::kRoulette)), false);
}

TEST_F(GameSceneGameOverTest, ABattleInProgressEndsTheSameWay) {
  h.prefs.setBool(storekey::kBattle, true);
  h.game->gameover();
  EXPECT_FALSE(h.prefs.getBool(storekey::kContinue));
  EXPECT_NE(daysLabel(), nullptr);
  EXPECT_TRUE(h.prefs.getBool(storekey::kBattle));  // the next new run clears it
}

TEST_F(GameSceneGameOverTest, AMusicChangeUnderWayDoesNotDrownTheDeadMarch) {
  // A death scene sets its music and the player presses at once.
  h.game->setBGM(99);
  h.advance(0.2);
  die();
  // Track 99 was due one second after setBGM(), so 0.8 s into the game over; three seconds give it
  // time to show up if it were still pending.
  h.advance(3.0);
  EXPECT_EQ(h.audio.musicStarted(), (std::vector<std::string>{"bgm_dead.mp3"}));
  EXPECT_EQ(h.audio.currentMusic(), "bgm_dead.mp3");
  // The fade out had already taken the volume to about 0.8 when the button was pressed, so full
  // volume shows that it no longer acts.
  EXPECT_FLOAT_EQ(h.audio.musicVolume(), 1.0f);
}
