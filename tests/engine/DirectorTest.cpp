// SPDX-License-Identifier: MIT
// The director: fades through a colour, scheduler order, menu hit-testing, keys,
// one store transaction per event.
#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/testing/Harness.h"

using namespace engine;
using Harness = engine::testing::Harness;

namespace {
// A scene with a single menu item that counts its presses. The item's callback holds this, so a
// Screen must stay where it was built and outlive any press on it. The menu owns the item, which
// makes the plain pointer good as long as the scene lives.
struct Screen {
  std::shared_ptr<Scene> scene = Scene::create();
  MenuItem* item = nullptr;
  int presses = 0;
  explicit Screen(Vec2 at = {100, 100}, int tag = 7000) {
    auto menu = Menu::create();
    auto it = MenuItemSprite::create(Sprite::createWithSpriteFrameName("toumei"),
                                     Sprite::createWithSpriteFrameName("select"), [this](MenuItem*) { ++presses; });
    it->setPosition(at);
    item = menu->addItem(std::move(it));
    item->setTag(tag);
    scene->addChild(std::move(menu), 10);
  }
};
}  // namespace

TEST(Director, FadeThroughBlackSwapsAtHalfAndAcceptsInputAtTheEnd) {
  Harness h;
  Screen first, second;
  h.run(first.scene);
  h.director.replaceScene(second.scene, 1.5, kBlack);

  // The scenes swap at half of 1.5 s, which is 0.75 s. Stopping 0.1 ms short of the swap, and
  // later of the end, pins both moments from either side.
  h.advance(0.7499);
  EXPECT_EQ(h.director.visibleScene(), first.scene.get());
  EXPECT_FALSE(h.press(7000));
  h.advance(0.0001);
  EXPECT_EQ(h.director.visibleScene(), second.scene.get());
  // The overlay is fully opaque at the swap, so the change of scene itself cannot be seen.
  EXPECT_EQ(h.director.transitionOverlay(), 255);
  h.advance(0.7499);
  EXPECT_TRUE(h.director.inTransition());
  EXPECT_FALSE(h.press(7000));
  h.advance(0.0001);
  EXPECT_FALSE(h.director.inTransition());
  EXPECT_TRUE(h.press(7000));
  EXPECT_EQ(second.presses, 1);
  EXPECT_EQ(first.presses, 0);
}

TEST(Director, AHarnessPutsBackWhatWasInstalledAndNoneIsALoudBug) {
  {
    // The inner harness must go first: its end puts the outer one back, and the outer's end leaves
    // nothing installed.
    Harness outer;
    {
      Harness inner;
      EXPECT_EQ(&Director::instance(), &inner.director);
      EXPECT_EQ(&Preferences::shared(), &inner.prefs);
    }
    EXPECT_EQ(&Director::instance(), &outer.director);
    EXPECT_EQ(&Preferences::shared(), &outer.prefs);
  }
  // installed() answers null when there is no director, while instance() ends the process with a
  // message. EXPECT_DEATH runs that call in a child process, so the test itself goes on.
  EXPECT_EQ(Director::installed(), nullptr);
  EXPECT_DEATH((void)Director::instance().now(), "director was used before one was installed");
}

TEST(Director, OldSceneCallbacksStopWhenItLeaves) {
  Harness h;
  Screen first, second;
  h.run(first.scene);
  int fired = 0;
  first.scene->scheduleOnce([&] { ++fired; }, 2.0, "late");
  // The old scene leaves halfway through the fade, at 0.5 s, long before its callback is due at 2
  // s. The 3 s below run past that time to show that the callback went with its scene.
  h.director.replaceScene(second.scene, 1.0, kBlack);
  h.advance(3.0);
  EXPECT_EQ(fired, 0);
}

