// SPDX-License-Identifier: MIT
// Stand-in art: every picture the game names has one of its nominal size, the same
// every time, and painting never draws from the game's random source.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/AssetCatalog.h"
#include "game/text/PictureText.h"
#include "platform/standin/art/StandInArt.h"
#include "platform/standin/art/UiPainter.h"

namespace {

double alphaAt(const Canvas& c, float x, float y) {
  return c.pixel(static_cast<int>(x * c.scale()), static_cast<int>(y * c.scale())).a;
}

}  // namespace

TEST(StandInArt, EveryNamedPictureHasItsNominalSizeAndIsTheSameEachTime) {
  engine::AssetCatalog catalog;
  const auto names = catalog.names();
  ASSERT_GT(names.size(), 150u);
  srand48(77);
  const long expected = [] {
    srand48(77);
    return lrand48();
  }();
  srand48(77);
  // A quarter of the density keeps the run short; the shapes are the same.
  constexpr float kDensity = 0.25f;
  for (const auto& name : names) {
    const engine::Size size = catalog.sizeOf(name);
    const Canvas once = StandInArt::paint(name, size, kDensity, nullptr);
    EXPECT_EQ(once.pixelWidth(), static_cast<int>(std::lround(size.width * kDensity))) << name;
    EXPECT_EQ(once.pixelHeight(), static_cast<int>(std::lround(size.height * kDensity))) << name;
    EXPECT_EQ(once.bytes(), StandInArt::paint(name, size, kDensity, nullptr).bytes()) << name;
  }
  EXPECT_EQ(lrand48(), expected) << "painting drew from the game's random source";
  // Density only adds pixels.
  const Canvas sharp = StandInArt::paint("basebutton", catalog.sizeOf("basebutton"), 2, nullptr);
  EXPECT_EQ(sharp.pixelWidth(), 408);
}

TEST(StandInArt, DifferentNamesLookDifferent) {
  const engine::Size back{640, 400}, mob{280, 280};
  EXPECT_NE(StandInArt::paint("b_1.jpg", back, 1, nullptr).bytes(), StandInArt::paint("b_2.jpg", back, 1, nullptr).bytes());
  EXPECT_NE(StandInArt::paint("mob_0.png", mob, 1, nullptr).bytes(), StandInArt::paint("mob_5.png", mob, 1, nullptr).bytes());
}

TEST(StandInArt, TheFrameLeavesTheSceneAndTheLifeBarVisibleAndTheTextBoxPale) {
  const Canvas frame = StandInArt::paint("gameback.png", {960, 600}, 1, nullptr);
  // Picture rows run from the top; design heights from the bottom.
  auto at = [&](float x, float designY) { return frame.pixel(static_cast<int>(x), static_cast<int>(600 - designY)); };
  EXPECT_EQ(at(480, 350).a, 0) << "the scene window";
  EXPECT_EQ(at(UiPainter::kWindowLeft + 8, UiPainter::kWindowBottom + 8).a, 0);
  EXPECT_EQ(at(400, 533).a, 0) << "the life bar";
  EXPECT_EQ(at(100, 300).a, 1) << "behind the left buttons";
  EXPECT_EQ(at(480, 560).a, 1) << "between the top strip and the life bar";
  const Rgba box = at(300, 100);
  EXPECT_EQ(box.a, 1);
  EXPECT_GT(box.r, 0.75);
  EXPECT_GT(box.g, 0.7);
  // The life bar fills only its slot.
  const Canvas bar = StandInArt::paint("hpbar", {960, 600}, 1, nullptr);
  EXPECT_GT(alphaAt(bar, 400, 600 - 533), 0.9);
  EXPECT_EQ(alphaAt(bar, 480, 300), 0);
  EXPECT_EQ(alphaAt(StandInArt::paint("toumei", {204, 70}, 1, nullptr), 100, 35), 0);
}

TEST(StandInArt, NumbersInNamesAndSeedsAreStable) {
  EXPECT_EQ(PictureText::numberIn("mob_12.png"), 12);
  EXPECT_EQ(PictureText::numberIn("help7.png"), 7);
  EXPECT_EQ(PictureText::numberIn("gear"), -1);
  EXPECT_EQ(StandInArt::seedOf("b_0.jpg"), StandInArt::seedOf("b_0.jpg"));
  EXPECT_NE(StandInArt::seedOf("b_0.jpg"), StandInArt::seedOf("b_1.jpg"));
}
