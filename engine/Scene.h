// SPDX-License-Identifier: MIT
// The root of what is on screen, and the layer a screen class derives from. Both
// cover the visible size with their origin at the bottom left.
#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
 public:
  Scene();
  [[nodiscard]] static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(); }
};

class Layer : public Node {
 public:
  Layer();
  // Screens override this; returning false means the layer could not be built.
  virtual bool init() { return true; }
};

}  // namespace engine
