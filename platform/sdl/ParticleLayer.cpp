// SPDX-License-Identifier: MIT
#include "platform/sdl/ParticleLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Director.h"
#include "platform/sdl/DrawSteps.h"

namespace {

constexpr int kSprite = 64;  // texels a side the particle texture is read at
constexpr std::uint32_t kUntouched = 0xFF000000u;  // a layer pixel that keeps all beneath and adds no light

// The loops below lay the layer over a window's worth of pixels each drawing. The build
// assumes only the baseline instruction set; where the processor has wider registers, a
// copy of each compiled for them is chosen as the program starts (the same integer steps,
// the same pixels).
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__)
#define WIDE_WHERE_AVAILABLE __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_WHERE_AVAILABLE
#endif

// Each of the four channels of two pixels a + (b - a) * f / 256, two at a time.
std::uint32_t mixPixels(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  const std::uint32_t rbA = a & 0x00FF00FFu, gaA = (a >> 8) & 0x00FF00FFu;
  const std::uint32_t rbB = b & 0x00FF00FFu, gaB = (b >> 8) & 0x00FF00FFu;
  const std::uint32_t rb = ((rbA * (256 - f) + rbB * f) >> 8) & 0x00FF00FFu;
  const std::uint32_t ga = ((gaA * (256 - f) + gaB * f) >> 8) & 0x00FF00FFu;
  return rb | (ga << 8);
}

// Two rows mixed channel by channel, b weighing f / 256. Kept apart from its callers so
// the compiler knows the rows do not overlap and does many channels at a time.
WIDE_WHERE_AVAILABLE void mixRows(std::uint8_t* __restrict out, const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, size_t n,
             std::uint16_t f) {
  const auto keep = static_cast<std::uint16_t>(256 - f);
  for (size_t i = 0; i < n; ++i)
    out[i] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(a[i] * keep) + static_cast<std::uint16_t>(b[i] * f)) >> 8);
}

// What lies beneath (`row`, mixed in place) times the share it keeps (/ 255, rounded),
// plus the light laid on it, byte by byte.
WIDE_WHERE_AVAILABLE void composeRow(std::uint8_t* __restrict row, const std::uint8_t* __restrict light, const std::uint8_t* __restrict keep,
                size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const auto kept = static_cast<std::uint16_t>(row[i] * keep[i] + 128);
    const auto mixed = static_cast<std::uint16_t>(((kept >> 8) + kept) >> 8);
    row[i] = static_cast<std::uint8_t>(std::min<std::uint16_t>(255, static_cast<std::uint16_t>(mixed + light[i])));
  }
}

// A scaled layer pixel holds its light in the colour bytes and the share kept in the top
// one: the share, spread over all four bytes of each pixel, for composeRow.
WIDE_WHERE_AVAILABLE void spreadKeep(std::uint32_t* __restrict keep, const std::uint32_t* __restrict layer, size_t n) {
  for (size_t i = 0; i < n; ++i) keep[i] = (layer[i] >> 24) * 0x01010101u;
}

}  // namespace

ParticleLayer::ParticleLayer(SDL_Renderer* renderer) : renderer_(renderer) {
  usable_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

ParticleLayer::~ParticleLayer() {
  for (SDL_Texture* t : {spriteTarget_, scaled_, composed_})
    if (t) SDL_DestroyTexture(t);
}

void ParticleLayer::endFrame() {
  if (std::exchange(used_, false) || !spriteTarget_) return;
  for (SDL_Texture** t : {&spriteTarget_, &scaled_, &composed_})
    if (*t) SDL_DestroyTexture(std::exchange(*t, nullptr));
  scaledW_ = scaledH_ = composedW_ = composedH_ = 0;
  scaledUploaded_ = false;
  scaledDrawing_ = -1;
  ready_ = false;
  for (auto* v : {&colour_, &rowCache_, &rowOut_, &keepRow_, &spriteRead_}) *v = {};
  for (auto* v : {&colAt_, &colFrac_, &rowAt_, &rowFrac_, &rowCached_}) *v = {};
  premultiplied_ = {};
  sprite_ = {};
}

Letterbox ParticleLayer::box() {
  Letterbox b;
  b.scale = kScale;
  b.width = std::ceil(engine::kDesignSize.width * kScale);
  b.height = std::ceil(engine::kDesignSize.height * kScale);
  return b;
}

bool ParticleLayer::ensureTextures() {
  if (spriteTarget_) return true;
  const Letterbox b = box();
  width_ = static_cast<int>(b.width);
  height_ = static_cast<int>(b.height);
  spriteTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSprite, kSprite);
  if (!spriteTarget_) {
    usable_ = false;
    return false;
  }
  premultiplied_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  return true;
}

