// SPDX-License-Identifier: MIT
// A director for tests: in-memory store, recording audio, the built-in asset
// catalogue and a captured log, installed as the current director. Advance the
// virtual clock, find nodes, press items and read labels.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AssetCatalog.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Preferences.h"

namespace engine::testing {

class Harness {
  // Declared first, so it goes last: puts back the director and store installed
  // before this harness once its own are gone.
  struct Reinstall {
    Preferences* prefs = Preferences::installed();
    Director* director = Director::installed();
    ~Reinstall() {
      Director::install(director);
      Preferences::install(prefs);
    }
  } reinstall_;

 public:
  Harness();
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  MemoryStore* store;  // owned by prefs
  Preferences prefs;
  RecordingAudio audio;
  AssetCatalog assets;
  Director director;
  std::vector<std::string> log;

  void run(std::shared_ptr<Scene> scene) { director.runWithScene(std::move(scene)); }
  // Advances the virtual clock by exactly `seconds` (callbacks fire at their times).
  void advance(double seconds) { director.tick(seconds); }
  // Advances in frames of `frame` seconds, as a front end would.
  void advanceFrames(double seconds, double frame = 1.0 / 60);
  [[nodiscard]] double now() const { return director.now(); }

  // Depth-first search of the running scene (a node's own children before its siblings').
  [[nodiscard]] Node* find(int tag) const;
  [[nodiscard]] Node* find(std::string_view name) const;
  [[nodiscard]] std::vector<Node*> findAll(int tag) const;
  [[nodiscard]] std::vector<Node*> findAll(std::string_view name) const;
  template <class T>
  [[nodiscard]] T* findAs(int tag) const {
    return dynamic_cast<T*>(find(tag));
  }
  template <class T>
  [[nodiscard]] T* findAs(std::string_view name) const {
    return dynamic_cast<T*>(find(name));
  }
  // Text of the label with this tag or name; "" (and a test failure is up to the caller) when none.
  [[nodiscard]] std::string labelText(int tag) const;
  [[nodiscard]] std::string labelText(std::string_view name) const;
  [[nodiscard]] bool hasNode(int tag) const { return find(tag) != nullptr; }
  [[nodiscard]] bool hasNode(std::string_view name) const { return find(name) != nullptr; }

  // Presses the reachable menu item with this tag like a click at its centre.
  // Returns false when no such item can be reached (hidden, covered, mid-fade).
  bool press(int tag);
  // Releases a key (kKeyBack for the back key).
  void key(int code) { director.keyReleased(code); }
  // Whether a log line equals the text.
  [[nodiscard]] bool logged(std::string_view line) const;

 private:
  Node* root() const;
};

}  // namespace engine::testing
