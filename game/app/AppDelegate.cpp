#include "game/app/AppDelegate.h"

#include "engine/Director.h"

// Until the title screen lands the game opens on an empty scene.
bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director::instance().runWithScene(engine::Scene::create());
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
