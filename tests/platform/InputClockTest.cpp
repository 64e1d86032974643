// SPDX-License-Identifier: MIT
// Running the virtual clock ahead to the next moment input is taken.
#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "platform/host/InputClock.h"

namespace {
constexpr double kSettle = InputClock::kSettle;
}

TEST(InputClock, RunsThroughHoldsAndFadesButNotRepeatingCallbacks) {
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  h.run(scene);
  int ticks = 0, reopened = 0;
  scene->schedule([&] { ++ticks; }, 1.0, "balance");  // a redraw every second never ends
  EXPECT_TRUE(InputClock::ready(h.director));
  EXPECT_NEAR(InputClock::advanceToInput(h.director), kSettle, 1e-9) << "only the settling moment";

  scene->scheduleOnce([&] { ++reopened; }, 4.53, "buttonWait2");
  EXPECT_FALSE(InputClock::ready(h.director));
  EXPECT_NEAR(InputClock::advanceToInput(h.director), 4.53 + kSettle, 1e-9);
  EXPECT_EQ(reopened, 1);
  // The two calls together ran 4.53 + 2 × kSettle seconds and the one-second timer kept firing
  // through both, so five ticks means that sum reaches 5 but not 6.
  EXPECT_EQ(ticks, 5);

  // A chain of holds: each callback schedules the next.
  int steps = 0;
  // Holds itself and the counter by reference, so both must outlive the callbacks the clock runs.
  std::function<void()> step = [&] {
    if (++steps < 4) scene->scheduleOnce(step, 0.5, "line");
  };
  scene->scheduleOnce(step, 0.5, "line");
  // Runs one to three schedule a successor and the fourth does not: 4 × 0.5 = 2.0 seconds, with
  // the settling time added once at the end, not after each hold.
  EXPECT_NEAR(InputClock::advanceToInput(h.director), 2.0 + kSettle, 1e-9);
  EXPECT_EQ(steps, 4);

  h.director.replaceScene(engine::Scene::create(), 1.5);
  EXPECT_FALSE(InputClock::ready(h.director));
  const double fade = InputClock::advanceToInput(h.director);
  // A fade may end up to a frame late, so its time is checked as a range; the 1e-9 only absorbs
  // rounding.
  EXPECT_GE(fade, 1.5 + kSettle - 1e-9);
  EXPECT_LT(fade, 1.5 + kSettle + InputClock::kFrame);
  EXPECT_TRUE(h.director.acceptsInput());
}

TEST(InputClock, AQuickSlideIsOverBeforeTheScreenIsRead) {
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  h.run(scene);
  engine::Node* page = scene->addChild(engine::Node::create());
  page->runAction(engine::moveBy(0.2, {2000, 0}));
  InputClock::advanceToInput(h.director);
  EXPECT_FLOAT_EQ(page->position().x, 2000);
}

TEST(InputClock, AHoldStartedWhileSettlingIsWaitedFor) {
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  h.run(scene);
  bool started = false, done = false;
  // A repeating timer that, once, starts a hold: as a redraw that finds something new.
  scene->schedule(
      [&] {
        // Without this guard every tick would schedule another hold.
        if (started) return;
        started = true;
        scene->scheduleOnce([&] { done = true; }, 1.0, "late");
      },
      kSettle / 2, "timer");
  // A repeating timer alone does not hold input back; its first tick comes halfway through the
  // settling time, after this check.
  EXPECT_TRUE(InputClock::ready(h.director));
  InputClock::advanceToInput(h.director);
  EXPECT_TRUE(done);
  EXPECT_TRUE(InputClock::ready(h.director));
}

TEST(InputClock, StopsAtItsLimit) {
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  h.run(scene);
  std::function<void()> forever = [&] { scene->scheduleOnce(forever, 1.0, "again"); };
  scene->scheduleOnce(forever, 1.0, "again");
  // Each callback leaves another one pending, so only the second argument, a cap in seconds, ends
  // the wait.
  EXPECT_NEAR(InputClock::advanceToInput(h.director, 30), 30.0, 1e-9);
  EXPECT_FALSE(InputClock::ready(h.director));
}
