// SPDX-License-Identifier: MIT
#include "engine/Label.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace engine {

namespace {
// Creates text nodes and keeps their content size in step with their text. Both factories fill in
// the font details before calling setString, because it measures at once. One measurer, shared by
// all labels, is used if set, otherwise the estimate; installing another does not resize existing
// labels until their text is set again.
TextMeasurer& measurer() {
  static TextMeasurer m;
  return m;
}

}  // namespace

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& font, float size) {
  auto l = std::make_shared<Label>();
  l->setAnchorPoint({0.5f, 0.5f});
  l->font_ = font;
  l->size_ = size;
  l->setString(text);
  return l;
}

std::shared_ptr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text) {
  auto l = std::make_shared<Label>();
  l->setAnchorPoint({0.5f, 0.5f});
  l->font_ = fntFile;
  l->bitmap_ = true;
  l->setString(text);
  return l;
}

void Label::setString(const std::string& text) {
  text_ = text;
  remeasure();
}

void Label::remeasure() {
  const float size = bitmap_ ? 0.0f : size_;
  setContentSize(measurer() ? measurer()(font_, size, text_) : estimate(font_, size, text_));
}

void Label::setMeasurer(TextMeasurer m) { measurer() = std::move(m); }

Size Label::estimate(const std::string& /*font*/, float size, const std::string& text) {
  // Bitmap labels arrive with size 0 and are estimated at kBitmapFontSize.
  const float em = size > 0 ? size : kBitmapFontSize;
  float widest = 0, width = 0;
  int lines = 1;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = nextCodePoint(text, i);
    if (cp == U'\n') {
      widest = std::max(widest, width);
      width = 0;
      ++lines;
      continue;
    }
    width += cp >= 0x2E80 ? em : em * 0.5f;
  }
  // The last line has no newline to close it. At size 20, "ABC\nD" gives widths 30 and 10 and two
  // lines, so 30 by 50.
  widest = std::max(widest, width);
  return {widest, em * 1.25f * static_cast<float>(lines)};
}

}  // namespace engine
