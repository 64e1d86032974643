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
  ready_ = true;
}

void ParticleLayer::present(const Letterbox& onto) {
  if (!ready_) return;
  const SDL_FRect to{onto.x, onto.y, onto.width, onto.height};
  SDL_RenderCopyF(renderer_, overlay_, nullptr, &to);
}
