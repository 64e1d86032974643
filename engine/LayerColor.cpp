// SPDX-License-Identifier: MIT
#include "engine/LayerColor.h"

namespace engine {

// Builds a ready coloured rectangle in one call; its blend mode stays Normal until changed.
std::shared_ptr<LayerColor> LayerColor::create(Color3 color, int opacity, Size size) {
  auto l = std::make_shared<LayerColor>();
  l->setColor(color);
  l->setOpacity(opacity);
  l->setContentSize(size);
  return l;
}

}  // namespace engine
