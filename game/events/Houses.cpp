// The houses.
#include "game/screens/GameScene.h"

void GameScene::addHouseScenes(SceneTable& /*table*/) {}
