#include "platform/sdl/ParticleLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000u;

}  // namespace

ParticleLayer::ParticleLayer(SDL_Renderer* renderer) : renderer_(renderer) {
  usable_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
}

ParticleLayer::~ParticleLayer() {
  if (target_) SDL_DestroyTexture(target_);
  if (overlay_) SDL_DestroyTexture(overlay_);
  if (scaled_) SDL_DestroyTexture(scaled_);
}

Letterbox ParticleLayer::box() {
  Letterbox b;
  b.scale = kScale;
  b.width = std::ceil(engine::kDesignSize.width * kScale);
  b.height = std::ceil(engine::kDesignSize.height * kScale);
  return b;
}

bool ParticleLayer::ensureTextures() {
  if (target_ && overlay_) return true;
  const Letterbox b = box();
  width_ = static_cast<int>(b.width);
  height_ = static_cast<int>(b.height);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  overlay_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  if (!target_ || !overlay_) {
    usable_ = false;
    return false;
  }
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  return true;
}

bool ParticleLayer::fresh(const void* source, double elapsed, float opacity) const {
  return ready_ && source == source_ && opacity == opacity_ && elapsed >= elapsed_ && elapsed - elapsed_ < kRefresh;
}

void ParticleLayer::render(const void* source, double elapsed, float opacity, SDL_Texture* texture,
                           const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, bool additive) {
  ready_ = false;
  if (!usable_ || !ensureTextures()) return;
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;

  SDL_SetRenderTarget(renderer_, target_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  if (!vertices.empty())
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width_ * 4) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  if (!read) return;

  // Blending into a clear layer leaves colour multiplied by coverage; the plain blend
  // multiplies again, so divide it out. Added light has no coverage: all of it counts.
  for (std::uint32_t& p : pixels_) {
    if (additive) {
      p |= kAlphaMask;
      continue;
    }
    const std::uint32_t a = p >> 24;
    if (a == 0) {
      p = 0;
      continue;
    }
    const auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
  }
  SDL_UpdateTexture(overlay_, nullptr, pixels_.data(), width_ * 4);
  SDL_SetTextureBlendMode(overlay_, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  source_ = source;
  elapsed_ = elapsed;
  opacity_ = opacity;
  additive_ = additive;
  ++drawings_;
  ready_ = true;
}

void ParticleLayer::present(const Letterbox& onto) {
  if (!ready_) return;
  const SDL_FRect to{onto.x, onto.y, onto.width, onto.height};
  SDL_Rect area{static_cast<int>(std::floor(to.x)), static_cast<int>(std::floor(to.y)), 0, 0};
  area.w = static_cast<int>(std::ceil(to.x + to.w)) - area.x;
  area.h = static_cast<int>(std::ceil(to.y + to.h)) - area.y;
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  if (clipped) {
    SDL_Rect shown;
    if (SDL_IntersectRect(&area, &clip, &shown) == SDL_FALSE) return;
    area = shown;
  }
  if (!stretch(to, area, clipped ? &clip : nullptr)) {
    SDL_RenderCopyF(renderer_, overlay_, nullptr, &to);
    return;
  }
  const SDL_Rect from{0, 0, area.w, area.h};
  SDL_RenderCopy(renderer_, scaled_, &from, &area);
}

bool ParticleLayer::stretch(const SDL_FRect& to, const SDL_Rect& area, const SDL_Rect* clip) {
  if (scaled_ && scaledDrawing_ == drawings_ && SDL_RectEquals(&area, &scaledArea_) && to.x == scaledTo_.x &&
      to.y == scaledTo_.y && to.w == scaledTo_.w && to.h == scaledTo_.h)
    return true;
  if (!scaled_ || scaledW_ < area.w || scaledH_ < area.h) {
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaledW_ = std::max(scaledW_, area.w);
    scaledH_ = std::max(scaledH_, area.h);
    scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scaledW_, scaledH_);
    if (!scaled_) return false;
  }
  // Scaled up once per drawing of the layer rather than at every frame it is laid over:
  // what the frames in between lay over is a plain copy.
  SDL_SetRenderTarget(renderer_, scaled_);
  SDL_SetTextureBlendMode(overlay_, SDL_BLENDMODE_NONE);
  const SDL_FRect dst{to.x - static_cast<float>(area.x), to.y - static_cast<float>(area.y), to.w, to.h};
  SDL_RenderCopyF(renderer_, overlay_, nullptr, &dst);
  SDL_SetTextureBlendMode(overlay_, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, clip);
  SDL_SetTextureBlendMode(scaled_, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  scaledDrawing_ = drawings_;
  scaledArea_ = area;
  scaledTo_ = to;
  return true;
}
