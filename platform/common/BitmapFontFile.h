// SPDX-License-Identifier: MIT
// A bitmap font description in the text ".fnt" format: line height, pages (picture
// files) and per-character boxes, offsets and advances, with kerning pairs. Lays out a
// UTF-8 string as glyph boxes in the font's pixels, y down from the top of the line.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BitmapFontFile {
 public:
  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // box in the page picture
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
  };
  struct Placed {
    const Glyph* glyph;
    int x, y;  // top-left of the glyph box in the laid-out text
  };
  struct Layout {
    std::vector<Placed> glyphs;
    int width = 0;
    int height = 0;
  };

  // nullopt when the text is not a bitmap font description.
  [[nodiscard]] static std::optional<BitmapFontFile> parse(std::string_view text);

  [[nodiscard]] int lineHeight() const { return lineHeight_; }
  [[nodiscard]] const std::vector<std::string>& pages() const { return pages_; }
  [[nodiscard]] const Glyph* glyph(char32_t c) const;
  // Characters without a glyph are skipped, "\n" starts a new line.
  [[nodiscard]] Layout layout(std::string_view utf8) const;

  // Decodes one UTF-8 character at i and moves past it; a broken byte reads as U+FFFD.
  static char32_t decode(std::string_view s, size_t& i);

 private:
  int lineHeight_ = 0;
  std::vector<std::string> pages_;
  std::map<char32_t, Glyph> glyphs_;
  std::map<std::pair<char32_t, char32_t>, int> kerning_;
};
