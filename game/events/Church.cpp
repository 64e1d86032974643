// The church, training ground and apothecary.
#include "game/screens/GameScene.h"

void GameScene::addChurchScenes(SceneTable& /*table*/) {}
