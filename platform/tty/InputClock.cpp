/*
 * Ticks the director forward until it takes input, ends, stops animating or uses up the limit.
 */
#include "platform/tty/InputClock.h"

#include <algorithm>

bool InputClock::ready(engine::Director& director) {
  return director.acceptsInput() && !director.scheduler().nextOneShotDue().has_value();
}

double InputClock::advanceToInput(engine::Director& director, double limit) {
  const double start = director.now();
  while (!ready(director) && !director.hasEnded() && director.isAnimating()) {
    const double spent = director.now() - start;
    if (spent >= limit) break;
    // A fade advances frame by frame; otherwise one step may span all the time left.
    double step = director.inTransition() ? kFrame : limit - spent;
    // Stops at the next one-shot's due time; kMinStep keeps an overdue one from giving a zero or
    // negative step.
    if (auto due = director.scheduler().nextOneShotDue()) step = std::min(step, std::max(*due - director.now(), kMinStep));
    director.tick(std::min(step, limit - spent));
  }
  return director.now() - start;
}
