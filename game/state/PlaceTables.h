// SPDX-License-Identifier: MIT
// The places a day's map is drawn from: the catalogue of entry codes and names, the
// nine pools with the days they serve, and the day flags a new day clears. The draw
// itself is DungeonData::resetYamis.
#pragma once

#include <span>
#include <string_view>

#include "game/state/PlaceCodes.h"

// One row of the place catalogue: a place's entry code and the name its button shows.
struct PlaceEntry {
  int code;
  std::string_view name;
};

struct PlacePool {
  std::string_view name;  // "P1".."P9"
  std::span<const int> codes;
};

// The place catalogue, every place a map can show.
[[nodiscard]] std::span<const PlaceEntry> placeCatalogue();
// The catalogue's name of a place; "ERROR" for a code that names no place.
[[nodiscard]] std::string_view placeName(int code);

// The pool a day's map is drawn from. rareDraw is the outcome of the one-in-five draw
// made on days that need it (poolNeedsDraw); it is ignored on other days.
[[nodiscard]] const PlacePool& poolForDay(int day, bool rareDraw);
[[nodiscard]] bool poolNeedsDraw(int day);

// The 42 day flags in the order a new day clears them (dayflag::kAll).
[[nodiscard]] std::span<const std::string_view> dayFlagKeys();
