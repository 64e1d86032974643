// SPDX-License-Identifier: MIT
#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <type_traits>

#include "engine/Log.h"
#include "game/scene/FrameNodes.h"
#include "platform/host/LabelWords.h"
#include "platform/common/TextWrap.h"
#include "platform/common/Translator.h"
#include "platform/sdl/DrawSteps.h"

using engine::Affine;
using engine::Vec2;

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr float kHeldLabelShade = 0.7f;
constexpr Uint8 kHoverLight = 30;
constexpr float kBannerLine = 22;    // the banner's height per line of text
constexpr float kBannerPadding = 4;
constexpr float kBannerMargin = 16;  // kept free at each side of the screen
constexpr SDL_Color kFocusColor{255, 200, 60, 255};
constexpr float kFocusLine = 3;  // design points
constexpr float kFocusPad = 4;
constexpr float kBannerText = 16;
constexpr SDL_Color kBannerColor{110, 12, 20, 230};
constexpr float kMaxDensity = 2;
constexpr float kReadoutText = 14;

constexpr float kReadoutMargin = 4;
constexpr SDL_Color kReadoutBack{0, 0, 0, 180};
constexpr float kSnap = 0.75f;  // pixels a copy's size may be off its texture's and still be drawn 1:1

// Rounds and clamps before the cast, since a value past 255 would otherwise wrap round: 300 gives
// 255 and 127.5 gives 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L)); }

// Opacity runs 0..1 and becomes the alpha; `shade` darkens the colour channels and leaves the
// alpha alone.
SDL_Color tint(engine::Color3 c, float opacity, float shade = 1) {
  return {channel(c.r * shade), channel(c.g * shade), channel(c.b * shade), channel(opacity * 255)};
}

// Channels are 0..255, so the product is divided by 255 to stay in range: 200 by 128 gives 100,
// and 255 leaves the other colour as it is.
SDL_Color multiply(engine::Color3 a, engine::Color3 b, float opacity) {
  return {channel(a.r * b.r / 255.0f), channel(a.g * b.g / 255.0f), channel(a.b * b.b / 255.0f), channel(opacity * 255)};
}

SDL_FRect toFRect(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

// The square root of the area's growth, so turning or mirroring does not change it. Uneven scaling
// is averaged: 2 across and 0.5 down gives 1.
float worldScale(const Affine& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

// Stand-ins are painted at the window's own scale, so each is drawn pixel for pixel: a
// picture painted larger than it is drawn is scaled every frame or kept twice (a
// fullscreen of 1024 x 768 drew pictures painted for 1440 x 900). Below the design size
// they are painted at it.
float densityFor(float scale) { return std::clamp(std::round(scale * 1000) / 1000, 1.0f, kMaxDensity); }

// The visible nodes under `node` in the order they are drawn (children below z 0, the
// node, the rest), each visited with its world transform and opacity.
template <class Visit>
void inDrawOrder(engine::Node* node, const Affine& parent, float parentOpacity, const Visit& visit) {
  // Returning here skips the children too, so hiding a node hides its whole subtree.
  if (!node->isVisible()) return;
  // Opacity multiplies down the tree: a node at 128 under a parent at 0.5 is drawn at about 0.25.
  const float opacity = parentOpacity * static_cast<float>(node->opacity()) / 255.0f;
  // Nothing under a fully faded node is visited, not even a layer that inverts what lies behind it
  // and otherwise ignores its opacity.
  if (opacity <= 0) return;
  const Affine world = parent.then(node->localTransform());
  const auto& kids = node->children();
  size_t i = 0;
  // Relies on the children being sorted by z order: the loop stops at the first child at 0 or
  // above, and a negative one after it would be drawn over the node. `i` carries on into the
  // second loop, so no child is visited twice.
  for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) inDrawOrder(kids[i].get(), world, opacity, visit);
  visit(node, world, opacity);
  for (; i < kids.size(); ++i) inDrawOrder(kids[i].get(), world, opacity, visit);
}

}  // namespace

// What a frame would draw, folded into one number as it is walked (FNV-1a over each
// drawing step's fields): equal numbers, equal pictures.
struct Renderer::Print {
  std::uint64_t value = 14695981039346656037ull;
  void bytes(const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>);
    bytes(&v, sizeof v);
  }
  void add(const SDL_Rect& r) { add(r.x), add(r.y), add(r.w), add(r.h); }
  void add(const SDL_FRect& r) { add(r.x), add(r.y), add(r.w), add(r.h); }
  void add(const SDL_Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
  void add(const Affine& m) { add(m.a), add(m.b), add(m.c), add(m.d), add(m.tx), add(m.ty); }
  void add(const std::string& text) {
    add(text.size());
    bytes(text.data(), text.size());
  }
  void add(const CoverCache::Piece& p) {
    add(static_cast<int>(p.kind)), add(p.texture), add(static_cast<int>(p.blend)), add(p.color);
    switch (p.kind) {
      case CoverCache::Piece::Kind::Copy: add(p.src), add(p.dst); break;
      case CoverCache::Piece::Kind::Fill: add(p.fill); break;
      case CoverCache::Piece::Kind::Quad:
        for (const SDL_Vertex& v : p.corners) add(v.position.x), add(v.position.y), add(v.tex_coord.x), add(v.tex_coord.y), add(v.color);
        break;
    }
  }
};

Renderer::Renderer(SDL_Renderer* renderer, TextRenderer& text, ImageLibrary& images)
    : renderer_(renderer), text_(text), images_(images), layer_(renderer), ground_(renderer), above_(renderer), scaled_(renderer) {
  SDL_RendererInfo info;
  softParticles_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  const Uint32 px = 0xFFFFFFFFu;
  SDL_UpdateTexture(white_, nullptr, &px, 4);
  // Stretched over whole layers: sampled nearest, one pixel is the same colour either way,
  // but the software renderer stretches a filtered copy that blends through a temporary
  // picture the size of the layer, made and freed every frame.
  SDL_SetTextureScaleMode(white_, SDL_ScaleModeNearest);
  // "One minus destination colour, zero": what lies behind turns into its negative.
  const SDL_BlendMode invert =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  if (SDL_SetTextureBlendMode(white_, invert) == 0) invertMode_ = invert;
  SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  engine::log("renderer: inverting colour layers %s", invertMode_ != SDL_BLENDMODE_INVALID ? "by blending" : "by reading back");
  resize();
}

