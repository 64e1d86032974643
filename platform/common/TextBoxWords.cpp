// SPDX-License-Identifier: MIT
#include "platform/common/TextBoxWords.h"

#include "platform/common/Translator.h"

namespace {

// Gives the sizes 1, 0.94, 0.88 and so on. The eighth, about 0.65, is the last one not below
// kSmallest.
constexpr float kStep = 0.94f;

std::vector<std::string> wrapped(const std::vector<std::string>& pieces, float width, const TextWrap::Measure& measure) {
  std::vector<std::string> out;
  for (const auto& piece : pieces) {
    // TextWrap::lines returns nothing for an empty text, so a blank line inside the text has to be
    // added here.
    if (piece.empty()) {
      out.emplace_back();
      continue;
    }
    for (auto& line : TextWrap::lines(piece, width, measure)) out.push_back(std::move(line));
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

}  // namespace

TextBoxWords::Layout TextBoxWords::layout(const std::vector<std::string>& lines, float width,
                                          const TextWrap::Measure& measure) {
  const Translator& tr = Translator::shared();
  if (tr.japanese()) return {lines, 1};
  const std::vector<std::string> pieces = Translator::splitLines(tr.textBox(lines));
  Layout best;
  for (float scale = 1; scale >= kSmallest; scale *= kStep) {
    // Text is measured at full size, so a smaller scale is expressed as a wider box. Five lines
    // fit from the fifth size on: 5 x 0.78 is 3.9. If no size fits, the smallest one tried is
    // returned with its extra lines.
    best = {wrapped(pieces, width / scale, measure), scale};
    // Smaller lines sit closer, so more of them fill the same box.
    if (static_cast<float>(best.lines.size()) * scale <= static_cast<float>(kLines) + 0.01f) break;
  }
  return best;
}
