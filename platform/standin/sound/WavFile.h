// SPDX-License-Identifier: MIT
// A 16-bit PCM WAV file in memory: how a synthesised stand-in reaches SDL2_mixer's
// loader, which converts it to the device's format like any file it reads.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace WavFile {

// A sample of -1..1 as 16 bits, clipped.
[[nodiscard]] inline std::int16_t pcm16(float x) {
  return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767));
}

// `samples` interleaved over `channels`.
[[nodiscard]] std::string encode(const std::vector<std::int16_t>& samples, int rate, int channels);

}  // namespace WavFile
