// SPDX-License-Identifier: MIT
// A screenshot written a band of rows at a time reads back as exactly the pixels given,
// whatever the bands' sizes; a file that cannot be made, or rows that never came, are a
// failure with a reason, not a picture cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/sdl/PngRows.h"
#include "tests/platform/PngReader.h"
#include "tests/support/TempDir.h"

namespace {

// Flat areas, gradients and noise, so every filter a row may take is used.
std::vector<std::uint32_t> pattern(int w, int h) {
  std::vector<std::uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  std::mt19937 noise(7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t c = 0x00102030u;
      if (y % 3 == 1) c = static_cast<std::uint32_t>((x * 7) << 16 | (y * 5) << 8 | (x + y));
      if (y % 3 == 2) c = noise() & 0x00FFFFFFu;
      px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = c | (x % 2 ? 0x7F000000u : 0u);
    }
  return px;
}

TEST(PngRows, BandsOfAnySizeReadBackAsTheirPixels) {
  const int w = 37, h = 29;
  const auto px = pattern(w, h);
  const TempDir dir;
  for (int band : {1, 4, 29}) {
    const std::filesystem::path path = dir / "bands.png";
    PngRows png;
    std::string why;
    ASSERT_TRUE(png.open(path.string(), w, h, why)) << why;
    for (int y = 0; y < h; y += band)
      ASSERT_TRUE(png.write(&px[static_cast<size_t>(y) * w], std::min(band, h - y), w));
    ASSERT_TRUE(png.close(why)) << why;
    const auto read = readPng(path.string(), &why);
    ASSERT_TRUE(read) << why;
    ASSERT_EQ(read->width, w);
    ASSERT_EQ(read->height, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t c = px[static_cast<size_t>(y) * w + static_cast<size_t>(x)];
        const auto p = read->at(x, y);
        ASSERT_EQ(p.r, static_cast<int>(c >> 16 & 0xFF)) << band << " rows a band, at " << x << "," << y;
        ASSERT_EQ(p.g, static_cast<int>(c >> 8 & 0xFF));
        ASSERT_EQ(p.b, static_cast<int>(c & 0xFF));
        ASSERT_EQ(read->rgba[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4 + 3], 255) << "a screenshot is opaque";
      }
  }
}

TEST(PngRows, MissingRowsAndUnwritablePlacesFail) {
  const auto px = pattern(8, 8);
  const TempDir dir;
  {
    PngRows png;
    std::string why;
    ASSERT_TRUE(png.open(dir / "short.png", 8, 8, why)) << why;
    ASSERT_TRUE(png.write(px.data(), 5, 8));
    EXPECT_FALSE(png.close(why));
    EXPECT_FALSE(why.empty());
  }
  PngRows png;
  std::string why;
  EXPECT_FALSE(png.open(dir / "no-such-folder/shot.png", 8, 8, why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(png.write(px.data(), 8, 8));
  EXPECT_FALSE(png.close(why));
}

}  // namespace
