// SPDX-License-Identifier: MIT
// The concrete actions the game uses, and short factory functions so a scene can
// write `node->runAction(sequence({fadeIn(0.5), delay(1), removeSelf()}))`.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

using ActionPtr = std::shared_ptr<Action>;

// Declares the actions that can run on a node: timed changes of its properties, instant actions,
// and groups that drive other actions. Timed ones take their goal in the constructor and their
// starting value in startWithTarget, so one object can be run again from a different state. Clones
// are built from constructor arguments alone, so they come out unstarted, with no progress and the
// default tag. What reverse returns depends on the type: relative changes are negated, groups
// reverse their children, and several types simply return a clone.
class MoveBy : public IntervalAction {
 public:
  MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<MoveBy>(duration(), delta_); }
  [[nodiscard]] ActionPtr reverse() const override {
    return std::make_shared<MoveBy>(duration(), Vec2{-delta_.x, -delta_.y});
  }

 private:
  Vec2 delta_;
  // Position at the latest start; update measures from here, so a change made to the node's
  // position during the move is overwritten.
  Vec2 start_{};
};

class MoveTo : public IntervalAction {
 public:
  MoveTo(double duration, Vec2 to) : IntervalAction(duration), to_(to) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<MoveTo>(duration(), to_); }
  // Keeps the same destination: the reversed action still moves to to_.
  [[nodiscard]] ActionPtr reverse() const override { return clone(); }

 private:
  Vec2 to_;
  Vec2 start_{};
};

class FadeTo : public IntervalAction {
 public:
  FadeTo(double duration, int opacity) : IntervalAction(duration), to_(opacity) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<FadeTo>(duration(), to_); }
  // Depends on from_, which startWithTarget records. After a fade from 100 to 0 has started, the
  // reverse fades to 100; before the first start it fades to 255.
  [[nodiscard]] ActionPtr reverse() const override { return std::make_shared<FadeTo>(duration(), from_); }

 private:
  int to_;
  int from_ = 255;
};

class ScaleTo : public IntervalAction {
 public:
  ScaleTo(double duration, float sx, float sy) : IntervalAction(duration), toX_(sx), toY_(sy) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<ScaleTo>(duration(), toX_, toY_); }
  [[nodiscard]] ActionPtr reverse() const override { return clone(); }

 private:
  float toX_, toY_;
  // Kept per axis so that a node scaled unevenly can reach an even scale smoothly.
  float fromX_ = 1, fromY_ = 1;
};

class RotateBy : public IntervalAction {
 public:
  RotateBy(double duration, float degrees) : IntervalAction(duration), delta_(degrees) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<RotateBy>(duration(), delta_); }
  [[nodiscard]] ActionPtr reverse() const override { return std::make_shared<RotateBy>(duration(), -delta_); }

 private:
  // Total turn over the whole duration, not a speed.
  float delta_;
  float start_ = 0;
};

// Toggles visibility `times` times over the duration; restores it at the end.
class Blink : public IntervalAction {
 public:
  // At least one blink, because update divides by times_.
  Blink(double duration, int times) : IntervalAction(duration), times_(times < 1 ? 1 : times) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<Blink>(duration(), times_); }
  [[nodiscard]] ActionPtr reverse() const override { return clone(); }

 private:
  int times_;
  // Visibility to put back, read at start. A node that was hidden beforehand ends up hidden again.
  bool wasVisible_ = true;
};

// Changes nothing on the node; the base class still counts the time and returns the unused part,
// so a following action starts on time.
class DelayTime : public IntervalAction {
 public:
  explicit DelayTime(double duration) : IntervalAction(duration) {}
  void update(float) override {}
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<DelayTime>(duration()); }
  [[nodiscard]] ActionPtr reverse() const override { return clone(); }
};

// An instant action: does its work once, takes no time.
class CallFunc : public Action {
 public:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  // Clearing done_ lets the same object fire again, once per round inside RepeatForever.
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    done_ = false;
  }
  double step(double dt) override;
  [[nodiscard]] bool isDone() const override { return done_; }
  // Copies the callable: values it captured are duplicated, while pointers and references still
  // lead to the same objects.
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<CallFunc>(fn_); }
  [[nodiscard]] ActionPtr reverse() const override { return clone(); }

 protected:
  // Left empty by subclasses that do their work in their own step.
  std::function<void()> fn_;
  bool done_ = false;
};

class Sequence : public Action {
 public:
  // The entries must not be null, as they are called without a check.
  explicit Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  // An empty list counts as done from the outset, and its step returns the whole dt.
  [[nodiscard]] bool isDone() const override { return index_ >= actions_.size(); }
  void stop() override;
  [[nodiscard]] ActionPtr clone() const override;
  [[nodiscard]] ActionPtr reverse() const override;

 private:
  std::vector<ActionPtr> actions_;
  // The child now running; equal to the size of actions_ once the last one has finished.
  size_t index_ = 0;
};

class Spawn : public Action {
 public:
  // Needs a separate object per entry: one listed twice would be stepped twice per tick and run at
  // double speed.
  explicit Spawn(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  [[nodiscard]] bool isDone() const override;
  void stop() override;
  [[nodiscard]] ActionPtr clone() const override;
  [[nodiscard]] ActionPtr reverse() const override;

 private:
  std::vector<ActionPtr> actions_;
};

// Restarts one action each time it ends, carrying the leftover time into the next round.
class RepeatForever : public Action {
 public:
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  // Being never done, it keeps a Sequence from reaching the entries after it and a Spawn from
  // finishing. It ends only through stop.
  [[nodiscard]] bool isDone() const override { return false; }
  void stop() override;
  // Clones the inner action too, so that two nodes do not share its progress.
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<RepeatForever>(inner_->clone()); }
  [[nodiscard]] ActionPtr reverse() const override { return std::make_shared<RepeatForever>(inner_->reverse()); }

 private:
  ActionPtr inner_;
};

// A negative duration is treated as 0 by the timed actions, which then reach their end on the
// first step.
ActionPtr moveBy(double seconds, Vec2 delta);
ActionPtr moveTo(double seconds, Vec2 to);
ActionPtr fadeTo(double seconds, int opacity);
ActionPtr fadeIn(double seconds);
ActionPtr fadeOut(double seconds);
ActionPtr scaleTo(double seconds, float scale);
// Scales are final values, not factors on the current scale: 2 on a node already at 2 changes
// nothing.
ActionPtr scaleTo(double seconds, float sx, float sy);
ActionPtr rotateBy(double seconds, float degrees);
ActionPtr blink(double seconds, int times);
ActionPtr delay(double seconds);
ActionPtr callFunc(std::function<void()> fn);
ActionPtr place(Vec2 at);
ActionPtr removeSelf();
// The list holds shared pointers, so the caller's actions are used directly, not cloned.
ActionPtr sequence(std::vector<ActionPtr> actions);
ActionPtr spawn(std::vector<ActionPtr> actions);
ActionPtr repeatForever(ActionPtr inner);

}  // namespace engine
