// SPDX-License-Identifier: MIT
// The window draws a frame only when the renderer's picture key changed, and then only
// the frame's window when the frame picture is laid as before. Whatever it skips, the
// window must show what a renderer drawing every frame whole shows.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/scene/FrameNodes.h"
#include "platform/sdl/ParticleLayer.h"
#include "tests/window/Drawing.h"

namespace {

std::uint64_t keyOf(Drawing& d) { return d.view.pictureKey(d.harness.director, nullptr, "", nullptr); }

TEST(PictureKey, ChangesWithWhatShowsAndOnlyThen) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  auto* back = scene->addChild(engine::Sprite::create("b_0.jpg"), 0);
  back->setPosition(480, 300);
  auto* label = scene->addChild(engine::Label::createWithTTF("霧", kFont, 30), 1);
  label->setPosition(200, 200);
  h.run(scene);
  Drawing d(w, h, kFont);

  const std::uint64_t first = keyOf(d);
  d.frame();
  h.advance(1);
  EXPECT_EQ(keyOf(d), first) << "nothing changed";
  const std::vector<std::pair<const char*, void (*)(engine::Node*, engine::Node*)>> changes = {
      {"a move by a point", [](engine::Node* b, engine::Node*) { b->setPosition(481, 300); }},
      {"a fade", [](engine::Node* b, engine::Node*) { b->setOpacity(200); }},
      {"new text", [](engine::Node*, engine::Node* l) { static_cast<engine::Label*>(l)->setString("黒"); }},
      {"hidden", [](engine::Node*, engine::Node* l) { l->setVisible(false); }},
  };
  for (const auto& [what, change] : changes) {
    const std::uint64_t before = keyOf(d);
    change(back, label);
    EXPECT_NE(keyOf(d), before) << what;
  }
  const std::uint64_t plain = keyOf(d);
  engine::MenuItem* none = nullptr;
  EXPECT_NE(d.view.pictureKey(h.director, none, "保存できません", nullptr), plain) << "a banner";
}

TEST(PictureKey, SmokeChangesTheKeyOncePerStep) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  auto smoke = engine::ParticleSystem::create("smoker.plist");
  smoke->setPosition(480, 400);
  const engine::ParticleSystem* effect = smoke.get();
  scene->addChild(std::move(smoke), 0);
  h.run(scene);
  h.advance(2);
  Drawing d(w, h);
  int changes = 0;
  std::uint64_t last = keyOf(d);
  const long firstStep = ParticleLayer::step(effect->elapsed());
  for (int i = 0; i < 60; ++i) {
    h.advance(1.0 / 60);
    const std::uint64_t k = keyOf(d);
    changes += k != last;
    last = k;
  }
  EXPECT_EQ(changes, ParticleLayer::step(effect->elapsed()) - firstStep);
  EXPECT_EQ(changes, static_cast<int>(ParticleLayer::kRate));
}

// A page laid over the whole view in an opaque colour (the text history, the controls),
// or a picture opaque throughout (a curtain drawn up), hides the screen beneath: smoke
// moving under it draws nothing, and what shows is what the page alone shows. Under a
// page that lets some through, the smoke still shows.
struct Page {
  const char* what;
  const char* picture;  // else a colour layer
  int opacity;
  bool hides;
};

void PrintTo(const Page& p, std::ostream* os) { *os << p.what; }

class OpaquePage : public testing::TestWithParam<Page> {};

