// The samurai, vault, horde and clerics.
#include "game/screens/GameScene.h"

void GameScene::addSamuraiScenes(SceneTable& /*table*/) {}
