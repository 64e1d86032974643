// SPDX-License-Identifier: MIT
// Reading a screen from the scene graph: text lines, read-outs, pictures' words, and the
// items a touch can reach, with their keys and captions.
#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/testing/Harness.h"
#include "game/scene/FrameNodes.h"
#include "platform/host/ScreenReader.h"

using engine::Label;
using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::MenuItemLabel;
using engine::Sprite;

namespace {

// Builds small scenes node by node, has ScreenReader::read turn what the director shows into a
// ScreenView, and compares its items, text, readouts and pictures. The fixture runs an empty scene
// with one menu; its helpers then add numbered choices, picture buttons and bitmap-font labels,
// and return raw pointers to nodes the scene tree owns. Button callbacks write to pressed, which
// shows what a press reached. Tests that change the scene afterwards read it again.
class ScreenReaderTest : public ::testing::Test {
 protected:
  ScreenReaderTest() {
    h.run(scene);
    menu = scene->addChild(Menu::create(), 1001);
  }

  // Makes a choice from two separate nodes, a button in the shared menu and a caption in the
  // scene. Only their equal position and matching tag offsets tie them together, so both must be
  // worked out from the same number.
  MenuItem* choice(int number, const std::string& caption) {
    auto item = engine::MenuItemSprite::create(Sprite::createWithSpriteFrameName("toumei"),
                                               Sprite::createWithSpriteFrameName("select"),
                                               [this, number](MenuItem*) { pressed.push_back(number); });
    // Numbers 1 to 4 fill the left column downwards and 5 to 8 the right: 3 lands at (102, 308),
    // and 5 at (858, 468), level with 1.
    const float x = number <= 4 ? 102 : 858, y = 468 - 80.0f * static_cast<float>((number - 1) % 4);
    item->setPosition(x, y);
    MenuItem* raw = menu->addItem(std::move(item));
    // Set through raw, because item was moved into the menu on the line before.
    raw->setTag(kChoiceTag + number - 1);
    auto label = Label::createWithTTF(caption, "AozoraMincho-bold.ttf", 24);
    label->setPosition(x, y);
    scene->addChild(std::move(label), kChoiceLabelZ, kChoiceLabelTag + number - 1);
    return raw;
  }

  // Gives each button a menu of its own, so that z places it in front of or behind other nodes.
  // The callback reads the tag when pressed, so callers may set it after this returns.
  MenuItem* image(const std::string& file, float x, float y, engine::Node* parent = nullptr, int z = 2000) {
    auto item = MenuItemImage::create(file, file, [this](MenuItem* m) { pressed.push_back(m->tag()); });
    item->setPosition(x, y);
    auto m = Menu::create();
    MenuItem* raw = m->addItem(std::move(item));
    (parent ? parent : scene.get())->addChild(std::move(m), z);
    return raw;
  }

  Label* label(const std::string& text, float x, float y, int z = 1000) {
    auto l = Label::createWithBMFont("stats-f.fnt", text);
    l->setPosition(x, y);
    return scene->addChild(std::move(l), z);
  }

  engine::testing::Harness h;
  // Member initialisers run before the constructor body, so the scene exists by the time h.run
  // receives it.
  std::shared_ptr<engine::Scene> scene = engine::Scene::create();
  Menu* menu = nullptr;
  std::vector<int> pressed;
};

}  // namespace

TEST_F(ScreenReaderTest, ChoiceButtonsAreNumberedAndEmptyOnesStillAnswerTheirNumber) {
  // Added out of order, so the checks below show that the items are sorted by number and not by
  // when they were added.
  choice(5, "ここで眠ろう……");
  choice(1, "もう少し探索する");
  choice(3, "");
  const ScreenView v = ScreenReader::read(h.director);
  // Three buttons exist but two are listed: the one with an empty caption is left out of items,
  // though find still reaches it by number.
  ASSERT_EQ(v.items.size(), 2u);
  EXPECT_EQ(v.items[0].key, "1");
  EXPECT_EQ(v.items[0].caption, "もう少し探索する");
  EXPECT_EQ(v.items[1].key, "5");
  EXPECT_EQ(v.find("ここで眠ろう……"), v.items[1].item);
  ASSERT_NE(v.find("3"), nullptr) << "an empty button still answers its number";
  EXPECT_EQ(v.find("4"), nullptr);
  EXPECT_EQ(v.find("眠ろう"), nullptr) << "only the exact caption";
  // Spaces around the typed key are ignored.
  h.director.pressItem(v.find(" 5 "));
  EXPECT_EQ(pressed, std::vector<int>{5});
}