TEST(Scheduler, DueCallbacksRunInTimeOrderTiesInSchedulingOrder) {
  Harness h;
  Screen s;
  h.run(s.scene);
  std::vector<std::string> order;
  Node* a = s.scene.get();
  Node* b = s.item;
  a->scheduleOnce([&] { order.push_back("a1.0"); }, 1.0, "x");
  b->scheduleOnce([&] { order.push_back("b0.5"); }, 0.5, "y");
  b->scheduleOnce([&] { order.push_back("b1.0"); }, 1.0, "z");
  a->scheduleOnce([&] { order.push_back("a0.5"); }, 0.5, "w");
  // The repeating entry comes due at 0.4 and 0.8, then at 1.2, which is outside the tick. At 0.5 b
  // goes before a and at 1.0 a before b, since ties follow the order of the calls above and not
  // the node.
  a->schedule([&] { order.push_back("rep"); }, 0.4, "rep");
  h.advance(1.0);  // one big tick still fires each at its own time
  EXPECT_EQ(order, (std::vector<std::string>{"rep", "b0.5", "a0.5", "rep", "a1.0", "b1.0"}));
}

TEST(Scheduler, CancelByKeyRemovesEveryEntryOfThatKeyOnly) {
  Harness h;
  Screen s;
  h.run(s.scene);
  int wait = 0, other = 0;
  s.scene->scheduleOnce([&] { ++wait; }, 1.0, "buttonWait2");
  s.scene->scheduleOnce([&] { ++wait; }, 1.5, "buttonWait2");
  s.scene->scheduleOnce([&] { ++other; }, 1.0, "musicStart");
  // Both entries share the key, so one call drops the one due at 1.5 s as well; the other key's
  // entry on the same node stays.
  s.scene->unschedule("buttonWait2");
  h.advance(2.0);
  EXPECT_EQ(wait, 0);
  EXPECT_EQ(other, 1);
}

TEST(Scheduler, CallbackSeesTheClockAtItsDueTime) {
  Harness h;
  Screen s;
  h.run(s.scene);
  double seen = -1;
  s.scene->scheduleOnce([&] { seen = h.now(); }, 0.66, "k");
  h.advanceFrames(1.0);
  // The tolerance asks for the due time itself, not the end of the frame in which the callback
  // ran.
  EXPECT_NEAR(seen, 0.66, 1e-9);
}

TEST(Director, StoppedAnimationFreezesActionsAndCallbacks) {
  Harness h;
  Screen s;
  h.run(s.scene);
  int fired = 0;
  s.scene->scheduleOnce([&] { ++fired; }, 0.5, "k");
  s.item->runAction(moveBy(1.0, {100, 0}));
  h.director.stopAnimation();
  h.advance(5.0);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(s.item->position().x, 100);
  h.director.startAnimation();
  // The 5 stopped seconds do not count towards the delay: the callback still needs its full 0.5 s
  // after the restart.
  h.advance(0.5);
  EXPECT_EQ(fired, 1);
}

TEST(Menu, PressShowsPressedImageAndReleaseInsideActivates) {
  Harness h;
  Screen s({200, 300});
  h.run(s.scene);
  auto* item = dynamic_cast<MenuItemSprite*>(s.item);
  h.director.touchBegan({200, 300});
  EXPECT_TRUE(item->pressedImage()->isVisible());
  EXPECT_FALSE(item->normalImage()->isVisible());
  // Dragging off the item brings back the normal image, though the finger is still down.
  h.director.touchMoved({900, 10});
  EXPECT_FALSE(item->pressedImage()->isVisible());
  h.director.touchEnded({900, 10});  // released outside: no press
  EXPECT_EQ(s.presses, 0);
  // The plate is centred on {200, 300} and reaches 102 to each side and 35 up and down. An offset
  // of {100, 30} is therefore inside, and 110 to the right is outside.
  EXPECT_TRUE(h.director.tap({200 + 100, 300 + 30}));  // inside the 204 x 70 plate
  EXPECT_EQ(s.presses, 1);
  EXPECT_FALSE(h.director.tap({200 + 110, 300}));
}

TEST(Menu, HiddenMenusAndMenusMovedAwayAreNotHit) {
  Harness h;
  Screen s({100, 100});
  h.run(s.scene);
  // Hits are tested where the item stands in the world: with its scene moved it is at {100,
  // -1400}, so a tap at its old place misses.
  s.scene->setPosition(0, -1500);  // a layer slid out of view
  EXPECT_FALSE(h.director.tap({100, 100}));
  s.scene->setPosition(0, 0);
  // The item's own flag is untouched; a hidden parent is enough to make it unreachable.
  s.item->parent()->setVisible(false);
  EXPECT_FALSE(h.press(7000));
  s.item->parent()->setVisible(true);
  EXPECT_TRUE(h.press(7000));
}

