// SPDX-License-Identifier: MIT
// Connects the adventure screen to the places, the battle and the screens it opens
// (game/scene/SceneRoutes.h). The app does it at launch; scene tests do it too.
#pragma once

void installGameRoutes();
