// SPDX-License-Identifier: MIT
// Timed changes of a node on the virtual clock. An action is started on a target,
// stepped by the node's owner each tick, and reports the time it did not use so that
// sequences hand the remainder to the next action and land exactly on time.
#pragma once

#include <memory>

namespace engine {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  virtual void startWithTarget(Node* target) { target_ = target; }
  // Advances by dt seconds; returns the part of dt left over after the action ended.
  virtual double step(double dt) = 0;
  [[nodiscard]] virtual bool isDone() const = 0;
  virtual void stop() { target_ = nullptr; }
  [[nodiscard]] virtual std::shared_ptr<Action> clone() const = 0;
  [[nodiscard]] virtual std::shared_ptr<Action> reverse() const = 0;
  [[nodiscard]] Node* target() const { return target_; }

  int tag = -1;

 protected:
  Node* target_ = nullptr;
};

// An action with a duration, driven through update(t) with t from 0 to 1.
class IntervalAction : public Action {
 public:
  explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  [[nodiscard]] bool isDone() const override { return done_; }
  virtual void update(float t) = 0;
  [[nodiscard]] double duration() const { return duration_; }
  [[nodiscard]] double elapsed() const { return elapsed_; }

 private:
  double duration_;
  double elapsed_ = 0;
  bool done_ = false;
  bool first_ = true;
};

// Times within this of a deadline count as reaching it, so frame sums of 1/60 land.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine
