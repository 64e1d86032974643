// SPDX-License-Identifier: MIT
// Stand-ins are painted at the window's own scale, so they are drawn pixel for pixel at
// any size; a new size is painted for once it holds, not at every step of a drag.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/window/Drawing.h"

namespace {

TEST(Density, FollowsTheWindowOnceItsSizeHolds) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  scene->addChild(engine::Sprite::create("b_0.jpg"), 0)->setPosition(480, 300);
  h.run(scene);
  Drawing d(w, h);
  EXPECT_FLOAT_EQ(d.images.density(), 1);

  // A window dragged wider a step each frame: the pictures of the size it started at are
  // drawn scaled meanwhile, nothing is painted anew.
  const long painted = d.images.standInsPainted();
  for (int width : {1000, 1040, 1080, 1120}) {
    SDL_SetWindowSize(w.window, width, width * 5 / 8);
    (void)d.frame();
    EXPECT_FLOAT_EQ(d.images.density(), 1) << "at " << width;
  }
  EXPECT_EQ(d.images.standInsPainted(), painted);

  // Held: painted for it, and drawn pixel for pixel (1120 x 700 is 7/6 of the design).
  (void)d.frame();
  (void)d.frame();
  EXPECT_FLOAT_EQ(d.images.density(), 1.167f);
  d.images.finishPainting(h.director);
  const ImageLibrary::Image* back = d.images.kept("b_0.jpg", false);
  ASSERT_NE(back, nullptr);
  int tw = 0, th = 0;
  SDL_QueryTexture(back->texture, nullptr, nullptr, &tw, &th);
  EXPECT_EQ(tw, 747);  // 640 points at 7/6, rounded up
  EXPECT_EQ(th, 467);
  (void)d.frame();
  (void)d.frame();
  EXPECT_EQ(d.view.scaledCopies().count(), 0u) << "nothing is drawn scaled";
}

}  // namespace
