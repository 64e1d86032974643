// The game's diagnostic lines ("event : %d" and the like). They go to one sink:
// stderr with --verbose, a vector in tests, nowhere by default.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// printf-style diagnostic line to the installed sink.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// printf-style formatting into a string (the log line's text, and the game's own texts).
std::string vformat(const char* fmt, va_list args);

// Installs the sink; an empty function drops every line.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
