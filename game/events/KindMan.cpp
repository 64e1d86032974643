// The kind man's house.
#include "game/screens/GameScene.h"

void GameScene::addKindManScenes(SceneTable& /*table*/) {}
