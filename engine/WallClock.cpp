// SPDX-License-Identifier: MIT
#include "engine/WallClock.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace engine {
namespace {
// Keeps one replaceable time function in a static local, built at first use, so localNow works
// even during static initialisation; while it is empty, the machine's clock answers.
std::function<LocalTime()>& source() {
  static std::function<LocalTime()> s;
  return s;
}

LocalTime machineLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
}  // namespace

LocalTime localNow() {
  const auto& s = source();
  return s ? s() : machineLocalTime();
}

// Written digit by digit rather than with strftime, so the locale has no say.
std::string dateText(const LocalTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
  return buf;
}

std::string stampText(const LocalTime& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

void setWallClock(std::function<LocalTime()> s) { source() = std::move(s); }

FixedWallClock::FixedWallClock(LocalTime at) : at_(at) {
  // Captures this, not the time, so a later set() shows in the next localNow().
  setWallClock([this] { return at_; });
}

// Goes back to the machine's clock, not to a source installed earlier.
FixedWallClock::~FixedWallClock() { setWallClock(nullptr); }

}  // namespace engine
