// SPDX-License-Identifier: MIT
// A copy that reaches past the output or the clip is cut to what shows before SDL draws
// it (SDL scales such a copy through a temporary picture of its whole size), or left
// out when nothing shows. The window must show the very pixels SDL draws from the
// whole copy.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/sdl/CoverCache.h"
#include "tests/window/Offscreen.h"

namespace {

constexpr int kW = 200, kH = 120;
constexpr SDL_Rect kClip{20, 10, 150, 90};

struct Reach {
  const char* what;
  SDL_Rect src, dst;
  bool clipped;  // drawn with kClip set
  bool shows;
  bool cut;  // handed to SDL smaller than asked
};

void PrintTo(const Reach& r, std::ostream* os) { *os << r.what; }

// A picture of colour and alpha that changes at every pixel, so a copy off by one shows.
SDL_Texture* pattern(SDL_Renderer* r) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 48);
  std::vector<Uint32> px(64 * 48);
  for (Uint32 y = 0; y < 48; ++y)
    for (Uint32 x = 0; x < 64; ++x) px[y * 64 + x] = ((x * 37 + y * 11) & 0xFF) << 24 | (x * 4) << 16 | (y * 5) << 8 | ((x ^ y) * 3);
  SDL_UpdateTexture(t, nullptr, px.data(), 64 * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void start(SDL_Renderer* r, bool clipped) {
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 40, 90, 160, 255);
  SDL_RenderClear(r);
  SDL_RenderSetClipRect(r, clipped ? &kClip : nullptr);
}

class CopyReach : public testing::TestWithParam<Reach> {};

TEST_P(CopyReach, DrawsWhatTheWholeCopyDraws) {
  const Reach c = GetParam();
  OffscreenWindow w(kW, kH);
  ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
  SDL_Texture* t = pattern(w.renderer);
  ASSERT_NE(t, nullptr) << SDL_GetError();
  const CoverCache::Piece piece{.kind = CoverCache::Piece::Kind::Copy, .texture = t, .src = c.src, .dst = c.dst,
                                .color = {230, 200, 255, 200}};

  start(w.renderer, c.clipped);
  SDL_Rect src = c.src, dst = c.dst;
  EXPECT_EQ(CoverCache::shownPart(w.renderer, src, dst), c.shows);
  if (c.shows) {
    EXPECT_EQ(SDL_RectEquals(&dst, &c.dst) == SDL_FALSE, c.cut) << dst.x << "," << dst.y << " " << dst.w << "x" << dst.h;
  }
  SDL_SetTextureColorMod(t, 230, 200, 255);
  SDL_SetTextureAlphaMod(t, 200);
  SDL_RenderCopy(w.renderer, t, &c.src, &c.dst);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_RenderSetClipRect(w.renderer, nullptr);
  const std::vector<Uint32> whole = w.pixels();

  start(w.renderer, c.clipped);
  CoverCache::draw(w.renderer, piece);
  SDL_RenderSetClipRect(w.renderer, nullptr);
  const std::vector<Uint32> drawn = w.pixels();
  ASSERT_EQ(drawn.size(), static_cast<size_t>(kW * kH));
  EXPECT_TRUE(drawn == whole);
  SDL_DestroyTexture(t);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, CopyReach,
    testing::Values(Reach{"pixel for pixel, past the top left", {0, 0, 64, 48}, {-20, -7, 64, 48}, false, true, true},
                    Reach{"pixel for pixel, past the bottom right", {3, 2, 60, 40}, {170, 95, 60, 40}, false, true, true},
                    Reach{"pixel for pixel, across the clip's corner", {0, 0, 64, 48}, {5, 2, 64, 48}, true, true, true},
                    Reach{"pixel for pixel, inside", {0, 0, 64, 48}, {30, 20, 64, 48}, true, true, false},
                    Reach{"scaled, past the edge", {0, 0, 64, 48}, {-30, -20, 128, 96}, false, true, false},
                    Reach{"scaled, off the output", {0, 0, 64, 48}, {-200, -100, 128, 96}, false, false, false},
                    Reach{"scaled, outside the clip", {0, 0, 64, 48}, {172, 0, 90, 70}, true, false, false},
                    Reach{"pixel for pixel, below the clip", {0, 0, 64, 48}, {40, 101, 64, 48}, true, false, false}));

}  // namespace
