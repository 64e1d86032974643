// SPDX-License-Identifier: MIT
#include "game/state/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Checks randomDraw() over a ScriptedRandom list, a function installed by hand and the default
// lrand48 stream.
TEST(RandomTest, ScriptedValuesComeInOrderThenOverrun) {
  ScriptedRandom script({7, 0, 42});
  script.push(5);
  EXPECT_EQ(script.remaining(), 4u);
  EXPECT_EQ(randomDraw(), 7);
  EXPECT_EQ(randomDraw(), 0);
  EXPECT_EQ(randomDraw(), 42);
  EXPECT_EQ(randomDraw(), 5);
  EXPECT_FALSE(script.overrun());
  EXPECT_EQ(script.remaining(), 0u);
  // The four scripted values are used up, so this draw yields 0, sets overrun() and still counts,
  // making drawn() 5.
  EXPECT_EQ(randomDraw(), 0);
  EXPECT_TRUE(script.overrun());
  EXPECT_EQ(script.drawn(), 5u);
}

TEST(RandomTest, DefaultSourceIsLrand48AndIsRestoredAfterAScript) {
  srand48(1234);
  const long first = lrand48();
  const long second = lrand48();

  srand48(1234);
  EXPECT_EQ(randomDraw(), first);
  {
    ScriptedRandom script({99});
    EXPECT_EQ(randomDraw(), 99);
  }
  // The scripted 99 took nothing from the lrand48 sequence, so its second value comes next.
  EXPECT_EQ(randomDraw(), second);
}

TEST(RandomTest, InstalledSourceIsUsedUntilReset) {
  setRandomSource([] { return 17L; });
  EXPECT_EQ(randomDraw(), 17);
  resetRandomSource();
  srand48(5);
  const long expected = lrand48();
  srand48(5);
  EXPECT_EQ(randomDraw(), expected);
}