// The SDL renderer is not destroyed here, but it must still exist, as these textures belong to it.
Renderer::~Renderer() {
  SDL_DestroyTexture(white_);
  if (scratch_) SDL_DestroyTexture(scratch_);
  if (swatch_) SDL_DestroyTexture(swatch_);
}

size_t Renderer::textureBytes() const {
  return ground_.textureBytes() + above_.textureBytes() + scaled_.textureBytes() + layer_.bytes() +
         (swatch_ ? static_cast<size_t>(swatchW_) * kSwatchRows * 4 : 0);
}

void Renderer::resize() {
  // The renderer moves its viewport only on a size event; without a window manager
  // none comes, and the picture would stay cut to the old size.
  SDL_RenderSetViewport(renderer_, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  outputWidth_ = w;
  outputHeight_ = h;
  box_ = Letterbox::fit(w, h);
  wantedDensity_ = densityFor(box_.scale);
  // The first size is painted for at once; a new one once the size holds (see prepareFrame).
  if (!densitySet_) images_.setDensity(wantedDensity_), densitySet_ = true;
  resizing_ = true;
  wholeNext_ = true;
}

void Renderer::quad(SDL_Texture* texture, const SDL_FRect& uv, bool rotated, const Affine& world, float x, float y,
                    float w, float h, SDL_Color color, SDL_BlendMode blend) {
  if (!texture || w == 0 || h == 0) return;
  // A mirrored quad has a negative scale and would get a negative size as a copy, so it goes the
  // way of the turned ones, corner by corner.
  if (!rotated && world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0) {
    copy(texture, uv, world, x, y, w, h, color, blend);
    return;
  }
  // Corners top-left, top-right, bottom-right, bottom-left (local y up).
  const Vec2 local[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
  // Texture rows run downwards while local y runs up, so the top-left corner at y + h takes the
  // texture's (0, 0).
  const float sprite[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = box_.toPixel(world.apply(local[i]));
    float su = sprite[i][0], sv = sprite[i][1];
    // A frame stored turned a quarter clockwise: its top edge lies along the right.
    if (rotated) {
      // `su` is overwritten before `sv` needs its old value. The picture's top-left (0, 0) is read
      // from (1, 0) and its top-right (1, 0) from (1, 1), so its top edge runs down the right side
      // of the stored frame.
      const float t = su;
      su = 1 - sv;
      sv = t;
    }
    v[i].position = {p.x, p.y};
    v[i].color = color;
    v[i].tex_coord = {uv.x + su * uv.w, uv.y + sv * uv.h};
  }
  CoverCache::Piece piece{.kind = CoverCache::Piece::Kind::Quad, .texture = texture, .color = color, .blend = blend};
  std::copy(std::begin(v), std::end(v), piece.corners);
  put(piece);
}

void Renderer::put(const CoverCache::Piece& piece) {
  if (print_) print_->add(piece);
  else if (ground_.taking()) ground_.add(piece);
  else if (above_.taking()) above_.add(piece);
  else {
    if (clearPending_ && !piece.hides(clearing_)) clearWindow();
    clearPending_ = false;
    CoverCache::draw(renderer_, piece);
  }
}

void Renderer::clearWindow() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer_, &clearing_);
}

void Renderer::finishGround() {
  if (clearPending_ && !(ground_.taking() && ground_.hides(clearing_))) clearWindow();
  clearPending_ = false;
  ground_.finish();
}

// Holds a size to the texture's own when it is less than `kSnap` away, else rounds it. For a
// texture 100 wide, 100.7 gives 100 and 100.8 gives 101.
int Renderer::snap(float v, int exact) {
  const long r = std::lround(v);
  return std::abs(v - static_cast<float>(exact)) < kSnap ? exact : static_cast<int>(r);
}

// Takes the whole size from the texture itself; a cropped picture must use the other overload, as
// its texture is smaller than the picture.
bool Renderer::place(SDL_Texture* texture, const SDL_FRect& uv, const Affine& world, float x, float y, float w, float h,
                     SDL_Rect& src, SDL_Rect& dst) const {
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  return place(tw, th, uv, world, x, y, w, h, src, dst);
}

// Works out the texels to read and the output pixels to fill for an upright rectangle. The whole
// size is passed in, so a picture of which only a part is kept can be placed as if it were
// complete.
bool Renderer::place(int tw, int th, const SDL_FRect& uv, const Affine& world, float x, float y, float w, float h,
                     SDL_Rect& src, SDL_Rect& dst) const {
  // At least one texel is read in each direction, even when the part rounds to nothing.
  src = {static_cast<int>(std::lround(uv.x * static_cast<float>(tw))), static_cast<int>(std::lround(uv.y * static_cast<float>(th))),
         std::max(1, static_cast<int>(std::lround(uv.w * static_cast<float>(tw)))),
         std::max(1, static_cast<int>(std::lround(uv.h * static_cast<float>(th))))};
  const Vec2 topLeft = box_.toPixel(world.apply({x, y + h}));
  const Vec2 bottomRight = box_.toPixel(world.apply({x + w, y}));
  // A texture drawn at its own size stays pixel for pixel, so text stays sharp.
  dst = {static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
         snap(bottomRight.x - topLeft.x, src.w), snap(bottomRight.y - topLeft.y, src.h)};
  // False when the copy rounds away: 0.3 pixels wide from 40 texels gives 0. From a single white
  // texel the same 0.3 snaps to 1, so thin lines stay visible. `src` and `dst` are filled in
  // either way.
  return dst.w > 0 && dst.h > 0;
}

