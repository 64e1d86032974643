// SPDX-License-Identifier: MIT
#include "game/state/ContentTables.h"

#include <climits>

#include "engine/Saturate.h"

int tableNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // The limit is one past INT_MAX so that -2147483648 is still read exactly. Stopping beyond it
    // keeps a long row of digits from overflowing value before saturate() clamps it.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  return engine::saturate(negative ? -value : value);
}
