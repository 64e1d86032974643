// SPDX-License-Identifier: MIT
// A large picture drawn at a size other than its own is kept at the size it is drawn
// once it has stood at that size for two frames. Whatever it does next (drift, grow,
// fade), each frame shows what scaling it as it is drawn shows, and the copy kept is the
// size it is drawn at.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/window/Drawing.h"

namespace {

struct Step {
  const char* what;
  float scale;
  float dx;  // points moved
  int opacity;
};

std::ostream& operator<<(std::ostream& os, const Step& s) { return os << s.what; }

class ScaledCopy : public testing::TestWithParam<Step> {};

TEST_P(ScaledCopy, ShowsThePictureAsScaledNow) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create({20, 20, 40}, 255, engine::kDesignSize), 0);
  auto back = engine::Sprite::create("h_3.jpg");  // 640 × 400 points
  back->setPosition(480, 300);
  back->setScale(1.2f);
  engine::Sprite* picture = scene->addChild(std::move(back), 1);
  h.run(scene);
  Drawing d(w, h);
  std::vector<Uint32> steady;
  for (int i = 0; i < 3; ++i) steady = d.frame();
  ASSERT_EQ(d.view.scaledCopies().count(), 1u);
  EXPECT_EQ(d.view.scaledCopies().textureBytes(), 768u * 480u * 4u) << "kept at the size it is drawn";
  EXPECT_LE(worstDiff(steady, d.plain()), 1);

  const Step& s = GetParam();
  picture->setScale(s.scale);
  picture->setPosition(480 + s.dx, 300);
  picture->setOpacity(s.opacity);
  for (int frame = 0; frame < 3; ++frame) {
    const std::vector<Uint32> now = d.frame();
    EXPECT_LE(worstDiff(now, d.plain()), 1) << "frame " << frame;
  }
  const auto drawnW = static_cast<size_t>(std::lround(640 * s.scale)), drawnH = static_cast<size_t>(std::lround(400 * s.scale));
  EXPECT_EQ(d.view.scaledCopies().textureBytes(), drawnW * drawnH * 4) << "only the size drawn now is kept";
}

INSTANTIATE_TEST_SUITE_P(Steps, ScaledCopy,
                         testing::Values(Step{"drifted", 1.2f, -7, 255}, Step{"grown", 1.25f, 0, 255},
                                         Step{"shrunk and moved", 1.1f, 13, 255}, Step{"fading", 1.2f, 0, 120}));

}  // namespace
