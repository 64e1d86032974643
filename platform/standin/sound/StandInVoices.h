// SPDX-License-Identifier: MIT
// The stand-in for every voice clip ("vo_*") the game names: each speaker has a pitch,
// a pace, a breathiness and a roughness, and each clip its own syllables drawn from
// its name. StandInSounds lists them with the effects and matches their loudness.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace StandInVoices {

// Every voice name with a stand-in.
[[nodiscard]] std::vector<std::string> names();
// Mono samples at synth::kRate, not yet matched in loudness; nullopt for a name with no stand-in.
[[nodiscard]] std::optional<std::vector<float>> speak(const std::string& name);

}  // namespace StandInVoices
