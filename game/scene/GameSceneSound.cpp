// SPDX-License-Identifier: MIT
// Music and sound of the adventure screen: a change of music fades the old track
// out for a second before the new one fades in, and one volume setting ("VOLUME",
// an attenuation) applies to music and effects alike.
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Preferences.h"
#include "game/scene/MusicFade.h"
#include "game/scene/GameScene.h"
#include "game/scene/Settings.h"
#include "game/state/DungeonData.h"
#include "game/state/MusicTracks.h"
#include "game/state/StoreKeys.h"

namespace {
constexpr float kFadeOutSeconds = 1.0f;
constexpr float kFadeInSeconds = 0.3f;
constexpr const char* kMusicStartKey = "musicStart";
constexpr int kRareMonsterType = 10;

engine::Audio& audio() { return engine::Director::instance().audio(); }
}  // namespace

void GameScene::setBGM(int number) {
  if (number == currentBgm) return;
  runAction(MusicFade::create(kFadeOutSeconds, 0.0f, false));
  currentBgm = number;
  engine::Preferences::shared().setInt(storekey::kMusic, number);
  // Only the last change within the fade-out starts its track.
  unschedule(kMusicStartKey);
  scheduleOnce([this] { musicStart(0); }, kFadeOutSeconds, kMusicStartKey);
}

void GameScene::musicStart(float /*dt*/) {
  audio().stopMusic();
  audio().playMusic("bgm_" + std::to_string(currentBgm) + ".mp3", true);
  runAction(MusicFade::create(kFadeInSeconds, getVolume(), false));
}

void GameScene::playBattleBGM() {
  if (currentBgm == music::kHorde) return;
  const bool rare = DungeonData::getMonsterType(DungeonData::getNowMonsterID()) == kRareMonsterType;
  setBGM(rare ? music::kRareBattle : music::kBattle);
}

void GameScene::cancelMusicChange() {
  unschedule(kMusicStartKey);
  for (const auto& action : std::vector(runningActions()))
    if (dynamic_cast<MusicFade*>(action.get())) stopAction(action.get());
}

void GameScene::stopMusicNow() {
  cancelMusicChange();
  audio().stopMusic();
}

void GameScene::playSound(const std::string& file) { settings::playSound(file); }

float GameScene::getVolume() { return settings::musicLevel(); }
