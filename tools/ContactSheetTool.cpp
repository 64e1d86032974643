// SPDX-License-Identifier: MIT
// kurogiri-contact-sheet FILE.png [--columns N] [--scale S]: paints every monster and
// person of the stand-in art with its name under it into one PNG, for those who work
// on the art. Names are set in the same system face the game uses.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/AssetCatalog.h"
#include "game/scene/GameScene.h"
#include "platform/standin/art/ContactSheet.h"
#include "platform/sdl/TextRenderer.h"

namespace {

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
    if (a == "--columns" && i + 1 < argc) columns = std::atoi(argv[++i]);
    else if (a == "--scale" && i + 1 < argc) scale = static_cast<float>(std::atof(argv[++i]));
    else if (!a.empty() && a[0] != '-' && file.empty()) file = a;
    else return usage();
  }
  if (file.empty() || columns < 1 || scale <= 0 || scale > 4) return usage();
  // The window's text renderer lends its face; it needs a renderer, and a software
  // one on a scrap surface needs no display.
  SDL_Surface* scrap = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = scrap ? SDL_CreateSoftwareRenderer(scrap) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "kurogiri-contact-sheet: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    const engine::AssetCatalog catalog;
    TextRenderer text(renderer, catalog);
    if (!text.open(kFont)) std::fprintf(stderr, "kurogiri-contact-sheet: no Japanese font found; the names are left out\n");
    const auto start = std::chrono::steady_clock::now();
    const ContactSheet::Sheet sheet = ContactSheet::paint(columns, scale, text.hasFace() ? &text : nullptr);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(sheet.rgba.data()), sheet.width, sheet.height, 32,
                                                              sheet.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface || IMG_SavePNG(surface, file.c_str()) != 0) {
      std::fprintf(stderr, "kurogiri-contact-sheet: cannot write %s: %s\n", file.c_str(), SDL_GetError());
      status = 1;
    } else {
      std::printf("%s: %zu pictures, %d x %d pixels, painted in %.0f ms\n", file.c_str(), ContactSheet::entries().size(), sheet.width,
                  sheet.height, ms);
    }
    SDL_FreeSurface(surface);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(scrap);
  return status;
}
