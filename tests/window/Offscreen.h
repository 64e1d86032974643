// SPDX-License-Identifier: MIT
// A window on SDL's offscreen driver with the software renderer, as a machine without a
// GPU draws, and the pixels of what was drawn.
#pragma once

#include <SDL.h>
#include <stdlib.h>

#include <vector>

struct OffscreenWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  OffscreenWindow(int w, int h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // as the window sets it
    // As the window does for the software renderer: no GL copy of the window, so no GL
    // driver is loaded (it keeps what it allocates until the process ends).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("test", 0, 0, w, h, 0);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  ~OffscreenWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  // ARGB pixels of the output, row by row; empty when they cannot be read.
  [[nodiscard]] std::vector<Uint32> pixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    std::vector<Uint32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) px.clear();
    return px;
  }
};
