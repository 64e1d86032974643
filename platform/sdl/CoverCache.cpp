// SPDX-License-Identifier: MIT
#include "platform/sdl/CoverCache.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/sdl/DrawSteps.h"

namespace {

// Two triangles that share the edge from corner 0 to corner 2, so the corners must run round the
// quad in order.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && sameColor(a.color, b.color);
}

}  // namespace

bool operator==(const CoverCache::Piece& a, const CoverCache::Piece& b) {
  using Kind = CoverCache::Piece::Kind;
  // These fields count for all kinds; below, only the geometry the kind draws with is compared, so
  // leftovers in the other fields cannot make equal pieces differ.
  if (a.kind != b.kind || a.texture != b.texture || a.blend != b.blend || !sameColor(a.color, b.color)) return false;
  switch (a.kind) {
    case Kind::Copy:
      return sameRect(a.src, b.src) && sameRect(a.dst, b.dst);
    case Kind::Quad:
      return std::equal(std::begin(a.corners), std::end(a.corners), std::begin(b.corners), sameVertex);
    case Kind::Fill:
      return a.fill.x == b.fill.x && a.fill.y == b.fill.y && a.fill.w == b.fill.w && a.fill.h == b.fill.h;
  }
  return false;
}

bool CoverCache::Piece::hides(const SDL_Rect& r) const {
  SDL_Rect both;
  return kind == Kind::Copy && blend == SDL_BLENDMODE_NONE && SDL_IntersectRect(&dst, &r, &both) == SDL_TRUE &&
         SDL_RectEquals(&both, &r) == SDL_TRUE;
}

size_t CoverCache::textureBytes() const { return texture_.bytes(); }

bool CoverCache::shownPart(SDL_Renderer* renderer, SDL_Rect& src, SDL_Rect& dst) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return true;
  SDL_Rect within{0, 0, w, h}, shown;
  if (SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    if (SDL_IntersectRect(&clip, &within, &within) == SDL_FALSE) return false;
  }
  if (SDL_IntersectRect(&dst, &within, &shown) == SDL_FALSE) return false;
  if (src.w != dst.w || src.h != dst.h || SDL_RectEquals(&shown, &dst) == SDL_TRUE) return true;
  src = {src.x + shown.x - dst.x, src.y + shown.y - dst.y, shown.w, shown.h};
  dst = shown;
  return true;
}

long CoverCache::blendedArea() const {
  long area = 0;
  for (const SDL_Rect& r : shown_) area += static_cast<long>(r.w) * r.h;
  return area;
}

void CoverCache::draw(SDL_Renderer* renderer, const Piece& p) {
  // The software renderer scales a copy reaching past the output through a temporary
  // picture of the copy's whole size, allocated and freed each time: a copy that shows
  // nothing is left out, and one drawn pixel for pixel is cut to what shows.
  SDL_Rect src = p.src, dst = p.dst;
  if (p.kind == Piece::Kind::Copy && !shownPart(renderer, src, dst)) return;
  if (p.kind == Piece::Kind::Fill) {
    SDL_SetRenderDrawBlendMode(renderer, p.blend);
    SDL_SetRenderDrawColor(renderer, p.color.r, p.color.g, p.color.b, p.color.a);
    SDL_RenderFillRectF(renderer, &p.fill);
    return;
  }
  SDL_BlendMode previous;
  SDL_GetTextureBlendMode(p.texture, &previous);
  if (previous != p.blend) SDL_SetTextureBlendMode(p.texture, p.blend);
  if (p.kind == Piece::Kind::Quad) {
    SDL_RenderGeometry(renderer, p.texture, p.corners, 4, kQuadIndices, 6);
  } else {
    const bool white = p.color.r == 255 && p.color.g == 255 && p.color.b == 255;
    if (!white) SDL_SetTextureColorMod(p.texture, p.color.r, p.color.g, p.color.b);
    if (p.color.a != 255) SDL_SetTextureAlphaMod(p.texture, p.color.a);
    SDL_RenderCopy(renderer, p.texture, &src, &dst);
    if (!white) SDL_SetTextureColorMod(p.texture, 255, 255, 255);
    if (p.color.a != 255) SDL_SetTextureAlphaMod(p.texture, 255);
  }
  if (previous != p.blend) SDL_SetTextureBlendMode(p.texture, previous);
}

void CoverCache::begin(const SDL_Rect& view, const SDL_Rect& window) {
  view_ = view;
  window_ = window;
  pieces_.clear();
  taking_ = true;
}

void CoverCache::finish(bool outsideShown) {
  if (!taking_) return;
  taking_ = false;
  presentedKept_ = false;
  // A texture freed and another made at its address could pass for it. So the texture
  // is kept only while every frame matches it: then each piece's texture was drawn in the
  // frame before, and textures are kept at least that long.
  if (valid_ && sameRect(view_, keptAsked_) && sameRect(window_, keptWindow_) && pieces_ == kept_) {
    present(outsideShown);
    presentedKept_ = true;
    ++copies_;
  } else {
    valid_ = false;
    if (!pieces_.empty() && pieces_ == last_ && build()) {
      kept_ = pieces_;
      present();
      presentedKept_ = true;
    } else {
      for (const Piece& p : pieces_) draw(renderer_, p);
    }
  }
  used_ = used_ || presentedKept_;
  last_.swap(pieces_);
  pieces_.clear();
}

void CoverCache::endFrame() {
  if (std::exchange(used_, false) || !texture_.get()) return;
  texture_.release();
  valid_ = false;
}

