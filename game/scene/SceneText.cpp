// SPDX-License-Identifier: MIT
#include "game/scene/SceneText.h"

#include <cstdarg>

#include "engine/Log.h"

// Fills values into scene texts and cuts them into the text box's lines.
std::string formatText(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string out = engine::vformat(fmt, args);
  va_end(args);
  return out;
}

std::array<std::string, 4> splitText(const std::string& text) {
  std::array<std::string, 4> lines;
  size_t line = 0;
  size_t start = 0;
  // Stops after four lines and drops any text left over. Two carets in a row give an empty line:
  // "a^^b" becomes "a", "", "b", "".
  while (start < text.size() && line < lines.size()) {
    const size_t caret = text.find('^', start);
    if (caret == std::string::npos) {
      lines[line++] = text.substr(start);
      break;
    }
    lines[line++] = text.substr(start, caret - start);
    start = caret + 1;
  }
  return lines;
}
