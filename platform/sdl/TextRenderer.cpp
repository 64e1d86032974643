// SPDX-License-Identifier: MIT
#include "platform/sdl/TextRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/Label.h"
#include "engine/Log.h"
#include "platform/sdl/DropOldest.h"
#include "platform/common/Translator.h"
#include "engine/Utf8.h"

namespace {

// Draws and measures text with SDL_ttf, and loads bitmap fonts with their page textures. The main
// face has to be set by open first; after that a request picks a face with faceFor or latinFor,
// gets the shared font at the right size, and measures with it or takes a texture from cached. The
// callers that use fonts hold fontLock_, which is not recursive, so the helpers below them expect
// it held and must not lock it again. Failed lookups are remembered like successful ones, and
// endFrame ages the cached textures and frees old ones.
constexpr long kKeepFrames = 600;   // a text not drawn for ten seconds is let go
constexpr long kSweepEvery = 60;
// The outline's width on each side in points, scaled with the text. measure adds it twice, 3
// points in all, to the width and to the height.
constexpr float kOutlinePoints = 1.5f;
constexpr SDL_Color kFill{255, 255, 255, 255};
constexpr SDL_Color kOutline{12, 12, 18, 255};
constexpr int kMaxPixelSize = 512;

struct StyleRow {
  const char* font;
  TextRenderer::BitmapStyle style;
};

// Bitmap fonts drawn with the TrueType face: numbers gold-white, statistics pale,
// the title large.
constexpr StyleRow kStyles[] = {
    {"num-fnt.fnt", {26, {255, 232, 170}}},
    {"white-tamasi.fnt", {26, {236, 236, 246}}},
    {"sou-f.fnt", {26, {226, 218, 196}}},
    {"stats-f.fnt", {20, {198, 204, 224}}},
    {"weapon-f.fnt", {20, {224, 212, 184}}},
    {"title-fnt.fnt", {52, {236, 232, 242}}},
    {"ao-22.fnt", {22, {192, 208, 240}}},
};
// Serves every bitmap font name not in the table. Its size is also the one at which faces are
// opened to find out whether they can be read.
constexpr TextRenderer::BitmapStyle kDefaultStyle{24, {255, 255, 255}};

bool isBitmapName(const std::string& font) { return font.size() > 4 && font.substr(font.size() - 4) == ".fnt"; }

// Rounds to whole pixels, from 1 to 512: 26 points at 1.5 give 39. The result can differ from the
// exact product, so callers work out their scale from the returned size and not from
// pixelsPerPoint.
int pixelSize(float points, float pixelsPerPoint) {
  return std::clamp(static_cast<int>(std::lround(points * pixelsPerPoint)), 1, kMaxPixelSize);
}

// The result is never empty: "" gives one empty line and "a\n" gives "a" and "", so a closing line
// break adds to the measured height.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char ch : text) {
    if (ch == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  lines.push_back(cur);
  return lines;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const engine::AssetCatalog& assets)
    : renderer_(renderer), assets_(assets) {
  ttfOpen_ = TTF_Init() == 0;
  if (!ttfOpen_) engine::log("font: cannot start the font library: %s", TTF_GetError());
}

// Textures go first and need the renderer still alive, so the renderer must outlive this object.
// Fonts are closed before the library quits, and null entries are fonts that failed to load.
TextRenderer::~TextRenderer() {
  for (auto& [key, e] : cache_) SDL_DestroyTexture(e.text.texture);
  for (auto& [name, font] : bitmapFonts_)
    if (font)
      for (SDL_Texture* page : font->pages) SDL_DestroyTexture(page);
  for (auto& [key, f] : fonts_)
    if (f.font) TTF_CloseFont(f.font);
  if (ttfOpen_) TTF_Quit();
}

TextRenderer::BitmapStyle TextRenderer::styleOf(const std::string& fnt) {
  for (const auto& row : kStyles)
    if (fnt == row.font) return row.style;
  return kDefaultStyle;
}

// Tries the named asset, then a system face, and accepts a face only once it has really opened. On
// false the measures fall back to Label::estimate and no text texture is made.
bool TextRenderer::open(const std::string& mainFont) {
  std::lock_guard<std::mutex> lock(fontLock_);
  if (!ttfOpen_) return false;
  if (auto path = assets_.findFile(mainFont)) {
    main_ = FontFace{*path, 0, mainFont};
    if (open(*main_, static_cast<int>(kDefaultStyle.size), 0)) {
      engine::log("font: %s from %s", mainFont.c_str(), path->c_str());
    } else {
      engine::log("font: %s cannot be read; looking for a system font", path->c_str());
      main_.reset();
    }
  }
  if (!main_) {
    main_ = locator_.systemFace();
    if (main_ && open(*main_, static_cast<int>(kDefaultStyle.size), 0)) {
      engine::log("font: %s is not in the assets; using %s (%s, face %d)", mainFont.c_str(), main_->description.c_str(),
                  main_->path.c_str(), main_->index);
    } else {
      main_.reset();
    }
  }
  if (!main_) engine::log("font: no usable font for %s; text is not drawn", mainFont.c_str());
  // Stored even when there is no face, so faceFor does not search for this name again.
  faces_[mainFont] = main_;
  return main_.has_value();
}

// Picks the face by font name alone. A name with no readable file of its own gets the main face,
// and that answer is kept for good, so this must not run before open has settled main_.
std::optional<FontFace> TextRenderer::faceFor(const std::string& font) {
  if (isBitmapName(font)) return main_;
  if (auto it = faces_.find(font); it != faces_.end()) return it->second;
  std::optional<FontFace> face = main_;
  if (auto path = assets_.findFile(font)) {
    face = FontFace{*path, 0, font};
    if (!open(*face, 24, 0)) face = main_;
  }
  faces_[font] = face;
  return face;
}

// Returns the Latin face when the whole text can be drawn in it; nullptr means stay with the main
// face. Japanese as the current language, or Japanese signs in the text, rule it out at once.
const FontFace* TextRenderer::latinFor(const std::string& text) {
  if (Translator::shared().japanese() || Translator::hasJapanese(text)) return nullptr;
  if (!latinLooked_) {
    // Set before the search, so the search and its log line happen once, whether or not a face is
    // found.
    latinLooked_ = true;
    if (auto path = assets_.findFile(kLatinFont)) latin_ = FontFace{*path, 0, kLatinFont};
    // Each candidate is opened as a trial: an asset that cannot be read gives way to the system's
    // Latin face, and if that fails too, latin_ stays empty.
    if (latin_ && !open(*latin_, static_cast<int>(kDefaultStyle.size), 0)) latin_.reset();
    if (!latin_) latin_ = locator_.latinFace();
    if (latin_ && !open(*latin_, static_cast<int>(kDefaultStyle.size), 0)) latin_.reset();
    if (latin_)
      engine::log("font: Latin texts in %s (%s)", latin_->description.c_str(), latin_->path.c_str());
    else
      engine::log("font: no bold Latin serif; Latin texts in the main face");
  }
  if (!latin_) return nullptr;
  // A sign the Latin face lacks (a ☆ in a name) sends the whole text to the main face.
  auto known = latinCovers_.find(text);
  if (known == latinCovers_.end()) {
    // The answers are kept per text, and the whole map is emptied when it grows past its limit; a
    // lost entry only costs another glyph check.
    if (latinCovers_.size() > kBudgetTexts) latinCovers_.clear();
    TTF_Font* f = open(*latin_, static_cast<int>(kDefaultStyle.size), 0);
    bool covered = f != nullptr;
    for (size_t i = 0; covered && i < text.size();) {
      const char32_t cp = engine::nextCodePoint(text, i);
      // Control characters such as a line break have no glyph to draw, so they do not count
      // against the face.
      if (cp >= 0x20 && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) covered = false;
    }
    known = latinCovers_.emplace(text, covered).first;
  }
  return known->second ? &*latin_ : nullptr;
}

// The Latin face stands in for the main face only, also where a font name fell back to it. A font
// with its own file keeps that file whatever the text.
std::optional<FontFace> TextRenderer::faceFor(const std::string& font, const std::string& text) {
  std::optional<FontFace> face = faceFor(font);
  const bool mainFace = face && main_ && face->path == main_->path && face->index == main_->index;
  if (mainFace)
    if (const FontFace* latin = latinFor(text)) return *latin;
  return face;
}

// The font returned is shared by all sizes and outlines of a face. It is set as asked only until
// the next open of the same face, so finish measuring or rendering with it before asking again.
TTF_Font* TextRenderer::open(const FontFace& face, int px, int outline) {
  // One open face per font file, set to the size and outline asked for: a Japanese face
  // holds megabytes of tables, so it is not opened again for every size.
  const auto key = std::make_pair(face.path, face.index);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    OpenFont opened;
    opened.font = TTF_OpenFontIndex(face.path.c_str(), px, face.index);
    if (!opened.font) {
      engine::log("font: cannot open %s: %s", face.path.c_str(), TTF_GetError());
    } else {
      TTF_SetFontHinting(opened.font, TTF_HINTING_LIGHT);
      opened.pixelSize = px;
    }
    // A face that failed is stored with a null font, so it is neither tried nor logged again.
    it = fonts_.emplace(key, opened).first;
  }
  OpenFont& f = it->second;
  if (!f.font) return nullptr;
  // Size and outline are set only when they differ, because SDL_ttf throws away its rendered
  // glyphs on such a change.
  if (f.pixelSize != px) {
    if (TTF_SetFontSize(f.font, px) != 0) return nullptr;
    f.pixelSize = px;
  }
  if (f.outline != outline) {
    TTF_SetFontOutline(f.font, outline);
    f.outline = outline;
  }
  return f.font;
}

