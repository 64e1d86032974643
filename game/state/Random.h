// SPDX-License-Identifier: MIT
// The game's one random source. Every draw in the game goes through randomDraw(),
// which by default is the C library's 48-bit generator; a draw with n outcomes is
// randomDraw() % n. The game never seeds it: main does, once. Tests script it.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// A non-negative value from the installed source (lrand48 unless replaced).
[[nodiscard]] long randomDraw();

// Replaces the source; an empty function restores lrand48.
void setRandomSource(std::function<long()> source);
void resetRandomSource();

// For tests: installs itself for its lifetime and hands out the given values in order.
// When they run out it returns 0 and remembers the overrun, so a test can assert that
// a scene drew exactly as often as it should.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<long> values);
  ~ScriptedRandom();
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  void push(long value);
  // Every draw made, including those past the end.
  [[nodiscard]] std::size_t drawn() const { return drawn_; }
  [[nodiscard]] std::size_t remaining() const { return values_.size() - next_; }
  [[nodiscard]] bool overrun() const { return overrun_; }

 private:
  long draw();

  std::vector<long> values_;
  std::size_t next_ = 0;
  std::size_t drawn_ = 0;
  bool overrun_ = false;
};
