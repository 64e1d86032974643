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
  if (!stretch(to, area)) {
    SDL_RenderCopyF(renderer_, overlay_, nullptr, &to);
    return;
  }
  const SDL_Rect from{0, 0, area.w, area.h};
  SDL_RenderCopy(renderer_, scaled_, &from, &area);
}

bool ParticleLayer::stretch(const SDL_FRect& to, const SDL_Rect& area) {
  if (scaled_ && scaledDrawing_ == drawings_ && SDL_RectEquals(&area, &scaledArea_) && to.x == scaledTo_.x &&
      to.y == scaledTo_.y && to.w == scaledTo_.w && to.h == scaledTo_.h)
    return true;
  if (!scaled_ || scaledW_ < area.w || scaledH_ < area.h) {
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaledW_ = std::max(scaledW_, area.w);
    scaledH_ = std::max(scaledH_, area.h);
    scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scaledW_, scaledH_);
    if (!scaled_) return false;
  }
  if (to.w <= 0 || to.h <= 0) return false;
  void* out = nullptr;
  int pitch = 0;
  const SDL_Rect part{0, 0, area.w, area.h};
  if (SDL_LockTexture(scaled_, &part, &out, &pitch) != 0) return false;
  // Scaled up once per drawing of the layer, bilinearly, rather than by the renderer at
  // every frame it is laid over: the frames in between lay over a plain copy.
  // Sample positions in 1/256 of a layer pixel, pixel centres matched.
  const auto taps = [](int n, float offset, float length, int size, std::vector<int>& at, std::vector<int>& frac) {
    at.resize(static_cast<size_t>(n));
    frac.resize(static_cast<size_t>(n));
    const float k = static_cast<float>(size) / length;
    for (int i = 0; i < n; ++i) {
      const float u = std::clamp((static_cast<float>(i) + offset + 0.5f) * k - 0.5f, 0.0f, static_cast<float>(size - 1));
      const int fixed = static_cast<int>(u * 256);
      at[static_cast<size_t>(i)] = std::min(fixed >> 8, size - 1);
      frac[static_cast<size_t>(i)] = at[static_cast<size_t>(i)] == size - 1 ? 0 : fixed & 0xFF;
    }
  };
  taps(area.w, static_cast<float>(area.x) - to.x, to.w, width_, colAt_, colFrac_);
  taps(area.h, static_cast<float>(area.y) - to.y, to.h, height_, rowAt_, rowFrac_);
  const auto mix = [](std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    // Each of the four channels a + (b - a) * f / 256, two at a time.
    const std::uint32_t rbA = a & 0x00FF00FFu, gaA = (a >> 8) & 0x00FF00FFu;
    const std::uint32_t rbB = b & 0x00FF00FFu, gaB = (b >> 8) & 0x00FF00FFu;
    const std::uint32_t rb = ((rbA * (256 - f) + rbB * f) >> 8) & 0x00FF00FFu;
    const std::uint32_t ga = ((gaA * (256 - f) + gaB * f) >> 8) & 0x00FF00FFu;
    return rb | (ga << 8);
  };
  for (int y = 0; y < area.h; ++y) {
    const size_t r0 = static_cast<size_t>(rowAt_[static_cast<size_t>(y)]) * static_cast<size_t>(width_);
    const size_t r1 = rowFrac_[static_cast<size_t>(y)] ? r0 + static_cast<size_t>(width_) : r0;
    const auto fy = static_cast<std::uint32_t>(rowFrac_[static_cast<size_t>(y)]);
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) + static_cast<ptrdiff_t>(y) * pitch);
    for (int x = 0; x < area.w; ++x) {
      const auto c = static_cast<size_t>(colAt_[static_cast<size_t>(x)]);
      const auto fx = static_cast<std::uint32_t>(colFrac_[static_cast<size_t>(x)]);
      const size_t c1 = fx ? c + 1 : c;
      row[x] = mix(mix(pixels_[r0 + c], pixels_[r0 + c1], fx), mix(pixels_[r1 + c], pixels_[r1 + c1], fx), fy);
    }
  }
  SDL_UnlockTexture(scaled_);
  SDL_SetTextureBlendMode(scaled_, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  scaledDrawing_ = drawings_;
  scaledArea_ = area;
  scaledTo_ = to;
  return true;
}
