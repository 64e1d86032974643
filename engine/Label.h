// SPDX-License-Identifier: MIT
// A line (or lines, split at '\n') of text in a TrueType font at a size, or in a
// bitmap font. Its size comes from the text-measuring hook the front end installs;
// headless it is a fair estimate, so layout and hit-testing work without a window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

// The names of labels laid out as the cells of a table (the hall of fame): a front end
// that prints text lines the cells of each row up in columns (a label anchored at its
// right is a right-aligned column). A name cell may be shortened to make a row fit;
// any other cell is never cut.
inline constexpr const char* kCellName = "cell";
inline constexpr const char* kNameCellName = "cell:name";

// Measures text: (font file, size in points (0 for bitmap fonts), text) -> size.
using TextMeasurer = std::function<Size(const std::string& font, float size, const std::string& text)>;

class Label : public Node {
 public:
  [[nodiscard]] const Label* asLabel() const override { return this; }
  [[nodiscard]] static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& font,
                                                            float size);
  [[nodiscard]] static std::shared_ptr<Label> createWithBMFont(const std::string& fntFile, const std::string& text);

  void setString(const std::string& text);
  [[nodiscard]] const std::string& string() const { return text_; }
  [[nodiscard]] const std::string& fontName() const { return font_; }
  [[nodiscard]] float fontSize() const { return size_; }
  [[nodiscard]] bool isBitmapFont() const { return bitmap_; }
  // Text colour (the node colour tints it further; the game uses one or the other).
  void setTextColor(Color3 c) { setColor(c); }

  static void setMeasurer(TextMeasurer measurer);
  // The headless estimate: CJK characters one em wide, others half, 1.25 em a line.
  [[nodiscard]] static Size estimate(const std::string& font, float size, const std::string& text);
  static constexpr float kBitmapFontSize = 28;

 private:
  void remeasure();

  std::string text_;
  std::string font_;
  float size_ = 0;
  bool bitmap_ = false;
};

}  // namespace engine
