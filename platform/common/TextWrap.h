// SPDX-License-Identifier: MIT
// Breaks a line of text into lines no wider than a width, by a measure the caller
// gives (a font's, or a fixed one in tests). Japanese has no spaces, so a line may
// break between any two characters; it breaks after a space or a 、。）」 when one
// lies close to the end of the line.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TextWrap {
 public:
  using Measure = std::function<float(const std::string&)>;
  [[nodiscard]] static std::vector<std::string> lines(const std::string& text, float width, const Measure& measure);
  // The columns a text takes in a terminal: two for a full-width character (from U+1100
  // up, bar the half-width forms, counting the ambiguous punctuation wide: the safe side).
  [[nodiscard]] static float columns(const std::string& text);
};
