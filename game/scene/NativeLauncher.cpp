// SPDX-License-Identifier: MIT
#include "game/scene/NativeLauncher.h"

#include "game/scene/QuitQuestion.h"
#include "engine/Log.h"

void NativeLauncher::androidBack() {
  // The host's back action on the desktop: ask whether to quit; the run is already saved.
  engine::trace("androidBack");
  QuitQuestion::open();
}
