// Conversions into int that stay inside its range. The game's numbers are small, but a
// hand-edited save can hold any int, and a sum or product past the end must not be
// undefined: it stops at the nearest end, as the phones the game was made for do.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

// The value, or INT_MIN / INT_MAX past either end.
[[nodiscard]] inline int toIntSaturated(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Truncated toward zero like a plain conversion; NaN is 0, beyond the range the nearest end.
[[nodiscard]] inline int truncToIntSaturated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}
