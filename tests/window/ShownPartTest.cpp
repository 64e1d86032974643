// A picture drawn pixel for pixel is drawn only from the part of it that shows (the life
// bar lies on a clear overlay the size of the view).
// The window must show what laying the whole picture over shows.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/window/Drawing.h"

namespace {

struct Case {
  const char* frame;  // a sheet frame's name
  float dx, dy;       // points off the view's centre
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.frame << " moved " << c.dx << "," << c.dy; }

class ShownPart : public testing::TestWithParam<Case> {};

TEST_P(ShownPart, ShowsWhatTheWholePictureShows) {
  const Case& c = GetParam();
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create({40, 90, 160}, 255, engine::kDesignSize), 0);
  auto picture = engine::Sprite::createWithSpriteFrameName(c.frame);
  picture->setPosition(480 + c.dx, 300 + c.dy);
  engine::Sprite* shown = scene->addChild(std::move(picture), 1);
  h.run(scene);
  Drawing d(w, h);
  const std::vector<Uint32> drawn = d.frame();

  // The whole picture laid over the same ground by hand.
  const ImageLibrary::Image& img = d.images.sprite(c.frame, true, shown->contentSize());
  ASSERT_NE(img.texture, nullptr);
  ASSERT_TRUE(img.hasShown) << "the picture shows only in part";
  int tw = 0, th = 0;
  SDL_QueryTexture(img.texture, nullptr, nullptr, &tw, &th);
  SDL_SetRenderDrawColor(w.renderer, 40, 90, 160, 255);
  SDL_RenderClear(w.renderer);
  const SDL_Rect whole{static_cast<int>(480 + c.dx) - tw / 2, static_cast<int>(300 - c.dy) - th / 2, tw, th};
  SDL_RenderCopy(w.renderer, img.texture, nullptr, &whole);
  const std::vector<Uint32> laid = w.pixels();
  ASSERT_EQ(drawn.size(), laid.size());
  size_t off = 0;
  for (size_t i = 0; i < drawn.size(); ++i) off += (drawn[i] & 0xFFFFFFu) != (laid[i] & 0xFFFFFFu);
  EXPECT_EQ(off, 0u);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShownPart,
                         testing::Values(Case{"hpbar", 0, 0}, Case{"hpbar", 37, -12}, Case{"hpbar", -200, 100}));

}  // namespace
