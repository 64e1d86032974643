// SPDX-License-Identifier: MIT
#include "platform/host/InputClock.h"

#include <algorithm>

bool InputClock::ready(const engine::Director& director) {
  return director.acceptsInput() && !director.scheduler().nextOneShotDue().has_value();
}

double InputClock::advanceToInput(engine::Director& director, double limit) {
  const double start = director.now();
  auto left = [&] { return limit - (director.now() - start); };
  while (!director.hasEnded() && director.isAnimating() && left() > 0) {
    if (ready(director)) {
      // The settling moment may start something new (a callback of a repeating timer
      // could schedule a hold); then wait for that as well.
      director.tick(std::min(kSettle, left()));
      if (ready(director)) break;
      continue;
    }
    double step = director.inTransition() ? kFrame : left();
    if (auto due = director.scheduler().nextOneShotDue()) step = std::min(step, std::max(*due - director.now(), kMinStep));
    director.tick(std::min(step, left()));
  }
  return director.now() - start;
}
