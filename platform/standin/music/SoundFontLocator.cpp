// SPDX-License-Identifier: MIT
#include "platform/standin/music/SoundFontLocator.h"

#include <filesystem>
#include <sstream>
#include <vector>

namespace SoundFontLocator {

std::optional<std::string> find(const std::function<const char*(const char*)>& getenv) {
  std::vector<std::string> candidates;
  if (const char* list = getenv("SDL_SOUNDFONTS"); list && *list) {
    std::istringstream in(list);
    for (std::string path; std::getline(in, path, ';');) candidates.push_back(path);
  }
  // TimGM6mb first: at 6 MB it keeps all the game's sound well inside its memory
  // budget, where the default font may be a 140 MB one.
  for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                           "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                           "/usr/share/soundfonts/default.sf2"})
    candidates.emplace_back(path);
  for (const std::string& path : candidates) {
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return path;
  }
  return std::nullopt;
}

}  // namespace SoundFontLocator
