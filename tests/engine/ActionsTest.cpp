// SPDX-License-Identifier: MIT
// Actions on the virtual clock: exact ends, hand-over of leftover time in sequences,
// clone/reverse, and removal from inside an action.
#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/testing/Harness.h"

using namespace engine;
using Harness = engine::testing::Harness;

namespace {
// Gives each test a running scene with one bare node at the origin. The scene owns the node, so
// the plain pointer is good only while the node stays in it.
struct ActionsTest : ::testing::Test {
  Harness h;
  Node* node = nullptr;
  void SetUp() override {
    auto scene = Scene::create();
    node = scene->addChild(Node::create());
    h.run(scene);
  }
};
}  // namespace

TEST_F(ActionsTest, SequenceOfMovesEndsExactlyAtItsTotalDuration) {
  node->runAction(sequence({moveBy(0.1, {10, 0}), moveBy(0.7, {0, 70})}));
  h.advanceFrames(0.1);
  EXPECT_NEAR(node->position().x, 10, 1e-4);
  EXPECT_NEAR(node->position().y, 0, 1e-4);
  h.advance(0.35);  // half of the second move
  EXPECT_NEAR(node->position().y, 35, 1e-3);
  // The clock now stands at 0.1 + 0.35 + 0.349 = 0.799 s of the 0.8 s total, so the action must
  // still be running; the last millisecond ends it.
  h.advance(0.35 - 1e-3);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  h.advance(1e-3);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  EXPECT_NEAR(node->position().y, 70, 1e-4);
}

TEST_F(ActionsTest, OneLongTickStillRunsEveryStepOfASequence) {
  int calls = 0;
  // The steps need 0.2 + 0 + 0.3 = 0.5 s. A single tick of 2 s must hand its leftover time from
  // step to step, or the fade would still be unfinished after it.
  node->runAction(sequence({moveTo(0.2, {5, 5}), callFunc([&] { ++calls; }), fadeTo(0.3, 0)}));
  h.advance(2.0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->position(), (Vec2{5, 5}));
  EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ActionsTest, FadeScaleRotateAndPlaceReachTheirTargets) {
  node->setOpacity(0);
  node->runAction(spawn({fadeIn(0.5), scaleTo(0.5, 2.0f), rotateBy(0.5, 90), place({3, 4})}));
  h.advance(0.25);
  // Halfway to 255 is 127.5, so rounding either way passes.
  EXPECT_NEAR(node->opacity(), 128, 1);
  EXPECT_NEAR(node->scale(), 1.5f, 1e-4);
  h.advance(0.25);
  EXPECT_EQ(node->opacity(), 255);
  EXPECT_FLOAT_EQ(node->scale(), 2.0f);
  EXPECT_FLOAT_EQ(node->rotation(), 90);
  EXPECT_EQ(node->position(), (Vec2{3, 4}));
}

TEST_F(ActionsTest, RepeatForeverLoopsWithoutDriftAcrossRounds) {
  // The frame's glint: out 1000, straight back, stand 4.5 s.
  node->runAction(repeatForever(sequence({moveBy(1.0, {1000, 0}), moveBy(0, {-1000, 0}), delay(4.5)})));
  // A round lasts 1 + 0 + 4.5 = 5.5 s. At 1000 units a second, the tolerance of 0.5 below allows
  // half a millisecond of drift over 55 s.
  h.advanceFrames(5.5 * 10 + 0.5);  // ten rounds and half a move
  EXPECT_NEAR(node->position().x, 500, 0.5);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, BlinkTogglesAndRestoresVisibility) {
  node->runAction(blink(1.0, 2));
  h.advance(0.1);
  EXPECT_FALSE(node->isVisible());
  h.advance(0.2);
  EXPECT_TRUE(node->isVisible());
  h.advance(0.7);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, RemoveSelfInsideASequenceIsSafeAndStopsTheRest) {
  Node* child = node->addChild(Sprite::create("b_0.jpg"), 0, 5);
  int after = 0;
  child->runAction(sequence({delay(0.2), removeSelf(), callFunc([&] { ++after; })}));
  h.advance(0.5);
  // Looked up by tag through the parent, because the child pointer may dangle once the node has
  // removed itself.
  EXPECT_EQ(node->getChildByTag(5), nullptr);
  EXPECT_EQ(after, 0);
}

TEST_F(ActionsTest, CloneAndReverse) {
  auto move = moveBy(1.0, {10, -4});
  node->runAction(move->reverse());
  h.advance(1.0);
  EXPECT_EQ(node->position(), (Vec2{-10, 4}));
  node->runAction(move->clone());
  h.advance(1.0);
  EXPECT_EQ(node->position(), (Vec2{0, 0}));
  auto seq = sequence({moveBy(0.5, {1, 0}), moveBy(0.5, {0, 1})});
  // Reversing a sequence also turns round the order of its steps: {0, -1} runs first, so after
  // half a second x has not moved yet.
  node->runAction(seq->reverse());
  h.advance(0.5);
  EXPECT_EQ(node->position(), (Vec2{0, -1}));
}
