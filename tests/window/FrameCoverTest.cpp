// SPDX-License-Identifier: MIT
// A frame picture drawn over the whole view is copied without blending round its open
// part, and what lies under it is drawn only where the frame lets it show. The pixels
// must be those of the plain way: the same scene with the frame a shade short of full
// strength (which takes the ordinary blended path) differs by a level or two at most.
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
#include "tests/window/Drawing.h"

namespace {

struct Drawn {
  std::vector<Uint32> pixels;
  bool covered = false;
};

// Red ground and a green band across the frame's window's edges, under the frame.
Drawn draw(const OffscreenWindow& w, float frameX, int frameOpacity) {
  SDL_Renderer* r = w.renderer;
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create({200, 30, 30}, 255, engine::kDesignSize), 0);
  auto band = engine::LayerColor::create({30, 200, 60}, 255, {700, 150});
  band->setPosition(130, 260);
  scene->addChild(std::move(band), 1);
  auto frame = engine::Sprite::create("gameback.png");
  frame->setPosition(engine::kDesignSize.width / 2 + frameX, engine::kDesignSize.height / 2);
  frame->setOpacity(frameOpacity);
  scene->addChild(std::move(frame), 2);
  h.run(scene);

  TextRenderer text(r, h.assets);
  ImageLibrary images(r, h.assets, nullptr);
  Renderer view(r, text, images);
  images.finishPainting(h.director);
  view.draw(h.director, nullptr, "");
  return {w.pixels(), view.drewUnderACover()};
}

struct Case {
  int width, height;
  float frameX;  // points off the centre
  bool cover;    // the frame spans the whole view
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.width << "x" << c.height << ", frame " << c.frameX << " pt off the centre";
}

class FrameCover : public ::testing::TestWithParam<Case> {};

TEST_P(FrameCover, DrawsThePixelsOfThePlainWay) {
  const Case c = GetParam();
  OffscreenWindow w(c.width, c.height);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  // What the window held before: a frame must not leave any of it showing.
  SDL_SetRenderDrawColor(w.renderer, 255, 255, 255, 255);
  SDL_RenderClear(w.renderer);
  const Drawn fast = draw(w, c.frameX, 255);
  const Drawn plain = draw(w, c.frameX, 254);
  ASSERT_EQ(fast.pixels.size(), static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
  ASSERT_EQ(plain.pixels.size(), fast.pixels.size());
  EXPECT_EQ(fast.covered, c.cover);
  EXPECT_FALSE(plain.covered);

  size_t off = 0, red = 0;
  for (size_t i = 0; i < fast.pixels.size(); ++i) {
    off += channelDiff(fast.pixels[i], plain.pixels[i]) > 3;
    const Uint32 p = fast.pixels[i];
    red += ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 60;
  }
  EXPECT_EQ(off, 0u) << "pixels more than 3 levels off the plain drawing";
  // The ground shows through the window (else there is no open part to test).
  EXPECT_GT(red, fast.pixels.size() / 50);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameCover,
                         ::testing::Values(Case{960, 600, 0, true}, Case{1440, 900, 0, true},
                                           Case{960, 600, 24, false}, Case{1540, 900, 0, true}));

// The frame's window is blackened first only when what is drawn first does not cover
// it; once the backdrop under it no longer does, nothing of what it showed may stay.
struct Uncover {
  const char* what;
  void (*apply)(engine::Node* backdrop);
};

void PrintTo(const Uncover& u, std::ostream* os) { *os << u.what; }

class FrameWindow : public ::testing::TestWithParam<Uncover> {};

TEST_P(FrameWindow, KeepsNothingOfABackdropGone) {
  OffscreenWindow w(960, 600), other(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  ASSERT_NE(other.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  auto* backdrop = scene->addChild(engine::Sprite::create("b_0.jpg"), 0);
  backdrop->setPosition(480, 350);
  scene->addChild(engine::Sprite::create("gameback.png"), 2)->setPosition(480, 300);
  h.run(scene);
  Drawing kept(w, h), ref(other, h);
  // Drawn whole by a renderer that has kept nothing, over a window of a loud colour.
  const auto plain = [&] {
    SDL_RenderSetClipRect(other.renderer, nullptr);
    SDL_SetRenderDrawColor(other.renderer, 255, 0, 255, 255);
    SDL_RenderClear(other.renderer);
    return ref.plain();
  };
  std::vector<Uint32> now;
  for (int i = 0; i < 3; ++i) now = kept.frame();
  ASSERT_TRUE(kept.view.drewUnderACover());
  EXPECT_LE(worstDiff(now, plain()), 3) << "the backdrop covering the window";
  GetParam().apply(backdrop);
  for (int i = 0; i < 3; ++i) EXPECT_LE(worstDiff(kept.frame(), plain()), 3) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Backdrops, FrameWindow,
    ::testing::Values(Uncover{"taken away", [](engine::Node* b) { b->removeFromParent(); }},
                      Uncover{"moved half out of the window", [](engine::Node* b) { b->setPosition(780, 350); }},
                      Uncover{"faded", [](engine::Node* b) { b->setOpacity(120); }},
                      Uncover{"hidden", [](engine::Node* b) { b->setVisible(false); }}));

}  // namespace
