// SPDX-License-Identifier: MIT
// How loud a sound is as a listener hears it: integrated loudness after ITU-R BS.1770
// (K-weighting, 400 ms blocks overlapping by 75 %, an absolute gate at -70 LUFS and a
// relative one 10 LU under the ungated level), and how long a sound stays under a
// level at its ends (the silence heard where a piece loops).
#pragma once

#include <cstddef>
#include <vector>

namespace loudness {

// What integrated() returns for silence (every block under the absolute gate).
inline constexpr double kSilent = -200;

// Integrated loudness in LUFS of interleaved samples in -1..1. A sound shorter than one
// block is measured as that block, the rest of it silent.
[[nodiscard]] double integrated(const std::vector<float>& interleaved, int channels, int rate);

// Seconds from the start (or back from the end) of the frames [begin, end) during which
// no sample of any channel reaches `dbfs` (looked at in 5 ms steps).
[[nodiscard]] double quietAtStart(const std::vector<float>& interleaved, int channels, int rate, std::size_t begin,
                                  std::size_t end, double dbfs);
[[nodiscard]] double quietAtEnd(const std::vector<float>& interleaved, int channels, int rate, std::size_t begin,
                                std::size_t end, double dbfs);

}  // namespace loudness
