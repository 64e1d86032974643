// SPDX-License-Identifier: MIT
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Director.h"

namespace engine {

// Holds the scene tree: parents own their children, transforms are cached until something moves,
// and each tick runs a node's actions, then its update hook, then its children. Removal runs
// cleanup, while moving a node to another parent or z skips it, so its actions and schedules go
// on. Actions and hooks may change the tree, so the loops that call them work on copies. A
// destroyed node unlinks its children first, since others may still hold them.
Node::~Node() {
  if (Director::hasInstance()) Director::instance().forgetOwner(this);
  for (auto& c : children_) {
    c->parent_ = nullptr;
    c->worldMoved();
  }
}

void Node::attach(Ptr child, int z) {
  if (!child) return;
  if (child->parent_) child->parent_->detach(child.get(), false);
  child->z_ = z;
  child->parent_ = this;
  child->worldMoved();
  // Children stay ordered by z, then by the order they were added.
  auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                              [](int zz, const Ptr& n) { return zz < n->z_; });
  children_.insert(pos, std::move(child));
}

void Node::detach(Node* child, bool doCleanup) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const Ptr& p) { return p.get() == child; });
  if (it == children_.end()) return;
  Ptr keep = *it;  // the child may be destroyed only after we are done with it
  children_.erase(it);
  keep->parent_ = nullptr;
  keep->worldMoved();
  if (doCleanup) keep->cleanup();
}

void Node::setLocalZOrder(int z) {
  if (!parent_) {
    z_ = z;
    return;
  }
  Node* p = parent_;
  // detach drops the parent's reference, so this one keeps the node alive until attach. Even with
  // an unchanged z the node ends up after its siblings of that z.
  Ptr self = shared_from_this();
  p->detach(this, false);
  p->attach(self, z);
}

// Looks at direct children only, in z order, so the first match wins when tags repeat.
Node* Node::getChildByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

void Node::removeChild(Node* child) { detach(child, true); }

void Node::removeChildByTag(int tag) {
  if (Node* c = getChildByTag(tag)) detach(c, true);
}

void Node::removeChildByName(std::string_view name) {
  if (Node* c = getChildByName(name)) detach(c, true);
}

void Node::removeAllChildren() {
  // The list is emptied before cleanup runs, so code called from there finds no children left to
  // remove.
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) {
    c->parent_ = nullptr;
    c->worldMoved();
    c->cleanup();
  }
}

void Node::removeFromParent() {
  if (parent_) parent_->detach(this, true);
}

void Node::setOpacity(int opacity) { opacity_ = std::clamp(opacity, 0, 255); }

// Rounds down at each level: 128 under a parent of 128 gives 128 * 128 / 255 = 64.
int Node::displayedOpacity() const {
  int o = opacity_;
  for (const Node* p = parent_; p; p = p->parent_) o = o * p->opacity_ / 255;
  return o;
}

bool Node::isShown() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

Affine Node::localTransform() const {
  if (!localDirty_) return local_;
  const float rad = -rotation_ * static_cast<float>(std::numbers::pi) / 180.0f;  // clockwise degrees
  const float cs = std::cos(rad);
  const float sn = std::sin(rad);
  const float ax = anchor_.x * size_.width;
  const float ay = anchor_.y * size_.height;
  Affine m;
  m.a = cs * scaleX_;
  m.b = sn * scaleX_;
  m.c = -sn * scaleY_;
  m.d = cs * scaleY_;
  // The offset puts the anchor exactly on the position. With size 100 x 50, anchor 0.5, 0.5, scale
  // 2, no rotation and position 200, 100, the anchor is at 50, 25 locally, so tx = 200 - 100 = 100
  // and ty = 100 - 50 = 50.
  m.tx = position_.x - (m.a * ax + m.c * ay);
  m.ty = position_.y - (m.b * ax + m.d * ay);
  local_ = m;
  localDirty_ = false;
  return m;
}