TEST(Menu, CallbackMayRemoveItsOwnMenu) {
  Harness h;
  auto scene = Scene::create();
  auto menu = Menu::create();
  Node* menuRaw = menu.get();
  // The callback takes away the menu that owns the item being pressed, so the press has to survive
  // the removal. The plain pointer is taken earlier because menu is moved into the scene below.
  auto item = MenuItemSprite::create(Sprite::createWithSpriteFrameName("toumei"), nullptr,
                                     [&](MenuItem*) { menuRaw->removeFromParent(); });
  item->setPosition(100, 100);
  menu->addItem(std::move(item))->setTag(1);
  scene->addChild(std::move(menu));
  h.run(scene);
  EXPECT_TRUE(h.press(1));
  EXPECT_TRUE(scene->children().empty());
}

TEST(Director, KeyListenersRunByPriorityAndCanBeRemovedAll) {
  Harness h;
  Screen s;
  h.run(s.scene);
  std::vector<int> order;
  h.director.addKeyboardListener(5, [&](int code) { order.push_back(50 + code); });
  h.director.addKeyboardListener(1, [&](int code) { order.push_back(10 + code); });
  h.key(kKeyBack);
  // The listener with priority 1 runs first although it was added second. The back key's code is
  // 6, hence 10 + 6 and 50 + 6.
  EXPECT_EQ(order, (std::vector<int>{16, 56}));
  h.director.removeAllEventListeners();
  h.key(kKeyBack);
  EXPECT_EQ(order.size(), 2u);
}

TEST(Director, EachPressIsOneCommittedTransaction) {
  Harness h;
  auto scene = Scene::create();
  auto menu = Menu::create();
  int commitsSeenInside = -1;
  auto item = MenuItemSprite::create(Sprite::createWithSpriteFrameName("toumei"), nullptr, [&](MenuItem*) {
    h.prefs.setInt("a", 1);
    h.prefs.setInt("b", 2);
    commitsSeenInside = h.store->commits;
  });
  item->setPosition(100, 100);
  menu->addItem(std::move(item))->setTag(1);
  scene->addChild(std::move(menu));
  h.run(scene);
  // Counted after the scene is running, so that commits made by the start-up do not blur the
  // single one expected from the press.
  const int before = h.store->commits;
  ASSERT_TRUE(h.press(1));
  EXPECT_EQ(commitsSeenInside, before);  // nothing written mid-press
  EXPECT_EQ(h.store->commits, before + 1);
  EXPECT_EQ(std::get<int>(h.store->committed.at("b")), 2);
}

TEST(Node, OpacityCascadesAndChildrenKeepZOrder) {
  auto parent = Node::create();
  parent->setOpacity(128);
  Node* c = parent->addChild(Node::create(), 5, 1);
  parent->addChild(Node::create(), 1, 2);
  parent->addChild(Node::create(), 5, 3);
  c->setOpacity(128);
  // Opacities multiply along the parents: 128 * 128 / 255 is about 64.2, shown as 64.
  EXPECT_EQ(c->displayedOpacity(), 64);
  std::vector<int> tags;
  for (auto& n : parent->children()) tags.push_back(n->tag());
  // The child with z 1 comes first; the two with z 5 keep the order in which they were added.
  EXPECT_EQ(tags, (std::vector<int>{2, 1, 3}));
}

TEST(Node, WorldBoundingBoxFollowsAnchorScaleAndParents) {
  Harness h;
  auto parent = Node::create();
  parent->setPosition(10, 20);
  Node* s = parent->addChild(Sprite::createWithSpriteFrameName("basebutton"));  // 204 x 70
  s->setPosition(102, 35);
  s->setScale(0.5f);
  // The sprite is anchored at its centre, which lies at {112, 55} in the world. Scaled to 102 x
  // 35, its box starts at {61, 37.5}.
  const Rect r = s->worldBoundingBox();
  EXPECT_FLOAT_EQ(r.x, 10 + 102 - 51);
  EXPECT_FLOAT_EQ(r.y, 20 + 35 - 17.5f);
  EXPECT_FLOAT_EQ(r.width, 102);
  EXPECT_FLOAT_EQ(r.height, 35);
}

