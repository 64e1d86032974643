// SPDX-License-Identifier: MIT
// A mono stand-in effect as the mixer plays it: 16-bit stereo at the same rate, with the
// very values the mixer's own loader would give. Its loader converts through a float
// buffer sized for that stage, twice what the sound needs; this copy is its exact size.
#pragma once

#include <cstdint>
#include <vector>

namespace MixerStereo {

// Interleaved stereo: each mono sample on both sides.
[[nodiscard]] std::vector<std::int16_t> fromMono(const std::vector<std::int16_t>& mono);

}  // namespace MixerStereo
