// The terminal front end on a small screen: what it prints, and how a line of input
// becomes a press, the back key or a note that nothing matched.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/testing/Harness.h"
#include "game/scene/FrameNodes.h"
#include "game/state/StoreKeys.h"
#include "platform/host/InputClock.h"
#include "platform/tty/TtyFrontEnd.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/TextCount.h"

using engine::Label;
using engine::MenuItem;

namespace {

class TtyTest : public ::testing::Test {
 protected:
  TtyTest() {
    h.run(scene);
    auto menu = engine::Menu::create();
    auto item = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("toumei"), nullptr,
                                               [this](MenuItem*) { onPress(); });
    item->setPosition(102, 468);
    item->setTag(kChoiceTag);
    menu->addItem(std::move(item));
    scene->addChild(std::move(menu), 1001);
    setCaption("進む");
    setText("最初の文。");
    h.director.addKeyboardListener(1, [this](int code) { keys.push_back(code); });
  }

  void setCaption(const std::string& s) {
    scene->removeChildByTag(kChoiceLabelTag);
    auto l = Label::createWithTTF(s, "AozoraMincho-bold.ttf", 24);
    l->setPosition(102, 468);
    scene->addChild(std::move(l), kChoiceLabelZ, kChoiceLabelTag);
  }
  void setText(const std::string& s) {
    scene->removeChildByName(kTextNames[0]);
    auto l = Label::createWithTTF(s, "AozoraMincho-bold.ttf", 24);
    l->setAnchorPoint({0, 0.5f});
    l->setPosition(250, 160);
    scene->addChild(std::move(l), kTextZ, kTextNames[0]);
  }
  // A press shows the next text after a hold, as a scene with an input hold does.
  void onPress() {
    ++presses;
    setCaption("――");
    scene->scheduleOnce(
        [this] {
          setText("次の文。");
          setCaption("進む");
        },
        2.0, "hold");
  }

  std::string play(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    TtyFrontEnd tty(h.director, in, out, {});
    EXPECT_EQ(tty.run(), 0);
    return out.str();
  }

  engine::testing::Harness h;
  std::shared_ptr<engine::Scene> scene = engine::Scene::create();
  int presses = 0;
  std::vector<int> keys;
};

}  // namespace

TEST_F(TtyTest, PrintsEachNewScreenAfterTheHoldAndEchoesTheInput) {
  const std::string out = play("# a comment\n\n1\n進む\n");
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(out,
            "========================================\n"
            "最初の文。\n"
            "----------------------------------------\n"
            "[1] 進む\n"
            "> 1\n"
            "========================================\n"
            "次の文。\n"
            "----------------------------------------\n"
            "[1] 進む\n"
            "> 進む\n"
            "（変化なし）\n");
  // Both holds, and a settling moment after each screen.
  EXPECT_NEAR(h.director.now(), 4.0 + 3 * InputClock::kSettle, 1e-9);
}

TEST_F(TtyTest, BackIsTheBackKeyAndAnUnknownLineSaysSo) {
  const std::string out = play("back\n進めない\n");
  EXPECT_EQ(keys, std::vector<int>{engine::kKeyBack});
  EXPECT_NE(out.find("その選択肢はない: 進めない\n"), std::string::npos) << out;
  EXPECT_EQ(presses, 0);
}

TEST_F(TtyTest, StopsWhenTheGameQuits) {
  scene->schedule([this] { h.director.end(); }, 1.0, "quit");
  scene->scheduleOnce([] {}, 0.5, "soon");
  const std::string out = play("1\n1\n1\n");
  EXPECT_LE(presses, 1);
}

