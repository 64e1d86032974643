// SPDX-License-Identifier: MIT
// Reads the PNG pictures the window saves (8-bit RGB or RGBA, not interlaced) so the
// tests can look at their pixels without an image library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // four bytes a pixel, rows from the top

  struct Pixel {
    int r, g, b;
  };
  [[nodiscard]] Pixel at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

// nullopt (and a reason) when the file is not a PNG this reader understands.
[[nodiscard]] std::optional<PngImage> readPng(const std::string& path, std::string* why = nullptr);
