// SPDX-License-Identifier: MIT
// A curtain of one colour (the white and black curtains) is laid over as strips of a
// picture without alpha at the curtain's strength. It must cover exactly what it spans,
// at that strength, and nothing beside it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/window/Drawing.h"

namespace {

constexpr int kGround[3] = {40, 90, 160};

struct Case {
  const char* curtain;
  int color[3];  // the curtain's
  int opacity;
  float dx, dy;  // points off the view's centre
  float scale = 1;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.curtain << " at " << c.opacity << " moved " << c.dx << "," << c.dy;
}

class Curtain : public testing::TestWithParam<Case> {};

TEST_P(Curtain, CoversWhatItSpansAtItsStrength) {
  const Case& c = GetParam();
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create({kGround[0], kGround[1], kGround[2]}, 255, engine::kDesignSize), 0);
  auto curtain = engine::Sprite::create(c.curtain);  // the size of the view
  curtain->setPosition(480 + c.dx, 300 + c.dy);
  curtain->setOpacity(c.opacity);
  curtain->setScale(c.scale);
  scene->addChild(std::move(curtain), 1);
  h.run(scene);
  Drawing d(w, h);
  const std::vector<Uint32> px = d.frame();
  ASSERT_EQ(px.size(), 960u * 600u);

  // Design y is up, pixels down: moved up by dy points is dy pixels nearer the top.
  const float halfW = 480 * c.scale, halfH = 300 * c.scale;
  const int left = static_cast<int>(480 + c.dx - halfW), top = static_cast<int>(300 - c.dy - halfH);
  const int right = static_cast<int>(480 + c.dx + halfW), bottom = static_cast<int>(300 - c.dy + halfH);
  int wrong = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 960; ++x) {
      const bool covered = x >= left && x < right && y >= top && y < bottom;
      for (int ch = 0; ch < 3; ++ch) {
        const int ground = kGround[ch];
        const int want = covered ? ground + (c.color[ch] - ground) * c.opacity / 255 : ground;
        const int got = static_cast<int>((px[static_cast<size_t>(y * 960 + x)] >> (16 - 8 * ch)) & 0xFF);
        if (std::abs(got - want) > 2) ++wrong;
      }
    }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Curtains, Curtain,
                         testing::Values(Case{"siromaku.png", {255, 255, 255}, 10, 0, 0}, Case{"siromaku.png", {255, 255, 255}, 128, 0, 0},
                                         Case{"siromaku.png", {255, 255, 255}, 255, 0, 0},
                                         Case{"siromaku.png", {255, 255, 255}, 60, 130, -70},
                                         Case{"kuromaku.png", {6, 6, 9}, 120, -200, 45}, Case{"kuromaku.png", {6, 6, 9}, 0, 0, 0},
                                         Case{"siromaku.png", {255, 255, 255}, 90, -100, 0, 1.25f}));

}  // namespace
