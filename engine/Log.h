// SPDX-License-Identifier: MIT
// Diagnostic lines. Two levels go to one sink: log lines for players and maintainers
// (which font, folders, audio device and store; faults), stderr with --verbose; and
// trace lines, the scenes' own step-by-step record ("event : %d" and the like), only
// when tracing is on (--trace). Tests collect both; by default nothing is written.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// printf-style diagnostic line to the installed sink.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// printf-style formatting into a string (the log line's text, and the game's own texts).
std::string vformat(const char* fmt, va_list args);

// printf-style trace line: to the sink only while tracing is on.
void trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Installs the sink; an empty function drops every line.
void setLogSink(std::function<void(const std::string&)> sink);
void setTracing(bool on);

}  // namespace engine
