#include "game/scene/AppCCloudPlugin.h"

#include "engine/Log.h"
#include "game/scene/QuitQuestion.h"

namespace {
struct Settings {
  int options = 0;
  std::string mediaKey;
  bool started = false;
};

Settings& settings() {
  static Settings s;
  return s;
}
}  // namespace

void AppCCloudPlugin::setOptions(int options) {
  settings().options = options;
  engine::log("AppCCloudPlugin options : %d", options);
}

void AppCCloudPlugin::setMK_iOS(const std::string& mediaKey) {
  settings().mediaKey = mediaKey;
  engine::log("AppCCloudPlugin media key set (%zu characters)", mediaKey.size());
}

void AppCCloudPlugin::start() {
  settings().started = true;
  engine::log("AppCCloudPlugin start");
}

int AppCCloudPlugin::options() { return settings().options; }
const std::string& AppCCloudPlugin::mediaKey() { return settings().mediaKey; }
bool AppCCloudPlugin::started() { return settings().started; }

void AppCCloudPlugin::Ad::showCutinFinish() {
  // The desktop asks in the game's own look; the answer ends the game or changes nothing.
  engine::log("AppCCloudPlugin quit");
  QuitQuestion::open();
}

void AppCCloudPlugin::Ad::openAdListView() { engine::log("AppCCloudPlugin ad list"); }

void AppCCloudPlugin::Gamers::setLeaderBoard(int boardId, int score) {
  engine::log("AppCCloudPlugin leaderboard %d : %d", boardId, score);
}

void AppCCloudPlugin::Gamers::showGamersView() { engine::log("AppCCloudPlugin leaderboard view"); }
