// SPDX-License-Identifier: MIT
// Text for the window: each TrueType face opened once and set to the size wanted (a
// Japanese face holds megabytes of tables; SDL_ttf's own glyph cache holds too few
// glyphs for Japanese anyway), each label's text rendered once into a texture kept by (face, size, outline, text) and reused every frame, bitmap fonts
// read from their ".fnt" when present and otherwise drawn with the TrueType face in
// a style per font name. It also measures labels for the engine and lends its face to
// the stand-in art.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/AssetCatalog.h"
#include "engine/Types.h"
#include "platform/common/BitmapFontFile.h"
#include "platform/standin/art/Canvas.h"
#include "platform/common/FontLocator.h"

class TextRenderer : public GlyphSource {
 public:
  // How a bitmap font without its file is drawn.
  struct BitmapStyle {
    float size;
    engine::Color3 color;
  };
  // A rendered text in its ink (white, or white with a dark outline, times the ink), so
  // it is drawn without a colour tint: a tinted copy takes the software renderer's slow
  // path.
  struct Text {
    SDL_Texture* texture = nullptr;
    int width = 0;   // pixels
    int height = 0;
    float pixelsPerPoint = 1;
  };
  // A bitmap font read from its file, with its page pictures.
  struct BitmapFont {
    BitmapFontFile file;
    std::vector<SDL_Texture*> pages;
  };

  TextRenderer(SDL_Renderer* renderer, const engine::AssetCatalog& assets);
  ~TextRenderer() override;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The English edition's face when the assets hold it; else a bold Latin serif of the system.
  static constexpr const char* kLatinFont = "LinLibertine_RB.otf";

  // Finds the main face and says which it is (in the log); false when there is none.
  bool open(const std::string& mainFont);
  [[nodiscard]] bool hasFace() const { return main_.has_value(); }

  // The engine's text-measuring hook: the size of a label in design points.
  [[nodiscard]] engine::Size measure(const std::string& font, float size, const std::string& text);
  // The size of a text as it is drawn (in the English edition's face when it is Latin).
  [[nodiscard]] engine::Size measureWords(const std::string& font, float size, const std::string& text);
  // The texture of a TrueType label at `pixelsPerPoint` (nullptr for empty text).
  [[nodiscard]] const Text* trueType(const std::string& font, float size, const std::string& text, float pixelsPerPoint,
                                     engine::Color3 ink = {});
  // A bitmap-font label drawn with the TrueType face, in the style of its font name.
  [[nodiscard]] const Text* styled(const std::string& fnt, const std::string& text, float pixelsPerPoint,
                                   engine::Color3 ink = {});
  // The font file of a bitmap font, when the assets hold it.
  [[nodiscard]] const BitmapFont* bitmapFont(const std::string& fnt);
  [[nodiscard]] static BitmapStyle styleOf(const std::string& fnt);

  // GlyphSource for the stand-in art: one line as an alpha mask. Safe to call from the
  // painter's thread: every use of the font library holds one lock.
  bool render(const std::string& text, float pixelSize, GlyphMask& out) override;

  // Text textures kept while unused, most recently drawn first, up to this many bytes
  // (a screen's texts at 960 x 600 take under one).
  static constexpr size_t kBudgetBytes = 2u << 20;

  // Drops texts not drawn for a while, and the least recently drawn past the budget.
  // Call once per frame.
  void endFrame();
  [[nodiscard]] size_t textureBytes() const { return bytes_; }
  [[nodiscard]] long textsRendered() const { return rendered_; }
  [[nodiscard]] size_t cachedTexts() const { return cache_.size(); }

 private:
  // A text's face (path and index), pixel size, outline, ink and string. Looked up through a
  // view, so a frame that finds its texts builds no strings.
  struct Key {
    std::string path;
    int index = 0, pixelSize = 0, outline = 0;
    std::uint32_t ink = 0;
    std::string text;
  };
  struct KeyView {
    std::string_view path;
    int index = 0, pixelSize = 0, outline = 0;
    std::uint32_t ink = 0;
    std::string_view text;
  };
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.index, a.pixelSize, a.outline, a.ink) < std::tie(b.index, b.pixelSize, b.outline, b.ink) ||
             (std::tie(a.index, a.pixelSize, a.outline, a.ink) == std::tie(b.index, b.pixelSize, b.outline, b.ink) &&
              std::pair<std::string_view, std::string_view>(a.path, a.text) <
                  std::pair<std::string_view, std::string_view>(b.path, b.text));
    }
  };
  struct Entry {
    Text text;
    size_t bytes = 0;
    long lastUsed = 0;
  };

  std::optional<FontFace> faceFor(const std::string& font);
  // The face a text is drawn in: the English edition's Latin serif for a text in the
  // main face with no Japanese in it, else the font's own face.
  std::optional<FontFace> faceFor(const std::string& font, const std::string& text);
  const FontFace* latinFor(const std::string& text);
  TTF_Font* open(const FontFace& face, int pixelSize, int outline);
  const Text* cached(const FontFace& face, int pixelSize, int outline, const std::string& text, float pixelsPerPoint,
                     engine::Color3 ink);
  SDL_Surface* renderSurface(TTF_Font* font, const std::string& text);

  SDL_Renderer* renderer_;
  const engine::AssetCatalog& assets_;
  std::mutex fontLock_;  // SDL_ttf and the open faces, shared with the painter's thread
  FontLocator locator_;
  std::optional<FontFace> main_;
  std::optional<FontFace> latin_;
  bool latinLooked_ = false;
  std::unordered_map<std::string, bool> latinCovers_;  // texts the Latin face has every glyph of
  static constexpr size_t kBudgetTexts = 4096;
  std::map<std::string, std::optional<FontFace>> faces_;
  struct OpenFont {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    int outline = 0;
  };
  std::map<std::pair<std::string, int>, OpenFont> fonts_;  // by face path and index
  std::map<Key, Entry, KeyLess> cache_;
  size_t bytes_ = 0;
  std::map<std::string, std::unique_ptr<BitmapFont>> bitmapFonts_;  // nullptr: no file
  long frame_ = 0;
  long rendered_ = 0;
  bool ttfOpen_ = false;
};
