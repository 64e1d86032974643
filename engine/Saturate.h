// SPDX-License-Identifier: MIT
// Integer arithmetic that stays within int. A save file can be edited by hand, so any
// number read back may sit at either end of the range: a sum, difference or product of
// such numbers stops at the nearest end instead of overflowing. Results within range
// are exactly those of plain int arithmetic.
#pragma once

#include <climits>
#include <cmath>

namespace engine {

[[nodiscard]] constexpr int saturate(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

[[nodiscard]] constexpr int satAdd(int a, int b) { return saturate(static_cast<long long>(a) + b); }
[[nodiscard]] constexpr int satSub(int a, int b) { return saturate(static_cast<long long>(a) - b); }
// The product of two ints always fits in a long long.
[[nodiscard]] constexpr int satMul(int a, int b) { return saturate(static_cast<long long>(a) * b); }

// Truncates toward zero like a plain conversion; out of range saturates and NaN reads 0.
[[nodiscard]] inline int truncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0) return INT_MAX;
  if (v <= -2147483649.0) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace engine
