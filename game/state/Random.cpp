// SPDX-License-Identifier: MIT
#include "game/state/Random.h"

#include <cstdlib>
#include <utility>

namespace {
// The function-local static is built on first use, so a draw made while other globals are still
// being constructed finds it ready.
std::function<long()>& source() {
  static std::function<long()> s;
  return s;
}
}  // namespace

long randomDraw() {
  auto& s = source();
  return s ? s() : lrand48();
}

void setRandomSource(std::function<long()> s) { source() = std::move(s); }

void resetRandomSource() { source() = nullptr; }

ScriptedRandom::ScriptedRandom(std::vector<long> values) : values_(std::move(values)) {
  setRandomSource([this] { return draw(); });
}

// Goes back to lrand48, not to a source installed before this one.
ScriptedRandom::~ScriptedRandom() { resetRandomSource(); }

void ScriptedRandom::push(long value) { values_.push_back(value); }

long ScriptedRandom::draw() {
  // Counted before the bounds check, so draws past the end show too.
  ++drawn_;
  if (next_ >= values_.size()) {
    overrun_ = true;
    return 0;
  }
  return values_[next_++];
}
