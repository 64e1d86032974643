// SPDX-License-Identifier: MIT
#include "engine/Records.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "engine/Saturate.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

// Turns a row of mixed values into one that matches a table's columns. fitRecord walks the
// columns, not the row, and passes each value present to toInt or toText, which accept every
// alternative a value can hold. Surplus values are dropped, so the result has exactly one int or
// string per column.
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

int toInt(const PrefValue& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const float* f = std::get_if<float>(&v)) return truncToInt(*f);
  // A number written as text: leading digits, saturating; anything else is 0.
  const std::string& s = std::get<std::string>(v);
  errno = 0;
  const long long parsed = std::strtoll(s.c_str(), nullptr, 10);
  // Two clamps meet here: strtoll stops at the long long limits, then this narrows to int, so
  // "3000000000" gives 2147483647.
  return saturate(parsed);
}

std::string toText(const PrefValue& v, size_t maxText) {
  std::string s;
  if (const int* i = std::get_if<int>(&v)) s = std::to_string(*i);
  else if (const bool* b = std::get_if<bool>(&v)) s = *b ? "1" : "0";
  else if (const float* f = std::get_if<float>(&v)) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);
    s = (ec == std::errc()) ? std::string(buf, end) : "0";
  }
  else s = std::get<std::string>(v);
  std::string out;
  for (size_t i = 0; i < s.size() && out.size() < maxText;) {
    const size_t n = validSequenceLength(s, i);
    if (n == 0) {
      out += kReplacement;
      ++i;
    } else if (s[i] == '\0') {
      ++i;  // a NUL would cut the text short wherever it is shown
    } else {
      // A sequence goes in whole or not at all: with 999 of 1000 bytes used, a three-byte
      // character ends the text at 999.
      if (out.size() + n > maxText) break;
      out.append(s, i, n);
      i += n;
    }
  }
  return out;
}

}  // namespace

Record fitRecord(const TableSpec& spec, Record row, size_t maxText) {
  Record out;
  out.reserve(spec.columns.size());
  for (size_t c = 0; c < spec.columns.size(); ++c) {
    const bool present = c < row.size();
    if (spec.columns[c].type == ColumnType::Int) {
      out.emplace_back(present ? toInt(row[c]) : 0);
    } else {
      out.emplace_back(present ? toText(row[c], maxText) : std::string());
    }
  }
  return out;
}

}  // namespace engine
