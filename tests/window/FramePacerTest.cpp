// SPDX-License-Identifier: MIT
// The window draws a frame only when its picture changed, and endless motion alone at a
// calm rate: what moves decides how soon a change is drawn, and how long the loop may
// sleep before it looks again.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Actions.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "platform/sdl/FramePacer.h"

namespace {

using Motion = FramePacer::Motion;

// One row of the table below: `add` fills an empty scene, and `expected` is the motion read from
// it while no picture is still arriving. The lambdas capture nothing, which is what lets them
// convert to this plain function pointer.
struct MotionCase {
  const char* what;
  void (*add)(engine::Scene&);
  Motion expected;
};

// Makes a new layer on each call, so no two cases share a node or its running actions.
std::shared_ptr<engine::LayerColor> layer() { return engine::LayerColor::create({10, 10, 10}, 255, {100, 100}); }

const MotionCase kMotions[] = {
    {"nothing runs", [](engine::Scene& s) { s.addChild(layer(), 0); }, Motion::Still},
    {"smoke", [](engine::Scene& s) { s.addChild(engine::ParticleSystem::create("smoker.plist"), 0); }, Motion::Ambient},
    {"an endless drift",
     [](engine::Scene& s) { s.addChild(layer(), 0)->runAction(engine::repeatForever(engine::moveBy(1, {5, 0}))); },
     Motion::Ambient},
    {"a fade that ends", [](engine::Scene& s) { s.addChild(layer(), 0)->runAction(engine::fadeTo(1, 10)); }, Motion::Lively},
    {"a fade beside smoke",
     [](engine::Scene& s) {
       // Endless and ending motion together: the ending one decides, so the smoke must not slow
       // the fade down to the calm rate.
       s.addChild(engine::ParticleSystem::create("smoker.plist"), 0);
       s.addChild(layer(), 1)->runAction(engine::fadeTo(1, 10));
     },
     Motion::Lively},
    {"a hidden node's fade",
     [](engine::Scene& s) {
       auto* hidden = s.addChild(layer(), 0);
       // The fade is started before the node is hidden, so an action does exist here; it must not
       // count, since nothing of it can be seen.
       hidden->runAction(engine::fadeTo(1, 10));
       hidden->setVisible(false);
     },
     Motion::Still},
};

TEST(FramePacer, WhatMovesOnTheScreen) {
  for (const MotionCase& c : kMotions) {
    engine::testing::Harness h;
    auto scene = engine::Scene::create();
    c.add(*scene);
    h.run(scene);
    // A tenth of a second in, the one-second fades are still under way when the motion is read.
    h.advance(0.1);
    EXPECT_EQ(FramePacer::motion(h.director, false), c.expected) << c.what;
    // The second argument overrides whatever the scene holds, even one where nothing runs.
    EXPECT_EQ(FramePacer::motion(h.director, true), Motion::Lively) << c.what << ", a picture still arriving";
  }
}

TEST(FramePacer, DrawsAChangeAtOnceUnlessOnlyEndlessMotionMadeIt) {
  FramePacer p;
  EXPECT_TRUE(p.shouldDraw(false, false, false, Motion::Still, 0)) << "the first frame";
  p.drew(0, 1);
  // Both are seconds since the frame drawn at 0: one frame later, and one full step of the calm
  // rate later.
  const double soon = FramePacer::kFrame, calm = 1 / FramePacer::kAmbientRate;
  EXPECT_FALSE(p.shouldDraw(false, false, false, Motion::Lively, soon)) << "the same picture again";
  EXPECT_TRUE(p.shouldDraw(false, true, false, Motion::Still, soon)) << "the window asked for it";
  EXPECT_TRUE(p.shouldDraw(true, false, false, Motion::Lively, soon));
  EXPECT_TRUE(p.shouldDraw(true, false, false, Motion::Still, soon)) << "a timer changed a label";
  // The same call passes at `calm` below, so only the time since the last frame holds it back.
  EXPECT_FALSE(p.shouldDraw(true, false, false, Motion::Ambient, soon)) << "smoke, a frame after the last";
  EXPECT_TRUE(p.shouldDraw(true, false, true, Motion::Ambient, soon)) << "input changed it";
  EXPECT_TRUE(p.shouldDraw(true, false, false, Motion::Ambient, calm));
  // Frames of 1/60 s reach the calm step's moment a hair early.
  EXPECT_TRUE(p.shouldDraw(true, false, false, Motion::Ambient, 4 * soon - 1e-9));
}

TEST(FramePacer, SleepsUntilTheNextChangeIsDue) {
  engine::testing::Harness h;
  h.run(engine::Scene::create());
  FramePacer p;
  // The last frame is at second 1, so the 1.06 below means 60 ms have already gone by.
  p.drew(1, 1);
  EXPECT_EQ(p.waitMs(h.director, Motion::Lively, 1), 0);
  EXPECT_EQ(p.waitMs(h.director, Motion::Ambient, 1), static_cast<int>(std::ceil(1000 / FramePacer::kAmbientRate)));
  // What is left of the calm step is raised to one frame of 1/60 s: 16.7 ms, rounded up to 17.
  EXPECT_EQ(p.waitMs(h.director, Motion::Ambient, 1.06), 17) << "at least a frame";
  // With nothing moving and no timer set, the sleep is still bounded, at a quarter of a second.
  EXPECT_EQ(p.waitMs(h.director, Motion::Still, 1), 250);
  // A timer of the game due sooner wakes the loop for it.
  h.director.scheduler().scheduleOnce(&p, "wake", 0.1, [] {});
  // The timer's 0.1 s is 100 ms, shorter than the 250 of the idle wait, so it wins.
  EXPECT_EQ(p.waitMs(h.director, Motion::Still, 1), 100);
}

}  // namespace
