// SPDX-License-Identifier: MIT
// Reading UTF-8 text one code point at a time: the labels' headless measure, and the
// front ends' measures and checks of what a text holds.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Decodes the code point at s[i] and moves i past it; a malformed byte counts as one.
inline char32_t nextCodePoint(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : extra == 1 ? c & 0x1Fu : c;
  ++i;
  for (; extra > 0 && i < s.size(); --extra, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
  return cp;
}

}  // namespace engine
