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

// A window drawing one screen with its own picture library, frame by frame.
struct Painting {
  OffscreenWindow w{960, 600};
  engine::testing::Harness h;
  TextRenderer text{w.renderer, h.assets};
  ImageLibrary images{w.renderer, h.assets, nullptr};
  Renderer view{w.renderer, text, images};

  // The scene is made once the harness is there: a sprite takes its size from it.
  template <class Make>
  explicit Painting(Make make) {
    h.run(make());
  }
  // Frames, each drawn once the painter has had a moment, until nothing asked is to come.
  void drawUntilSettled(int atLeast) {
    for (int frame = 0; frame < 2000 && (frame < atLeast || !images.settled()); ++frame) {
      view.draw(h.director, nullptr, "");
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

TEST(PaintAhead, APictureOfAScreenGoneIsNeverStarted) {
  Painting p([] { return backdrops(0, 6, 255); });
  ASSERT_NE(p.w.renderer, nullptr) << SDL_GetError();
  p.view.draw(p.h.director, nullptr, "");  // all six asked for
  p.h.director.replaceScene(backdrops(6, 1, 255));
  p.h.advance(0);
  p.drawUntilSettled(2);
  // The new screen's one picture, and of the old screen's at most the one the painter
  // had in hand (and one more if it finished that between the two frames).
  EXPECT_LE(p.images.standInsPainted(), 3);
  EXPECT_GE(p.images.standInsPainted(), 1);
}

TEST(PaintAhead, PicturesAboutToShowArePaintedOnlyWithinTheBudget) {
  // Eight backdrops waiting to fade in: more than the budget holds.
  Painting p([] { return backdrops(0, 8, 0); });
  ASSERT_NE(p.w.renderer, nullptr) << SDL_GetError();
  p.drawUntilSettled(30);
  const long painted = p.images.standInsPainted();
  EXPECT_GT(painted, 0) << "something is painted ahead";
  EXPECT_LE(p.images.textureBytes(), ImageLibrary::kBudgetBytes);
  // More frames of the same screen paint nothing again, past the time after which a
  // picture not drawn is let go of too.
  p.drawUntilSettled(700);
  EXPECT_EQ(p.images.standInsPainted(), painted);
}

TEST(PaintAhead, WhatIsDrawnGoesBeforeWhatWasPaintedAhead) {
  engine::Scene* raw = nullptr;
  Painting p([&raw] {
    auto scene = backdrops(0, 3, 0);  // about to fade in: painted ahead
    raw = scene.get();
    return scene;
  });
  ASSERT_NE(p.w.renderer, nullptr) << SDL_GetError();
  p.drawUntilSettled(10);
  ASSERT_GE(p.images.textureBytes(), 2u << 20) << "the three are painted ahead";
  // Three others now show: with those ahead they would pass the budget.
  for (int i = 3; i < 6; ++i) {
    auto picture = engine::Sprite::create("b_" + std::to_string(i) + ".jpg");
    picture->setPosition(480, 300);
    raw->addChild(std::move(picture), 10 + i);
  }
  p.drawUntilSettled(10);
  for (int i = 3; i < 6; ++i) EXPECT_NE(p.images.kept("b_" + std::to_string(i) + ".jpg", false), nullptr);
  EXPECT_LE(p.images.textureBytes(), ImageLibrary::kBudgetBytes);
}

TEST(PaintAhead, APictureNotShownIsLetGoOfAsTheNextScreensArrive) {
  Painting p([] { return backdrops(0, 1, 255); });
  ASSERT_NE(p.w.renderer, nullptr) << SDL_GetError();
  p.drawUntilSettled(2);
  // A screen without it: it is kept, within the budget, for a return.
  p.h.director.replaceScene(engine::Scene::create());
  p.h.advance(0);
  p.drawUntilSettled(3);
  ASSERT_NE(p.images.kept("b_0.jpg", false), nullptr);
  // Five others come (past the budget): room is made as each comes, so the
  // one not shown is not held beside them all until the frame ends.
  p.h.director.replaceScene(backdrops(1, 5, 255));
  p.h.advance(0);
  const auto allHere = [&p] {
    for (int i = 1; i <= 5; ++i)
      if (!p.images.kept("b_" + std::to_string(i) + ".jpg", false)) return false;
    return true;
  };
  p.images.prepare(p.h.director);  // asks for them
  for (int i = 0; i < 500 && !allHere(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    p.images.prepare(p.h.director);
  }
  ASSERT_TRUE(allHere());
  ASSERT_GT(p.images.textureBytes(), ImageLibrary::kBudgetBytes) << "the five alone pass the budget";
  EXPECT_EQ(p.images.kept("b_0.jpg", false), nullptr);
}

}  // namespace
