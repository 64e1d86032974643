// SPDX-License-Identifier: MIT
// What the painter is asked for follows the screen: a picture asked for by a screen that
// is gone is never started, and pictures painted ahead of being shown stop at the
// budget, so none is let go of and painted again frame after frame.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/window/Drawing.h"

namespace {

// A screen of backdrops, each the size of the view (about 2.3 MB painted at 960 x 600).
std::shared_ptr<engine::Scene> backdrops(int first, int count, int opacity) {
  auto scene = engine::Scene::create();
  for (int i = first; i < first + count; ++i) {
    auto picture = engine::Sprite::create("b_" + std::to_string(i) + ".jpg");
    picture->setPosition(480, 300);
    picture->setOpacity(static_cast<std::uint8_t>(opacity));
    scene->addChild(std::move(picture), i);
  }
  return scene;
}

// Frames, each drawn once the painter has had a moment, until nothing asked is to come.
void drawUntilSettled(Renderer& view, ImageLibrary& images, engine::Director& director, int atLeast) {
  for (int frame = 0; frame < 2000 && (frame < atLeast || !images.settled()); ++frame) {
    view.draw(director, nullptr, "");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(PaintAhead, APictureOfAScreenGoneIsNeverStarted) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  h.run(backdrops(0, 6, 255));
  TextRenderer text(w.renderer, h.assets);
  ImageLibrary images(w.renderer, h.assets, nullptr);
  Renderer view(w.renderer, text, images);
  view.draw(h.director, nullptr, "");  // all six asked for
  h.director.replaceScene(backdrops(6, 1, 255));
  h.advance(0);
  drawUntilSettled(view, images, h.director, 2);
  // The new screen's one picture, and of the old screen's at most the one the painter
  // had in hand (and one more if it finished that between the two frames).
  EXPECT_LE(images.standInsPainted(), 3);
  EXPECT_GE(images.standInsPainted(), 1);
}

TEST(PaintAhead, PicturesAboutToShowArePaintedOnlyWithinTheBudget) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  // Eight backdrops waiting to fade in: more than the budget holds.
  h.run(backdrops(0, 8, 0));
  TextRenderer text(w.renderer, h.assets);
  ImageLibrary images(w.renderer, h.assets, nullptr);
  Renderer view(w.renderer, text, images);
  drawUntilSettled(view, images, h.director, 30);
  const long painted = images.standInsPainted();
  EXPECT_GT(painted, 0) << "something is painted ahead";
  EXPECT_LE(images.textureBytes(), ImageLibrary::kBudgetBytes);
  // More frames of the same screen paint nothing again, past the time after which a
  // picture not drawn is let go of too.
  drawUntilSettled(view, images, h.director, 700);
  EXPECT_EQ(images.standInsPainted(), painted);
}

TEST(PaintAhead, WhatIsDrawnGoesBeforeWhatWasPaintedAhead) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = backdrops(0, 3, 0);  // about to fade in: painted ahead
  engine::Scene* raw = scene.get();
  h.run(std::move(scene));
  TextRenderer text(w.renderer, h.assets);
  ImageLibrary images(w.renderer, h.assets, nullptr);
  Renderer view(w.renderer, text, images);
  drawUntilSettled(view, images, h.director, 10);
  ASSERT_GE(images.textureBytes(), 2u << 20) << "the three are painted ahead";
  // Three others now show: with those ahead they would pass the budget.
  for (int i = 3; i < 6; ++i) {
    auto picture = engine::Sprite::create("b_" + std::to_string(i) + ".jpg");
    picture->setPosition(480, 300);
    raw->addChild(std::move(picture), 10 + i);
  }
  drawUntilSettled(view, images, h.director, 10);
  for (int i = 3; i < 6; ++i) EXPECT_NE(images.kept("b_" + std::to_string(i) + ".jpg", false), nullptr);
  EXPECT_LE(images.textureBytes(), ImageLibrary::kBudgetBytes);
}

}  // namespace
