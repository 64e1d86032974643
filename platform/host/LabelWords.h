// SPDX-License-Identifier: MIT
// Where a label's words go when they are not the game's own (a translation): a little
// more room than the game's words took, or a choice button's plate, and drawn smaller
// past it; placed at the label's anchor, so a centred caption stays centred. The window
// draws by this and the layout check measures by it.
#pragma once

#include "engine/Label.h"
#include "engine/Types.h"

class LabelWords {
 public:
  // The width in design points the words may take, for a label drawn at worldScale.
  [[nodiscard]] static float room(const engine::Label& label, float worldScale);
  // The share of their size the words are drawn at (at most 1), wordsWidth being their
  // width in the label's own points.
  [[nodiscard]] static float fit(const engine::Label& label, float wordsWidth, float worldScale);
  // Where words of that size, drawn at `fit`, lie in the label's own points (y up).
  [[nodiscard]] static engine::Rect place(const engine::Label& label, engine::Size words, float fit);
  // The scale a transform draws at.
  [[nodiscard]] static float scaleOf(const engine::Affine& m);
};
