// SPDX-License-Identifier: MIT
// The dispatcher of the adventure screen: a situation code selects the one scene
// that draws it. Each group of places registers its own codes in the scene table;
// a code nobody registered is logged and changes nothing.
#include "engine/Log.h"
#include "game/places/Places.h"

const SceneTable& sceneTable() {
  static const SceneTable table = [] {
    SceneTable t;
#define KUROGIRI_REGISTER_PLACE(registration) registration(t);
    KUROGIRI_PLACES(KUROGIRI_REGISTER_PLACE)
#undef KUROGIRI_REGISTER_PLACE
    return t;
  }();
  return table;
}

void dispatchPlace(GameScene& g, int code) {
  const SceneHandler handler = sceneTable().find(code);
  if (!handler) {
    engine::log("event ERROR code = %d", code);
    return;
  }
  handler(g, code);
}
