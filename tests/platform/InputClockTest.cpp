// Running the virtual clock ahead to the next moment input is taken.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "platform/tty/InputClock.h"

TEST(InputClock, RunsThroughHoldsAndFadesButNotRepeatingCallbacks) {
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  h.run(scene);
  int ticks = 0, reopened = 0;
  scene->schedule([&] { ++ticks; }, 1.0, "balance");  // a redraw every second never ends
  EXPECT_TRUE(InputClock::ready(h.director));
  EXPECT_DOUBLE_EQ(InputClock::advanceToInput(h.director), 0.0);

  scene->scheduleOnce([&] { ++reopened; }, 4.53, "buttonWait2");
  EXPECT_FALSE(InputClock::ready(h.director));
  EXPECT_NEAR(InputClock::advanceToInput(h.director), 4.53, 1e-9);
  EXPECT_EQ(reopened, 1);
  EXPECT_EQ(ticks, 4);

  // A chain of holds: each callback schedules the next.
  int steps = 0;
  std::function<void()> step = [&] {
    if (++steps < 4) scene->scheduleOnce(step, 0.5, "line");
  };
  scene->scheduleOnce(step, 0.5, "line");
  EXPECT_NEAR(InputClock::advanceToInput(h.director), 2.0, 1e-9);
  EXPECT_EQ(steps, 4);

  h.director.replaceScene(engine::Scene::create(), 1.5);
  EXPECT_FALSE(InputClock::ready(h.director));
  const double fade = InputClock::advanceToInput(h.director);
  EXPECT_GE(fade, 1.5 - 1e-9);
  EXPECT_LT(fade, 1.5 + InputClock::kFrame);
  EXPECT_TRUE(h.director.acceptsInput());
}

TEST(InputClock, StopsAtItsLimit) {
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  h.run(scene);
  std::function<void()> forever = [&] { scene->scheduleOnce(forever, 1.0, "again"); };
  scene->scheduleOnce(forever, 1.0, "again");
  EXPECT_NEAR(InputClock::advanceToInput(h.director, 30), 30.0, 1e-9);
  EXPECT_FALSE(InputClock::ready(h.director));
}
