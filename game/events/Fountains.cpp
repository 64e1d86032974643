// The fountains and the fallen adventurer.
#include "game/screens/GameScene.h"

void GameScene::addFountainScenes(SceneTable& /*table*/) {}
