// SPDX-License-Identifier: MIT
// A picture that shows only in part (the life bar lies on a clear overlay the size of the
// view) keeps only that part, and is drawn only from it.
// The window must show what laying the whole painted picture over shows: the same pixels
// drawn pixel for pixel or enlarged, the same but for a few along its edges made smaller.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/standin/art/StandInArt.h"
#include "tests/window/Drawing.h"

namespace {

struct Case {
  const char* frame;  // a sheet frame's name
  float dx, dy;       // points off the view's centre
  float scale;        // drawn at this many times its size
  bool exact;         // every pixel the same
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.frame << " moved " << c.dx << "," << c.dy << " at " << c.scale;
}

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
  picture->setScale(c.scale);
  engine::Sprite* shown = scene->addChild(std::move(picture), 1);
  h.run(scene);
  Drawing d(w, h);
  const std::vector<Uint32> drawn = d.frame();

  // The whole picture, painted again, laid over the same ground by hand.
  const ImageLibrary::Image& img = d.images.sprite(c.frame, true, shown->contentSize());
  ASSERT_NE(img.texture, nullptr);
  ASSERT_TRUE(img.hasShown) << "the picture shows only in part";
  EXPECT_TRUE(img.cropped) << "the clear rest of it is not kept";
  const Canvas painted = StandInArt::paint(c.frame, shown->contentSize(), 1, nullptr);
  const std::vector<std::uint8_t> bytes = painted.bytes();
  const int tw = painted.pixelWidth(), th = painted.pixelHeight();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes.data()), tw, th, 32, tw * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Texture* whole = SDL_CreateTextureFromSurface(w.renderer, surface);
  SDL_FreeSurface(surface);
  ASSERT_NE(whole, nullptr);
  SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(w.renderer, 40, 90, 160, 255);
  SDL_RenderClear(w.renderer);
  const float sw = static_cast<float>(tw) * c.scale, sh = static_cast<float>(th) * c.scale;
  const SDL_FRect at{480 + c.dx - sw / 2, 300 - c.dy - sh / 2, sw, sh};
  SDL_RenderCopyF(w.renderer, whole, nullptr, &at);
  const std::vector<Uint32> laid = w.pixels();
  SDL_DestroyTexture(whole);
  ASSERT_EQ(drawn.size(), laid.size());
  const size_t off = differing(drawn, laid);
  if (c.exact) {
    EXPECT_EQ(off, 0u);
  } else {
    // The bar made smaller picks its texels a little apart: a pixel here and there.
    EXPECT_LE(off, drawn.size() / 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShownPart,
                         testing::Values(Case{"hpbar", 0, 0, 1, true}, Case{"hpbar", 37, -12, 1, true},
                                         Case{"hpbar", -200, 100, 1, true}, Case{"hpbar", 0, 0, 1.5f, true},
                                         Case{"hpbar", 21, -7, 0.5f, false}));

}  // namespace
