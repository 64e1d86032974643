// The dispatcher's table: a situation code selects the one scene that draws it. A
// scene is a free function over the adventure screen; each group of places fills its
// own codes (game/events/Places.h lists the groups).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>

class GameScene;

using SceneHandler = void (*)(GameScene& g, int code);

class SceneTable {
 public:
  void add(int code, SceneHandler handler) { handlers_[code] = handler; }
  void add(std::initializer_list<int> codes, SceneHandler handler) {
    for (int c : codes) handlers_[c] = handler;
  }
  [[nodiscard]] SceneHandler find(int code) const {
    auto it = handlers_.find(code);
    return it == handlers_.end() ? nullptr : it->second;
  }
  [[nodiscard]] std::size_t size() const { return handlers_.size(); }

 private:
  std::map<int, SceneHandler> handlers_;
};

// Every place's codes, registered once (game/events/EventDispatch.cpp).
[[nodiscard]] const SceneTable& sceneTable();
