// SPDX-License-Identifier: MIT
// The dispatcher's table: a situation code selects the one scene that draws it. A
// scene is a free function over the adventure screen; each group of places fills its
// own codes (game/places/Places.h lists the groups), marking the entry code of each
// place a day's map can show.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <set>

class GameScene;

using SceneHandler = void (*)(GameScene& g, int code);

class SceneTable {
 public:
  void add(int code, SceneHandler handler) { handlers_[code] = handler; }
  void add(std::initializer_list<int> codes, SceneHandler handler) {
    for (int c : codes) handlers_[c] = handler;
  }
  // A place of the map: its entry code (game/state/PlaceCodes.h) and the codes that follow it.
  void addPlace(int entry, std::initializer_list<int> codes, SceneHandler handler) {
    entries_.insert(entry);
    add(entry, handler);
    add(codes, handler);
  }
  [[nodiscard]] SceneHandler find(int code) const {
    auto it = handlers_.find(code);
    return it == handlers_.end() ? nullptr : it->second;
  }
  [[nodiscard]] std::size_t size() const { return handlers_.size(); }
  // The entry codes of the places registered, in order.
  [[nodiscard]] const std::set<int>& placeEntries() const { return entries_; }

 private:
  std::map<int, SceneHandler> handlers_;
  std::set<int> entries_;
};

// Every place's codes, registered once (game/places/Dispatch.cpp).
[[nodiscard]] const SceneTable& sceneTable();
