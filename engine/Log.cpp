// SPDX-License-Identifier: MIT
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
// Formats printf-style messages and passes them to a single shared sink. With no sink set, a
// message is dropped before it is formatted; trace also needs tracing switched on, which it is not
// at first.
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
bool& tracing() {
  static bool on = false;
  return on;
}

void emit(const char* fmt, va_list args) {
  auto& s = sink();
  if (!s) return;
  s(vformat(fmt, args));
}
}  // namespace

std::string vformat(const char* fmt, va_list args) {
  va_list copy;
  // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
  // real one.
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    // One extra byte for the terminator: "abc" needs 4, and 3 are kept.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    out.assign(buf.data(), static_cast<size_t>(n));
  }
  return out;
}

void log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  emit(fmt, args);
  va_end(args);
}

void trace(const char* fmt, ...) {
  if (!tracing()) return;
  va_list args;
  va_start(args, fmt);
  emit(fmt, args);
  va_end(args);
}

void setTracing(bool on) { tracing() = on; }

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace engine
