// A 16-bit PCM WAV file in memory: how a synthesised stand-in reaches SDL2_mixer's
// loader, which converts it to the device's format like any file it reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace WavFile {

// `samples` interleaved over `channels`.
[[nodiscard]] std::string encode(const std::vector<std::int16_t>& samples, int rate, int channels);

}  // namespace WavFile
