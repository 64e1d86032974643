// SPDX-License-Identifier: MIT
#include "platform/common/BitmapFontFile.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Bounds the page list: parse resizes it to the highest id seen, so one huge id would otherwise
// allocate that many names.
constexpr int kMaxPages = 64;

// Reads "key=value" pairs of one line; quoted values keep their spaces.
std::map<std::string, std::string> fields(const std::string& line) {
  std::map<std::string, std::string> out;
  // Starting at the first space skips the word that names the kind of line.
  size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const auto eq = line.find('=', i);
    if (eq == std::string::npos) break;
    std::string key = line.substr(i, eq - i);
    size_t j = eq + 1;
    std::string value;
    if (j < line.size() && line[j] == '"') {
      const auto close = line.find('"', j + 1);
      // A quote that is never closed takes the rest of the line.
      value = line.substr(j + 1, close == std::string::npos ? std::string::npos : close - j - 1);
      j = close == std::string::npos ? line.size() : close + 1;
    } else {
      const auto sp = line.find(' ', j);
      value = line.substr(j, sp == std::string::npos ? std::string::npos : sp - j);
      j = sp == std::string::npos ? line.size() : sp;
    }
    out[key] = value;
    i = j;
  }
  return out;
}

// A missing key and a value that is not a number both read as 0, so parse never fails on a single
// field.
int num(const std::map<std::string, std::string>& f, const char* key) {
  auto it = f.find(key);
  return it == f.end() ? 0 : std::atoi(it->second.c_str());
}

}  // namespace

// Needs i < s.size(), and always moves i on by at least one, so a loop over any bytes ends. For E3
// 81 82 the lead byte gives extra = 2 and leaves 3; the next bytes make 3 * 64 + 1 = 193, then 193
// * 64 + 2 = 12354, which is U+3042.
char32_t BitmapFontFile::decode(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  // A continuation byte (80 to BF) cannot start a character and gets -1.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return kReplacement;
  char32_t cp = c & (0x3F >> extra);
  for (; extra > 0; --extra) {
    // i stays on the byte that did not fit, so the next call reads it as a start and a newline
    // there is not swallowed.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
  }
  return cp;
}

std::optional<BitmapFontFile> BitmapFontFile::parse(std::string_view text) {
  BitmapFontFile font;
  bool sawCommon = false;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    // getline leaves the carriage return of a CRLF file, which would end up in the line's last
    // value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string kind = line.substr(0, line.find(' '));
    const auto f = fields(line);
    if (kind == "common") {
      font.lineHeight_ = num(f, "lineHeight");
      sawCommon = true;
    } else if (kind == "page") {
      const int id = num(f, "id");
      if (id < 0 || id >= kMaxPages) continue;
      if (font.pages_.size() <= static_cast<size_t>(id)) font.pages_.resize(static_cast<size_t>(id) + 1);
      auto it = f.find("file");
      if (it != f.end()) font.pages_[static_cast<size_t>(id)] = it->second;
    } else if (kind == "char") {
      Glyph g{num(f, "x"),       num(f, "y"),       num(f, "width"),    num(f, "height"),
              num(f, "xoffset"), num(f, "yoffset"), num(f, "xadvance"), num(f, "page")};
      if (g.width < 0 || g.height < 0) continue;
      font.glyphs_[static_cast<char32_t>(num(f, "id"))] = g;
    } else if (kind == "kerning") {
      font.kerning_[{static_cast<char32_t>(num(f, "first")), static_cast<char32_t>(num(f, "second"))}] =
          num(f, "amount");
    }
  }
  // Text of some other kind has no usable "common" line or no glyphs, and is refused here; unknown
  // line kinds alone are just skipped.
  if (!sawCommon || font.lineHeight_ <= 0 || font.glyphs_.empty()) return std::nullopt;
  return font;
}

const BitmapFontFile::Glyph* BitmapFontFile::glyph(char32_t c) const {
  auto it = glyphs_.find(c);
  return it == glyphs_.end() ? nullptr : &it->second;
}

// The result points at glyphs inside this font, so it must not outlive it.
BitmapFontFile::Layout BitmapFontFile::layout(std::string_view utf8) const {
  Layout out;
  int x = 0, y = 0;
  char32_t prev = 0;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = decode(utf8, i);
    if (c == U'\n') {
      out.width = std::max(out.width, x);
      x = 0;
      y += lineHeight_;
      // No kerning pair reaches across a line break.
      prev = 0;
      continue;
    }
    const Glyph* g = glyph(c);
    // prev is left alone, so the characters on either side of a skipped one kern as neighbours.
    if (!g) continue;
    if (auto k = kerning_.find({prev, c}); k != kerning_.end()) x += k->second;
    // A glyph with an empty box, such as a space, only moves x.
    if (g->width > 0 && g->height > 0) out.glyphs.push_back({g, x + g->xOffset, y + g->yOffset});
    x += g->xAdvance;
    prev = c;
  }
  out.width = std::max(out.width, x);
  // The last line counts even when empty: with a line height of 20, "" is 20 high and "a\nb" is
  // 40.
  out.height = y + lineHeight_;
  return out;
}
