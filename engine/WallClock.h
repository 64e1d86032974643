// SPDX-License-Identifier: MIT
// The one source of wall-clock time for whatever reaches a screen, the save or a file
// name: the hall of fame's dates, the names damaged saves and tables are moved aside
// under, screenshot names. By default it reads the machine's local time; tests install a
// fixed local time, so nothing they check depends on the day, the zone or the machine.
#pragma once

#include <functional>
#include <string>

namespace engine {

// A local date and time as the player's clock shows it.
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Now, from the installed source (the machine's local time unless replaced).
[[nodiscard]] LocalTime localNow();
// "YYYY-MM-DD".
[[nodiscard]] std::string dateText(const LocalTime& t);
// "YYYYMMDD-HHMMSS": sorts as it happened, and is safe in a file or table name.
[[nodiscard]] std::string stampText(const LocalTime& t);

// Replaces the source; an empty function restores the machine's local time.
void setWallClock(std::function<LocalTime()> source);

// For tests: the clock stands still at the given time for this object's lifetime.
class FixedWallClock {
 public:
  explicit FixedWallClock(LocalTime at);
  ~FixedWallClock();
  FixedWallClock(const FixedWallClock&) = delete;
  FixedWallClock& operator=(const FixedWallClock&) = delete;
  // Moves the standing clock, e.g. a second on.
  void set(LocalTime at) { at_ = at; }

 private:
  LocalTime at_;
};

}  // namespace engine
