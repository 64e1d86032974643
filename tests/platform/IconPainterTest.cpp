// SPDX-License-Identifier: MIT
// The desktop icon at every size it is installed in: the size asked for, the tile's
// corners clear, and the picture there at each size: the crescent moon top right, the
// dark wanderer below it, the pale blade.
#include <gtest/gtest.h>

#include "platform/standin/art/IconPainter.h"

namespace {

bool reddish(const Rgba& p) { return p.a > 0.9f && p.r > 0.35f && p.r > 2 * p.g && p.r > 2 * p.b; }
bool dark(const Rgba& p) { return p.a > 0.9f && p.r < 0.08f && p.g < 0.08f && p.b < 0.1f; }
bool pale(const Rgba& p) { return p.a > 0.9f && p.b > 0.2f && p.r > 0.2f; }

// Whether any pixel in the part of the icon given in fractions of its side matches.
template <class Test>
bool anyIn(const Canvas& c, float x0, float y0, float x1, float y1, Test test) {
  const auto n = static_cast<float>(c.pixelWidth());
  for (int y = static_cast<int>(y0 * n); y < static_cast<int>(y1 * n); ++y)
    for (int x = static_cast<int>(x0 * n); x < static_cast<int>(x1 * n); ++x)
      if (test(c.pixel(x, y))) return true;
  return false;
}

}  // namespace

TEST(IconPainter, EveryInstalledSizeShowsThePicture) {
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    const Canvas c = IconPainter::paint(size);
    ASSERT_EQ(c.pixelWidth(), size);
    ASSERT_EQ(c.pixelHeight(), size);
    EXPECT_LT(c.pixel(0, 0).a, 0.05f);
    EXPECT_LT(c.pixel(size - 1, size - 1).a, 0.05f);
    EXPECT_GT(c.pixel(size / 2, size / 2).a, 0.95f);
    EXPECT_TRUE(anyIn(c, 0.55f, 0.15f, 0.85f, 0.45f, reddish)) << "no moon";
    EXPECT_TRUE(anyIn(c, 0.3f, 0.32f, 0.5f, 0.38f, dark)) << "no wanderer's hat";
    EXPECT_TRUE(anyIn(c, 0.66f, 0.8f, 0.8f, 0.9f, pale)) << "no blade";
  }
}
