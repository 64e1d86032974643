// SPDX-License-Identifier: MIT
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {
// Gives the concrete actions their per-tick behaviour. Timed ones read the node's current state in
// startWithTarget, then compute an absolute value from that start and the fraction t in update, so
// rounding does not build up from tick to tick. Instant ones act once and hand dt back whole. The
// groups pass dt on to their children and use isDone and the returned remainder to decide what
// runs next. An action must be started before it is stepped, and stop clears target_, which is why
// target_ is checked again after calls that may have stopped the action.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void MoveBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->position();
}
void MoveBy::update(float t) {
  if (target_) target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t);
}

void MoveTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->position();
}
void MoveTo::update(float t) {
  if (target_) target_->setPosition(lerp(start_.x, to_.x, t), lerp(start_.y, to_.y, t));
}

void FadeTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  from_ = target->opacity();
}
void FadeTo::update(float t) {
  // Rounds to the nearest step instead of truncating: fading from 255 to 0, t = 0.5 gives 127.5,
  // which becomes 128.
  if (target_) target_->setOpacity(static_cast<int>(std::lround(lerp(static_cast<float>(from_), static_cast<float>(to_), t))));
}

void ScaleTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  fromX_ = target->scaleX();
  fromY_ = target->scaleY();
}
void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(lerp(fromX_, toX_, t));
  target_->setScaleY(lerp(fromY_, toY_, t));
}

void RotateBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->rotation();
}
void RotateBy::update(float t) {
  // The sum is passed on unwrapped, so a delta_ of 720 makes two full turns.
  if (target_) target_->setRotation(start_ + delta_ * t);
}

void Blink::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  wasVisible_ = target->isVisible();
}
// Each slice of t is hidden in its first half and visible in its second. With times_ 2 a slice is
// 0.5, so the node is hidden up to t = 0.25 and visible from there until 0.5.
void Blink::update(float t) {
  if (!target_) return;
  if (t >= 1.0f) {
    target_->setVisible(wasVisible_);
    return;
  }
  const float slice = 1.0f / static_cast<float>(times_);
  const float m = std::fmod(t, slice);
  target_->setVisible(m > slice / 2);
}
void Blink::stop() {
  // Stopping halfway through a blink could otherwise leave the node hidden. This must come before
  // the base stop, which clears target_.
  if (target_) target_->setVisible(wasVisible_);
  IntervalAction::stop();
}

double CallFunc::step(double dt) {
  if (done_) return dt;
  // Set before the callback, so a step made from inside fn_ cannot call it a second time.
  done_ = true;
  if (fn_) fn_();
  return dt;
}

void Sequence::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  index_ = 0;
  // Only the first child starts now; later ones start when reached, so they read the state their
  // predecessors left on the node.
  if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

// Runs children until one still needs time, feeding each the remainder of the one before. For
// delays of 0.5 and 0.25 and a dt of 0.6, the first returns 0.1, the second uses that up, and the
// result is 0.
double Sequence::step(double dt) {
  while (index_ < actions_.size()) {
    Action& a = *actions_[index_];
    dt = a.step(dt);
    if (!a.isDone()) return 0;
    a.stop();
    ++index_;
    if (index_ < actions_.size() && target_) actions_[index_]->startWithTarget(target_);
    if (!target_) break;  // the target went away inside the step (remove self)
  }
  return dt;
}

void Sequence::stop() {
  // Only the current child can be running: earlier ones were stopped as they finished, and later
  // ones have not started.
  if (index_ < actions_.size()) actions_[index_]->stop();
  Action::stop();
}

ActionPtr Sequence::clone() const {
  std::vector<ActionPtr> c;
  for (const auto& a : actions_) c.push_back(a->clone());
  return std::make_shared<Sequence>(std::move(c));
}

// Flips the order as well as the children: moves by A then B become moves by -B then -A.
ActionPtr Sequence::reverse() const {
  std::vector<ActionPtr> r;
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) r.push_back((*it)->reverse());
  return std::make_shared<Sequence>(std::move(r));
}

void Spawn::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  for (auto& a : actions_) a->startWithTarget(target);
}

