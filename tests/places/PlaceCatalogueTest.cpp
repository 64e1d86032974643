// SPDX-License-Identifier: MIT
// The place catalogue and the scene table agree: every place a day's map can show
// opens a scene, and every place registered as a map entry is in the catalogue.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/places/Places.h"
#include "game/state/PlaceTables.h"

TEST(PlaceCatalogue, EveryPlaceHasASceneAndEveryPlaceSceneIsCatalogued) {
  const SceneTable& table = sceneTable();
  std::set<int> catalogued;
  for (const PlaceEntry& place : placeCatalogue()) {
    catalogued.insert(place.code);
    EXPECT_NE(table.find(place.code), nullptr) << place.code << " " << place.name << " has no scene";
    EXPECT_TRUE(table.placeEntries().count(place.code))
        << place.code << " " << place.name << " is not registered as a place's entry";
  }
  for (int entry : table.placeEntries()) {
    EXPECT_TRUE(catalogued.count(entry)) << "the scene at " << entry << " is not in the place catalogue";
  }
  EXPECT_EQ(catalogued.size(), placeCatalogue().size()) << "a code is in the catalogue twice";
}
