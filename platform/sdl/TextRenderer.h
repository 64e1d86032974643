// Text for the window: TrueType faces opened once per pixel size (SDL_ttf's own glyph
// cache holds too few glyphs for Japanese), each label's text rendered once into a
// texture kept by (face, size, outline, text) and reused every frame, bitmap fonts
// read from their ".fnt" when present and otherwise drawn with the TrueType face in
// a style per font name. It also measures labels for the engine and lends its face to
// the stand-in art.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/AssetCatalog.h"
#include "engine/Types.h"
#include "platform/common/BitmapFontFile.h"
#include "platform/common/Canvas.h"
#include "platform/common/FontLocator.h"

class TextRenderer : public GlyphSource {
 public:
  // How a bitmap font without its file is drawn.
  struct BitmapStyle {
    float size;
    engine::Color3 color;
  };
  // A rendered text: white (or white with a dark outline) to be tinted when drawn.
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

  // Finds the main face and says which it is (in the log); false when there is none.
  bool open(const std::string& mainFont);
  [[nodiscard]] bool hasFace() const { return main_.has_value(); }

  // The engine's text-measuring hook: the size of a label in design points.
  [[nodiscard]] engine::Size measure(const std::string& font, float size, const std::string& text);
  // The texture of a TrueType label at `pixelsPerPoint` (nullptr for empty text).
  [[nodiscard]] const Text* trueType(const std::string& font, float size, const std::string& text, float pixelsPerPoint);
  // A bitmap-font label drawn with the TrueType face, in the style of its font name.
  [[nodiscard]] const Text* styled(const std::string& fnt, const std::string& text, float pixelsPerPoint);
  // The font file of a bitmap font, when the assets hold it.
  [[nodiscard]] const BitmapFont* bitmapFont(const std::string& fnt);
  [[nodiscard]] static BitmapStyle styleOf(const std::string& fnt);

  // GlyphSource for the stand-in art: one line as an alpha mask.
  bool render(const std::string& text, float pixelSize, GlyphMask& out) override;

  // Drops texts not drawn for a while. Call once per frame.
  void endFrame();
  [[nodiscard]] long textsRendered() const { return rendered_; }
  [[nodiscard]] size_t cachedTexts() const { return cache_.size(); }

 private:
  using Key = std::tuple<std::string, int, int, std::string>;  // face path, pixel size, outline, text
  struct Entry {
    Text text;
    long lastUsed = 0;
  };

  std::optional<FontFace> faceFor(const std::string& font);
  TTF_Font* open(const FontFace& face, int pixelSize, int outline);
  const Text* cached(const FontFace& face, int pixelSize, int outline, const std::string& text, float pixelsPerPoint);
  SDL_Surface* renderSurface(TTF_Font* font, const std::string& text);

  SDL_Renderer* renderer_;
  const engine::AssetCatalog& assets_;
  FontLocator locator_;
  std::optional<FontFace> main_;
  std::map<std::string, std::optional<FontFace>> faces_;
  std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts_;
  std::map<Key, Entry> cache_;
  std::map<std::string, std::unique_ptr<BitmapFont>> bitmapFonts_;  // nullptr: no file
  long frame_ = 0;
  long rendered_ = 0;
  bool ttfOpen_ = false;
};