// Gives every unfinished child the full dt. The smallest remainder belongs to the child that ended
// last: children of 0.2 and 0.5 stepped by 0.6 return 0.4 and 0.1, so 0.1 is left.
double Spawn::step(double dt) {
  double left = dt;
  for (auto& a : actions_) {
    if (a->isDone()) continue;
    left = std::min(left, a->step(dt));
  }
  return isDone() ? left : 0;
}

bool Spawn::isDone() const {
  return std::all_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->isDone(); });
}

void Spawn::stop() {
  // Includes children that finished early, since step does not stop them.
  for (auto& a : actions_) a->stop();
  Action::stop();
}

ActionPtr Spawn::clone() const {
  std::vector<ActionPtr> c;
  for (const auto& a : actions_) c.push_back(a->clone());
  return std::make_shared<Spawn>(std::move(c));
}

ActionPtr Spawn::reverse() const {
  std::vector<ActionPtr> r;
  for (const auto& a : actions_) r.push_back(a->reverse());
  return std::make_shared<Spawn>(std::move(r));
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

double RepeatForever::step(double dt) {
  // A round that takes no time runs once per tick rather than forever.
  for (int rounds = 0; rounds < 1000 && target_; ++rounds) {
    // With an inner action of 0.25 and a dt of 0.6, two rounds complete and the third starts with
    // 0.1. Time left after 1000 rounds is dropped.
    const double before = dt;
    dt = inner_->step(dt);
    if (!inner_->isDone()) return 0;
    inner_->stop();
    if (!target_) break;
    inner_->startWithTarget(target_);
    // The next round is already started, but with no time left it waits for the next tick, so the
    // node keeps its end state for this one.
    if (dt <= 0 || dt >= before) break;
  }
  return 0;
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

namespace {
// Overrides step and leaves fn_ empty. The inherited reverse goes through the virtual clone, so it
// also yields a Place.
class Place : public CallFunc {
 public:
  explicit Place(Vec2 at) : CallFunc(nullptr), at_(at) {}
  double step(double dt) override {
    if (!done_ && target_) target_->setPosition(at_);
    done_ = true;
    return dt;
  }
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<Place>(at_); }

 private:
  Vec2 at_;
};

class RemoveSelf : public CallFunc {
 public:
  RemoveSelf() : CallFunc(nullptr) {}
  double step(double dt) override {
    if (done_) return dt;
    done_ = true;
    // A local copy, since removal may stop this action and clear target_.
    if (Node* t = target_) {
      // Keep the node alive until the step that removed it has unwound.
      auto keep = t->shared_from_this();
      t->removeFromParent();
    }
    return dt;
  }
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<RemoveSelf>(); }
};
}  // namespace

ActionPtr moveBy(double s, Vec2 d) { return std::make_shared<MoveBy>(s, d); }
ActionPtr moveTo(double s, Vec2 to) { return std::make_shared<MoveTo>(s, to); }
ActionPtr fadeTo(double s, int o) { return std::make_shared<FadeTo>(s, o); }
// Starts from the node's current opacity, not from 0, so a node already at 255 shows no change.
ActionPtr fadeIn(double s) { return std::make_shared<FadeTo>(s, 255); }
ActionPtr fadeOut(double s) { return std::make_shared<FadeTo>(s, 0); }
ActionPtr scaleTo(double s, float k) { return std::make_shared<ScaleTo>(s, k, k); }
ActionPtr scaleTo(double s, float sx, float sy) { return std::make_shared<ScaleTo>(s, sx, sy); }
ActionPtr rotateBy(double s, float deg) { return std::make_shared<RotateBy>(s, deg); }
ActionPtr blink(double s, int times) { return std::make_shared<Blink>(s, times); }
ActionPtr delay(double s) { return std::make_shared<DelayTime>(s); }
ActionPtr callFunc(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }
ActionPtr place(Vec2 at) { return std::make_shared<Place>(at); }
ActionPtr removeSelf() { return std::make_shared<RemoveSelf>(); }
ActionPtr sequence(std::vector<ActionPtr> a) { return std::make_shared<Sequence>(std::move(a)); }
ActionPtr spawn(std::vector<ActionPtr> a) { return std::make_shared<Spawn>(std::move(a)); }
ActionPtr repeatForever(ActionPtr inner) { return std::make_shared<RepeatForever>(std::move(inner)); }

}  // namespace engine