void Renderer::copy(SDL_Texture* texture, const SDL_FRect& uv, const Affine& world, float x, float y, float w, float h,
                    SDL_Color color, SDL_BlendMode blend) {
  // An upright quad is a plain copy: the software renderer blits it row by row instead of
  // filling two triangles pixel by pixel.
  SDL_Rect src, dst;
  if (place(texture, uv, world, x, y, w, h, src, dst)) blit(texture, src, dst, color, blend);
}

void Renderer::blit(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color color, SDL_BlendMode blend) {
  // A scaled copy is the same picture: the walk that only looks leaves the copies be.
  if (!print_ && (src.w != dst.w || src.h != dst.h)) {
    if (SDL_Texture* scaled = scaled_.find(texture, src, dst.w, dst.h)) {
      put({.kind = CoverCache::Piece::Kind::Copy, .texture = scaled, .src = {0, 0, dst.w, dst.h}, .dst = dst, .color = color,
           .blend = blend});
      return;
    }
  }
  put({.kind = CoverCache::Piece::Kind::Copy, .texture = texture, .src = src, .dst = dst, .color = color, .blend = blend});
}

// Whether a picture with a see-through opening can be split into a part that is copied and a part
// that is blended. It must be upright and at full alpha: a faded one lets the ground through
// everywhere. `src` and `dst` are to be used only when this returns true.
bool Renderer::framed(const ImageLibrary::Image& img, const Affine& world, engine::Size size, SDL_Color color,
                      SDL_Rect& src, SDL_Rect& dst) const {
  if (!img.hasOpen || !img.texture || color.a != 255 || img.rotated || world.b != 0 || world.c != 0 || world.a <= 0 ||
      world.d <= 0 || !place(img.texture, img.uv, world, 0, 0, size.width, size.height, src, dst))
    return false;
  // Only a whole picture drawn pixel for pixel: its open part is then where it lands.
  int tw = 0, th = 0;
  SDL_QueryTexture(img.texture, nullptr, nullptr, &tw, &th);
  // With texture, source and target of one size, a texel's place in the picture is its pixel
  // offset from `dst`, so `img.open` can be used on screen without scaling.
  return src.x == 0 && src.y == 0 && src.w == tw && src.h == th && dst.w == tw && dst.h == th;
}

bool Renderer::hidden(const engine::Node* node) {
  if (!hiding_) return false;
  if (node != hiding_) return true;
  hiding_ = nullptr;
  return false;
}

bool Renderer::coversView(const SDL_FRect& r) const {
  const SDL_Rect view = viewRect();
  return r.x <= static_cast<float>(view.x) && r.y <= static_cast<float>(view.y) &&
         r.x + r.w >= static_cast<float>(view.x + view.w) && r.y + r.h >= static_cast<float>(view.y + view.h);
}

