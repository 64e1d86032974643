// SPDX-License-Identifier: MIT
// The store the game plays on (installed by main or the test harness) and the keys
// its units share.
#pragma once

#include "engine/Preferences.h"
#include "game/state/StoreKeys.h"

[[nodiscard]] inline engine::Preferences& prefs() { return engine::Preferences::shared(); }
