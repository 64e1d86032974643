// SPDX-License-Identifier: MIT
// A plain rectangle of colour. The inverting blend (one minus destination colour,
// zero) turns whatever is drawn behind it into its negative.
#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

enum class BlendMode { Normal, InvertDestination };

class LayerColor : public Node {
 public:
  [[nodiscard]] const LayerColor* asLayerColor() const override { return this; }
  [[nodiscard]] static std::shared_ptr<LayerColor> create(Color3 color, int opacity, Size size);
  void setBlendMode(BlendMode m) { blend_ = m; }
  [[nodiscard]] BlendMode blendMode() const { return blend_; }

 private:
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
