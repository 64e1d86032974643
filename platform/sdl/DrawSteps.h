// SPDX-License-Identifier: MIT
// Small drawing steps the renderer's parts share: drawing into a texture and back, a
// texture kept at the output's size, the strips round a picture's open part, and colour
// taken back out of coverage.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Draws into `target` while it lives; then the window again, with the clip it had.
class RenderTargetScope {
 public:
  RenderTargetScope(SDL_Renderer* renderer, SDL_Texture* target) : renderer_(renderer) {
    SDL_RenderGetClipRect(renderer_, &clip_);
    clipped_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_SetRenderTarget(renderer_, target);
  }
  ~RenderTargetScope() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
  }
  RenderTargetScope(const RenderTargetScope&) = delete;
  RenderTargetScope& operator=(const RenderTargetScope&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Rect clip_{0, 0, 0, 0};
  bool clipped_ = false;
};

// A target texture as large as the renderer's output, kept for a picture drawn once
// and laid again: made anew when the output's size changes, let go of when asked.
class OutputTexture {
 public:
  OutputTexture() = default;
  ~OutputTexture() { release(); }
  OutputTexture(const OutputTexture&) = delete;
  OutputTexture& operator=(const OutputTexture&) = delete;

  // Makes it of `format` at the output's size unless it is so already; false when none
  // can be had. `made`: it was made anew, so what it held is gone.
  bool ensure(SDL_Renderer* renderer, Uint32 format, bool& made) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    made = !texture_ || w != width_ || h != height_;
    if (made) {
      release();
      texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
      if (texture_) width_ = w, height_ = h;
    }
    return texture_ != nullptr;
  }
  void release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = height_ = 0;
  }
  [[nodiscard]] SDL_Texture* get() const { return texture_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] size_t bytes() const {
    return texture_ ? static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4 : 0;
  }

 private:
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
};

// The four strips of `outer` round `inner` (above, below, left, right), each of some
// size handed to `strip`: what a picture covers whatever lies behind it.
template <class Strip>
void forStripsAround(const SDL_Rect& outer, const SDL_Rect& inner, const Strip& strip) {
  const SDL_Rect strips[] = {
      {outer.x, outer.y, outer.w, inner.y - outer.y},
      {outer.x, inner.y + inner.h, outer.w, outer.y + outer.h - inner.y - inner.h},
      {outer.x, inner.y, inner.x - outer.x, inner.h},
      {inner.x + inner.w, inner.y, outer.x + outer.w - inner.x - inner.w, inner.h},
  };
  for (const SDL_Rect& r : strips)
    if (r.w > 0 && r.h > 0) strip(r);
}

// A pixel blended into a clear texture holds its colour times its coverage `a`: the
// colour divided back out, with alpha `a`, for the plain blend (a > 0).
inline std::uint32_t straightAlpha(std::uint32_t premultipliedRgb, std::uint32_t a) {
  const auto un = [a](std::uint32_t v) { return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a); };
  return (a << 24) | (un((premultipliedRgb >> 16) & 0xFF) << 16) | (un((premultipliedRgb >> 8) & 0xFF) << 8) |
         un(premultipliedRgb & 0xFF);
}
