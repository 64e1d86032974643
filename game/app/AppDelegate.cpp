// SPDX-License-Identifier: MIT
#include "game/app/AppDelegate.h"

#include <string_view>

#include "engine/Director.h"
#include "game/app/GameRoutes.h"
#include "game/scene/AppCCloudPlugin.h"
#include "game/screens/TitleScene.h"

namespace {
#ifndef KUROGIRI_MEDIA_KEY
#error "KUROGIRI_MEDIA_KEY must be set by the build"
#endif
// Launches the game and follows it in and out of the foreground. The media key's form is checked
// at compile time, so a malformed key stops the build instead of reaching the plugin. Both
// foreground callbacks act on the same director instance that launch set running.
constexpr std::string_view kMediaKey = KUROGIRI_MEDIA_KEY;

constexpr bool isMediaKey(std::string_view key) {
  if (key.size() != 40) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
static_assert(isMediaKey(kMediaKey), "the media key is 40 lowercase hexadecimal characters");
static_assert(AppDelegate::kDesignResolution == engine::kDesignSize, "the engine lays out the same design surface");
}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director& director = engine::Director::instance();
  // The routes go in before the title scene runs, so they are in place for whatever it opens.
  installGameRoutes();

  AppCCloudPlugin::setOptions(kAdOptions);
  AppCCloudPlugin::setMK_iOS(std::string(kMediaKey));
  AppCCloudPlugin::start();

  director.audio().preloadMusic("bgm_0.mp3");
  director.audio().preloadMusic("bgm_1.mp3");
  director.audio().preloadEffect("walk0.mp3");

  // Preloads are requested ahead of this call, before the first scene starts.
  director.runWithScene(TitleScene::createScene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::instance().stopAnimation();
  engine::Director::instance().audio().pauseMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::instance().startAnimation();
  engine::Director::instance().audio().resumeMusic();
}
