// SPDX-License-Identifier: MIT
// The layers behind a scene's text: the drifting back picture, the sub picture, the
// particle effect and the black and white curtains. Pictures and curtain opacities
// are saved so resume shows the same scene; particles are not.
#include <string>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "engine/Sprite.h"
#include "game/scene/GameScene.h"
#include "game/state/Store.h"

namespace {
// Draws the layers behind the text and notes what it draws in the preferences, which
// GameScene::load later feeds back through the same functions. Each picture setter compares the
// new name with the one it holds, swaps the tagged node and fades the new one in. refreshFade
// stores both curtain opacities before starting the fades; whiteFade and blackFade only animate.
constexpr float kPictureY = 350;
constexpr float kBackScale = 1.2f;
constexpr double kPictureFadeIn = 0.5;
constexpr float kDrift = 55;
constexpr double kDriftSeconds = 15;
constexpr double kDriftRest = 3;
constexpr float kCurtainSeconds = 0.6f;

// Opacities wrap like a byte, as the scenes' values have always been read.
int curtainOpacity(int opacity) { return static_cast<int>(static_cast<unsigned char>(opacity)); }
}  // namespace

void GameScene::setBackSprite(const std::string& file) {
  engine::trace("setBackSprite : %s", file.c_str());
  if (file == backPictureFile) return;  // the picture shown keeps drifting
  removeChildByTag(kBackTag);
  backPictureFile = file;
  prefs().setString(storekey::kBackPicture, file);

  auto picture = engine::Sprite::create(file);
  picture->setPosition(visibleSize.width / 2, kPictureY);
  // At 1.2 a picture 960 points wide spans 1152, leaving 96 spare on each side of a screen that
  // wide, more than the 55-point drift uses up.
  picture->setScale(kBackScale);
  picture->setOpacity(0);
  auto* shown = addChild(std::move(picture), kBackZ, kBackTag);
  shown->runAction(engine::fadeIn(kPictureFadeIn));
  // Runs alongside the fade. One round lasts 15 + 3 + 15 + 3 = 36 seconds and its two moves cancel
  // out, so repeating it never shifts the picture for good.
  shown->runAction(engine::repeatForever(engine::sequence({
      engine::moveBy(kDriftSeconds, {-kDrift, 0}),
      engine::delay(kDriftRest),
      engine::moveBy(kDriftSeconds, {kDrift, 0}),
      engine::delay(kDriftRest),
  })));
}

void GameScene::setSubSprite(const std::string& file) {
  engine::trace("setSubSprite : %s", file.c_str());
  // An empty name takes the picture away. The held name is cleared too, or asking for the same
  // picture later would stop at the comparison below and show nothing.
  if (file.empty()) {
    engine::trace("test1");
    removeChildByTag(kSubTag);
    prefs().setString(storekey::kSubPicture, "");
    subPictureFile.clear();
    return;
  }
  if (file == subPictureFile) {
    engine::trace("test2");
    return;
  }
  engine::trace("test3");
  removeChildByTag(kSubTag);
  subPictureFile = file;
  prefs().setString(storekey::kSubPicture, file);

  auto picture = engine::Sprite::create(file);
  picture->setPosition(visibleSize.width / 2, kPictureY);
  picture->setOpacity(0);
  addChild(std::move(picture), kSubZ, kSubTag)->runAction(engine::fadeIn(kPictureFadeIn));
}

// Keeps no name to compare, so asking for the same effect again restarts it.
void GameScene::setParticle(const std::string& file) {
  removeChildByTag(kParticleTag);
  if (file.empty()) return;
  auto effect = engine::ParticleSystem::create(file);
  effect->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 100);
  addChild(std::move(effect), kParticleZ, kParticleTag);
}

// The unwrapped values are stored; wrapping happens again at each fade, so a resumed scene gets
// the same opacity.
void GameScene::refreshFade(int black, int white) {
  prefs().setInt(storekey::kWhiteCurtain, white);
  prefs().setInt(storekey::kBlackCurtain, black);
  whiteFade(white, kCurtainSeconds);
  blackFade(black, kCurtainSeconds);
}

void GameScene::whiteFade(int opacity, float seconds) {
  // The opacity wraps modulo 256: 255 stays opaque, 256 becomes 0 and -1 becomes 255.
  if (auto* curtain = getChildByName(kWhiteCurtain))
    curtain->runAction(engine::fadeTo(seconds, curtainOpacity(opacity)));
}

void GameScene::blackFade(int opacity, float seconds) {
  if (auto* curtain = getChildByName(kBlackCurtain))
    curtain->runAction(engine::fadeTo(seconds, curtainOpacity(opacity)));
}
