// The dispatcher of the adventure screen: a situation code selects the one scene
// that draws it. Each group of places registers its own codes in the scene table;
// a code nobody registered is logged and changes nothing.
#include "engine/Log.h"
#include "game/events/Places.h"
#include "game/screens/GameScene.h"
#include "game/state/DungeonData.h"

namespace {
// The two blocks of codes that have scenes; anything else is never looked up.
constexpr int kPlacesFirst = kHub;
constexpr int kPlacesLast = 1451;
constexpr int kNightFirst = 1990;
constexpr int kNightLast = 2012;

bool hasSceneRange(int code) {
  return (code >= kPlacesFirst && code <= kPlacesLast) || (code >= kNightFirst && code <= kNightLast);
}
}  // namespace

const SceneTable& sceneTable() {
  static const SceneTable table = [] {
    SceneTable t;
    addDayCycleScenes(t);
    addChestScenes(t);
    addLairScenes(t);
    addKindManScenes(t);
    addFountainScenes(t);
    addTrapScenes(t);
    addSmithScenes(t);
    addChurchScenes(t);
    addTavernScenes(t);
    addSamuraiScenes(t);
    addHouseScenes(t);
    return t;
  }();
  return table;
}

void GameScene::event(int code) {
  engine::trace("event : %d", code);
  if (code == kGameOver) {
    gameover();
    return;
  }
  if (code == kNoScene) {
    playSound("se_boo.mp3");
    return;
  }
  const SceneHandler handler = hasSceneRange(code) ? sceneTable().find(code) : nullptr;
  if (!handler) {
    engine::log("event ERROR code = %d", code);
    return;
  }
  handler(*this, code);
}