bool CoverCache::build() {
  bool made = false;
  const bool usable = texture_.ensure(renderer_, SDL_PIXELFORMAT_ARGB8888, made);
  if (made) valid_ = false;
  if (!usable) return false;
  const SDL_Rect output{0, 0, texture_.width(), texture_.height()};
  SDL_Rect view;
  if (SDL_IntersectRect(&view_, &output, &view) == SDL_FALSE) return false;
  const RenderTargetScope into(renderer_, texture_.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_RenderSetClipRect(renderer_, &view);
  for (const Piece& p : pieces_) draw(renderer_, p);

  // Blending into a clear texture leaves colour multiplied by coverage, and laying it
  // over blends again: divide it out where the pieces let the scene show through. Read
  // back and written a band of rows at a time, so the copy is a band, not a screen.
  valid_ = false;
  const auto rows = [&](int top, int n) {
    pixels_.resize(static_cast<size_t>(view.w) * static_cast<size_t>(n));
    const SDL_Rect band{view.x, view.y + top, view.w, n};
    return SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), view.w * 4) == 0;
  };
  bool read = true;
  int minX = view.w, minY = view.h, maxX = -1, maxY = -1;
  for (int top = 0; read && top < view.h; top += kBandRows) {
    const int n = std::min(kBandRows, view.h - top);
    if (!(read = rows(top, n))) break;
    for (int y = 0; y < n; ++y) {
      std::uint32_t* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(view.w)];
      const int outY = view.y + top + y;
      const bool rowInWindow = outY >= window_.y && outY < window_.y + window_.h;
      for (int x = 0; x < view.w; ++x) {
        const std::uint32_t p = row[x], a = p >> 24;
        if (a == 255) continue;
        // Round its window the frame beneath is opaque: what is blended over it is its
        // colour as it is, whatever alpha the blend left (the renderer's own rounding
        // leaves 254 over 255).
        const int outX = view.x + x;
        if (!rowInWindow || outX < window_.x || outX >= window_.x + window_.w) {
          row[x] = p | 0xFF000000u;
          continue;
        }
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, top + y), maxY = std::max(maxY, top + y);
        if (a != 0) row[x] = straightAlpha(p, a);
      }
    }
    const SDL_Rect band{view.x, view.y + top, view.w, n};
    SDL_UpdateTexture(texture_.get(), &band, pixels_.data(), view.w * 4);
  }
  open_ = maxX < 0 ? SDL_Rect{view.x, view.y, 0, 0} : SDL_Rect{view.x + minX, view.y + minY, maxX - minX + 1, maxY - minY + 1};
  // Inside the open part only what is not fully clear needs blending (a clear pixel
  // blended leaves what lies beneath as it is): a few rectangles round it, so a frame's
  // thin inner border is not a window's worth of blending. Each band of kShownRows rows
  // gives the columns any of its rows shows, gaps narrower than kShownGap bridged; a band
  // with the same columns as the one above lengthens its rectangles.
  shown_.clear();
  std::vector<char> band(static_cast<size_t>(open_.w));
  std::vector<std::pair<int, int>> runs, above;
  size_t aboveFrom = 0;
  const auto closeBand = [&](int y, int n) {
    runs.clear();
    for (int x = 0; x < open_.w; ++x) {
      if (!band[static_cast<size_t>(x)]) continue;
      if (!runs.empty() && x - runs.back().second <= kShownGap) runs.back().second = x + 1;
      else runs.emplace_back(x, x + 1);
    }
    std::fill(band.begin(), band.end(), 0);
    if (!runs.empty() && runs == above && shown_.size() > aboveFrom && shown_.back().y + shown_.back().h == open_.y + y) {
      for (size_t i = aboveFrom; i < shown_.size(); ++i) shown_[i].h += n;
      return;
    }
    aboveFrom = shown_.size();
    for (const auto& [x0, x1] : runs) shown_.push_back({open_.x + x0, open_.y + y, x1 - x0, n});
    above.swap(runs);
  };
  for (int top = 0; read && top < open_.h; top += kBandRows) {
    const int n = std::min(kBandRows, open_.h - top);
    if (!(read = rows(open_.y - view.y + top, n))) break;
    for (int y = 0; y < n; ++y) {
      const std::uint32_t* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(view.w) + static_cast<size_t>(open_.x - view.x)];
      for (int x = 0; x < open_.w; ++x) band[static_cast<size_t>(x)] |= static_cast<char>(row[x] >> 24 != 0);
      const int bandTop = (top + y) / kShownRows * kShownRows;
      if (top + y + 1 == open_.h || (top + y + 1) % kShownRows == 0) closeBand(bandTop, top + y + 1 - bandTop);
    }
  }
  pixels_ = {};
  if (!read) return false;
  keptAsked_ = view_;
  keptWindow_ = window_;
  keptView_ = view;
  valid_ = true;
  ++builds_;
  return true;
}

void CoverCache::present(bool openOnly) {
  // Round the open part the kept pieces hide everything: copied, not blended.
  const SDL_Rect v = keptView_, o = open_;
  const auto part = [this](const SDL_Rect& r, SDL_BlendMode mode) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_SetTextureBlendMode(texture_.get(), mode);
    SDL_RenderCopy(renderer_, texture_.get(), &r, &r);
  };
  if (o.w <= 0 || o.h <= 0) {
    if (!openOnly) part(v, SDL_BLENDMODE_NONE);
    return;
  }
  if (!openOnly) forStripsAround(v, o, [&](const SDL_Rect& r) { part(r, SDL_BLENDMODE_NONE); });
  for (const SDL_Rect& r : shown_) part(r, SDL_BLENDMODE_BLEND);
}
