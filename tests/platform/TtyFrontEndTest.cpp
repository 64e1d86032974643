// SPDX-License-Identifier: MIT
// The terminal front end on a small screen: what it prints, and how a line of input
// becomes a press, the back key or a note that nothing matched.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/testing/Harness.h"
#include "game/scene/TextHistory.h"
#include "game/scene/FrameNodes.h"
#include "game/state/StoreKeys.h"
#include "game/text/SaveMessages.h"
#include "platform/host/InputClock.h"
#include "platform/host/TerminalWords.h"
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
    choices = menu.get();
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
          setText(nextText);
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
  engine::Menu* choices = nullptr;
  int presses = 0;
  std::string nextText = "次の文。";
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
  EXPECT_NE(text.find(std::string("！ ") + savetext::kSavingAgain + "\n", failed), std::string::npos) << text;
  EXPECT_EQ(h.store->committed.at(storekey::kDay), engine::PrefValue{2})
      << "what failed was written with the next event";
}

TEST_F(TtyTest, ColourOnlyWhenAsked) {
  const ScreenView v = ScreenReader::read(h.director);
  EXPECT_EQ(TtyFrontEnd::format(v, false).find('\x1b'), std::string::npos);
  EXPECT_NE(TtyFrontEnd::format(v, true).find("\x1b["), std::string::npos);
}

namespace {

TEST_F(TtyTest, TypedLinesAreTakenOnlyForTheScreenPrintedBeforeThem) {
  std::istringstream in;
  std::ostringstream out;
  TtyFrontEnd tty(h.director, in, out, {false, false});
  tty.beginTyped();
  EXPECT_EQ(out.str().substr(out.str().size() - 2), "> ");

  // Two lines in one go: the second was typed for a screen not yet printed.
  tty.receive("進む\n進む\n");
  EXPECT_EQ(presses, 1);
  EXPECT_NE(out.str().find("次の文。"), std::string::npos) << "the next screen prints at once, the hold run ahead";
  EXPECT_EQ(count(out.str(), std::string(TerminalWords::kNotYet) + "進む\n"), 1u) << out.str();
  // A line that arrives while the press runs was typed before the next screen too.
  nextText = "三つ目の文。";
  tty.setPending([sent = false]() mutable { return std::exchange(sent, true) ? std::string() : "back\n"; });
  tty.receive("進");
  tty.receive("む\n");
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(count(out.str(), std::string(TerminalWords::kNotYet) + "back\n"), 1u) << out.str();
  // Each answer ends on the prompt; typed at it, the next line is taken.
  tty.setPending({});
  EXPECT_EQ(out.str().substr(out.str().size() - 2), "> ");
  tty.receive("back\n");
  EXPECT_EQ(keys, std::vector<int>{engine::kKeyBack});
}

TEST_F(TtyTest, EveryLineGetsAnAnswer) {
  // A second choice button with no caption: its number still presses it.
  auto blank =
      engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("toumei"), nullptr, [](MenuItem*) {});
  blank->setPosition(102, 400);
  blank->setTag(kChoiceTag + 1);
  choices->addItem(std::move(blank));
  auto caption = Label::createWithTTF("", "AozoraMincho-bold.ttf", 24);
  caption->setPosition(102, 400);
  scene->addChild(std::move(caption), kChoiceLabelZ, kChoiceLabelTag + 1);
  const std::string out = play("2\nhistory\nstatus\nhelp\n");
  EXPECT_NE(out.find("> 2\n" + std::string(TerminalWords::kEmptyButton) + "\n"), std::string::npos) << out;
  // No history panel opens on this screen: its newest lines are printed instead.
  EXPECT_NE(out.find("> history\n" + std::string(TextHistory::kTitle) + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("> status\n" + std::string(TerminalWords::kNoStatus) + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("> help\n" + TtyFrontEnd::formatControls()), std::string::npos) << out;
  EXPECT_EQ(presses, 0);
}

TEST_F(TtyTest, ListeningHasNoRulesAndBrokenTextIsReplaced) {
  setCaption("進\xff\xfeむ");
  TtyFrontEnd::Look plain;
  plain.plain = true;
  plain.color = true;
  const std::string screen = TtyFrontEnd::format(ScreenReader::read(h.director), plain);
  EXPECT_EQ(screen, "\n最初の文。\n[1] 進\xEF\xBF\xBD\xEF\xBF\xBDむ\n");
}

struct TypedBattleTest : BattleFixture {};

TEST_F(TypedBattleTest, LinesTypedDuringABattleTurnPressNothing) {
  start();
  fight(kWolf, kHub);
  std::istringstream in;
  std::ostringstream out;
  TtyFrontEnd tty(h.director, in, out, {false, false});
  tty.beginTyped();
  ScriptedRandom rnd(attackDraws(46, 8));  // one exchange: 3 dealt, 1 taken
  // The player types on while the turn's four lines play out: only the first is taken.
  tty.receive("1\n1\n通常攻撃\n");
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 6);
  EXPECT_EQ(DungeonData::getNowHP(), 19);
  EXPECT_FALSE(rnd.overrun());
  EXPECT_EQ(count(out.str(), TerminalWords::kNotYet), 2u) << out.str();

  for (long v : attackDraws(46, 8)) rnd.push(v);
  tty.receive("1\n");  // at the prompt the next exchange is taken
  EXPECT_EQ(h.prefs.getInt(storekey::kMonsterLife), 3);
  EXPECT_FALSE(rnd.overrun());
}

}  // namespace
