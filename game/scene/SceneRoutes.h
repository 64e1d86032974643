// SPDX-License-Identifier: MIT
// Where the adventure screen sends what it does not draw itself: a pressed code to the
// places or to the battle, a battle's stage drawn again on resume, and the title and
// hall of fame it opens. The app installs the routes (game/app/GameRoutes.cpp), so the
// screen knows no place, no battle and no other screen.
#pragma once

#include <memory>
#include <optional>

namespace engine {
class Scene;
}
class GameScene;
class ListPanel;

struct SceneRoutes {
  void (*place)(GameScene& g, int code) = nullptr;      // game/places/Dispatch.cpp
  void (*battle)(GameScene& g, int code) = nullptr;     // game/battle/BattleFlow.cpp
  void (*battleButtons)(GameScene& g) = nullptr;        // the battle's eight buttons shown again
  void (*battleStage)(GameScene& g) = nullptr;          // the battle's pictures drawn again on resume
  std::shared_ptr<engine::Scene> (*title)() = nullptr;  // game/screens/TitleScene.cpp
  // The hall of fame with the run under way marked, as a panel over the screen.
  std::shared_ptr<ListPanel> (*hallOfFame)() = nullptr;
  // What a choice's code costs, when it offers goods at a price (game/places/ChoicePrices.h).
  std::optional<int> (*price)(int code) = nullptr;
};

void installSceneRoutes(const SceneRoutes& routes);
// The routes installed; every one is null until the app installs them.
[[nodiscard]] const SceneRoutes& sceneRoutes();
