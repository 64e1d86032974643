// The garbage dump, blacksmith and armourer.
#include "game/screens/GameScene.h"

void GameScene::addSmithScenes(SceneTable& /*table*/) {}
