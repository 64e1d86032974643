// SPDX-License-Identifier: MIT
// Writes the game's icon as PNG files for the desktop: `kurogiri-icon SIZE FILE.png`
// for each size the install needs. The build runs it; the picture comes from the same
// painter the window uses for its own icon.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/standin/art/IconPainter.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kurogiri-icon SIZE FILE.png\n");
    return 2;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[1], &end, 10);
  if (*end != '\0' || size < 16 || size > 1024) {
    std::fprintf(stderr, "kurogiri-icon: SIZE must be from 16 to 1024\n");
    return 2;
  }
  const Canvas icon = IconPainter::paint(static_cast<int>(size));
  auto bytes = icon.bytes();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), icon.pixelWidth(), icon.pixelHeight(), 32,
                                                      icon.pixelWidth() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    std::fprintf(stderr, "kurogiri-icon: %s\n", SDL_GetError());
    return 1;
  }
  const int rc = IMG_SavePNG(s, argv[2]);
  SDL_FreeSurface(s);
  if (rc != 0) {
    std::fprintf(stderr, "kurogiri-icon: cannot write %s: %s\n", argv[2], IMG_GetError());
    return 1;
  }
  return 0;
}