void Renderer::findOccluder(const engine::Director& director) {
  occluder_ = nullptr;
  engine::Scene* scene = director.visibleScene();
  if (!scene) return;
  const auto spans = [&](const Affine& world, engine::Size size) {
    const Vec2 a = box_.toPixel(world.apply({0, size.height})), b = box_.toPixel(world.apply({size.width, 0}));
    return coversView({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
  };
  inDrawOrder(scene, Affine{}, 1, [&](engine::Node* node, const Affine& world, float opacity) {
    // Full strength and upright only: then what is laid is its own colour, beneath it
    // nothing shows.
    if (opacity < 1 || world.b != 0 || world.c != 0) return;
    if (const auto* c = node->asLayerColor()) {
      if (c->blendMode() == engine::BlendMode::Normal && spans(world, c->contentSize())) occluder_ = node;
    } else if (const auto* s = node->asSprite()) {
      // A picture painted already, opaque throughout (a page, a curtain drawn up).
      const ImageLibrary::Image* img = images_.kept(s->imageName(), s->isFrame());
      if (!img || img->rotated || tint(s->color(), opacity).a != 255) return;
      const bool opaque = img->solid ? img->fill.a == 255 : img->texture && img->opaque && !img->cropped;
      SDL_Rect src, dst;
      if (!opaque) return;
      if (img->solid ? spans(world, s->contentSize())
                     : place(img->texture, img->uv, world, 0, 0, s->contentSize().width, s->contentSize().height, src, dst) &&
                           coversView(toFRect(dst)))
        occluder_ = node;
    }
  });
}

void Renderer::findCover(engine::Node* root, const Affine& parent, float parentOpacity) {
  hiding_ = occluder_;
  inDrawOrder(root, parent, parentOpacity, [this](engine::Node* node, const Affine& world, float opacity) {
    if (hidden(node)) return;
    const auto* s = node->asSprite();
    if (!s) return;
    const ImageLibrary::Image& img = images_.sprite(s->imageName(), s->isFrame(), s->contentSize());
    SDL_Rect src, dst;
    const SDL_Rect view = viewRect();
    if (framed(img, world, s->contentSize(), tint(s->color(), opacity), src, dst) && coversView(toFRect(dst))) {
      const SDL_Rect open{dst.x + img.open.x, dst.y + img.open.y, img.open.w, img.open.h};
      cover_ = node;
      if (SDL_IntersectRect(&open, &view, &coverOpen_) == SDL_FALSE) coverOpen_ = {view.x, view.y, 0, 0};
    }
  });
}

// Fractions are cut off, not rounded: a box at 10.7 starts at pixel 10. The cover test, the bars
// and the clip in `draw` all use this one rectangle, so they agree at the edges.
SDL_Rect Renderer::viewRect() const {
  return {static_cast<int>(box_.x), static_cast<int>(box_.y), static_cast<int>(box_.width), static_cast<int>(box_.height)};
}

void Renderer::veil(const SDL_FRect& r, SDL_Color fill) {
  if (fill.a == 0) return;
  if (print_) {
    print_->add(r), print_->add(fill);
    return;
  }
  // Over the frame it may be kept in a texture with an alpha channel, which a picture
  // without one blended onto would leave opaque: there it is a filled rectangle.
  if (fill.a == 255 || above_.taking()) {
    put({.kind = CoverCache::Piece::Kind::Fill, .fill = r, .color = fill, .blend = SDL_BLENDMODE_BLEND});
    return;
  }
  // A faint curtain over the view: the software renderer blends a filled rectangle pixel
  // by pixel through its general path, but lays a picture without an alpha channel over
  // at one strength far faster. Strips of such a picture, in the curtain's colour.
  const int width = std::max(1, outputWidth_);
  if (!swatch_ || swatchW_ != width) {
    if (swatch_) SDL_DestroyTexture(swatch_);
    swatch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, kSwatchRows);
    swatchW_ = width;
    swatchColor_ = {0, 0, 0, 0};
    if (!swatch_) {
      put({.kind = CoverCache::Piece::Kind::Fill, .fill = r, .color = fill, .blend = SDL_BLENDMODE_BLEND});
      return;
    }
  }
  if (swatchColor_.r != fill.r || swatchColor_.g != fill.g || swatchColor_.b != fill.b || swatchColor_.a == 0) {
    const std::vector<Uint32> px(static_cast<size_t>(width) * kSwatchRows,
                                 0xFF000000u | static_cast<Uint32>(fill.r) << 16 | static_cast<Uint32>(fill.g) << 8 | fill.b);
    SDL_UpdateTexture(swatch_, nullptr, px.data(), width * 4);
    swatchColor_ = {fill.r, fill.g, fill.b, 255};
  }
  finishGround();  // the strip's picture changes with the curtain's colour
  // Whole pixels as the renderer's own fill takes them, within the output (the strip is
  // as wide as the output).
  const int left = static_cast<int>(r.x), right = left + static_cast<int>(r.w);
  const int x = std::max(0, left), w = std::min(width, right) - x;
  const int y = static_cast<int>(r.y), h = static_cast<int>(r.h);
  for (int top = 0; w > 0 && top < h; top += kSwatchRows) {
    const int rows = std::min(kSwatchRows, h - top);
    CoverCache::draw(renderer_, {.kind = CoverCache::Piece::Kind::Copy, .texture = swatch_, .src = {0, 0, w, rows},
                                 .dst = {x, y + top, w, rows}, .color = {255, 255, 255, fill.a}, .blend = SDL_BLENDMODE_BLEND});
  }
}

void Renderer::drawSprite(const engine::Sprite* s, const Affine& world, float opacity) {
  const engine::Size size = s->contentSize();
  const ImageLibrary::Image& img = images_.sprite(s->imageName(), s->isFrame(), size);
  const SDL_Color color = tint(s->color(), opacity);
  // A texture let go of and another made at its address would pass for it.
  if (print_) print_->add(s->imageName());
  if (img.solid && world.b == 0 && world.c == 0) {
    // A curtain of one colour: a filled rectangle costs far less than a faded picture.
    const Vec2 a = box_.toPixel(world.apply({0, size.height})), b = box_.toPixel(world.apply({size.width, 0}));
    const SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    const SDL_Color fill{static_cast<Uint8>(img.fill.r * color.r / 255), static_cast<Uint8>(img.fill.g * color.g / 255),
                         static_cast<Uint8>(img.fill.b * color.b / 255), static_cast<Uint8>(img.fill.a * color.a / 255)};
    veil(r, fill);
    return;
  }
  SDL_Rect src, dst;
  if (framed(img, world, size, color, src, dst)) {
    // Round the open part the picture covers whatever is behind: copied, not blended.
    const auto part = [&](const SDL_Rect& r, SDL_BlendMode mode) {
      if (r.w > 0 && r.h > 0) blit(img.texture, r, {dst.x + r.x, dst.y + r.y, r.w, r.h}, color, mode);
    };
    forStripsAround({0, 0, src.w, src.h}, img.open, [&](const SDL_Rect& r) { part(r, SDL_BLENDMODE_NONE); });
    part(img.open, SDL_BLENDMODE_BLEND);
    return;
  }
  // A picture that covers all it spans, drawn at full strength, needs no blending.
  const SDL_BlendMode blend = img.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (img.hasShown && img.texture) {
    // Only the part that shows: a clear picture is not drawn at all, and one drawn
    // pixel for pixel is drawn from where anything shows.
    const SDL_Rect& part = img.shown;
    if (part.w <= 0 || part.h <= 0) return;
    int tw = img.wholeW, th = img.wholeH;
    if (!img.cropped) SDL_QueryTexture(img.texture, nullptr, nullptr, &tw, &th);
    if (!img.rotated && world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0 &&
        place(tw, th, img.uv, world, 0, 0, size.width, size.height, src, dst) && src.x == 0 && src.y == 0 &&
        src.w == tw && src.h == th && dst.w == tw && dst.h == th) {
      const SDL_Rect from = img.cropped ? SDL_Rect{0, 0, part.w, part.h} : part;
      blit(img.texture, from, {dst.x + part.x, dst.y + part.y, part.w, part.h}, color, blend);
      return;
    }
    if (img.cropped) {
      // Drawn scaled or turned: the part kept, where it lies in the whole picture (y up).
      const float kx = size.width / static_cast<float>(tw), ky = size.height / static_cast<float>(th);
      quad(img.texture, img.uv, img.rotated, world, static_cast<float>(part.x) * kx,
           static_cast<float>(th - part.y - part.h) * ky, static_cast<float>(part.w) * kx, static_cast<float>(part.h) * ky,
           color, blend);
      return;
    }
  }
  quad(img.texture, img.uv, img.rotated, world, 0, 0, size.width, size.height, color, blend);
}

void Renderer::drawLabel(const engine::Label* l, const Affine& world, float opacity) {
  if (!Translator::shared().japanese()) {
    drawWords(l, world, opacity);
    return;
  }
  drawOwnWords(l, world, opacity);
}

void Renderer::drawOwnWords(const engine::Label* l, const Affine& world, float opacity) {
  if (l->string().empty()) return;
  if (print_) print_->add(l->string()), print_->add(l->fontSize());
  const auto* item = dynamic_cast<const engine::MenuItemLabel*>(l->parent());
  const float shade = item && item->isSelected() ? kHeldLabelShade : 1;
  const float ppp = box_.scale * worldScale(world);
  const float height = l->contentSize().height;
  if (l->isBitmapFont()) {
    if (const TextRenderer::BitmapFont* bf = text_.bitmapFont(l->fontName())) {
      const auto layout = bf->file.layout(l->string());
      const SDL_Color c = tint(l->color(), opacity, shade);
      for (const auto& g : layout.glyphs) {
        if (g.glyph->page < 0 || static_cast<size_t>(g.glyph->page) >= bf->pages.size()) continue;
        SDL_Texture* page = bf->pages[static_cast<size_t>(g.glyph->page)];
        int pw = 1, ph = 1;
        SDL_QueryTexture(page, nullptr, nullptr, &pw, &ph);
        const SDL_FRect uv{static_cast<float>(g.glyph->x) / static_cast<float>(pw), static_cast<float>(g.glyph->y) / static_cast<float>(ph),
                           static_cast<float>(g.glyph->width) / static_cast<float>(pw), static_cast<float>(g.glyph->height) / static_cast<float>(ph)};
        quad(page, uv, false, world, static_cast<float>(g.x), height - static_cast<float>(g.y + g.glyph->height),
             static_cast<float>(g.glyph->width), static_cast<float>(g.glyph->height), c);
      }
      return;
    }
    const TextRenderer::BitmapStyle style = TextRenderer::styleOf(l->fontName());
    const engine::Color3 shaded{channel(l->color().r * shade), channel(l->color().g * shade), channel(l->color().b * shade)};
    const SDL_Color c = multiply(style.color, shaded, opacity);
    const TextRenderer::Text* t = text_.styled(l->fontName(), l->string(), ppp, {c.r, c.g, c.b});
    if (!t) return;
    const float w = static_cast<float>(t->width) / t->pixelsPerPoint, h = static_cast<float>(t->height) / t->pixelsPerPoint;
    quad(t->texture, {0, 0, 1, 1}, false, world, 0, height - h, w, h, SDL_Color{255, 255, 255, c.a});
    return;
  }
  const SDL_Color c = tint(l->color(), opacity, shade);
  const TextRenderer::Text* t = text_.trueType(l->fontName(), l->fontSize(), l->string(), ppp, {c.r, c.g, c.b});
  if (!t) return;
  const float w = static_cast<float>(t->width) / t->pixelsPerPoint, h = static_cast<float>(t->height) / t->pixelsPerPoint;
  quad(t->texture, {0, 0, 1, 1}, false, world, 0, height - h, w, h, SDL_Color{255, 255, 255, c.a});
}

void Renderer::drawAtAnchor(const engine::Label* l, const TextRenderer::Text* t, const Affine& world, float fit,
                            SDL_Color color) {
  const engine::Size words{static_cast<float>(t->width) / t->pixelsPerPoint, static_cast<float>(t->height) / t->pixelsPerPoint};
  const engine::Rect at = LabelWords::place(*l, words, fit);
  quad(t->texture, {0, 0, 1, 1}, false, world, at.x, at.y, at.width, at.height, color);
}

void Renderer::drawWords(const engine::Label* l, const Affine& world, float opacity) {
  const auto line = std::find(std::begin(kTextNames), std::end(kTextNames), l->name());
  if (line != std::end(kTextNames) && l->parent()) {
    if (line == std::begin(kTextNames)) drawTextBox(l, world, opacity);
    return;
  }
  if (l->string().empty()) return;
  const std::string words = Translator::shared().text(l->string());
  const auto* item = dynamic_cast<const engine::MenuItemLabel*>(l->parent());
  const float shade = item && item->isSelected() ? kHeldLabelShade : 1;
  const float scale = worldScale(world);
  if (scale <= 0) return;
  const float ppp = box_.scale * scale;
  const bool ownFont = l->isBitmapFont() && words == l->string() && text_.bitmapFont(l->fontName());
  if (ownFont) {
    // The game's own bitmap font holds these glyphs: drawn as the game draws them.
    drawOwnWords(l, world, opacity);
    return;
  }
  if (l->isBitmapFont()) {
    const TextRenderer::BitmapStyle style = TextRenderer::styleOf(l->fontName());
    const engine::Color3 shaded{channel(l->color().r * shade), channel(l->color().g * shade), channel(l->color().b * shade)};
    const SDL_Color c = multiply(style.color, shaded, opacity);
    const TextRenderer::Text* t = text_.styled(l->fontName(), words, ppp, {c.r, c.g, c.b});
    if (!t) return;
    const float fit = LabelWords::fit(*l, static_cast<float>(t->width) / t->pixelsPerPoint, scale);
    drawAtAnchor(l, t, world, fit, SDL_Color{255, 255, 255, c.a});
    return;
  }
  const SDL_Color c = tint(l->color(), opacity, shade);
  const TextRenderer::Text* t = text_.trueType(l->fontName(), l->fontSize(), words, ppp, {c.r, c.g, c.b});
  if (!t) return;
  const float fit = LabelWords::fit(*l, static_cast<float>(t->width) / t->pixelsPerPoint, scale);
  if (fit < 1) {
    // Drawn smaller, rendered at the size it is drawn so it stays sharp.
    const TextRenderer::Text* small = text_.trueType(l->fontName(), l->fontSize() * fit, words, ppp, {c.r, c.g, c.b});
    drawAtAnchor(l, small ? small : t, world, small ? 1 : fit, SDL_Color{255, 255, 255, c.a});
    return;
  }
  drawAtAnchor(l, t, world, 1, SDL_Color{255, 255, 255, c.a});
}

void Renderer::drawTextBox(const engine::Label* first, const Affine& world, float opacity) {
  const engine::Node* box = first->parent();
  std::vector<std::string> lines;
  for (const char* name : kTextNames) {
    const auto* l = box->getChildByName(name);
    const auto* label = l ? l->asLabel() : nullptr;
    lines.push_back(label ? label->string() : std::string());
  }
  const unsigned language = Translator::shared().generation();
  if (lines != boxKey_ || language != boxLanguage_) {
    boxKey_ = lines;
    boxLanguage_ = language;
    const float size = kTextLineSize * kTextLineScale;
    boxLayout_ = TextBoxWords::layout(lines, kTextLineWidth, [&](const std::string& s) {
      return text_.measureWords(first->fontName(), size, s).width;
    });
  }
  const float own = first->scale();
  const float scale = worldScale(world);
  if (own <= 0 || scale <= 0) return;
  // Each line at the box's size times the layout's, in the first label's own points,
  // from the first line's place down by the (closer) line spacing.
  const float size = first->fontSize() * kTextLineScale * boxLayout_.scale / own;
  const SDL_Color c = tint(first->color(), opacity, 1);
  const float middle = first->contentSize().height * first->anchorPoint().y;
  for (size_t i = 0; i < boxLayout_.lines.size(); ++i) {
    if (boxLayout_.lines[i].empty()) continue;
    const TextRenderer::Text* t = text_.trueType(first->fontName(), size, boxLayout_.lines[i], box_.scale * scale, {c.r, c.g, c.b});
    if (!t) continue;
    const float w = static_cast<float>(t->width) / t->pixelsPerPoint, h = static_cast<float>(t->height) / t->pixelsPerPoint;
    const float centre = middle - static_cast<float>(i) * kTextLineSpacing * boxLayout_.scale / own;
    quad(t->texture, {0, 0, 1, 1}, false, world, 0, centre - h / 2, w, h, SDL_Color{255, 255, 255, c.a});
  }
}

// Inverts by reading the pixels back, turning them over on the CPU and copying them onto the same
// place, for renderers that refuse the inverting blend. It works on the upright box round the
// layer's four corners.
void Renderer::invertRegion(const Affine& world, engine::Size size) {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const Vec2 corner : {Vec2{0, 0}, Vec2{size.width, 0}, Vec2{0, size.height}, Vec2{size.width, size.height}}) {
    const Vec2 p = box_.toPixel(world.apply(corner));
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Kept within the letterbox, so the bars beside the view are neither read nor inverted.
  SDL_Rect r{static_cast<int>(std::max(minX, box_.x)), static_cast<int>(std::max(minY, box_.y)), 0, 0};
  r.w = static_cast<int>(std::min(maxX, box_.x + box_.width)) - r.x;
  r.h = static_cast<int>(std::min(maxY, box_.y + box_.height)) - r.y;
  if (r.w <= 0 || r.h <= 0) return;
  std::vector<Uint32> pixels(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
  // When reading back fails the picture is left as it was.
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, pixels.data(), r.w * 4) != 0) return;
  // Flips the three colour bytes and sets the alpha to full: 0xFF204060 becomes 0xFFDFBF9F.
  for (Uint32& p : pixels) p = 0xFF000000u | (~p & 0x00FFFFFFu);
  // The texture grows to the largest width and height met so far and is then reused, with the
  // region in its top-left corner.
  if (!scratch_ || scratchW_ < r.w || scratchH_ < r.h) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratchW_ = std::max(scratchW_, r.w);
    scratchH_ = std::max(scratchH_, r.h);
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
    if (!scratch_) return;
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
  }
  const SDL_Rect src{0, 0, r.w, r.h};
  SDL_UpdateTexture(scratch_, &src, pixels.data(), r.w * 4);
  // The copy obeys the clip in force, so under a frame the inverted pixels land just in its
  // opening.
  SDL_RenderCopy(renderer_, scratch_, &src, &r);
}

