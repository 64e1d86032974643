// The places of the adventure screen. Each group of places lives in its own file and
// registers its codes in the scene table; this is the registration list, and the few
// scenes one place opens in another (the treasure chest) or tests reach directly.
// A new place adds its file and one line here and in the dispatcher.
#pragma once

#include "game/places/SceneTable.h"

class GameScene;

void addDayCycleScenes(SceneTable& table);    // HubAndDay.cpp
void addChestScenes(SceneTable& table);       // Chest.cpp
void addLairScenes(SceneTable& table);        // Lairs.cpp
void addKindManScenes(SceneTable& table);     // KindMan.cpp
void addFountainScenes(SceneTable& table);    // Fountains.cpp
void addTrapScenes(SceneTable& table);        // TrapFields.cpp
void addSmithScenes(SceneTable& table);       // SmithAndDump.cpp, SmithAndDumpShops.cpp
void addChurchScenes(SceneTable& table);      // Church.cpp
void addTavernScenes(SceneTable& table);      // Tavern.cpp
void addCardScenes(SceneTable& table);        // TavernCards.cpp
void addSamuraiScenes(SceneTable& table);     // Samurai.cpp
void addHouseScenes(SceneTable& table);       // Houses.cpp
void addEmptyHouseScenes(SceneTable& table);  // HousesEmpty.cpp

// The shared treasure chest, opened by a place; its decline leads to returnCode.
void goTakarabako(GameScene& g, int returnCode);

// The weapon smithy and the armourer's hut (SmithAndDumpShops.cpp), whose codes the
// garbage dump's group registers.
void smithy(GameScene& g, int code);

// The tavern's stake and the face-up card of high and low (game/events/TavernCards.cpp).
void setKakekin(int n);
[[nodiscard]] int getKakekin();
void setCard(int n);
[[nodiscard]] int getCard();
