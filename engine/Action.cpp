// SPDX-License-Identifier: MIT
#include "engine/Action.h"

#include <algorithm>

namespace engine {

// Runs the clock of a timed action: starting it resets the clock for reuse, and stepping turns
// elapsed time into update(t) calls from 0 to 1.
void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
  first_ = true;
}

double IntervalAction::step(double dt) {
  if (done_) return dt;
  if (first_) {
    first_ = false;
    update(0.0f);
  }
  const double before = elapsed_;
  elapsed_ += dt;
  if (elapsed_ + kTimeEpsilon >= duration_) {
    // With duration_ 0.5, before 0.4 and dt 0.25, this leaves 0.15.
    const double left = std::max(0.0, before + dt - duration_);
    elapsed_ = duration_;
    done_ = true;
    update(1.0f);
    return left;
  }
  update(static_cast<float>(elapsed_ / duration_));
  return 0;
}

}  // namespace engine