size_t ParticleLayer::bytes() const {
  const auto area = [](int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; };
  size_t n = (spriteTarget_ ? area(kSprite, kSprite) : 0) +
             (scaled_ ? area(scaledW_, scaledH_) : 0) + (composed_ ? area(composedW_, composedH_) : 0);
  for (size_t v : {colour_.capacity(), rowOut_.capacity(),
                   rowCache_.capacity(), keepRow_.capacity(), spriteRead_.capacity()})
    n += v * sizeof(std::uint32_t);
  return n + (premultiplied_.capacity() + sprite_.capacity()) * sizeof(float);
}

long ParticleLayer::step(double elapsed) {
  // A step's moment reached by adding frames of 1/60 s lands a hair below it.
  return static_cast<long>(std::floor(elapsed * kRate + 1e-6));
}

bool ParticleLayer::fresh(const void* source, double elapsed, float opacity) const {
  return ready_ && source == source_ && opacity == opacity_ && elapsed == elapsed_;
}

bool ParticleLayer::readSprite(SDL_Texture* texture, const SDL_FRect& uv) {
  // Read each drawing: a texture of the same address may since hold another picture.
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const SDL_Rect part{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
                      static_cast<int>(std::lround(uv.y * static_cast<float>(th))),
                      std::max(1, static_cast<int>(std::lround(uv.w * static_cast<float>(tw)))),
                      std::max(1, static_cast<int>(std::lround(uv.h * static_cast<float>(th))))};
  bool read = false;
  {
    const RenderTargetScope into(renderer_, spriteTarget_);
    SDL_BlendMode previous;
    SDL_GetTextureBlendMode(texture, &previous);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture, &part, nullptr);
    SDL_SetTextureBlendMode(texture, previous);
    spriteRead_.resize(static_cast<size_t>(kSprite) * kSprite);
    read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, spriteRead_.data(), kSprite * 4) == 0;
  }
  if (!read) return false;
  sprite_.resize(spriteRead_.size() * 4);
  for (size_t i = 0; i < spriteRead_.size(); ++i) {
    const std::uint32_t p = spriteRead_[i];
    const float a = static_cast<float>(p >> 24) / 255;
    sprite_[i * 4 + 0] = static_cast<float>((p >> 16) & 0xFF) / 255 * a;
    sprite_[i * 4 + 1] = static_cast<float>((p >> 8) & 0xFF) / 255 * a;
    sprite_[i * 4 + 2] = static_cast<float>(p & 0xFF) / 255 * a;
    sprite_[i * 4 + 3] = a;
  }
  return true;
}