Affine Node::worldTransform() const {
  if (!worldDirty_) return world_;
  // Asking the parent first refreshes the whole chain above, which keeps the rule that a clean
  // node has clean ancestors; worldMoved relies on it to stop early.
  world_ = parent_ ? parent_->worldTransform().then(localTransform()) : localTransform();
  worldDirty_ = false;
  return world_;
}

void Node::worldMoved() {
  if (worldDirty_) return;
  worldDirty_ = true;
  for (auto& c : children_) c->worldMoved();
}

Rect Node::worldBoundingBox() const {
  const Affine m = worldTransform();
  const Vec2 corners[4] = {m.apply({0, 0}), m.apply({size_.width, 0}), m.apply({0, size_.height}),
                           m.apply({size_.width, size_.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const auto& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Action* Node::runAction(std::shared_ptr<Action> action) {
  if (!action) return nullptr;
  Action* raw = action.get();
  actions_.push_back(std::move(action));
  raw->startWithTarget(this);
  return raw;
}

void Node::stopAllActions() {
  auto old = std::move(actions_);
  actions_.clear();
  for (auto& a : old) a->stop();
}

void Node::stopAction(Action* action) {
  auto it = std::find_if(actions_.begin(), actions_.end(), [&](const auto& p) { return p.get() == action; });
  if (it == actions_.end()) return;
  auto keep = *it;
  actions_.erase(it);
  keep->stop();
}

void Node::stepActions(double dt) {
  if (actions_.empty()) return;
  Ptr self = shared_from_this();
  // Actions may add or stop others while stepping; ones added now wait for the next tick.
  auto snapshot = actions_;
  for (auto& a : snapshot) {
    // An action stopped by an earlier one in this tick is no longer ours.
    if (std::find(actions_.begin(), actions_.end(), a) == actions_.end()) continue;
    a->step(dt);
    if (a->isDone()) {
      // The step may have removed the action already, which also stopped it, so it is looked up
      // again to avoid a second stop.
      auto it = std::find(actions_.begin(), actions_.end(), a);
      if (it != actions_.end()) {
        actions_.erase(it);
        a->stop();
      }
    }
  }
}

void Node::tickTree(double dt) {
  Ptr self = shared_from_this();
  stepActions(dt);
  update(dt);
  if (children_.empty()) return;
  // The children as they were when the tick reached them, held on one stack shared by
  // the whole walk (each level's range lies above its parent's), so a tick allocates
  // nothing however deep the tree.
  static thread_local std::vector<Ptr> held;
  const size_t from = held.size();
  held.insert(held.end(), children_.begin(), children_.end());
  const size_t to = held.size();
  for (size_t i = from; i < to; ++i) {
    // Looked up by index, since a nested call can grow held and move its storage; the shared
    // pointer in it keeps the child itself alive.
    Node* c = held[i].get();
    if (c->parent_ != this) continue;  // removed while we were ticking
    c->tickTree(dt);
  }
  held.resize(from);
}

// The node is passed as the owner of the callback, so that cleanup or destruction can drop it
// through forgetOwner.
void Node::scheduleOnce(std::function<void()> fn, double delay, std::string key) {
  Director::instance().scheduler().scheduleOnce(this, std::move(key), delay, std::move(fn));
}

void Node::schedule(std::function<void()> fn, double interval, std::string key) {
  Director::instance().scheduler().schedule(this, std::move(key), interval, std::move(fn));
}

void Node::unschedule(std::string_view key) { Director::instance().scheduler().unschedule(this, key); }

bool Node::isScheduled(std::string_view key) const {
  return Director::instance().scheduler().isScheduled(this, key);
}

void Node::onEnter() {
  auto snapshot = children_;
  for (auto& c : snapshot) c->onEnter();
}

void Node::onExit() {
  auto snapshot = children_;
  for (auto& c : snapshot) c->onExit();
}

void Node::cleanup() {
  stopAllActions();
  if (Director::hasInstance()) Director::instance().forgetOwner(this);
  auto snapshot = children_;
  for (auto& c : snapshot) c->cleanup();
}

}  // namespace engine
