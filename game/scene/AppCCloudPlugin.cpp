// SPDX-License-Identifier: MIT
#include "game/scene/AppCCloudPlugin.h"

#include "engine/Log.h"
#include "game/scene/QuitQuestion.h"

namespace {
// Until its setter has run, a getter returns the default given here.
struct Settings {
  int options = 0;
  std::string mediaKey;
  bool started = false;
};

// The single copy is built on the first call and lives until the program ends, so no call depends
// on the order in which statics are initialised.
Settings& settings() {
  static Settings s;
  return s;
}
}  // namespace

void AppCCloudPlugin::setOptions(int options) {
  settings().options = options;
  engine::trace("AppCCloudPlugin options : %d", options);
}

void AppCCloudPlugin::setMK_iOS(const std::string& mediaKey) {
  settings().mediaKey = mediaKey;
  // The log gets only the length, so the key's text stays out of it.
  engine::trace("AppCCloudPlugin media key set (%zu characters)", mediaKey.size());
}

void AppCCloudPlugin::start() {
  settings().started = true;
  engine::trace("AppCCloudPlugin start");
}

int AppCCloudPlugin::options() { return settings().options; }
// Refers to the stored string itself: a later setMK_iOS changes what the caller sees.
const std::string& AppCCloudPlugin::mediaKey() { return settings().mediaKey; }
bool AppCCloudPlugin::started() { return settings().started; }

void AppCCloudPlugin::Ad::showCutinFinish() {
  // The desktop asks in the game's own look; the answer ends the game or changes nothing.
  engine::trace("AppCCloudPlugin quit");
  QuitQuestion::open();
}

void AppCCloudPlugin::Ad::openAdListView() { engine::trace("AppCCloudPlugin ad list"); }

void AppCCloudPlugin::Gamers::setLeaderBoard(int boardId, int score) {
  engine::trace("AppCCloudPlugin leaderboard %d : %d", boardId, score);
}

void AppCCloudPlugin::Gamers::showGamersView() { engine::trace("AppCCloudPlugin leaderboard view"); }
