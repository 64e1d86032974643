#include "game/app/NativeLauncher.h"

#include "engine/Director.h"
#include "engine/Log.h"

void NativeLauncher::androidBack() {
  // The host's back action on the desktop: close the game; the run is already saved.
  engine::log("androidBack");
  engine::Director::instance().end();
}
