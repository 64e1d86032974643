// SPDX-License-Identifier: MIT
// Wrapping a notice to the window: no line wider than the width, nothing lost, and a
// break after punctuation or a space when one is near the end of the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/TextWrap.h"

namespace {
// Every character ten points wide, as a fixed-width font would be.
float tenEach(const std::string& s) {
  float w = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) w += 10;
  return w;
}
}  // namespace

TEST(TextWrap, LinesFitAndKeepEveryCharacter) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"短い", 100, {"短い"}},
      {"", 100, {}},
      {"あいうえおかきくけこさしす", 50, {"あいうえお", "かきくけこ", "さしす"}},
      {"セーブを読めません。元のファイルは移しました", 100, {"セーブを読めません。", "元のファイルは移しま", "した"}},
      {"moved to /tmp/save.db now", 120, {"moved to", "/tmp/save.db", "now"}},
      {"a /var/lib/kurogiri/save.db", 120, {"a /var/lib/", "kurogiri/", "save.db"}},
      // Wider than the width by itself, a character still goes on a line of its own.
      {"ab", 5, {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto lines = TextWrap::lines(c.text, c.width, tenEach);
    EXPECT_EQ(lines, c.lines);
  }
}
