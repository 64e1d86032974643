// SPDX-License-Identifier: MIT
#include "game/app/GameRoutes.h"

#include "game/battle/Battle.h"
#include "game/places/ChoicePrices.h"
#include "game/places/Places.h"
#include "game/scene/ListPanel.h"
#include "game/scene/SceneRoutes.h"
#include "game/screens/HallOfFamePanel.h"
#include "game/screens/TitleScene.h"

// Fills one table of function pointers and callables and installs it in a single call, so scene
// code reaches places, battles, prices and other screens through the table; a new route must be
// set before installSceneRoutes.
void installGameRoutes() {
  SceneRoutes routes;
  routes.place = &dispatchPlace;
  routes.battle = &battle;
  routes.battleButtons = &setBattleButtonRefresh;
  routes.battleStage = &redrawBattleStage;
  routes.title = [] { return TitleScene::createScene(); };
  routes.hallOfFame = [] { return HallOfFamePanel::create(true, nullptr); };
  routes.price = &choicePrice;
  installSceneRoutes(routes);
}
