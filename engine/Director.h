// SPDX-License-Identifier: MIT
// Runs the show: the running scene and fade transitions between scenes, the virtual
// clock (actions and scheduled callbacks), and the entry points a front end calls —
// tick, touches in design space, key releases. Every press, key and due callback is
// one event: a store transaction opened before it and committed after it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/AssetCatalog.h"
#include "engine/OverlayStack.h"
#include "engine/Audio.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

class MenuItem;

inline constexpr int kKeyBack = 6;  // the back key (Esc on a desktop)
// Opens the text history: H, the mouse wheel, the "history" command of the terminal.
inline constexpr int kKeyHistory = 140;
// Keys the front ends send beside the back key: open the help, open the settings.
inline constexpr int kKeyHelp = 47;
inline constexpr int kKeySettings = 15;
inline constexpr Size kDesignSize{960, 600};

class Director {
 public:
  Director(Preferences& prefs, Audio& audio, AssetCatalog& assets);
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // The director the game talks to; installed by main or the test harness.
  // Reaching it with none installed is a start-up bug: it says so and aborts.
  [[nodiscard]] static Director& instance();
  [[nodiscard]] static bool hasInstance();
  // The installed director, or null.
  [[nodiscard]] static Director* installed();
  static void install(Director* director);

  [[nodiscard]] Preferences& prefs() { return prefs_; }
  [[nodiscard]] Audio& audio() { return audio_; }
  [[nodiscard]] AssetCatalog& assets() { return assets_; }
  [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
  [[nodiscard]] const Scheduler& scheduler() const { return scheduler_; }
  [[nodiscard]] Size visibleSize() const { return kDesignSize; }

  // ---- scenes ----
  void runWithScene(std::shared_ptr<Scene> scene);
  // Replaces the running scene; with seconds > 0 it fades through the colour: the old
  // scene darkens for the first half, the new one appears for the second. Input is
  // blocked until the fade has ended.
  void replaceScene(std::shared_ptr<Scene> scene, double seconds = 0, Color3 through = kBlack);
  // The scene that is (or is becoming) current.
  [[nodiscard]] Scene* runningScene() const;
  // What the screen shows now: during a fade, the old scene in its first half.
  [[nodiscard]] Scene* visibleScene() const;
  [[nodiscard]] bool inTransition() const { return transition_.has_value(); }
  // Opacity 0..255 of the fade colour drawn over the visible scene.
  [[nodiscard]] int transitionOverlay() const;
  [[nodiscard]] Color3 transitionColor() const { return transition_ ? transition_->color : kBlack; }

  // ---- time ----
  // Advances the virtual clock. Due callbacks fire at their exact times within dt.
  void tick(double dt);
  [[nodiscard]] double now() const { return scheduler_.now(); }
  // Freezes actions and callbacks (the application went to the background).
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  [[nodiscard]] bool isAnimating() const { return animating_; }
  // Asks the front end to close the game (the run is already saved).
  void end() { ended_ = true; }
  [[nodiscard]] bool hasEnded() const { return ended_; }

  // ---- input ----
  void touchBegan(Vec2 p);
  void touchMoved(Vec2 p);
  void touchEnded(Vec2 p);
  void touchCancelled();
  // A press at a point: began and ended there. Returns whether an item was activated.
  bool tap(Vec2 p);
  // Presses an item through the same path as a click at its centre.
  bool pressItem(MenuItem* item);
  // Steps an adjustable item (a slider) by -1 or +1, as one event; false when it is not
  // one or cannot be reached now.
  bool adjustItem(MenuItem* item, int direction);
  static constexpr float kDragStep = 30;
  // The back key closes the topmost overlay; only with none open do the listeners hear it.
  void keyReleased(int code);
  [[nodiscard]] bool acceptsInput() const { return !transition_.has_value(); }
  // The item currently held down, if any.
  [[nodiscard]] MenuItem* heldItem() const { return held_; }
  // Items that a touch could reach now, topmost first: while an overlay is open, its own.
  [[nodiscard]] std::vector<MenuItem*> reachableItems() const;

  // ---- overlays ----
  void openOverlay(Overlay overlay) { overlays_.open(std::move(overlay)); }
  [[nodiscard]] const Overlay* topOverlay() const { return overlays_.top(running_.get()); }
  [[nodiscard]] size_t overlayCount() const { return overlays_.openCount(running_.get()); }
  [[nodiscard]] size_t overlaysHeld() const { return overlays_.held(); }

  // Keyboard listeners: lower priority runs first. Returns an id.
  int addKeyboardListener(int priority, std::function<void(int code)> onReleased, const Node* owner = nullptr);
  void removeKeyboardListener(int id);
  void removeAllEventListeners();
  [[nodiscard]] size_t keyboardListenerCount() const { return keyListeners_.size(); }

  // Runs fn as one event (a store transaction).
  void runEvent(const std::function<void()>& fn);

  // Called when a node goes away: drops its callbacks and listeners.
  void forgetOwner(const Node* owner);

 private:
  // A touch starts on the item: it shows pressed until the touch ends.
  void hold(MenuItem* item);
  struct Transition {
    std::shared_ptr<Scene> from;
    std::shared_ptr<Scene> to;
    double elapsed = 0;
    double duration = 0;
    Color3 color;
  };
  struct KeyListener {
    int id;
    int priority;
    std::function<void(int)> fn;
    const Node* owner;
  };

  void stepWorld(double dt);
  void finishTransition();
  [[nodiscard]] MenuItem* itemAt(Vec2 p) const;

  Preferences& prefs_;
  Audio& audio_;
  AssetCatalog& assets_;
  Scheduler scheduler_;
  std::shared_ptr<Scene> running_;
  std::optional<Transition> transition_;
  bool animating_ = true;
  bool ended_ = false;
  MenuItem* held_ = nullptr;
  std::weak_ptr<Node> heldRef_;
  // A drag along an adjustable item (a slider) steps it once every kDragStep points and
  // then presses nothing on release.
  float dragX_ = 0;
  bool dragged_ = false;
  void dragStep(int direction);
  std::vector<KeyListener> keyListeners_;
  OverlayStack overlays_;
  int nextListenerId_ = 1;
  int dispatchingKeys_ = 0;
};

}  // namespace engine
