// SPDX-License-Identifier: MIT
// The window's renderer over a test harness's director, with its text and pictures, and
// the measures the window tests compare frames by.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/testing/Harness.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextRenderer.h"
#include "tests/window/Offscreen.h"

// The largest difference of one colour channel between two pixels.
inline int channelDiff(Uint32 a, Uint32 b) {
  int m = 0;
  for (int shift : {0, 8, 16}) m = std::max(m, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return m;
}

// The largest over two frames; 255 when they are not the same size.
inline int worstDiff(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  int m = a.size() == b.size() ? 0 : 255;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) m = std::max(m, channelDiff(a[i], b[i]));
  return m;
}

// How many pixels of two frames differ in colour (their alpha aside).
inline size_t differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += (a[i] & 0xFFFFFFu) != (b[i] & 0xFFFFFFu);
  return n;
}

struct Drawing {
  engine::testing::Harness& harness;
  OffscreenWindow& window;
  TextRenderer text;
  ImageLibrary images;
  Renderer view;
  bool font = false;

  // Draws once so every picture is asked for, and waits for them to be painted; with a
  // font name, opens it first (`font` says whether it could).
  Drawing(OffscreenWindow& w, engine::testing::Harness& h, const char* fontName = nullptr)
      : harness(h), window(w), text(w.renderer, h.assets), images(w.renderer, h.assets, nullptr), view(w.renderer, text, images) {
    font = fontName && text.open(fontName);
    view.draw(h.director, nullptr, "");
    images.finishPainting(h.director);
  }

  // One more frame of the kept renderer; its pixels.
  std::vector<Uint32> frame() {
    view.draw(harness.director, nullptr, "");
    return window.pixels();
  }
  // The same moment drawn by a renderer that has kept nothing.
  std::vector<Uint32> plain() {
    Renderer fresh(window.renderer, text, images);
    fresh.draw(harness.director, nullptr, "");
    return window.pixels();
  }
};
