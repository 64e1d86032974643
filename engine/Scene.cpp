// SPDX-License-Identifier: MIT
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

namespace {
// Sizes a new scene or layer to the director's visible area, or 960 by 600 without one.
Size visible() { return Director::hasInstance() ? Director::instance().visibleSize() : Size{960, 600}; }
}  // namespace

Scene::Scene() { setContentSize(visible()); }
Layer::Layer() { setContentSize(visible()); }

}  // namespace engine
