// SPDX-License-Identifier: MIT
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Action.h"

namespace engine {

// Keeps timed callbacks in an unsorted list and hands them out one at a time. Scheduling appends
// an entry due relative to the current clock; popDue scans the whole list for the next one. It
// only returns the callback, so running it is left to the caller.
void Scheduler::scheduleOnce(const void* owner, std::string key, double delay, std::function<void()> fn) {
  entries_.push_back({owner, std::move(key), now_ + std::max(0.0, delay), 0.0, nextSeq_++, std::move(fn)});
}

void Scheduler::schedule(const void* owner, std::string key, double interval, std::function<void()> fn) {
  // The floor keeps the interval above 0, which marks a one-shot entry.
  const double step = std::max(interval, 1.0 / 1000);
  entries_.push_back({owner, std::move(key), now_ + step, step, nextSeq_++, std::move(fn)});
}

void Scheduler::unschedule(const void* owner, std::string_view key) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.key == key; });
}

void Scheduler::unscheduleAll(const void* owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

bool Scheduler::isScheduled(const void* owner, std::string_view key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == owner && e.key == key; });
}

std::optional<double> Scheduler::nextDue() const {
  if (entries_.empty()) return std::nullopt;
  double best = entries_.front().due;
  for (const auto& e : entries_) best = std::min(best, e.due);
  return best;
}

std::optional<double> Scheduler::nextOneShotDue() const {
  std::optional<double> best;
  for (const auto& e : entries_)
    if (e.interval <= 0 && (!best || e.due < *best)) best = e.due;
  return best;
}

std::optional<std::function<void()>> Scheduler::popDue(double time) {
  auto best = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->due > time + kTimeEpsilon) continue;
    if (best == entries_.end() || it->due < best->due - kTimeEpsilon ||
        (std::abs(it->due - best->due) <= kTimeEpsilon && it->seq < best->seq))
      best = it;
  }
  if (best == entries_.end()) return std::nullopt;
  // Copied out first, since the erase below destroys the entry.
  std::function<void()> fn = best->fn;
  if (best->interval > 0) {
    // Counts from the old due time, not the time asked: with interval 1, due at 1 and asked at
    // 3.5, successive calls yield it for 1, 2 and 3.
    best->due += best->interval;
    // A fresh number queues it behind entries already waiting for the same moment.
    best->seq = nextSeq_++;
  } else {
    entries_.erase(best);
  }
  return fn;
}

}  // namespace engine
