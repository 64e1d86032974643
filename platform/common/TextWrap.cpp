// SPDX-License-Identifier: MIT
#include "platform/common/TextWrap.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace {

// The length of a UTF-8 character, read from its first byte.
size_t charLength(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

// Where a break reads well: after a space or closing punctuation; failing that, after
// a slash of a long path.
bool breaksAfter(const std::string& ch, bool weak) {
  static const char* const kMarks[] = {" ", "、", "。", "）", "」", "：", ":", ","};
  if (weak) return ch == "/";
  for (const char* m : kMarks)
    if (ch == m) return true;
  return false;
}

// At most this share of a line's characters is carried to the next to break well.
constexpr size_t kCarryShare = 3;

}  // namespace

std::vector<std::string> TextWrap::lines(const std::string& text, float width, const Measure& measure) {
  std::vector<std::string> out;
  std::vector<std::string> chars;
  for (size_t i = 0; i < text.size();) {
    // A character cut off at the end of the text is taken as far as it goes, which keeps i within
    // the text.
    const size_t n = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
    chars.push_back(text.substr(i, n));
    i += n;
  }
  size_t start = 0;
  while (start < chars.size()) {
    std::string line;
    size_t end = start;
    while (end < chars.size()) {
      const std::string longer = line + chars[end];
      // The first character is accepted whatever its width, so each line takes at least one and
      // the loop always advances.
      if (end > start && measure(longer) > width) break;
      line = longer;
      ++end;
    }
    if (end < chars.size()) {
      // A line of 30 characters has a reach of 10, so at most 9 of them move to the next line.
      // Lines under 3 characters are not shortened.
      const size_t reach = (end - start) / kCarryShare;
      size_t best = end;
      // The whole reach is searched for a space or punctuation before a slash is considered.
      for (bool weak : {false, true}) {
        for (size_t k = end; best == end && k > start + 1 && end - k < reach; --k)
          if (breaksAfter(chars[k - 1], weak)) best = k;
      }
      end = best;
    }
    // Built again because end may have moved back. Spaces around the break are dropped, so the
    // next line does not start with one.
    line.clear();
    for (size_t k = start; k < end; ++k) line += chars[k];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
    start = end;
    while (start < chars.size() && chars[start] == " ") ++start;
  }
  return out;
}

// For example, "日本a" takes 2 + 2 + 1 = 5 columns. Control characters take none.
float TextWrap::columns(const std::string& text) {
  int width = 0;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = engine::nextCodePoint(text, i);
    if (cp < 0x20) continue;
    width += (cp >= 0x1100 && !(cp >= 0xFF61 && cp <= 0xFF9F)) ? 2 : 1;
  }
  return static_cast<float>(width);
}