TEST_P(OpaquePage, HidesWhatLiesBeneath) {
  const Page& p = GetParam();
  const auto build = [&p](bool beneath) {
    auto scene = engine::Scene::create();
    if (beneath) {
      scene->addChild(engine::Sprite::create("b_0.jpg"), 0)->setPosition(480, 300);
      scene->addChild(engine::ParticleSystem::create("smoker.plist"), 1)->setPosition(480, 400);
    }
    auto page = engine::Layer::create();
    if (p.picture) {
      auto curtain = engine::Sprite::create(p.picture);
      curtain->setPosition(480, 300);
      curtain->setOpacity(static_cast<std::uint8_t>(p.opacity));
      page->addChild(std::move(curtain), 0);
    } else {
      page->addChild(engine::LayerColor::create({12, 12, 24}, p.opacity, engine::kDesignSize), 0);
    }
    page->addChild(engine::Label::createWithTTF("操作一覧", kFont, 30), 1)->setPosition(480, 500);
    scene->addChild(std::move(page), 5);
    return scene;
  };
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  h.run(build(true));
  h.advance(2);
  Drawing d(w, h, kFont);
  int changes = 0;
  std::uint64_t last = keyOf(d);
  for (int i = 0; i < 30; ++i) {
    h.advance(1.0 / 60);
    const std::uint64_t k = keyOf(d);
    changes += k != last;
    last = k;
  }
  const std::vector<Uint32> shown = d.frame();
  engine::testing::Harness alone;
  alone.run(build(false));
  Drawing page(w, alone, kFont);
  const std::vector<Uint32> pageAlone = page.frame();
  if (p.hides) {
    EXPECT_EQ(changes, 0) << "the smoke beneath changes nothing that shows";
    EXPECT_EQ(differing(shown, pageAlone), 0u) << "the page alone shows";
  } else {
    EXPECT_GT(changes, 0);
    EXPECT_GT(differing(shown, pageAlone), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, OpaquePage,
                         testing::Values(Page{"an opaque colour", nullptr, 255, true},
                                         Page{"a colour that lets some through", nullptr, 200, false},
                                         Page{"the black curtain drawn up", "kuromaku.png", 255, true},
                                         Page{"the black curtain half way", "kuromaku.png", 128, false}));

// A screen like the title (two faded copies of one backdrop, smoke, a flickering logo)
// or like the adventure screen (a drifting backdrop and smoke under a frame picture, a
// label over it that changes), played frame by frame as the window plays it.
struct Screen {
  const char* what;
  void (*build)(engine::Scene&, engine::Label*&);
};

const Screen kScreens[] = {
    {"the title",
     [](engine::Scene& s, engine::Label*& text) {
       for (float offset : {30.0f, -30.0f}) {
         auto* back = s.addChild(engine::Sprite::create("titleback.jpg"), 0);
         back->setOpacity(160);
         back->setPosition(480 + offset, 300);
         back->runAction(engine::moveTo(0.5, {480, 300}));
       }
       s.addChild(engine::ParticleSystem::create("smoker.plist"), 1)->setPosition(480, 600);
       auto* logo = s.addChild(engine::Sprite::create("titlelogo.png"), 2);
       logo->setPosition(480, 250);
       logo->runAction(engine::repeatForever(engine::sequence({engine::fadeTo(2, 200), engine::fadeTo(2, 250)})));
       text = s.addChild(engine::Label::createWithTTF("0", kFont, 27), 3);
       text->setPosition(800, 30);
     }},
    {"the adventure screen",
     [](engine::Scene& s, engine::Label*& text) {
       auto* back = s.addChild(engine::Sprite::create("b_0.jpg"), 0);
       back->setPosition(480, 350);
       back->runAction(engine::repeatForever(engine::moveBy(4, {-40, 0})));
       s.addChild(engine::ParticleSystem::create("smoker.plist"), 1)->setPosition(480, 400);
       s.addChild(engine::Sprite::create("gameback.png"), 2)->setPosition(480, 300);
       text = s.addChild(engine::Label::createWithTTF("0", kFont, 27), 3);
       text->setPosition(100, 60);
     }},
};

class KeptFrames : public testing::TestWithParam<Screen> {};

TEST_P(KeptFrames, ShowWhatDrawingEveryFrameShows) {
  OffscreenWindow w(960, 600), other(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  ASSERT_NE(other.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  engine::Label* text = nullptr;
  GetParam().build(*scene, text);
  h.run(scene);
  Drawing kept(w, h, kFont), every(other, h, kFont);
  if (!kept.font) GTEST_SKIP() << "no font here";
  std::uint64_t shown = 0;
  int drawn = 0;
  for (int i = 0; i < 150; ++i) {
    h.advance(1.0 / 60);
    if (i % 40 == 39) text->setString(std::to_string(i));
    const std::uint64_t key = keyOf(kept);
    if (key != shown) {
      shown = key;
      kept.view.draw(h.director, nullptr, "");
      ++drawn;
    }
    const std::vector<Uint32> now = w.pixels(), whole = every.frame();
    ASSERT_FALSE(now.empty());
    // Rounding: what lies over the frame is laid from a texture once kept, blended there.
    ASSERT_LE(worstDiff(now, whole), 3) << GetParam().what << " at frame " << i;
  }
  EXPECT_LT(drawn, 150) << "frames that look as the last are not drawn";
  if (GetParam().build == kScreens[0].build) {
    EXPECT_GE(kept.view.ground().copies(), 1) << "the faded backdrops are laid as one picture";
    // Blended once into a picture of the window's own format, it is the very blend.
    const std::vector<Uint32> laid = w.pixels();
    EXPECT_EQ(differing(laid, kept.plain()), 0u);
  } else {
    EXPECT_GE(kept.view.aboveTheCover().copies(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, KeptFrames, testing::ValuesIn(kScreens));

}  // namespace