// Measures a single line in the face the words will be drawn in, Latin included, while measure
// keeps to the main face.
engine::Size TextRenderer::measureWords(const std::string& font, float size, const std::string& text) {
  std::lock_guard<std::mutex> lock(fontLock_);
  const auto face = faceFor(font, text);
  TTF_Font* f = face ? open(*face, pixelSize(size, 1), 0) : nullptr;
  if (!f) return engine::Label::estimate(font, size, text);
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {0, 0};
  // Undoes the rounding to whole pixels: size 24.4 is measured at 24, so a width of 120 is
  // reported as 122.
  const float scale = size / static_cast<float>(pixelSize(size, 1));
  return {static_cast<float>(w) * scale, static_cast<float>(h) * scale};
}

engine::Size TextRenderer::measure(const std::string& font, float size, const std::string& text) {
  std::lock_guard<std::mutex> lock(fontLock_);
  float points = size;
  float extra = 0;
  // A size of zero or less means a bitmap font. If its file loads, its own layout is the answer;
  // otherwise it is measured as styled would draw it, with the table's size and the outline.
  if (size <= 0) {
    if (const BitmapFont* bf = bitmapFont(font)) {
      const auto layout = bf->file.layout(text);
      return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
    }
    points = styleOf(font).size;
    extra = 2 * kOutlinePoints;
  }
  // Always the main face's measure: the scene is laid out the same in every language,
  // and the window fits the words drawn in its place.
  const auto face = faceFor(font);
  TTF_Font* f = face ? open(*face, pixelSize(points, 1), 0) : nullptr;
  if (!f) return engine::Label::estimate(font, size, text);
  int widest = 0;
  const auto lines = splitLines(text);
  for (const auto& line : lines) {
    int w = 0, h = 0;
    // An empty line adds no width but still counts in the height, which is the line skip times the
    // number of lines.
    if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  const float scale = points / static_cast<float>(pixelSize(points, 1));
  return {static_cast<float>(widest) * scale + extra,
          static_cast<float>(TTF_FontLineSkip(f) * static_cast<int>(lines.size())) * scale + extra};
}

namespace {

// Multiplies each pixel's colour by the ink as the renderer's colour tint would.
void inked(SDL_Surface* s, engine::Color3 ink) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are found through the pitch, since a surface may pad them beyond its width. The shifts
    // below need ARGB8888 pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = row[x];
      // Whole-number scaling: red 200 with ink 128 gives 25600 / 255 = 100. Ink 255 leaves a
      // channel as it is, and alpha is kept, so the edges stay smooth.
      const Uint32 r = ((p >> 16) & 0xFF) * ink.r / 255, g = ((p >> 8) & 0xFF) * ink.g / 255, b = (p & 0xFF) * ink.b / 255;
      row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace

// Wrap width 0 breaks lines only at line breaks in the text. The caller owns the surface returned
// and must free it; it may be null.
SDL_Surface* TextRenderer::renderSurface(TTF_Font* font, const std::string& text) {
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kFill, 0);
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return rgba;
}

// Returns the texture for exactly this face, size, outline, ink and text, rendering it on the
// first request. The cache keeps ownership and endFrame may free it, so callers must not hold the
// pointer across frames.
const TextRenderer::Text* TextRenderer::cached(const FontFace& face, int px, int outline, const std::string& text,
                                               float pixelsPerPoint, engine::Color3 ink) {
  const std::uint32_t inkKey = (std::uint32_t{ink.r} << 16) | (std::uint32_t{ink.g} << 8) | ink.b;
  // Marking the entry as used in this frame is what keeps endFrame from dropping it.
  if (auto it = cache_.find(KeyView{face.path, face.index, px, outline, inkKey, text}); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.text;
  }
  TTF_Font* fill = open(face, px, 0);
  if (!fill) return nullptr;
  SDL_Surface* surface = renderSurface(fill, text);
  if (surface && outline > 0) {
    // This is the same font object as fill, now set to an outline, so the fill had to be rendered
    // before this call. If the edge cannot be made, the text is kept without one.
    TTF_Font* edge = open(face, px, outline);
    SDL_Surface* back = edge ? TTF_RenderUTF8_Blended_Wrapped(edge, text.c_str(), kOutline, 0) : nullptr;
    SDL_Surface* out = back ? SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (back) SDL_FreeSurface(back);
    if (out) {
      // The outlined surface is larger by the outline on every side, so the fill is shifted by
      // that much to sit in its middle.
      SDL_Rect at{outline, outline, surface->w, surface->h};
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, out, &at);
      SDL_FreeSurface(surface);
      surface = out;
    }
  }
  if (!surface) return nullptr;
  // White ink would change nothing and is skipped. Inking comes after the two layers are joined,
  // so the outline is tinted as well.
  if (inkKey != 0xFFFFFFu) inked(surface, ink);
  Entry e;
  e.text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.text.width = surface->w;
  e.text.height = surface->h;
  e.text.pixelsPerPoint = pixelsPerPoint;
  e.lastUsed = frame_;
  SDL_FreeSurface(surface);
  // A failure is not cached, so the next request tries again.
  if (!e.text.texture) return nullptr;
  SDL_SetTextureBlendMode(e.text.texture, SDL_BLENDMODE_BLEND);
  ++rendered_;
  // Four bytes a pixel: a 200 × 30 text counts as 24000 towards the budget.
  e.bytes = static_cast<size_t>(e.text.width) * static_cast<size_t>(e.text.height) * 4;
  bytes_ += e.bytes;
  auto [it, inserted] = cache_.emplace(Key{face.path, face.index, px, outline, inkKey, text}, e);
  return &it->second.text;
}

