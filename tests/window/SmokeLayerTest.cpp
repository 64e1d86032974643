// Smoke is drawn into a small layer and laid over scaled up; the scaled copy is kept
// between drawings of the layer. Each frame must still show the smoke as it is at that
// moment: what a renderer that has drawn every frame before shows is what a new one
// shows, drawing that moment first.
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
  scene->addChild(std::move(smoke), 1);
  h.run(scene);
  h.advance(2);  // the smoke has risen

  Drawing kept(w, h);  // the smoke's look is asked for as it is first drawn
  std::vector<Uint32> before;
  // Steps longer than the layer stands for (each redraws it), and steps shorter (the
  // layer drawn last is laid over again).
  for (double dt : {0.05, 0.05, 0.05, 0.01, 0.05, 0.01, 0.01, 0.05}) {
    h.advance(dt);
    const std::vector<Uint32> now = kept.frame();
    ASSERT_FALSE(now.empty());
    if (dt > ParticleLayer::kRefresh) {
      Drawing fresh(w, h);
      EXPECT_EQ(differing(now, fresh.frame()), 0u) << "at " << h.now() << " s";
      // The smoke moved since the frame before: a stale layer would show.
      if (!before.empty()) {
        EXPECT_GT(differing(now, before), now.size() / 100) << "at " << h.now() << " s";
      }
    }
    before = now;
  }
}

}  // namespace
