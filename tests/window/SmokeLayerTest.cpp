// SPDX-License-Identifier: MIT
// Smoke is drawn into a small layer and laid over scaled up; the layer is drawn anew at
// each step of the effect and the scaled copy is kept between drawings. Each frame must
// show the smoke of its step: what a renderer that has drawn every frame before shows is
// what a new one shows, drawing that moment first, and a new step moves the smoke.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "tests/window/Drawing.h"

namespace {

TEST(SmokeLayer, EveryFrameShowsTheSmokeOfItsMoment) {
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  engine::testing::Harness h;
  auto scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create({60, 20, 20}, 255, engine::kDesignSize), 0);
  auto smoke = engine::ParticleSystem::create("smoker.plist");
  smoke->setPosition(480, 400);
  const engine::ParticleSystem* effect = smoke.get();
  scene->addChild(std::move(smoke), 1);
  h.run(scene);
  h.advance(2);  // the smoke has risen

  Drawing kept(w, h);  // the smoke's look is asked for as it is first drawn
  std::vector<Uint32> before;
  // Frames of 1/60 s (three to a step of the layer, the step's moment reached by adding
  // them up), longer and shorter ones.
  long shownStep = -1;
  for (double dt : {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 0.07, 0.01, 0.05, 0.01, 0.01, 0.05}) {
    h.advance(dt);
    const std::vector<Uint32> now = kept.frame();
    ASSERT_FALSE(now.empty());
    Drawing fresh(w, h);
    EXPECT_EQ(differing(now, fresh.frame()), 0u) << "at " << h.now() << " s";
    const long step = ParticleLayer::step(effect->elapsed());
    // A new step moved the smoke since the frame before (a stale layer would not have);
    // within a step the same layer is laid over again.
    if (!before.empty() && step != shownStep) {
      EXPECT_GT(differing(now, before), now.size() / 100) << "at " << h.now() << " s";
    } else if (!before.empty()) {
      EXPECT_EQ(differing(now, before), 0u) << "at " << h.now() << " s";
    }
    shownStep = step;
    before = now;
  }
}

}  // namespace
