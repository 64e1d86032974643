// SPDX-License-Identifier: MIT
#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Menu.h"

namespace engine {

namespace {
// Moves the running scene through time, finds the menu item under a touch, and routes keys to the
// top overlay or the listeners. tick splits time at each due callback; scene steps, callbacks,
// item activations and key handlers all go through runEvent. The touch methods share held_, a
// plain pointer, and heldRef_, a weak reference that tells whether the item still exists, so the
// two are set and cleared with care for each other. This pointer does not own the director:
// install sets it, and the destructor clears it if it is still the installed one.
Director* gDirector = nullptr;

// Items reach a touch only inside a menu; whether one encloses the node is carried down.
void collectItems(Node* node, bool inMenu, std::vector<MenuItem*>& out) {
  // A hidden node hides its whole subtree from touches.
  if (!node->isVisible()) return;
  // Children drawn later lie on top: walk them first, from the last.
  const auto& kids = node->children();
  const bool below = inMenu || node->isMenu();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectItems(it->get(), below, out);
  // Added after its children, so the list runs from front to back. It tests inMenu rather than
  // below because the enclosing menu must be an ancestor.
  if (MenuItem* item = node->asMenuItem(); item && item->isEnabled() && inMenu) out.push_back(item);
}
}  // namespace

Director::Director(Preferences& prefs, Audio& audio, AssetCatalog& assets)
    : prefs_(prefs), audio_(audio), assets_(assets) {}

Director::~Director() {
  if (gDirector == this) {
    // Scenes going away must not reach back into a director that is gone.
    auto running = std::move(running_);
    auto t = std::move(transition_);
    running.reset();
    t.reset();
    // Cleared last, so calls made while the scenes are released still find this director, with
    // running_ already null.
    gDirector = nullptr;
  }
}

Director& Director::instance() {
  if (gDirector != nullptr) return *gDirector;
  std::fputs("kurogiri: internal error: the director was used before one was installed\n", stderr);
  std::abort();
}
Director* Director::installed() { return gDirector; }
bool Director::hasInstance() { return gDirector != nullptr; }
void Director::install(Director* d) { gDirector = d; }

void Director::runWithScene(std::shared_ptr<Scene> scene) { replaceScene(std::move(scene), 0); }

void Director::replaceScene(std::shared_ptr<Scene> scene, double seconds, Color3 through) {
  if (!scene) return;
  // Ends a fade still under way, so its old scene gets its exit and cleanup; the scene it was
  // fading to then becomes the one being replaced.
  if (transition_) finishTransition();
  held_ = nullptr;
  if (seconds <= 0 || !running_) {
    auto old = std::move(running_);
    // Set before the old scene's onExit, which therefore already sees the new scene as running.
    // The new scene enters only after the old one is cleaned up; in a fade it enters first and the
    // old one leaves at the end.
    running_ = std::move(scene);
    if (old) {
      old->onExit();
      old->cleanup();
    }
    running_->onEnter();
    return;
  }
  transition_ = Transition{running_, scene, 0, seconds, through};
  running_ = scene;
  scene->onEnter();
}

void Director::finishTransition() {
  if (!transition_) return;
  // Taken out and the transition cleared before onExit runs, so a scene change made from there
  // does not finish the same fade again.
  auto from = std::move(transition_->from);
  transition_.reset();
  if (from) {
    from->onExit();
    from->cleanup();
  }
}

Scene* Director::runningScene() const { return running_.get(); }

Scene* Director::visibleScene() const {
  if (transition_ && transition_->elapsed + kTimeEpsilon < transition_->duration / 2) return transition_->from.get();
  return running_.get();
}

int Director::transitionOverlay() const {
  if (!transition_) return 0;
  const double half = transition_->duration / 2;
  const double e = transition_->elapsed;
  // Rises to full at the midpoint and falls again: in a 1 second fade, 0.25 and 0.75 both give
  // 0.5, which rounds to 128.
  const double f = e < half ? e / half : (transition_->duration - e) / half;
  return static_cast<int>(std::clamp(f, 0.0, 1.0) * 255.0 + 0.5);
}

void Director::stepWorld(double dt) {
  if (dt < 0) dt = 0;
  runEvent([&] {
    if (transition_) {
      transition_->elapsed += dt;
      if (transition_->from) transition_->from->tickTree(dt);
    }
    if (running_) {
      // The extra reference keeps the scene alive if one of its own actions replaces it during the
      // step.
      auto keep = running_;
      keep->tickTree(dt);
    }
    // Tested afresh because the ticks above may have ended or replaced the fade. The epsilon keeps
    // rounding in the summed steps from delaying the end by a tick.
    if (transition_ && transition_->elapsed + kTimeEpsilon >= transition_->duration) finishTransition();
  });
}

void Director::tick(double dt) {
  if (!animating_ || dt <= 0) return;
  // From time 0 with dt 1 and a callback due at 0.3, the world steps 0.3, the callback runs, then
  // the world steps the other 0.7.
  const double target = scheduler_.now() + dt;
  for (;;) {
    const auto due = scheduler_.nextDue();
    if (!due || *due > target + kTimeEpsilon) break;
    if (*due > scheduler_.now()) {
      stepWorld(*due - scheduler_.now());
      // Moved after the step, so code run inside stepWorld reads the time at which the step began.
      scheduler_.setNow(*due);
    }
    // Everything due by now, in order; callbacks may schedule more.
    while (auto fn = scheduler_.popDue(scheduler_.now())) runEvent(*fn);
    // A callback may have stopped the animation; the rest of dt is then dropped, not saved up.
    if (!animating_) return;
  }
  // Not so when a callback due within the epsilon past the target has already carried the clock
  // there.
  if (target > scheduler_.now()) {
    stepWorld(target - scheduler_.now());
    scheduler_.setNow(target);
  }
}

void Director::runEvent(const std::function<void()>& fn) {
  // Lives until fn returns or throws, so the event closes either way.
  PrefsEvent event(prefs_);
  fn();
}

std::vector<MenuItem*> Director::reachableItems() const {
  std::vector<MenuItem*> out;
  if (running_ && !transition_) collectItems(running_.get(), false, out);
  if (const Overlay* top = topOverlay())
    std::erase_if(out, [&](const MenuItem* item) { return !overlays_.owns(*top, item); });
  return out;
}

MenuItem* Director::itemAt(Vec2 p) const {
  // The list is topmost first, so the first hit is the item on top.
  for (MenuItem* item : reachableItems())
    if (item->worldBoundingBox().contains(p)) return item;
  return nullptr;
}

void Director::touchBegan(Vec2 p) {
  held_ = nullptr;
  dragX_ = p.x;
  if (!acceptsInput()) return;
  if (MenuItem* item = itemAt(p)) hold(item);
}

void Director::hold(MenuItem* item) {
  dragged_ = false;
  held_ = item;
  heldRef_ = item->shared_from_this();
  item->selected();
}

void Director::touchMoved(Vec2 p) {
  if (!held_ || heldRef_.expired()) return;
  if (held_->isAdjustable() && std::abs(p.x - dragX_) >= kDragStep) {
    while (held_ && std::abs(p.x - dragX_) >= kDragStep) dragStep(p.x > dragX_ ? 1 : -1);
    return;
  }
  // Sliding off only shows the item unpressed; the touch still holds it, and sliding back presses
  // it again.
  const bool inside = held_->worldBoundingBox().contains(p);
  if (inside && !held_->isSelected()) held_->selected();
  if (!inside && held_->isSelected()) held_->unselected();
}

void Director::dragStep(int direction) {
  dragX_ += static_cast<float>(direction) * kDragStep;
  dragged_ = true;
  // The change may build the item anew: the drag goes on with the one in its place.
  const Vec2 at = held_->worldBoundingBox().center();
  const int tag = held_->tag();
  if (!adjustItem(held_, direction)) {
    held_ = nullptr;
    heldRef_.reset();
    return;
  }
  // Also true when forgetOwner cleared the reference during the change. The tag check keeps the
  // drag from passing to a different item now at the same place.
  if (heldRef_.expired()) {
    MenuItem* again = itemAt(at);
    held_ = again && again->tag() == tag ? again : nullptr;
    heldRef_ = held_ ? held_->shared_from_this() : std::weak_ptr<Node>();
    if (held_) held_->selected();
  }
}

void Director::touchEnded(Vec2 p) {
  MenuItem* item = held_;
  held_ = nullptr;
  // The lock keeps the item alive through activate, which may tear down the menu it belongs to.
  auto alive = heldRef_.lock();
  heldRef_.reset();
  if (!item || !alive) return;
  item->unselected();
  if (dragged_ || !acceptsInput() || !item->worldBoundingBox().contains(p) || !item->isShown()) return;
  runEvent([&] { item->activate(); });
}

void Director::touchCancelled() {
  if (auto alive = heldRef_.lock(); alive && held_) held_->unselected();
  held_ = nullptr;
  heldRef_.reset();
}

bool Director::tap(Vec2 p) {
  touchBegan(p);
  if (!held_) return false;
  touchEnded(p);
  return true;
}

bool Director::pressItem(MenuItem* item) {
  if (!item) return false;
  const Vec2 c = item->worldBoundingBox().center();
  // One hit test: the item must be the one a touch at its centre reaches.
  if (!acceptsInput() || itemAt(c) != item) return false;
  hold(item);
  touchEnded(c);
  return true;
}

bool Director::adjustItem(MenuItem* item, int direction) {
  if (!item || !item->isAdjustable() || !acceptsInput() || itemAt(item->worldBoundingBox().center()) != item) return false;
  // The item is rebuilt by its own change: kept alive through the call.
  const auto keep = item->shared_from_this();
  runEvent([item, direction] { item->adjust(direction); });
  return true;
}

void Director::keyReleased(int code) {
  if (!acceptsInput()) return;
  if (const Overlay* top = topOverlay()) {
    // While an overlay is open, other keys are swallowed and do not reach the listeners.
    if (code != kKeyBack) return;
    // Closing may open or close others: keep this one's closer alive while it runs.
    const auto close = top->close;
    overlays_.prune(running_.get());
    if (close) runEvent(close);
    return;
  }
  // A copy, since listeners may add or remove others while running; one added now first hears the
  // next key.
  auto listeners = keyListeners_;
  // Stable, so equal priorities keep the order of registration: 5, 1, 5 runs the second, then the
  // first, then the third.
  std::stable_sort(listeners.begin(), listeners.end(),
                   [](const KeyListener& a, const KeyListener& b) { return a.priority < b.priority; });
  for (const auto& l : listeners) {
    // A listener removed by an earlier one does not run.
    if (std::none_of(keyListeners_.begin(), keyListeners_.end(), [&](const KeyListener& k) { return k.id == l.id; }))
      continue;
    runEvent([&] { l.fn(code); });
  }
}

int Director::addKeyboardListener(int priority, std::function<void(int)> onReleased, const Node* owner) {
  const int id = nextListenerId_++;
  keyListeners_.push_back({id, priority, std::move(onReleased), owner});
  return id;
}

void Director::removeKeyboardListener(int id) {
  std::erase_if(keyListeners_, [&](const KeyListener& k) { return k.id == id; });
}

void Director::removeAllEventListeners() { keyListeners_.clear(); }

void Director::forgetOwner(const Node* owner) {
  scheduler_.unscheduleAll(owner);
  // A null owner marks a listener that belongs to no node, so forgetting null must not remove
  // those.
  std::erase_if(keyListeners_, [&](const KeyListener& k) { return k.owner == owner && owner != nullptr; });
  if (held_ == owner) {
    held_ = nullptr;
    heldRef_.reset();
  }
}

}  // namespace engine