TEST_F(TtyTest, SaysWhenProgressIsNotSavedAndWhenItIsAgain) {
  std::istringstream in;
  std::ostringstream out;
  TtyFrontEnd tty(h.director, in, out, {});
  tty.reportSaving(h.prefs);
  // The back key writes the run; the first time the disk is full.
  h.director.addKeyboardListener(0,
                                 [this](int) { h.prefs.setInt(storekey::kDay, h.prefs.getInt(storekey::kDay) + 1); });
  h.store->failWith = engine::SaveFault::DiskFull;
  h.director.keyReleased(engine::kKeyBack);
  h.store->failWith = engine::SaveFault::None;
  h.director.keyReleased(engine::kKeyBack);
  const std::string text = out.str();
  const auto failed = text.find("！ 進行状況を保存できません（ディスクの空きがありません）\n");
  ASSERT_NE(failed, std::string::npos) << text;
  EXPECT_NE(text.find(std::string("！ ") + TtyFrontEnd::kSavingAgain + "\n", failed), std::string::npos) << text;
  EXPECT_EQ(h.store->committed.at(storekey::kDay), engine::PrefValue{2})
      << "what failed was written with the next event";
}

TEST_F(TtyTest, ColourOnlyWhenAsked) {
  const ScreenView v = ScreenReader::read(h.director);
  EXPECT_EQ(TtyFrontEnd::format(v, false).find('\x1b'), std::string::npos);
  EXPECT_NE(TtyFrontEnd::format(v, true).find("\x1b["), std::string::npos);
}

namespace {

constexpr double kFrame = 1.0 / 60;

// Steps a typed terminal until its screen waits at the prompt; false if it never does.
bool toPrompt(TtyFrontEnd& tty, double limit = 10) {
  for (double t = 0; t < limit && !tty.awaitsInput(); t += kFrame) tty.typedStep(kFrame, {});
  return tty.awaitsInput();
}

TEST_F(TtyTest, TypedLinesAreTakenOnlyAtAPrintedScreensPrompt) {
  std::istringstream in;
  std::ostringstream out;
  TtyFrontEnd tty(h.director, in, out, {false, false});
  tty.typedStep(0.1, {"進む"});  // nothing printed yet
  EXPECT_EQ(presses, 0);
  ASSERT_TRUE(toPrompt(tty));

  // Two lines in one go: the second was typed for a screen not yet printed.
  tty.typedStep(kFrame, {"進む", "進む"});
  EXPECT_EQ(presses, 1);
  // During the hold neither a press nor the back key gets through.
  tty.typedStep(1.0, {"進む"});
  tty.typedStep(0.9, {"back"});
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(keys.empty());
  ASSERT_TRUE(toPrompt(tty));
  EXPECT_NE(out.str().find("次の文。"), std::string::npos);
  EXPECT_EQ(count(out.str(), TtyFrontEnd::kNotYet), 4u) << out.str();
  tty.typedStep(kFrame, {"進む"});
  EXPECT_EQ(presses, 2);
}

struct TypedBattleTest : BattleFixture {};

TEST_F(TypedBattleTest, LinesTypedDuringABattleTurnPressNothing) {
  start();
  fight(kWolf, kHub);
  std::istringstream in;
  std::ostringstream out;
  TtyFrontEnd tty(h.director, in, out, {false, false});
  ASSERT_TRUE(toPrompt(tty));
  ScriptedRandom rnd(attackDraws(46, 8));  // one exchange: 3 dealt, 1 taken
  tty.typedStep(kFrame, {"1"});
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 6);
  // The player keeps typing while the turn's four lines play out: nothing is taken.
  for (double t : {0.3, 0.6, 0.6, 0.5}) tty.typedStep(t, {"1", "通常攻撃"});
  EXPECT_FALSE(rnd.overrun());
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 6);
  EXPECT_EQ(DungeonData::getNowHP(), 19);

  ASSERT_TRUE(toPrompt(tty));
  for (long v : attackDraws(46, 8)) rnd.push(v);
  tty.typedStep(kFrame, {"1"});  // at the prompt the next exchange is taken
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 3);
  EXPECT_FALSE(rnd.overrun());
}

}  // namespace
