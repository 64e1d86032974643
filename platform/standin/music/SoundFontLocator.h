// SPDX-License-Identifier: MIT
// Where the General MIDI SoundFont for the stand-in music is found: the player's own
// choice in SDL_SOUNDFONTS first (as SDL2_mixer reads it), then the small Debian font,
// then the system's default General MIDI font.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace SoundFontLocator {

// The first readable font; nullopt when there is none. `getenv` is the environment.
[[nodiscard]] std::optional<std::string> find(const std::function<const char*(const char*)>& getenv);

}  // namespace SoundFontLocator