const TextRenderer::Text* TextRenderer::trueType(const std::string& font, float size, const std::string& text,
                                                 float pixelsPerPoint, engine::Color3 ink) {
  std::lock_guard<std::mutex> lock(fontLock_);
  if (text.empty() || size <= 0) return nullptr;
  const auto face = faceFor(font, text);
  if (!face) return nullptr;
  const int px = pixelSize(size, pixelsPerPoint);
  // Passes on the scale really used: size 18 at 1.3 gives 23.4, drawn at 23 pixels, so about 1.278
  // pixels per point.
  return cached(*face, px, 0, text, static_cast<float>(px) / size, ink);
}

const TextRenderer::Text* TextRenderer::styled(const std::string& fnt, const std::string& text, float pixelsPerPoint,
                                               engine::Color3 ink) {
  std::lock_guard<std::mutex> lock(fontLock_);
  if (text.empty() || !main_) return nullptr;
  const BitmapStyle style = styleOf(fnt);
  const int px = pixelSize(style.size, pixelsPerPoint);
  const float ppp = static_cast<float>(px) / style.size;
  // At 2 pixels per point the outline is 3 pixels. The lower limit of 1 keeps an edge on tiny
  // text, where rounding would give 0.
  const int outline = std::max(1, static_cast<int>(std::lround(kOutlinePoints * ppp)));
  const FontFace* latin = latinFor(text);
  return cached(latin ? *latin : *main_, px, outline, text, ppp, ink);
}

