// SPDX-License-Identifier: MIT
// Large particles are splatted into the smoke layer on the CPU, and the layer is mixed
// with what lies beneath on the CPU too. Each splat must put the texels where the
// renderer's own triangles put them: the same square, turned the same way, in the same
// colour and blend, in the same order, over the same ground.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "platform/sdl/ParticleLayer.h"
#include "tests/window/Drawing.h"

namespace {

constexpr int kTexture = 64;

// A texture no turn or mirror maps onto itself: red grows to the right, green
// downwards; the alpha falls off from the centre to nothing at the edges, as a puff's.
SDL_Texture* quarters(SDL_Renderer* r) {
  std::vector<Uint32> px(kTexture * kTexture);
  for (int y = 0; y < kTexture; ++y)
    for (int x = 0; x < kTexture; ++x) {
      const auto rgb = static_cast<Uint32>((x * 4) << 16 | (y * 4) << 8 | 0x60);
      const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32;
      const auto a = static_cast<Uint32>(std::lround(255 * std::max(0.0f, 1 - d)));
      px[static_cast<size_t>(y * kTexture + x)] = (a << 24) | rgb;
    }
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTexture, kTexture);
  SDL_UpdateTexture(t, nullptr, px.data(), kTexture * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// The splats as the renderer's triangles, straight onto the output over black.
void triangles(SDL_Renderer* r, SDL_Texture* t, const std::vector<ParticleLayer::Splat>& splats, bool additive) {
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (const ParticleLayer::Splat& s : splats) {
    const float cs = std::cos(s.angle) * s.half, sn = std::sin(s.angle) * s.half;
    const int base = static_cast<int>(v.size());
    for (const auto& k : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
      v.push_back({{s.x + k.first * cs - k.second * sn, s.y + k.first * sn + k.second * cs}, s.color,
                   {(k.first + 1) / 2, (k.second + 1) / 2}});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
  }
  SDL_SetTextureBlendMode(t, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r, t, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

// A ground of stripes in several colours, for the splats to be laid over.
void ground(SDL_Renderer* r) {
  for (int i = 0; i < 16; ++i) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(i * 16), static_cast<Uint8>(200 - i * 9), static_cast<Uint8>(i % 3 * 100), 255);
    const SDL_Rect stripe{i * 10, 0, 10, 600};
    SDL_RenderFillRect(r, &stripe);
  }
}

struct Case {
  const char* what;
  std::vector<ParticleLayer::Splat> splats;
  bool additive;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.what; }

class ParticleSplat : public testing::TestWithParam<Case> {};

TEST_P(ParticleSplat, LandsAsTheRenderersTrianglesDo) {
  const Case& c = GetParam();
  OffscreenWindow w(960, 600);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  SDL_Texture* t = quarters(w.renderer);
  ParticleLayer layer(w.renderer);
  ASSERT_TRUE(layer.usable());
  const Letterbox small = ParticleLayer::box();
  // Laid over at the layer's own size, so no scaling comes between.
  Letterbox onto = small;
  onto.scale = 1;

  ground(w.renderer);
  layer.render(this, 0, 1, t, {0, 0, 1, 1}, c.splats, c.additive);
  layer.present(onto);
  const std::vector<Uint32> splatted = w.pixels();
  ground(w.renderer);
  const std::vector<Uint32> under = w.pixels();
  ground(w.renderer);
  triangles(w.renderer, t, c.splats, c.additive);
  const std::vector<Uint32> drawn = w.pixels();
  SDL_DestroyTexture(t);
  ASSERT_FALSE(splatted.empty());

  // A pixel on the line between two texels may take either; none is far off.
  int shown = 0, off = 0;
  for (int y = 0; y < static_cast<int>(small.height); ++y)
    for (int x = 0; x < static_cast<int>(small.width); ++x) {
      const size_t i = static_cast<size_t>(y * 960 + x);
      if (channelDiff(drawn[i], under[i]) > 12) ++shown;
      if (channelDiff(splatted[i], drawn[i]) > 12) ++off;
    }
  EXPECT_GT(shown, 400) << "the splats show";
  EXPECT_LT(off, shown / 100) << off << " of " << shown << " pixels off";
}

constexpr float kPi = std::numbers::pi_v<float>;

INSTANTIATE_TEST_SUITE_P(
    Splats, ParticleSplat,
    testing::Values(Case{"upright", {{60, 40, 24, 0, {255, 255, 255, 255}}}, false},
                    Case{"turned a little", {{80.5f, 50.25f, 20, 0.5f, {255, 255, 255, 255}}}, false},
                    Case{"turned a quarter", {{70, 45, 22, kPi / 2, {255, 255, 255, 255}}}, false},
                    Case{"turned past a half, tinted and faint", {{90, 40, 26, 3.6f, {140, 200, 255, 150}}}, false},
                    Case{"half off the layer", {{4, 96, 30, 1, {255, 255, 255, 255}}}, false},
                    Case{"overlapping, the later on top",
                         {{60, 50, 25, 0.3f, {255, 255, 255, 255}}, {75, 45, 20, 2.2f, {255, 180, 180, 220}}},
                         false},
                    Case{"added light", {{60, 50, 25, 0.3f, {120, 120, 120, 200}}, {75, 45, 20, 2.2f, {90, 60, 200, 255}}}, true}));

}  // namespace
