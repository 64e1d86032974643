// SPDX-License-Identifier: MIT
// Arithmetic that stays within int: exact inside the range, stopping at its ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Saturate.h"

namespace {

// Feeds small tables of operands to satAdd, satSub, satMul and truncToInt and compares the results
// with values worked out by hand. INT_MIN times -1 is the subtle row: the true product is one
// above INT_MAX, so it stops there.
TEST(Saturate, SumsDifferencesAndProductsStopAtTheEnds) {
  const struct {
    int a, b;
    int sum, difference, product;
  } cases[] = {
      {2, 3, 5, -1, 6},
      {INT_MAX, 5, INT_MAX, INT_MAX - 5, INT_MAX},
      {INT_MIN, 5, INT_MIN + 5, INT_MIN, INT_MIN},
      {INT_MIN, -1, INT_MIN, INT_MIN + 1, INT_MAX},
      {INT_MIN, INT_MIN, INT_MIN, 0, INT_MAX},
      {INT_MAX, INT_MIN, -1, INT_MAX, INT_MIN},
      {0, INT_MIN, INT_MIN, INT_MAX, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    EXPECT_EQ(engine::satAdd(c.a, c.b), c.sum);
    EXPECT_EQ(engine::satSub(c.a, c.b), c.difference);
    EXPECT_EQ(engine::satMul(c.a, c.b), c.product);
  }
}

// The whole part decides: 2147483647.9 is cut to INT_MAX, while 2147483648.0 is already too large
// and has to be held back. NaN lies near neither end and gives 0.
TEST(Saturate, ConversionTruncatesTowardZeroAndSaturates) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double v;
    int expected;
  } cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {2147483647.9, INT_MAX},
      {2147483648.0, INT_MAX},
      {-2147483648.9, INT_MIN},
      {-2147483649.0, INT_MIN},
      {1e300, INT_MAX},
      {-inf, INT_MIN},
      {inf, INT_MAX},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::truncToInt(c.v), c.expected) << c.v;
}

}  // namespace
