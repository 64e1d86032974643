// SPDX-License-Identifier: MIT
// The scene texts' two helpers: numbers filled in printf style, and a text split at
// "^" into the text box's four lines.
#pragma once

#include <array>
#include <string>

// A scene text with numbers filled in, printf style ("%dつ手にする").
[[nodiscard]] std::string formatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Splits a scene text at "^" into at most four lines (missing lines empty).
[[nodiscard]] std::array<std::string, 4> splitText(const std::string& text);
