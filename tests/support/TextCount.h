// SPDX-License-Identifier: MIT
// How often a piece of text occurs in what a front end printed.
#pragma once

#include <cstddef>
#include <string>

// Occurrences may overlap: each starting place is counted.
inline size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
