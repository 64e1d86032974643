// SPDX-License-Identifier: MIT
#include "platform/sdl/MixerStereo.h"

#include <cmath>

namespace MixerStereo {
namespace {

// SDL's converter goes 16-bit -> float -> 16-bit, scaling by 1/32768 and back by 32767
// to the nearest step: the same sums here, so an effect sounds as it did through the
// loader. (The converter truncates the last few samples, which it takes one at a time;
// they lie in an effect's fade to silence.)
std::int16_t throughFloat(std::int16_t s) {
  const float f = static_cast<float>(s) * (1.0f / 32768.0f);
  if (f >= 1.0f) return 32767;
  if (f <= -1.0f) return -32768;
  return static_cast<std::int16_t>(std::nearbyint(f * 32767.0f));
}

}  // namespace

std::vector<std::int16_t> fromMono(const std::vector<std::int16_t>& mono) {
  std::vector<std::int16_t> out(2 * mono.size());
  for (std::size_t i = 0; i < mono.size(); ++i) out[2 * i] = out[2 * i + 1] = throughFloat(mono[i]);
  return out;
}

}  // namespace MixerStereo