TEST_F(ScreenReaderTest, OtherItemsGetLettersTopToBottomWithTheirCaptions) {
  image("bt_next.png", 680, 95)->setTag(kHelpNextTag);
  image("bt_back.png", 280, 95)->setTag(kHelpBackTag);
  image("gear", 935, 500)->setTag(kGearTag);
  auto text = MenuItemLabel::create(Label::createWithTTF("ゲームを続ける", "AozoraMincho-bold.ttf", 50), {});
  text->setPosition(480, 300);
  menu->addItem(std::move(text));
  const ScreenView v = ScreenReader::read(h.director);
  ASSERT_EQ(v.items.size(), 4u);
  // Heights 500, 300 and 95 give a, b and then the last two. Those share a height, so x decides:
  // 280 comes before 680, although the button at 680 was added first.
  EXPECT_EQ(v.items[0].key + v.items[0].caption, "a設定");
  EXPECT_EQ(v.items[1].key + v.items[1].caption, "bゲームを続ける");
  EXPECT_EQ(v.items[2].key + v.items[2].caption, "c戻る");
  EXPECT_EQ(v.items[3].key + v.items[3].caption, "d次へ");
  // Keys match in either case: "D" finds item d.
  EXPECT_EQ(v.find("D"), v.items[3].item);
}

TEST_F(ScreenReaderTest, APlainImageButtonIsNamedByThePicturesUnderAndOverIt) {
  auto portrait = Sprite::createWithSpriteFrameName("job1");
  portrait->setPosition(360, 360);
  scene->addChild(std::move(portrait), 5);
  // Portrait, button and lock share one position at z 5, 2000 and 3000, so the button has a
  // picture on each side of it. The expected caption takes the name from the one below and the
  // bracketed word from the one above.
  image("select_off.png", 360, 360);
  auto lock = Sprite::createWithSpriteFrameName("lock");
  lock->setPosition(360, 360);
  scene->addChild(std::move(lock), 3000);
  const ScreenView v = ScreenReader::read(h.director);
  ASSERT_EQ(v.items.size(), 1u);
  EXPECT_EQ(v.items[0].caption, "レンジャー（封印）");
}

TEST_F(ScreenReaderTest, TextLinesKeepInnerEmptyLinesAndDropTrailingOnes) {
  const char* lines[4] = {"どこから探索するべきだろう。", "", "【ヒント】", ""};
  for (int i = 0; i < 4; ++i) {
    auto l = Label::createWithTTF(lines[i], "AozoraMincho-bold.ttf", 24);
    l->setAnchorPoint({0, 0.5f});
    // The lines sit at heights 160, 120, 80 and 40. The empty one at 120 stays because text
    // follows it, and the empty one at 40 goes.
    l->setPosition(250, 160 - 40.0f * static_cast<float>(i));
    scene->addChild(std::move(l), kTextZ, kTextNames[i]);
  }
  const ScreenView v = ScreenReader::read(h.director);
  EXPECT_EQ(v.text, (std::vector<std::string>{"どこから探索するべきだろう。", "", "【ヒント】"}));
  EXPECT_TRUE(v.readouts.empty());
}

TEST_F(ScreenReaderTest, ReadoutsGoTopThenLeftThenRightAndCountsTakeTheirIconsWord) {
  label(" 13 / 13 ", 480, 531);
  label(" 1 日目", 885, 528);
  label("Lv : 1", 20, 170);
  label("WEAPON :", 760, 175);
  label("LUK: 19", 15, 46);
  auto key = Sprite::createWithSpriteFrameName("key");
  key->setPosition(860, 35);
  scene->addChild(std::move(key), 1000);
  auto count = Label::createWithBMFont("stats-f.fnt", " : 3");
  count->setAnchorPoint({0, 0.5f});
  count->setPosition(860, 35);
  scene->addChild(std::move(count), 1000);
  const ScreenView v = ScreenReader::read(h.director);
  // The labels at 531 and 528 differ slightly in height yet share one line. The left column is
  // finished before the right one starts: "WEAPON :" at height 175 comes after "LUK: 19" at 46.
  // The key picture supplies the word in front of " : 3".
  EXPECT_EQ(v.readouts, (std::vector<std::string>{"13 / 13  1 日目", "Lv : 1", "LUK: 19", "WEAPON :", "魔法の鍵 : 3"}));
}