void ParticleLayer::splat(const Splat& s, bool additive) {
  if (s.half <= 0 || s.color.a == 0) return;
  const float cs = std::cos(s.angle) * s.half, sn = std::sin(s.angle) * s.half;
  const float reach = std::abs(cs) + std::abs(sn);
  const int y0 = std::max(0, static_cast<int>(std::floor(s.y - reach))), y1 = std::min(height_, static_cast<int>(std::ceil(s.y + reach)));
  // A layer pixel centre lies at centre + k0 (cs, sn) + k1 (-sn, cs), k in -1..1 across
  // the square; it shows the texel at (k + 1) / 2 of the sprite, the nearest one, as the
  // renderer's own triangles sample.
  const float h2 = s.half * s.half;
  const float half = kSprite / 2.0f;
  const float du = cs / h2 * half, dv = -sn / h2 * half;  // texels per layer pixel across
  const float tint[4] = {static_cast<float>(s.color.r) / 255, static_cast<float>(s.color.g) / 255,
                         static_cast<float>(s.color.b) / 255, static_cast<float>(s.color.a) / 255};
  const float premul[4] = {tint[0] * tint[3], tint[1] * tint[3], tint[2] * tint[3], tint[3]};
  // Where along a row |k| <= 1 holds for one of the two: k = (p * dx + q) / h2.
  const auto within = [h2](float p, float q, float& lo, float& hi) {
    if (p == 0) {
      if (std::abs(q) > h2) lo = 1, hi = 0;
      return;
    }
    float a = (-h2 - q) / p, b = (h2 - q) / p;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a), hi = std::min(hi, b);
  };
  for (int y = y0; y < y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - s.y;
    float lo = -reach - 1, hi = reach + 1;
    within(cs, dy * sn, lo, hi);
    within(-sn, dy * cs, lo, hi);
    const int x0 = std::max(0, static_cast<int>(std::ceil(s.x + lo - 0.5f)));
    const int x1 = std::min(width_, static_cast<int>(std::floor(s.x + hi - 0.5f)) + 1);
    if (x0 >= x1) continue;
    const float dx0 = static_cast<float>(x0) + 0.5f - s.x;
    float u = (dx0 * cs + dy * sn) / h2 * half + half;
    float v = (-dx0 * sn + dy * cs) / h2 * half + half;
    float* out = &premultiplied_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x0)) * 4];
    for (int x = x0; x < x1; ++x, u += du, v += dv, out += 4) {
      const int iu = std::clamp(static_cast<int>(u), 0, kSprite - 1), iv = std::clamp(static_cast<int>(v), 0, kSprite - 1);
      const float* t = &sprite_[(static_cast<size_t>(iv) * kSprite + static_cast<size_t>(iu)) * 4];
      if (additive) {
        for (int c = 0; c < 3; ++c) out[c] = std::min(1.0f, out[c] + t[c] * premul[c]);
      } else {
        const float keep = 1 - t[3] * premul[3];
        for (int c = 0; c < 4; ++c) out[c] = t[c] * premul[c] + out[c] * keep;
      }
    }
  }
}

