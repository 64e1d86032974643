// The trap fields.
#include "game/screens/GameScene.h"

void GameScene::addTrapScenes(SceneTable& /*table*/) {}
