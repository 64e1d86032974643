// SPDX-License-Identifier: MIT
// Words in another language than the game's are drawn where the game put its own: a
// choice caption too long for its plate is drawn smaller inside it, and the text box,
// translated whole, is broken into lines that stay inside the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "game/scene/FrameNodes.h"
#include "tests/support/InLanguage.h"
#include "tests/window/Drawing.h"

namespace {

struct Lit {
  int left = 960, right = -1, top = 600, bottom = -1;
  int count = 0;
};

// Where the frame has light over its black.
Lit lit(const std::vector<Uint32>& px) {
  Lit l;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 960; ++x)
      if ((px[static_cast<size_t>(y) * 960 + static_cast<size_t>(x)] & 0xFFu) > 96) {
        l.left = std::min(l.left, x), l.right = std::max(l.right, x);
        l.top = std::min(l.top, y), l.bottom = std::max(l.bottom, y);
        ++l.count;
      }
  return l;
}

}  // namespace

TEST(TranslatedLabel, ACaptionTooLongForItsPlateIsDrawnSmallerInsideIt) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  auto caption = engine::Label::createWithTTF("はい", kFont, 24);
  caption->setPosition(102, 300);
  scene->addChild(std::move(caption), kChoiceLabelZ, kChoiceLabelTag);
  h.run(scene);
  InLanguage words({{"", "はい", "Yes, and a much longer answer than any plate holds"}});
  Drawing d(w, h, kFont);
  if (!d.font) GTEST_SKIP() << "no font here";
  const Lit l = lit(d.frame());
  EXPECT_GT(l.count, 200) << "the caption is drawn";
  // The plate is 204 points wide around x = 102: the words keep inside it.
  EXPECT_GE(l.left, 0);
  EXPECT_LE(l.right, 204);
  EXPECT_LT(l.right - l.left, 190);
  EXPECT_GT(l.right - l.left, 120) << "drawn smaller, not cut down to a few letters";
}

TEST(TranslatedLabel, TheTextBoxIsTranslatedWholeAndStaysInsideTheBox) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  const char* lines[4] = {"一行目", "二行目", "", ""};
  for (int i = 0; i < 4; ++i) {
    auto label = engine::Label::createWithTTF(lines[i], kFont, kTextLineSize);
    label->setScale(kTextLineScale);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(250, 160 - kTextLineSpacing * static_cast<float>(i));
    scene->addChild(std::move(label), kTextZ, kTextNames[i]);
  }
  h.run(scene);
  // Far more than four lines of the box at its own size: broken anew and drawn smaller.
  std::string longText;
  for (int i = 0; i < 14; ++i) longText += "the fog covers every road you know ";
  InLanguage words({{"", "一行目^二行目", longText}});
  Drawing d(w, h, kFont);
  if (!d.font) GTEST_SKIP() << "no font here";
  const Lit l = lit(d.frame());
  EXPECT_GT(l.count, 1000) << "the box is drawn";
  EXPECT_GE(l.left, 248);
  EXPECT_LE(l.right, 250 + static_cast<int>(kTextLineWidth) + 2);
  // From the first line's place (y 160, 440 from the top) down inside the box's height.
  EXPECT_GE(l.top, 440 - 20);
  EXPECT_LE(l.bottom, 440 + static_cast<int>(4 * kTextLineSpacing));
}