TEST_F(ScreenReaderTest, ALargePictureDrawnOverHidesWhatIsUnderIt) {
  choice(1, "闇に戻る");
  label("LUK: 19", 15, 46);
  auto icon = Sprite::createWithSpriteFrameName("lock");  // small: hides nothing
  icon->setPosition(102, 468);
  // Drawn in front of the choice and at its very position, so only its size can explain why the
  // choice is still listed.
  scene->addChild(std::move(icon), 20000);
  EXPECT_EQ(ScreenReader::read(h.director).items.size(), 1u);

  auto help = Sprite::create("help_base.png");
  help->setPosition(480, 300);
  // The second argument is the drawing order, so the kHelp constants used as z here put the help
  // pictures and their button over the choice.
  Sprite* veil = scene->addChild(std::move(help), kHelpBaseTag);
  auto pageSprite = Sprite::create("help3.png");
  pageSprite->setPosition(480, 320);
  Sprite* page = scene->addChild(std::move(pageSprite), kHelpPageTag);
  image("bt_next.png", 680, 95, nullptr, kHelpMenuTag)->setTag(kHelpNextTag);
  ScreenView v = ScreenReader::read(h.director);
  ASSERT_EQ(v.items.size(), 1u);
  EXPECT_EQ(v.items[0].caption, "次へ");
  // Unlike a choice with an empty caption, a covered one is not reachable through find either.
  EXPECT_EQ(v.find("1"), nullptr) << "the choice under the help page cannot be pressed by number";
  EXPECT_TRUE(v.readouts.empty());
  ASSERT_FALSE(v.pictures.empty());
  EXPECT_EQ(v.pictures.front(), "【闇の底と眠り】");
  EXPECT_EQ(v.pictures.back(), "3 / 7");

  // Pictures that have faded away hide nothing.
  veil->setOpacity(10);
  // Opacity 10 is not zero: a picture this faint already counts as gone.
  page->setOpacity(10);
  v = ScreenReader::read(h.director);
  // The choice is listed again beside the next button, which was never hidden.
  EXPECT_EQ(v.items.size(), 2u);
}

TEST_F(ScreenReaderTest, WhatLiesOutsideTheScreenIsNotShown) {
  auto layer = engine::Layer::create();
  engine::Node* moved = scene->addChild(std::move(layer), 0);
  image("gear", 935, 32, moved);
  auto l = Label::createWithTTF("読めない", "AozoraMincho-bold.ttf", 24);
  l->setPosition(480, 300);
  moved->addChild(std::move(l), 10);
  // Read once before the move, so the empty result below can only come from the new position.
  EXPECT_EQ(ScreenReader::read(h.director).items.size(), 1u);
  // Children are placed relative to the layer, so the gear goes from height 32 to -1468 and the
  // label from 300 to -1200.
  moved->setPosition(0, -1500);  // the settings panel slides the screen away
  const ScreenView v = ScreenReader::read(h.director);
  EXPECT_TRUE(v.items.empty());
  EXPECT_TRUE(v.readouts.empty());
}

TEST_F(ScreenReaderTest, NothingCanBeChosenDuringAFadeAndALabelFadingInIsRead) {
  Label* record = label("最高生存記録……  なし", 940, 30);
  record->setOpacity(0);
  EXPECT_TRUE(ScreenReader::read(h.director).readouts.empty()) << "invisible and staying so";
  // No time passes before the next read, so the label is still at opacity 0. It is read because a
  // fade to 160 is waiting to run, even behind a one-second delay.
  record->runAction(engine::sequence({engine::delay(1.0), engine::fadeTo(2.5, 160)}));
  EXPECT_EQ(ScreenReader::read(h.director).readouts, std::vector<std::string>{"最高生存記録……  なし"});

  choice(1, "スタート");
  auto next = engine::Scene::create();
  // The 1.5-second change has only begun at the next read, so the choice just added must not be
  // offered.
  h.director.replaceScene(next, 1.5);
  EXPECT_TRUE(ScreenReader::read(h.director).items.empty());
}
