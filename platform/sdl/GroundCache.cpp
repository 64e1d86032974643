// SPDX-License-Identifier: MIT
#include "platform/sdl/GroundCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sdl/DrawSteps.h"

namespace {

// Output pixels a piece covers within `clip`.
long areaWithin(const CoverCache::Piece& p, const SDL_Rect& clip) {
  SDL_Rect r = p.dst;
  if (p.kind == CoverCache::Piece::Kind::Fill) {
    r = {static_cast<int>(p.fill.x), static_cast<int>(p.fill.y), static_cast<int>(p.fill.w), static_cast<int>(p.fill.h)};
  } else if (p.kind == CoverCache::Piece::Kind::Quad) {
    // A turned quad is measured by its upright bounding box, so the area can come out larger than
    // what is painted.
    float x0 = p.corners[0].position.x, x1 = x0, y0 = p.corners[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : p.corners) {
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    r = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0))};
  }
  SDL_Rect in;
  return SDL_IntersectRect(&r, &clip, &in) == SDL_TRUE ? static_cast<long>(in.w) * in.h : 0;
}

}  // namespace

size_t GroundCache::textureBytes() const { return texture_.bytes(); }

void GroundCache::begin(const SDL_Rect& clip) {
  clip_ = clip;
  pieces_.clear();
  taking_ = true;
}

// Overlaps count once per piece: over a 960 x 600 clip (576,000 pixels) two blended full-size
// layers make 1,152,000 and pass, while one over half of it makes 288,000 and does not.
bool GroundCache::worthKeeping() const {
  long blended = 0;
  for (const CoverCache::Piece& p : pieces_)
    if (p.blend != SDL_BLENDMODE_NONE) blended += areaWithin(p, clip_);
  return blended >= static_cast<long>(clip_.w) * clip_.h;
}

// Must test the same match as finish(), since it foretells which branch that will take. Ask before
// finish(), which empties pieces_.
bool GroundCache::hides(const SDL_Rect& r) const {
  if (valid_ && SDL_RectEquals(&clip_, &keptClip_) && pieces_ == kept_) {
    SDL_Rect both;
    return SDL_IntersectRect(&keptClip_, &r, &both) == SDL_TRUE && SDL_RectEquals(&both, &r) == SDL_TRUE;
  }
  return !pieces_.empty() && pieces_.front().hides(r);
}

void GroundCache::finish() {
  if (!taking_) return;
  taking_ = false;
  // As with what lies over the frame: kept only while every frame drawn matches it, so
  // each piece's texture is one drawn the frame before, not another at its address.
  if (valid_ && SDL_RectEquals(&clip_, &keptClip_) && pieces_ == kept_) {
    present();
    ++copies_;
  } else {
    // A new set of pieces is drawn singly in its first frame, built into the texture in its second
    // and copied from its third on.
    valid_ = false;
    // build() comes last because it alone has effects; when it fails the pieces are still drawn
    // one by one.
    if (!pieces_.empty() && pieces_ == last_ && worthKeeping() && build()) {
      kept_ = pieces_;
      present();
    } else {
      for (const CoverCache::Piece& p : pieces_) CoverCache::draw(renderer_, p);
    }
  }
  // Swapped even after a copy, so last_ is always the frame just finished.
  last_.swap(pieces_);
  pieces_.clear();
}

bool GroundCache::build() {
  // The window's own pixel format, so blending into it is the very blending the window
  // would have done.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  Uint32 format = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
  if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_RGB888;
  bool made = false;
  if (!texture_.ensure(renderer_, format, made)) return false;
  if (made) SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  {
    // The block ends this scope before finish() calls present(), which has to draw to the frame,
    // not into the texture.
    const RenderTargetScope into(renderer_, texture_.get());
    SDL_RenderSetClipRect(renderer_, &clip_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Wipes what an earlier build left, which blended pieces would otherwise let through.
    SDL_RenderFillRect(renderer_, &clip_);
    for (const CoverCache::Piece& p : pieces_) CoverCache::draw(renderer_, p);
  }
  keptClip_ = clip_;
  valid_ = true;
  ++builds_;
  return true;
}

void GroundCache::present() {
  SDL_RenderCopy(renderer_, texture_.get(), &keptClip_, &keptClip_);
  used_ = true;
}

void GroundCache::endFrame() {
  // The exchange stands first so the flag is cleared every frame, texture or not.
  if (std::exchange(used_, false) || !texture_.get()) return;
  texture_.release();
  // Without this, finish() could match kept_ and copy from a released texture.
  valid_ = false;
}
