// SPDX-License-Identifier: MIT
// The stand-in for every effect ("se_*") and voice ("vo_*") the game names: each one
// synthesised from its own recipe, short, recognisable for what its name says and
// matched to one loudness. Plays only where no real file of the name is found.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace StandInSounds {

// Every effect and voice name with a stand-in.
[[nodiscard]] std::vector<std::string> names();
// Mono samples at synth::kRate; nullopt for a name with no stand-in.
[[nodiscard]] std::optional<std::vector<float>> render(const std::string& name);

}  // namespace StandInSounds
