// SPDX-License-Identifier: MIT
// Labels are drawn from texts rendered in their own ink (a tinted copy is the software
// renderer's slow path), so one text in two colours is two textures, each its colour.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "game/scene/FrameNodes.h"
#include "tests/window/Drawing.h"

namespace {

struct Ink {
  engine::Color3 color;
  int channel;  // 16 red, 8 green, 0 blue: the one that shows
};

TEST(LabelInk, OneTextInTwoColoursIsDrawnInEach) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;

  // The same words in red above and in blue below, over black.
  const std::vector<Ink> inks{{{255, 0, 0}, 16}, {{0, 0, 255}, 0}};
  auto scene = engine::Scene::create();
  for (size_t i = 0; i < inks.size(); ++i) {
    auto label = engine::Label::createWithTTF("黒い霧", kFont, 40);
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 400 - 200 * static_cast<float>(i));
    label->setColor(inks[i].color);
    scene->addChild(std::move(label));
  }
  h.run(scene);
  Drawing d(w, h, kFont);
  if (!d.font) GTEST_SKIP() << "no font here";
  const std::vector<Uint32> px = d.frame();
  ASSERT_EQ(px.size(), 960u * 600u);

  for (size_t i = 0; i < inks.size(); ++i) {
    // Rows 100..300 from the top hold the upper label, 300..500 the lower.
    int lit = 0, stray = 0;
    for (size_t y = 100 + 200 * i; y < 300 + 200 * i; ++y)
      for (size_t x = 0; x < 960; ++x) {
        const Uint32 p = px[y * 960 + x];
        for (int ch : {16, 8, 0}) {
          const Uint32 v = (p >> ch) & 0xFF;
          if (ch == inks[i].channel) lit += v > 128;
          else stray += v > 2;
        }
      }
    EXPECT_GT(lit, 100) << "label " << i << " is not drawn in its ink";
    EXPECT_EQ(stray, 0) << "label " << i << " shows another colour";
  }
}

}  // namespace
