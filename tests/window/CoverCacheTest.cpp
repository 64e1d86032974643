// SPDX-License-Identifier: MIT
// What is drawn over a frame spanning the view is kept in one texture while it stays the
// same. Every frame must still show what is there now: after a label's text, ink,
// place or visibility changes, or a veil's strength or a curtain's tint, the window shows what a renderer
// drawing that scene for the first time shows, on the frame of the change and once the
// texture is kept again.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/scene/FrameNodes.h"
#include "tests/window/Drawing.h"

namespace {

struct Over {
  engine::Label* onFrame = nullptr;   // over the frame's opaque part
  engine::Label* inWindow = nullptr;  // over its open window
  engine::LayerColor* veil = nullptr;  // a half-strength layer across the window
  engine::Sprite* curtain = nullptr;   // a faint curtain over everything
  engine::Sprite* frame = nullptr;     // the frame picture itself
};

Over build(engine::Scene& scene) {
  scene.addChild(engine::LayerColor::create({200, 30, 30}, 255, engine::kDesignSize), 0);
  auto band = engine::LayerColor::create({30, 200, 60}, 255, {700, 150});
  band->setPosition(130, 260);
  scene.addChild(std::move(band), 1);
  Over o;
  auto frame = engine::Sprite::create("gameback.png");
  frame->setPosition(engine::kDesignSize.width / 2, engine::kDesignSize.height / 2);
  o.frame = scene.addChild(std::move(frame), 2);
  auto onFrame = engine::Label::createWithTTF("黒い霧", kFont, 30);
  onFrame->setAnchorPoint({0, 0});
  onFrame->setPosition(20, 550);
  o.onFrame = scene.addChild(std::move(onFrame), 3);
  auto veil = engine::LayerColor::create({255, 255, 255}, 128, {220, 120});
  veil->setPosition(380, 240);
  o.veil = scene.addChild(std::move(veil), 3);
  auto inWindow = engine::Label::createWithTTF("霧の奥", kFont, 36);
  inWindow->setAnchorPoint({0, 0});
  inWindow->setPosition(300, 300);
  inWindow->setColor({240, 220, 120});
  o.inWindow = scene.addChild(std::move(inWindow), 4);
  auto curtain = engine::Sprite::create("siromaku.png");
  curtain->setPosition(engine::kDesignSize.width / 2, engine::kDesignSize.height / 2);
  curtain->setOpacity(40);
  o.curtain = scene.addChild(std::move(curtain), 5);
  return o;
}

struct Change {
  const char* what;
  void (*apply)(Over&);
};

std::ostream& operator<<(std::ostream& os, const Change& c) { return os << c.what; }

class CoverCacheChange : public testing::TestWithParam<Change> {};

TEST_P(CoverCacheChange, ShowsWhatIsThereNow) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  Over over = build(*scene);
  h.run(scene);
  Drawing d(w, h, kFont);
  if (!d.font) GTEST_SKIP() << "no font here";

  std::vector<Uint32> before;
  for (int i = 0; i < 3; ++i) before = d.frame();
  ASSERT_TRUE(d.view.drewUnderACover());
  EXPECT_EQ(d.view.aboveTheCover().builds(), 1);
  EXPECT_GE(d.view.aboveTheCover().copies(), 1);
  EXPECT_LE(worstDiff(before, d.plain()), 3);  // rounding: blended into the texture, then over the scene

  GetParam().apply(over);
  for (int frame = 0; frame < 3; ++frame) {
    const std::vector<Uint32> now = d.frame();
    EXPECT_GT(worstDiff(now, before), 20) << "frame " << frame << ": the change does not show";
    EXPECT_LE(worstDiff(now, d.plain()), 3) << "frame " << frame;
  }
  EXPECT_EQ(d.view.aboveTheCover().builds(), 2) << "kept again once it stood still";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CoverCacheChange,
    testing::Values(Change{"the text on the frame", [](Over& o) { o.onFrame->setString("白い霧"); }},
                    Change{"the ink in the window", [](Over& o) { o.inWindow->setColor({120, 200, 255}); }},
                    Change{"a label moved", [](Over& o) { o.inWindow->setPosition(304, 297); }},
                    Change{"a label hidden", [](Over& o) { o.onFrame->setVisible(false); }},
                    Change{"the veil's strength", [](Over& o) { o.veil->setOpacity(30); }},
                    Change{"the curtain's tint", [](Over& o) { o.curtain->setColor({60, 60, 255}); }}));

// The kept texture is a screenful of pixels: a frame without the frame picture lets go
// of it, and the frame's return keeps it anew, as drawn the plain way.
TEST(CoverCacheKept, IsLetGoOfWhileTheFrameIsNotShown) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  const Over over = build(*scene);
  h.run(scene);
  Drawing d(w, h, kFont);
  if (!d.font) GTEST_SKIP() << "no font here";

  for (int i = 0; i < 3; ++i) d.frame();
  ASSERT_TRUE(d.view.drewUnderACover());
  EXPECT_GT(d.view.aboveTheCover().textureBytes(), 0u);

  over.frame->setVisible(false);
  d.frame();
  EXPECT_EQ(d.view.aboveTheCover().textureBytes(), 0u) << "held with no frame to lay it on";

  over.frame->setVisible(true);
  std::vector<Uint32> back;
  for (int i = 0; i < 3; ++i) back = d.frame();
  EXPECT_EQ(d.view.aboveTheCover().builds(), 2);
  EXPECT_GT(d.view.aboveTheCover().textureBytes(), 0u);
  EXPECT_LE(worstDiff(back, d.plain()), 3);
}

// Inside the frame's window only what shows is blended: two small marks in opposite
// corners and the frame's thin inner edge, not the whole window between them.
TEST(CoverCacheShown, BlendsOnlyRoundWhatShows) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create({200, 30, 30}, 255, engine::kDesignSize), 0);
  auto frame = engine::Sprite::create("gameback.png");
  frame->setPosition(engine::kDesignSize.width / 2, engine::kDesignSize.height / 2);
  scene->addChild(std::move(frame), 2);
  for (const engine::Vec2 at : {engine::Vec2{240, 120}, engine::Vec2{700, 370}, engine::Vec2{460, 250}}) {
    auto mark = engine::LayerColor::create({250, 250, 90}, 140, {18, 14});
    mark->setPosition(at.x, at.y);
    scene->addChild(std::move(mark), 3);
  }
  h.run(scene);
  Drawing d(w, h);

  std::vector<Uint32> kept;
  for (int i = 0; i < 3; ++i) kept = d.frame();
  ASSERT_TRUE(d.view.drewUnderACover());
  ASSERT_GE(d.view.aboveTheCover().copies(), 1);
  EXPECT_LE(worstDiff(kept, d.plain()), 3);
  EXPECT_GT(d.view.aboveTheCover().blendedArea(), 0);
  EXPECT_LT(d.view.aboveTheCover().blendedArea(), 960 * 600 / 10);
}

}  // namespace