// Loads a bitmap font whole or not at all. A null result is remembered too and sends the caller to
// the TrueType face.
const TextRenderer::BitmapFont* TextRenderer::bitmapFont(const std::string& fnt) {
  if (auto it = bitmapFonts_.find(fnt); it != bitmapFonts_.end()) return it->second.get();
  std::unique_ptr<BitmapFont> font;
  if (auto path = assets_.findFile(fnt)) {
    std::ifstream in(*path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (auto file = BitmapFontFile::parse(ss.str())) {
      font = std::make_unique<BitmapFont>(BitmapFont{std::move(*file), {}});
      const auto dir = std::filesystem::path(*path).parent_path();
      for (const auto& page : font->file.pages()) {
        std::string pagePath = (dir / page).string();
        // A page is looked for beside its font file first, then by name in the asset catalog.
        if (!std::filesystem::is_regular_file(pagePath))
          if (auto found = assets_.findFile(page)) pagePath = *found;
        SDL_Texture* t = IMG_LoadTexture(renderer_, pagePath.c_str());
        if (!t) {
          engine::log("font: %s names a page %s that cannot be read; drawing it with the TrueType face", fnt.c_str(),
                      page.c_str());
          // The pages are plain pointers, so those already loaded must be freed by hand before the
          // font is dropped.
          for (SDL_Texture* p : font->pages) SDL_DestroyTexture(p);
          font.reset();
          break;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        font->pages.push_back(t);
      }
    } else {
      engine::log("font: %s is not a bitmap font file; drawing it with the TrueType face", path->c_str());
    }
  }
  // Taken before the move, which leaves font empty; the map owns the object from then on.
  const BitmapFont* raw = font.get();
  bitmapFonts_[fnt] = std::move(font);
  return raw;
}

// Gives the text as a mask of coverage values instead of a texture. It uses the unwrapped call, so
// the text is treated as one line.
bool TextRenderer::render(const std::string& text, float pixelSize, GlyphMask& out) {
  std::lock_guard<std::mutex> lock(fontLock_);
  if (!main_ || text.empty()) return false;
  const FontFace* latin = latinFor(text);
  // The parameter pixelSize hides the helper of that name here, so the same rounding and limits
  // are written out.
  TTF_Font* f = open(latin ? *latin : *main_, std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize), 0);
  if (!f) return false;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), kFill);
  if (!s) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return false;
  out.width = rgba->w;
  out.height = rgba->h;
  // The mask has one byte a pixel and no padding between rows, unlike the surface, which is read
  // through its pitch. The value is the top byte, alpha.
  out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; ++x)
      out.alpha[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
          static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

void TextRenderer::endFrame() {
  // The count goes up first, so texts drawn in the frame just ended now have lastUsed equal to
  // frame_ - 1, which is why the guard below compares with that.
  ++frame_;
  const auto drop = [this](auto it) {
    SDL_DestroyTexture(it->second.text.texture);
    // Never takes off more than is left, so the total cannot wrap below zero.
    bytes_ -= std::min(bytes_, it->second.bytes);
    return cache_.erase(it);
  };
  // Past the budget, the texts drawn longest ago go first (never one drawn this frame).
  dropOldestWhile(
      cache_, [this] { return bytes_ > kBudgetBytes; }, [](const auto& e) { return e.lastUsed; },
      [this](const auto& e) { return e.lastUsed >= frame_ - 1; }, drop);
  if (frame_ % kSweepEvery != 0) return;
  // With a sweep every 60 frames, a text last used in frame 100 survives the one at 700, being
  // exactly 600 old, and goes at 720.
  for (auto it = cache_.begin(); it != cache_.end();) it = frame_ - it->second.lastUsed > kKeepFrames ? drop(it) : std::next(it);
}
