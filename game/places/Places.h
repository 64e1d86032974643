// SPDX-License-Identifier: MIT
// The places of the adventure screen. Each group of places lives in its own file and
// registers its codes in the scene table; KUROGIRI_PLACES is the registration list, one
// line a group. A new place is its file and one line here. Below the list: the scenes
// one place opens in another (the treasure chest) or tests reach directly.
#pragma once

#include "game/places/SceneTable.h"

class GameScene;

#define KUROGIRI_PLACES(X)                      \
  X(addDayCycleScenes)   /* HubAndDay.cpp */    \
  X(addChestScenes)      /* Chest.cpp */        \
  X(addLairScenes)       /* Lairs.cpp */        \
  X(addKindManScenes)    /* KindMan.cpp */      \
  X(addFountainScenes)   /* Fountains.cpp */    \
  X(addTrapScenes)       /* TrapFields.cpp */   \
  X(addSmithScenes)      /* SmithAndDump.cpp */ \
  X(addChurchScenes)     /* Church.cpp */       \
  X(addTavernScenes)     /* Tavern.cpp */       \
  X(addCardScenes)       /* TavernCards.cpp */  \
  X(addSamuraiScenes)    /* Samurai.cpp */      \
  X(addHouseScenes)      /* Houses.cpp */       \
  X(addEmptyHouseScenes) /* HousesEmpty.cpp */

#define KUROGIRI_DECLARE_PLACE(registration) void registration(SceneTable& table);
KUROGIRI_PLACES(KUROGIRI_DECLARE_PLACE)
#undef KUROGIRI_DECLARE_PLACE

// The place route of the adventure screen (game/scene/SceneRoutes.h): draws the scene
// registered for code, or logs a code nobody registered and changes nothing.
void dispatchPlace(GameScene& g, int code);

// The shared treasure chest, opened by a place; its decline leads to returnCode.
void goTakarabako(GameScene& g, int returnCode);

// The weapon smithy and the armourer's hut (SmithAndDumpShops.cpp), whose codes the
// garbage dump's group registers.
void smithy(GameScene& g, int code);

// The tavern's stake and the face-up card of high and low (TavernCards.cpp).
void setKakekin(int n);
[[nodiscard]] int getKakekin();
void setCard(int n);
[[nodiscard]] int getCard();
