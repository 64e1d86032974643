// SPDX-License-Identifier: MIT
#include "platform/sdl/ScaledCopies.h"

#include <algorithm>

#include "platform/sdl/DrawSteps.h"

namespace {

// Keeps parts of textures already scaled in render targets of their own. find() notes every large
// enough request and, when the same one comes back a frame later, has make() fill the copy;
// endFrame() drops entries that went unasked and moves on the frame number both rely on. It
// therefore has to run once a frame, after that frame's find() calls.
size_t bytesOf(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

}  // namespace

ScaledCopies::~ScaledCopies() {
  for (const Copy& c : copies_)
    if (c.scaled) SDL_DestroyTexture(c.scaled);
}

SDL_Texture* ScaledCopies::find(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
  if (static_cast<long>(w) * h < kMinPixels || static_cast<long>(src.w) * src.h < kMinSourcePixels) return nullptr;
  auto it = std::find_if(copies_.begin(), copies_.end(), [&](const Copy& c) {
    return c.source == texture && SDL_RectEquals(&c.src, &src) && c.w == w && c.h == h;
  });
  if (it == copies_.end()) {
    copies_.push_back({texture, src, w, h, nullptr, frame_});
    return nullptr;
  }
  // Asked for in the frame before: its source was drawn then, so it is the same picture.
  if (!it->scaled && it->asked == frame_ - 1 && bytes_ + bytesOf(w, h) <= kBudgetBytes) {
    it->scaled = make(*it);
    // Charged only when make() succeeds; a failed copy stays listed and is tried again next frame.
    // A 1920 by 1080 copy takes 8,294,400 of the 12,582,912 bytes, so a second one of that size is
    // refused.
    if (it->scaled) bytes_ += bytesOf(w, h);
  }
  // Set after the test above, which needs the previous value. A second request within one frame
  // finds the current number here and still gets nullptr.
  it->asked = frame_;
  return it->scaled;
}

SDL_Texture* ScaledCopies::make(const Copy& c) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, c.w, c.h);
  if (!t) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(c.source, &blend);
  SDL_GetTextureColorMod(c.source, &r, &g, &b);
  SDL_GetTextureAlphaMod(c.source, &a);
  // The copy must hold the bare pixels and their alpha: a tint or opacity baked in here would
  // count twice once the copy is drawn with the source's look.
  SDL_SetTextureBlendMode(c.source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(c.source, 255, 255, 255);
  SDL_SetTextureAlphaMod(c.source, 255);
  bool drawn = false;
  {
    const RenderTargetScope into(renderer_, t);
    // Scaled by the renderer itself, with the picture's own filtering, once.
    drawn = SDL_RenderCopy(renderer_, c.source, &c.src, nullptr) == 0;
  }
  SDL_SetTextureBlendMode(c.source, blend);
  SDL_SetTextureColorMod(c.source, r, g, b);
  SDL_SetTextureAlphaMod(c.source, a);
  if (!drawn) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  return t;
}

void ScaledCopies::endFrame() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->asked == frame_) {
      ++it;
      continue;
    }
    if (it->scaled) {
      SDL_DestroyTexture(it->scaled);
      // The minimum keeps the unsigned total from wrapping below zero.
      bytes_ -= std::min(bytes_, bytesOf(it->w, it->h));
    }
    it = copies_.erase(it);
  }
  ++frame_;
}
