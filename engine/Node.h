// SPDX-License-Identifier: MIT
// A node of the scene graph: transform, opacity that cascades to children, tint,
// visibility, children kept in z order, lookup by tag or name, and its own actions.
// Removing a node (even from inside its own action or callback) stops its actions and
// scheduled callbacks; the tree holds children by shared ownership so that is safe.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

class Label;
class LayerColor;
class MenuItem;
class Sprite;

inline constexpr int kNoTag = -1;

class Node : public std::enable_shared_from_this<Node> {
 public:
  using Ptr = std::shared_ptr<Node>;

  Node() = default;
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  [[nodiscard]] static std::shared_ptr<Node> create() { return std::make_shared<Node>(); }

  // ---- tree ----
  // Adds a child and returns it (so a node can be made, placed and added in one line).
  template <class T>
  T* addChild(std::shared_ptr<T> child, int z = 0, int tag = kNoTag) {
    T* raw = child.get();
    attach(std::move(child), z);
    if (tag != kNoTag) raw->setTag(tag);
    return raw;
  }
  template <class T>
  T* addChild(std::shared_ptr<T> child, int z, std::string name) {
    T* raw = child.get();
    attach(std::move(child), z);
    raw->setName(std::move(name));
    return raw;
  }
  [[nodiscard]] Node* getChildByTag(int tag) const;
  [[nodiscard]] Node* getChildByName(std::string_view name) const;
  void removeChild(Node* child);
  void removeChildByTag(int tag);
  void removeChildByName(std::string_view name);
  void removeAllChildren();
  void removeFromParent();
  [[nodiscard]] Node* parent() const { return parent_; }
  [[nodiscard]] const std::vector<Ptr>& children() const { return children_; }

  // ---- identity ----
  [[nodiscard]] int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  [[nodiscard]] const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] int zOrder() const { return z_; }
  void setLocalZOrder(int z);

  // ---- transform and looks ----
  void setPosition(Vec2 p) {
    position_ = p;
    moved();
  }
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  [[nodiscard]] Vec2 position() const { return position_; }
  void setAnchorPoint(Vec2 a) {
    anchor_ = a;
    moved();
  }
  [[nodiscard]] Vec2 anchorPoint() const { return anchor_; }
  void setScale(float s) {
    scaleX_ = scaleY_ = s;
    moved();
  }
  void setScaleX(float s) {
    scaleX_ = s;
    moved();
  }
  void setScaleY(float s) {
    scaleY_ = s;
    moved();
  }
  [[nodiscard]] float scale() const { return scaleX_; }
  [[nodiscard]] float scaleX() const { return scaleX_; }
  [[nodiscard]] float scaleY() const { return scaleY_; }
  void setRotation(float degrees) {
    rotation_ = degrees;
    moved();
  }
  [[nodiscard]] float rotation() const { return rotation_; }
  void setOpacity(int opacity);
  [[nodiscard]] int opacity() const { return opacity_; }
  // Own opacity multiplied by every ancestor's, 0..255.
  [[nodiscard]] int displayedOpacity() const;
  void setColor(Color3 c) { color_ = c; }
  [[nodiscard]] Color3 color() const { return color_; }
  void setVisible(bool v) { visible_ = v; }
  [[nodiscard]] bool isVisible() const { return visible_; }
  // Visible and every ancestor visible.
  [[nodiscard]] bool isShown() const;
  void setContentSize(Size s) {
    size_ = s;
    moved();
  }
  [[nodiscard]] Size contentSize() const { return size_; }

  // Maps this node's local space (origin bottom left of its content) to the parent's.
  [[nodiscard]] Affine localTransform() const;
  // Maps local space to design space.
  [[nodiscard]] Affine worldTransform() const;
  // Axis-aligned box of the content in design space.
  [[nodiscard]] Rect worldBoundingBox() const;

  // ---- actions ----
  Action* runAction(std::shared_ptr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  [[nodiscard]] size_t numberOfRunningActions() const { return actions_.size(); }
  [[nodiscard]] const std::vector<std::shared_ptr<Action>>& runningActions() const { return actions_; }

  // ---- scheduling (through the director's scheduler, owned by this node) ----
  void scheduleOnce(std::function<void()> fn, double delay, std::string key);
  void schedule(std::function<void()> fn, double interval, std::string key);
  void unschedule(std::string_view key);
  [[nodiscard]] bool isScheduled(std::string_view key) const;

  // ---- lifecycle ----
  // Entering and leaving the running scene; default forwards to children.
  virtual void onEnter();
  virtual void onExit();
  // Per-tick hook for nodes that change by themselves (particles).
  virtual void update(double /*dt*/) {}

  // What kind of node this is, without a dynamic_cast (hit tests and screen reading ask
  // it of every node and its ancestors).
  [[nodiscard]] virtual MenuItem* asMenuItem() { return nullptr; }
  [[nodiscard]] virtual const MenuItem* asMenuItem() const { return nullptr; }
  [[nodiscard]] virtual bool isMenu() const { return false; }
  [[nodiscard]] virtual const Sprite* asSprite() const { return nullptr; }
  [[nodiscard]] virtual const Label* asLabel() const { return nullptr; }
  [[nodiscard]] virtual const LayerColor* asLayerColor() const { return nullptr; }
  // Stops actions, scheduled callbacks and listeners of this subtree.
  void cleanup();

  // Advances this subtree's actions and update hooks by dt (the director calls it).
  void tickTree(double dt);

 private:
  void attach(Ptr child, int z);
  void detach(Node* child, bool doCleanup);
  void stepActions(double dt);
  // The local transform changed: it and the world transforms of this subtree are
  // worked out again when next asked for. A dirty node's subtree is all dirty, so
  // marking stops where it finds one.
  void moved() {
    localDirty_ = true;
    worldMoved();
  }
  void worldMoved();

  Node* parent_ = nullptr;
  mutable Affine local_;
  mutable Affine world_;
  mutable bool localDirty_ = true;
  mutable bool worldDirty_ = true;
  std::vector<Ptr> children_;
  std::vector<std::shared_ptr<Action>> actions_;
  std::string name_;
  int tag_ = kNoTag;
  int z_ = 0;
  Vec2 position_{};
  Vec2 anchor_{};
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  int opacity_ = 255;
  Color3 color_ = kWhite;
  bool visible_ = true;
  Size size_{};
};

}  // namespace engine