void Renderer::drawColorLayer(const engine::LayerColor* layer, const Affine& world, float opacity) {
  const engine::Size size = layer->contentSize();
  if (layer->blendMode() == engine::BlendMode::InvertDestination) {
    if (print_) {
      print_->add(world), print_->add(size.width), print_->add(size.height);
      return;
    }
    finishGround();  // it reads what lies beneath
    finishAbove();
    // The blend ignores the layer's alpha: full strength whatever its opacity.
    if (invertMode_ != SDL_BLENDMODE_INVALID) {
      quad(white_, {0, 0, 1, 1}, false, world, 0, 0, size.width, size.height, tint(layer->color(), 1), invertMode_);
    } else {
      invertRegion(world, size);
    }
    return;
  }
  quad(white_, {0, 0, 1, 1}, false, world, 0, 0, size.width, size.height, tint(layer->color(), opacity));
}

void Renderer::drawParticles(const engine::ParticleSystem* p, const Affine& world, float opacity) {
  const ParticleParams& params = images_.particleParams(p->file());
  const ImageLibrary::Image& img = images_.particle(params);
  if (!img.texture) return;
  // Without a GPU, large soft particles are drawn at a fraction of the resolution, and
  // only at the steps of the layer: what the effect looks like at its step's moment.
  const bool soft = softParticles_ && layer_.usable() &&
                    (params.startSize + params.endSize) / 2 >= ParticleLayer::kSoftSize;
  const double at = soft && stepped_ ? ParticleLayer::stepTime(ParticleLayer::step(p->elapsed())) : p->elapsed();
  if (print_) {
    print_->add(static_cast<const void*>(p)), print_->add(img.texture), print_->add(at), print_->add(opacity),
        print_->add(world), print_->add(p->color().r), print_->add(p->color().g), print_->add(p->color().b);
    return;
  }
  finishGround();  // particles change every frame
  finishAbove();
  if (soft && layer_.fresh(p, at, opacity)) {
    layer_.present(box_);
    return;
  }
  ParticleEffect::evaluate(params, at, particles_);
  if (particles_.empty()) return;
  const Letterbox to = soft ? ParticleLayer::box() : box_;
  const float scale = worldScale(world) * to.scale;
  const engine::Color3 c = p->color();
  const auto colorOf = [&](const Particle& q) {
    return SDL_Color{channel(q.color.r * static_cast<float>(c.r)), channel(q.color.g * static_cast<float>(c.g)),
                     channel(q.color.b * static_cast<float>(c.b)), channel(q.color.a * opacity * 255)};
  };
  if (soft) {
    splats_.clear();
    for (const Particle& q : particles_) {
      const Vec2 centre = to.toPixel(world.apply({q.x, q.y}));
      splats_.push_back({centre.x, centre.y, q.size * scale / 2, q.spin * std::numbers::pi_v<float> / 180, colorOf(q)});
    }
    layer_.render(p, at, opacity, img.texture, img.uv, splats_, params.additive);
    layer_.present(box_);
    return;
  }
  vertices_.clear();
  indices_.clear();
  for (const Particle& q : particles_) {
    const Vec2 centre = to.toPixel(world.apply({q.x, q.y}));
    const float half = q.size * scale / 2;
    const float a = q.spin * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(a) * half, sn = std::sin(a) * half;
    const SDL_Color col = colorOf(q);
    const int base = static_cast<int>(vertices_.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : corners) {
      SDL_Vertex v;
      v.position = {centre.x + k[0] * cs - k[1] * sn, centre.y + k[0] * sn + k[1] * cs};
      v.color = col;
      v.tex_coord = {img.uv.x + (k[0] + 1) / 2 * img.uv.w, img.uv.y + (k[1] + 1) / 2 * img.uv.h};
      vertices_.push_back(v);
    }
    for (int i : kQuadIndices) indices_.push_back(base + i);
  }
  const SDL_BlendMode blend = params.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  SDL_SetTextureBlendMode(img.texture, blend);
  SDL_RenderGeometry(renderer_, img.texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
}

void Renderer::drawNode(engine::Node* root, const Affine& parent, float parentOpacity) {
  hiding_ = occluder_;
  inDrawOrder(root, parent, parentOpacity, [this](engine::Node* node, const Affine& world, float opacity) {
    if (hidden(node)) return;
    if (node == cover_ && !print_) {
      finishGround();
      const SDL_Rect view = viewRect();
      SDL_RenderSetClipRect(renderer_, &view);
      above_.begin(view, coverOpen_);
    }
    if (const auto* s = node->asSprite()) {
      drawSprite(s, world, opacity);
    } else if (const auto* l = node->asLabel()) {
      drawLabel(l, world, opacity);
    } else if (const auto* c = node->asLayerColor()) {
      drawColorLayer(c, world, opacity);
    } else if (auto* p = dynamic_cast<const engine::ParticleSystem*>(node)) {
      drawParticles(p, world, opacity);
    }
  });
}

void Renderer::drawBanner(const std::string& banner) {
  const Affine id;
  const float top = engine::kDesignSize.height;
  const float width = engine::kDesignSize.width;
  // A long notice (where a damaged save went) wraps to the screen instead of running off it.
  const unsigned language = Translator::shared().generation();
  if (banner != bannerText_ || language != bannerLanguage_) {
    bannerText_ = banner;
    bannerLanguage_ = language;
    bannerLines_ = TextWrap::lines(Translator::shared().text(banner), width - 2 * kBannerMargin,
                                   [this](const std::string& s) { return text_.measureWords(kFont, kBannerText, s).width; });
  }
  const float height = kBannerLine * static_cast<float>(bannerLines_.size()) + kBannerPadding;
  quad(white_, {0, 0, 1, 1}, false, id, 0, top - height, width, height, kBannerColor);
  for (size_t i = 0; i < bannerLines_.size(); ++i) {
    const TextRenderer::Text* t = text_.trueType(kFont, kBannerText, bannerLines_[i], box_.scale);
    if (!t) continue;
    const float w = static_cast<float>(t->width) / t->pixelsPerPoint;
    const float h = static_cast<float>(t->height) / t->pixelsPerPoint;
    const float lineTop = top - kBannerPadding / 2 - kBannerLine * static_cast<float>(i);
    quad(t->texture, {0, 0, 1, 1}, false, id, (width - w) / 2, lineTop - (kBannerLine + h) / 2, w, h,
         SDL_Color{255, 240, 240, 255});
  }
}

void Renderer::drawFocusMark(const engine::MenuItem* item) {
  if (!item) return;
  if (!print_) overlaidLast_ = true;
  const SDL_Rect view{static_cast<int>(box_.x), static_cast<int>(box_.y), static_cast<int>(box_.width),
                      static_cast<int>(box_.height)};
  if (!print_) SDL_RenderSetClipRect(renderer_, &view);
  const Affine id;
  const engine::Rect r = item->worldBoundingBox();
  // An item at the surface's edge (the side buttons) gets its frame drawn just inside
  // the edge rather than cut off by it.
  const float x = std::max(r.x - kFocusPad, 0.0f), y = std::max(r.y - kFocusPad, 0.0f);
  const float w = std::min(r.x + r.width + kFocusPad, engine::kDesignSize.width) - x;
  const float h = std::min(r.y + r.height + kFocusPad, engine::kDesignSize.height) - y;
  quad(white_, {0, 0, 1, 1}, false, id, x, y, w, h, SDL_Color{kHoverLight, kHoverLight, kHoverLight, 255},
       SDL_BLENDMODE_ADD);
  quad(white_, {0, 0, 1, 1}, false, id, x, y, w, kFocusLine, kFocusColor);
  quad(white_, {0, 0, 1, 1}, false, id, x, y + h - kFocusLine, w, kFocusLine, kFocusColor);
  quad(white_, {0, 0, 1, 1}, false, id, x, y, kFocusLine, h, kFocusColor);
  quad(white_, {0, 0, 1, 1}, false, id, x + w - kFocusLine, y, kFocusLine, h, kFocusColor);
  if (!print_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::drawReadout() {
  const TextRenderer::Text* t = text_.trueType(kFont, kReadoutText, readout_, box_.scale);
  if (!t) return;
  const Affine id;
  const float w = static_cast<float>(t->width) / t->pixelsPerPoint, h = static_cast<float>(t->height) / t->pixelsPerPoint;
  const float top = engine::kDesignSize.height;
  // The backing leaves the margin on all sides of the text: 100 x 16 points of text get 108 x 24,
  // in the top-left corner of the screen.
  quad(white_, {0, 0, 1, 1}, false, id, 0, top - h - 2 * kReadoutMargin, w + 2 * kReadoutMargin, h + 2 * kReadoutMargin,
       kReadoutBack);
  quad(t->texture, {0, 0, 1, 1}, false, id, kReadoutMargin, top - h - kReadoutMargin, w, h, SDL_Color{200, 255, 200, 255});
}

void Renderer::finishAbove() {
  // What follows is drawn straight into the output, round the frame's window too: the
  // next frame is drawn whole.
  if (above_.taking()) lastCover_ = nullptr;
  above_.finish();
}

void Renderer::chooseCover(engine::Scene* scene) {
  cover_ = nullptr;
  if (scene) findCover(scene, Affine{}, 1);
  if (cover_ && (coverOpen_.w <= 0 || coverOpen_.h <= 0)) cover_ = nullptr;
}

void Renderer::prepareFrame(const engine::Director& director) {
  // Without a window manager a size change (fullscreen and back) may come with no event.
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (ow != outputWidth_ || oh != outputHeight_) {
    resize();
  } else if (resizing_) {
    resizing_ = false;
  } else if (images_.density() != wantedDensity_) {
    // The size held since the frame before: its pictures are painted anew, once, rather
    // than at every step of a window dragged to a new size.
    images_.setDensity(wantedDensity_);
  }
  findOccluder(director);
  images_.prepare(director, occluder_);
}

void Renderer::finishPainting(const engine::Director& director) {
  findOccluder(director);
  images_.finishPainting(director, occluder_);
}

void Renderer::drawOverScene(const engine::Director& director, const engine::MenuItem* hover, const std::string& banner) {
  if (print_) print_->add(banner), print_->add(readout_);
  if (const int fade = director.transitionOverlay(); fade > 0)
    quad(white_, {0, 0, 1, 1}, false, Affine{}, 0, 0, engine::kDesignSize.width, engine::kDesignSize.height,
         tint(director.transitionColor(), static_cast<float>(fade) / 255.0f));
  if (hover)
    quad(white_, {0, 0, 1, 1}, false, hover->worldTransform(), 0, 0, hover->contentSize().width,
         hover->contentSize().height, SDL_Color{kHoverLight, kHoverLight, kHoverLight, 255}, SDL_BLENDMODE_ADD);
  if (!banner.empty()) drawBanner(banner);
  if (!readout_.empty()) drawReadout();
}

std::uint64_t Renderer::pictureKey(const engine::Director& director, const engine::MenuItem* hover,
                                   const std::string& banner, const engine::MenuItem* focus) {
  prepareFrame(director);
  Print print;
  print_ = &print;
  print.add(outputWidth_), print.add(outputHeight_);
  engine::Scene* scene = director.visibleScene();
  print.add(static_cast<const void*>(scene));
  chooseCover(scene);
  print.add(static_cast<const void*>(cover_));
  if (cover_) print.add(coverOpen_);
  if (scene) drawNode(scene, Affine{}, 1);
  cover_ = nullptr;
  drawOverScene(director, hover, banner);
  drawFocusMark(focus);
  print_ = nullptr;
  return print.value;
}

void Renderer::draw(const engine::Director& director, const engine::MenuItem* hover, const std::string& banner) {
  prepareFrame(director);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  const SDL_Rect view = viewRect();
  engine::Scene* scene = director.visibleScene();
  // What lies under a frame drawn over the whole view is drawn only where the frame lets
  // it show.
  chooseCover(scene);
  drewUnderCover_ = cover_ != nullptr;
  // Drawing into the window's own pixels (the software renderer), a frame whose frame
  // picture is laid from the same kept texture as the frame before, with nothing laid
  // over that one, finds the output round the frame's window as it must be: only the
  // window is drawn again.
  const bool outsideShown = softParticles_ && !wholeNext_ && !overlaidLast_ && above_.presentedKept() && cover_ &&
                            cover_ == lastCover_ && SDL_RectEquals(&coverOpen_, &lastCoverOpen_) == SDL_TRUE;
  lastCover_ = cover_;
  lastCoverOpen_ = coverOpen_;
  wholeNext_ = false;
  // The frame's window is cleared once it is known that what is drawn first does not
  // hide all of it (a backdrop copied over it whole).
  clearing_ = coverOpen_;
  clearPending_ = cover_ != nullptr;
  if (!cover_) {
    SDL_RenderClear(renderer_);
  } else if (!outsideShown) {
    // The frame hides the rest of the view: only the bars need clearing beside its window.
    const SDL_Rect bars[4] = {{0, 0, outputWidth_, view.y},
                              {0, view.y + view.h, outputWidth_, outputHeight_ - view.y - view.h},
                              {0, view.y, view.x, view.h},
                              {view.x + view.w, view.y, outputWidth_ - view.x - view.w, view.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  }
  SDL_RenderSetClipRect(renderer_, cover_ ? &coverOpen_ : &view);
  if (scene) {
    // Through a screen change the pictures of the next screen arrive: the kept bottom of
    // this one is let go of first rather than held beside them.
    if (!director.inTransition()) ground_.begin(cover_ ? coverOpen_ : view);
    drawNode(scene, Affine{}, 1);
    finishGround();
    above_.finish(outsideShown);
    cover_ = nullptr;
  }
  if (clearPending_) clearWindow();
  clearPending_ = false;
  if (!above_.presentedKept()) lastCover_ = nullptr;
  overlaidLast_ = director.transitionOverlay() > 0 || hover || !banner.empty() || !readout_.empty();
  drawOverScene(director, hover, banner);
  SDL_RenderSetClipRect(renderer_, nullptr);
  text_.endFrame();
  scaled_.endFrame();
  images_.endFrame();
  layer_.endFrame();
  ground_.endFrame();
  above_.endFrame();
}
