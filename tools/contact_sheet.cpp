// kurogiri-contact-sheet FILE.png [--columns N] [--scale S]: paints every monster and
// person of the stand-in art with its name under it into one PNG, for those who work
// on the art. Names are set in the same system face the game uses.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/common/ContactSheet.h"
#include "platform/common/FontLocator.h"

namespace {

// Paints the contact sheet into a PNG, using SDL_ttf directly. The main function checks the
// arguments, starts SDL_ttf, looks for a system face and hands ContactSheet::paint a glyph source.
// That source turns a string into a mask of alpha values and keeps one open font per pixel size
// until it is destroyed. Without a face the sheet is painted with a null source, which does not
// change the exit status.
class TtfGlyphs : public GlyphSource {
 public:
  explicit TtfGlyphs(FontFace face) : face_(std::move(face)) {}
  ~TtfGlyphs() override {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  }
  // The fonts are owned here, so a copy would close the same ones twice.
  TtfGlyphs(const TtfGlyphs&) = delete;
  TtfGlyphs& operator=(const TtfGlyphs&) = delete;

  bool render(const std::string& text, float pixelSize, GlyphMask& out) override {
    // Rounds to the nearest whole size, at least 1: 12.4 gives 12, 12.5 gives 13 and 0.3 gives 1.
    const int size = std::max(1, static_cast<int>(pixelSize + 0.5f));
    // A size not seen before gets a null entry, and the reference lets the open below fill it in
    // place.
    TTF_Font*& font = fonts_[size];
    if (!font) font = TTF_OpenFontIndex(face_.path.c_str(), size, face_.index);
    if (!font) return false;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    // RGBA32 fixes the byte order, so alpha is byte 3 of each pixel on any platform.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return false;
    out.width = s->w;
    out.height = s->h;
    out.alpha.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
      // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes; the mask is
      // packed with no padding.
      const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
      for (int x = 0; x < s->w; ++x) out.alpha[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] = row[x * 4 + 3];
    }
    SDL_FreeSurface(s);
    return true;
  }

 private:
  FontFace face_;
  std::map<int, TTF_Font*> fonts_;
};

int usage() {
  std::fprintf(stderr, "usage: kurogiri-contact-sheet FILE.png [--columns N] [--scale S]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  int columns = 10;
  float scale = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last, without its value, falls through to usage.
    if (a == "--columns" && i + 1 < argc) columns = std::atoi(argv[++i]);
    else if (a == "--scale" && i + 1 < argc) scale = static_cast<float>(std::atof(argv[++i]));
    else if (!a.empty() && a[0] != '-' && file.empty()) file = a;
    else return usage();
  }
  // Text that is no number reads as 0 and is refused here too.
  if (file.empty() || columns < 1 || scale <= 0 || scale > 4) return usage();
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "kurogiri-contact-sheet: %s\n", TTF_GetError());
    return 1;
  }
  int status = 0;
  {
    // The inner block ends the life of glyphs, closing its fonts, before TTF_Quit.
    FontLocator locator;
    const auto face = locator.systemFace();
    if (!face) std::fprintf(stderr, "kurogiri-contact-sheet: no Japanese font found; the names are left out\n");
    TtfGlyphs glyphs(face.value_or(FontFace{}));
    const auto start = std::chrono::steady_clock::now();
    ContactSheet::Sheet sheet = ContactSheet::paint(columns, scale, face ? &glyphs : nullptr);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The surface borrows the sheet's pixels without copying them, so the sheet must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(sheet.rgba.data(), sheet.width, sheet.height, 32, sheet.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface || IMG_SavePNG(surface, file.c_str()) != 0) {
      std::fprintf(stderr, "kurogiri-contact-sheet: cannot write %s: %s\n", file.c_str(), SDL_GetError());
      status = 1;
    } else {
      std::printf("%s: %zu pictures, %d x %d pixels, painted in %.0f ms\n", file.c_str(), ContactSheet::entries().size(), sheet.width,
                  sheet.height, ms);
    }
    SDL_FreeSurface(surface);
  }
  TTF_Quit();
  return status;
}