namespace {
// A dialog on a screen: an item of its own inside a node that back removes.
struct Dialog {
  std::shared_ptr<Node> root = Node::create();
  int presses = 0;
  int closes = 0;
  // Both callbacks hold this, so a Dialog must outlive any press or back key that reaches it. The
  // back callback removes the node itself, while a test that calls removeFromParent on the root
  // closes the dialog without adding to closes.
  Dialog(Director& director, Scene& scene, int tag) {
    auto menu = Menu::create();
    auto it = MenuItemSprite::create(Sprite::createWithSpriteFrameName("toumei"), nullptr, [this](MenuItem*) { ++presses; });
    it->setPosition(300, 300);
    menu->addItem(std::move(it))->setTag(tag);
    root->addChild(std::move(menu));
    Node* raw = root.get();
    director.openOverlay({root, [this, raw] {
                            ++closes;
                            raw->removeFromParent();
                          },
                          {}});
    scene.addChild(root, 100);
  }
};
}  // namespace

TEST(Director, OverlaysClosedByTheirOwnButtonsAreNotKeptAsMoreOpen) {
  Harness h;
  Screen s;
  h.run(s.scene);
  // Closed by removing their nodes (as a dialog's own button does), never by back.
  for (int i = 0; i < 100; ++i) {
    Dialog d(h.director, *s.scene, 1);
    d.root->removeFromParent();
  }
  Dialog open(h.director, *s.scene, 2);
  // The count takes in open overlays, the held figure the entries the director still stores.
  // Without dropping closed ones it would have 101 entries here, growing with every dialog a scene
  // shows.
  EXPECT_EQ(h.director.overlayCount(), 1u);
  EXPECT_EQ(h.director.overlaysHeld(), 1u);
  EXPECT_TRUE(h.press(2));
}

TEST(Director, AnOpenOverlayTakesTheItemsAndTheBackKeyTopmostFirst) {
  Harness h;
  Screen s;
  h.run(s.scene);
  std::vector<int> keys;
  h.director.addKeyboardListener(1, [&](int code) { keys.push_back(code); });

  Dialog lower(h.director, *s.scene, 1);
  Dialog upper(h.director, *s.scene, 2);
  EXPECT_EQ(h.director.overlayCount(), 2u);
  // Only the topmost overlay's items can be reached; other keys reach no one.
  EXPECT_FALSE(h.press(7000));
  // Both dialogs put their item at the same place, so the tags tell which of them was reached.
  EXPECT_FALSE(h.press(1));
  EXPECT_TRUE(h.press(2));
  h.key(kKeyBack + 1);
  EXPECT_TRUE(keys.empty());

  // One back key closes one overlay. The lower dialog's item answers again as soon as it is the
  // topmost.
  h.key(kKeyBack);
  EXPECT_EQ(upper.closes, 1);
  EXPECT_EQ(lower.closes, 0);
  EXPECT_TRUE(h.press(1));
  h.key(kKeyBack);
  EXPECT_EQ(lower.closes, 1);
  EXPECT_EQ(h.director.overlayCount(), 0u);

  // With nothing open the screen hears the key and its items answer again.
  h.key(kKeyBack);
  // A single entry shows that the two back keys that closed the dialogs did not reach the listener
  // as well.
  EXPECT_EQ(keys, std::vector<int>{kKeyBack});
  EXPECT_TRUE(h.press(7000));
  EXPECT_EQ(s.presses, 1);
}

TEST(Director, AnOverlayWhoseNodesAreRemovedIsClosedAndANewSceneHasNone) {
  Harness h;
  Screen s;
  h.run(s.scene);
  Dialog d(h.director, *s.scene, 1);
  d.root->removeFromParent();
  EXPECT_EQ(h.director.topOverlay(), nullptr);
  EXPECT_TRUE(h.press(7000));

  // This dialog's root is still in the old scene when that scene is replaced, so the count of 0
  // comes from the change of scene and not from a removed node. The back key then finds no
  // overlay, and closes stays 0.
  Dialog left(h.director, *s.scene, 2);
  Screen next;
  h.director.replaceScene(next.scene);
  EXPECT_EQ(h.director.overlayCount(), 0u);
  h.key(kKeyBack);
  EXPECT_EQ(left.closes, 0);
}
