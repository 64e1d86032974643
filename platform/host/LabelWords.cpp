// SPDX-License-Identifier: MIT
#include "platform/host/LabelWords.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "game/scene/FrameNodes.h"

namespace {

// A translated caption may take this much more room than the game's own words before it
// is drawn smaller; a choice button's caption keeps this far inside its plate.
constexpr float kWordsRoom = 1.3f;
constexpr float kWordsSlack = 24;
constexpr float kPlateWidth = 204;
constexpr float kPlateMargin = 14;
constexpr float kScreenMargin = 20;

}  // namespace

float LabelWords::scaleOf(const engine::Affine& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

float LabelWords::room(const engine::Label& label, float worldScale) {
  const int choice = label.tag() - kChoiceLabelTag;
  const float own = label.contentSize().width * worldScale;
  const float room = choice >= 0 && choice < kChoiceCount ? kPlateWidth - 2 * kPlateMargin
                                                          : std::max(own * kWordsRoom, own + kWordsSlack);
  return std::min(room, engine::kDesignSize.width - 2 * kScreenMargin);
}

float LabelWords::fit(const engine::Label& label, float wordsWidth, float worldScale) {
  const float wide = wordsWidth * worldScale;
  const float r = room(label, worldScale);
  return wide > r && wide > 0 ? r / wide : 1;
}

engine::Rect LabelWords::place(const engine::Label& label, engine::Size words, float fit) {
  const engine::Size own = label.contentSize();
  // A caption of a label item is placed by the item, which centres it.
  const bool caption = dynamic_cast<const engine::MenuItemLabel*>(label.parent()) != nullptr;
  const engine::Vec2 a = caption ? label.parent()->anchorPoint() : label.anchorPoint();
  const float w = words.width * fit, h = words.height * fit;
  return {a.x * (own.width - w), a.y * (own.height - h), w, h};
}
