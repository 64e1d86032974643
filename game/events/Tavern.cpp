// The tavern and its games.
#include "game/screens/GameScene.h"

void GameScene::addTavernScenes(SceneTable& /*table*/) {}
