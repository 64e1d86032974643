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
#include "engine/testing/Harness.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextRenderer.h"
#include "tests/window/Offscreen.h"

namespace {

int worst(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  int m = a.size() == b.size() ? 0 : 255;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    for (int shift : {0, 8, 16})
      m = std::max(m, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
  return m;
}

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
  TextRenderer text(w.renderer, h.assets);
  ImageLibrary images(w.renderer, h.assets, nullptr);
  Renderer kept(w.renderer, text, images);
  kept.draw(h.director, nullptr, "");
  images.finishPainting(h.director);
  const auto plain = [&] {
    Renderer fresh(w.renderer, text, images);
    fresh.draw(h.director, nullptr, "");
    return w.pixels();
  };
  for (int i = 0; i < 3; ++i) kept.draw(h.director, nullptr, "");
  ASSERT_EQ(kept.scaledCopies().count(), 1u);
  EXPECT_EQ(kept.scaledCopies().textureBytes(), 768u * 480u * 4u) << "kept at the size it is drawn";
  const std::vector<Uint32> steady = w.pixels();
  EXPECT_LE(worst(steady, plain()), 1);

  const Step& s = GetParam();
  picture->setScale(s.scale);
  picture->setPosition(480 + s.dx, 300);
  picture->setOpacity(s.opacity);
  for (int frame = 0; frame < 3; ++frame) {
    kept.draw(h.director, nullptr, "");
    const std::vector<Uint32> now = w.pixels();
    EXPECT_LE(worst(now, plain()), 1) << "frame " << frame;
  }
  const auto drawnW = static_cast<size_t>(std::lround(640 * s.scale)), drawnH = static_cast<size_t>(std::lround(400 * s.scale));
  EXPECT_EQ(kept.scaledCopies().textureBytes(), drawnW * drawnH * 4) << "only the size drawn now is kept";
}

INSTANTIATE_TEST_SUITE_P(Steps, ScaledCopy,
                         testing::Values(Step{"drifted", 1.2f, -7, 255}, Step{"grown", 1.25f, 0, 255},
                                         Step{"shrunk and moved", 1.1f, 13, 255}, Step{"fading", 1.2f, 0, 120}));

}  // namespace
