// SPDX-License-Identifier: MIT
#include "game/scene/SceneRoutes.h"

namespace {
// Keeps one set of routes, replaced whole by each install and read through a constant reference.
SceneRoutes& installed() {
  static SceneRoutes routes;
  return routes;
}
}  // namespace

void installSceneRoutes(const SceneRoutes& routes) { installed() = routes; }

const SceneRoutes& sceneRoutes() { return installed(); }
