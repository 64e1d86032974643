// SPDX-License-Identifier: MIT
// One-shot and repeating callbacks on the virtual clock, keyed per owner. Due
// callbacks run in due-time order, ties in the order they were scheduled. The same
// key may be scheduled more than once; unschedule removes every entry of the key.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scheduler {
 public:
  void scheduleOnce(const void* owner, std::string key, double delay, std::function<void()> fn);
  // Repeats every interval seconds, the first time after one interval.
  void schedule(const void* owner, std::string key, double interval, std::function<void()> fn);
  void unschedule(const void* owner, std::string_view key);
  void unscheduleAll(const void* owner);
  [[nodiscard]] bool isScheduled(const void* owner, std::string_view key) const;
  [[nodiscard]] size_t size() const { return entries_.size(); }

  // Current time of the clock the scheduler runs on.
  [[nodiscard]] double now() const { return now_; }
  void setNow(double t) { now_ = t; }
  // Earliest due time, if anything is scheduled.
  [[nodiscard]] std::optional<double> nextDue() const;
  // Earliest due time of a one-shot callback; repeating ones never run out, so a
  // front end that skips ahead to the next moment of input waits only for these.
  [[nodiscard]] std::optional<double> nextOneShotDue() const;
  // Pops the first entry due at or before `time`; repeating entries are re-armed.
  [[nodiscard]] std::optional<std::function<void()>> popDue(double time);

 private:
  struct Entry {
    const void* owner;
    std::string key;
    double due;
    double interval;  // 0 for one-shot
    std::uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextSeq_ = 0;
  double now_ = 0;
};

}  // namespace engine