void ParticleLayer::render(const void* source, double elapsed, float opacity, SDL_Texture* texture, const SDL_FRect& uv,
                           const std::vector<Splat>& splats, bool additive) {
  ready_ = false;
  used_ = true;
  if (!usable_ || !ensureTextures() || !readSprite(texture, uv)) return;
  std::fill(premultiplied_.begin(), premultiplied_.end(), 0.0f);
  for (const Splat& s : splats) splat(s, additive);

  // For mixing on the CPU: the light each pixel adds (colour times coverage) and, in the
  // top byte, how much of what lies beneath it keeps. Added light keeps all of it.
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v * 255 + 0.5f, 0.0f, 255.0f)); };
  colour_.resize(premultiplied_.size() / 4);
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (size_t i = 0; i < colour_.size(); ++i) {
    const float* p = &premultiplied_[i * 4];
    const std::uint32_t keep = additive ? 255 : 255 - byte(p[3]);
    colour_[i] = (keep << 24) | (byte(p[0]) << 16) | (byte(p[1]) << 8) | byte(p[2]);
    if (colour_[i] != kUntouched) {
      const int x = static_cast<int>(i % static_cast<size_t>(width_)), y = static_cast<int>(i / static_cast<size_t>(width_));
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  inked_ = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  source_ = source;
  elapsed_ = elapsed;
  opacity_ = opacity;
  additive_ = additive;
  ++drawings_;
  ready_ = true;
}

void ParticleLayer::present(const Letterbox& onto) {
  if (!ready_) return;
  used_ = true;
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
  // Where the layer leaves the view as it is, nothing is laid: only round what the smoke
  // touches, a layer pixel wider each side for the scaling's blend with its neighbours.
  if (inked_.w <= 0) return;
  const float kx = to.w / static_cast<float>(width_), ky = to.h / static_cast<float>(height_);
  const int ix0 = static_cast<int>(std::floor(to.x + static_cast<float>(inked_.x - 1) * kx));
  const int iy0 = static_cast<int>(std::floor(to.y + static_cast<float>(inked_.y - 1) * ky));
  const SDL_Rect inked{ix0, iy0, static_cast<int>(std::ceil(to.x + static_cast<float>(inked_.x + inked_.w + 1) * kx)) - ix0,
                       static_cast<int>(std::ceil(to.y + static_cast<float>(inked_.y + inked_.h + 1) * ky)) - iy0};
  SDL_Rect touched;
  if (SDL_IntersectRect(&area, &inked, &touched) == SDL_FALSE) return;
  area = touched;
  if (!stretch(to, area) || compose(area)) return;
  if (!scaled_ || scaledW_ < area.w || scaledH_ < area.h) {
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaledW_ = std::max(scaledW_, area.w);
    scaledH_ = std::max(scaledH_, area.h);
    scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scaledW_, scaledH_);
    scaledUploaded_ = false;
    if (!scaled_) return;
  }
  if (!scaledUploaded_) {
    // Back to colour and alpha for the renderer's blend.
    std::vector<std::uint32_t> straight(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    for (int y = 0; y < area.h; ++y) {
      const std::uint32_t* layer = scaledRow(y);
      std::uint32_t* out = &straight[static_cast<size_t>(y) * static_cast<size_t>(area.w)];
      for (int x = 0; x < area.w; ++x) {
        const std::uint32_t c = layer[x], a = additive_ ? 255 : 255 - (c >> 24);
        if (a != 0) out[x] = straightAlpha(c, a);
      }
    }
    const SDL_Rect part{0, 0, area.w, area.h};
    SDL_UpdateTexture(scaled_, &part, straight.data(), area.w * 4);
    SDL_SetTextureBlendMode(scaled_, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    scaledUploaded_ = true;
  }
  const SDL_Rect from{0, 0, area.w, area.h};
  SDL_RenderCopy(renderer_, scaled_, &from, &area);
}

bool ParticleLayer::composeInPlace(const SDL_Rect& area) {
  // The software renderer draws straight into the window's pixels: mixed there, the
  // layer needs no reading back and no copying over.
  if (!software_ || SDL_GetRenderTarget(renderer_)) return false;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888 || area.x < 0 || area.y < 0 ||
      area.x + area.w > surface->w || area.y + area.h > surface->h)
    return false;
  SDL_RenderFlush(renderer_);  // what was asked before lies in the pixels first
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const size_t w = static_cast<size_t>(area.w);
  keepRow_.resize(w);
  for (int y = 0; y < area.h; ++y) {
    const std::uint32_t* layer = scaledRow(y);
    spreadKeep(keepRow_.data(), layer, w);
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(area.y + y) * surface->pitch +
                static_cast<ptrdiff_t>(area.x) * 4;
    composeRow(row, reinterpret_cast<const std::uint8_t*>(layer), reinterpret_cast<const std::uint8_t*>(keepRow_.data()), w * 4);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

bool ParticleLayer::compose(const SDL_Rect& area) {
  if (composeInPlace(area)) return true;
  // The renderer blends a picture with an alpha channel at a few nanoseconds a pixel;
  // reading back what lies beneath, mixing it here and copying the result over costs a
  // fraction of that. Done a band of rows at a time, so the copy is a band, not a screen.
  const int band = std::min(area.h, kComposeRows);
  if (!composed_ || composedW_ < area.w || composedH_ < band) {
    if (composed_) SDL_DestroyTexture(composed_);
    composedW_ = std::max(composedW_, area.w);
    composedH_ = std::max(composedH_, band);
    composed_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, composedW_, composedH_);
    if (!composed_) return false;
    SDL_SetTextureBlendMode(composed_, SDL_BLENDMODE_NONE);
  }
  const size_t w = static_cast<size_t>(area.w);
  keepRow_.resize(w);
  for (int top = 0; top < area.h; top += band) {
    const int rows = std::min(band, area.h - top);
    const SDL_Rect part{0, 0, area.w, rows}, onto{area.x, area.y + top, area.w, rows};
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(composed_, &part, &out, &pitch) != 0) return top > 0;
    // What lies beneath, read straight into the copy to be laid over, then mixed there.
    if (SDL_RenderReadPixels(renderer_, &onto, SDL_PIXELFORMAT_RGB888, out, pitch) != 0) {
      SDL_UnlockTexture(composed_);
      return top > 0;
    }
    for (int y = 0; y < rows; ++y) {
      const std::uint32_t* layer = scaledRow(top + y);
      spreadKeep(keepRow_.data(), layer, w);
      // The top byte's light lands in the copy's unused byte.
      composeRow(static_cast<std::uint8_t*>(out) + static_cast<ptrdiff_t>(y) * pitch,
                 reinterpret_cast<const std::uint8_t*>(layer), reinterpret_cast<const std::uint8_t*>(keepRow_.data()), w * 4);
    }
    SDL_UnlockTexture(composed_);
    SDL_RenderCopy(renderer_, composed_, &part, &onto);
  }
  return true;
}

bool ParticleLayer::stretch(const SDL_FRect& to, const SDL_Rect& area) {
  if (scaledDrawing_ == drawings_ && SDL_RectEquals(&area, &scaledArea_) && to.x == scaledTo_.x &&
      to.y == scaledTo_.y && to.w == scaledTo_.w && to.h == scaledTo_.h)
    return true;
  if (to.w <= 0 || to.h <= 0) return false;
  // Scaled up bilinearly here rather than by the renderer: across once per drawing of
  // the layer, down as each frame lays it over, so no screenful of it is kept.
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
  // Across first, each layer row once as it is first needed; down a row at a time as it
  // is laid over (scaledRow): a row is two rows mixed with one weight, channel by
  // channel, which the compiler does many at a time.
  const size_t w = static_cast<size_t>(area.w);
  rowCache_.resize(static_cast<size_t>(height_) * w);
  rowCached_.assign(static_cast<size_t>(height_), 0);
  rowOut_.resize(w);
  scaledUploaded_ = false;
  scaledDrawing_ = drawings_;
  scaledArea_ = area;
  scaledTo_ = to;
  return true;
}

const std::uint32_t* ParticleLayer::across(int r) {
  const size_t w = static_cast<size_t>(scaledArea_.w);
  std::uint32_t* dst = &rowCache_[static_cast<size_t>(r) * w];
  if (!rowCached_[static_cast<size_t>(r)]) {
    rowCached_[static_cast<size_t>(r)] = 1;
    const std::uint32_t* src = &colour_[static_cast<size_t>(r) * static_cast<size_t>(width_)];
    for (size_t x = 0; x < w; ++x) {
      const auto c = static_cast<size_t>(colAt_[x]);
      const auto fx = static_cast<std::uint32_t>(colFrac_[x]);
      dst[x] = fx ? mixPixels(src[c], src[c + 1], fx) : src[c];
    }
  }
  return dst;
}

const std::uint32_t* ParticleLayer::scaledRow(int y) {
  const int r0 = rowAt_[static_cast<size_t>(y)];
  const auto fy = static_cast<std::uint16_t>(rowFrac_[static_cast<size_t>(y)]);
  const std::uint32_t* a = across(r0);
  if (fy == 0) return a;
  mixRows(reinterpret_cast<std::uint8_t*>(rowOut_.data()), reinterpret_cast<const std::uint8_t*>(a),
          reinterpret_cast<const std::uint8_t*>(across(r0 + 1)), rowOut_.size() * 4, fy);
  return rowOut_.data();
}
