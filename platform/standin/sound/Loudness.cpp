// SPDX-License-Identifier: MIT
#include "platform/standin/sound/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace loudness {
namespace {

// Measures loudness by filtering each channel, adding the squares into a running total per frame,
// and averaging overlapping blocks through two gates. The quiet at either end is found separately,
// on the unfiltered samples, by walking inwards in small steps until one is loud. Nothing is kept
// between calls.
constexpr double kBlockSeconds = 0.4;
constexpr double kStepSeconds = 0.1;
constexpr double kAbsoluteGate = -70;
constexpr double kRelativeGate = -10;
constexpr double kOffset = -0.691;
constexpr double kQuietStep = 0.005;

// A second-order filter whose z1 and z2 carry over from one sample to the next, so each channel
// needs its own instance, fed in order. The coefficients are already divided by a0.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double run(double x) {
    const double y = b0 * x + z1;
    // z1 takes the old z2, so it must be updated first.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the K-weighting, designed for any rate from their analogue
// prototypes (a high shelf of about +4 dB above 1.5 kHz, and a high pass at 38 Hz):
// at 48 kHz they are the coefficients the standard lists.
Biquad shelf(int rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad highPass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1 + k / q + k * k;
  // The numerator sums to 0, so a constant offset in the signal is removed.
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// A mean square of 0.01 gives -0.691 - 20 = -20.691. Zero has no logarithm and becomes kSilent.
double toLufs(double meanSquare) { return meanSquare > 0 ? kOffset + 10 * std::log10(meanSquare) : kSilent; }

bool loud(const std::vector<float>& s, int channels, std::size_t frame, std::size_t frames, double level) {
  const std::size_t from = frame * static_cast<std::size_t>(channels);
  const std::size_t to = std::min(s.size(), (frame + frames) * static_cast<std::size_t>(channels));
  for (std::size_t i = from; i < to; ++i)
    if (std::abs(s[i]) >= level) return true;
  return false;
}

}  // namespace

double integrated(const std::vector<float>& interleaved, int channels, int rate) {
  if (channels < 1 || rate < 1) return kSilent;
  const auto ch = static_cast<std::size_t>(channels);
  // At 48 kHz a block is 19200 frames and a step 4800, so one second holds 7 blocks, starting at 0
  // to 28800. Frames after the last whole block are not measured.
  const std::size_t block = static_cast<std::size_t>(std::lround(kBlockSeconds * rate));
  const std::size_t step = static_cast<std::size_t>(std::lround(kStepSeconds * rate));
  const std::size_t frames = std::max(interleaved.size() / ch, block);
  // The K-weighted signal's square summed over channels (each weighted 1, as the front
  // channels are), a running total per frame so each block is one subtraction.
  std::vector<double> total(frames + 1, 0);
  for (std::size_t c = 0; c < ch; ++c) {
    Biquad a = shelf(rate), b = highPass(rate);
    for (std::size_t f = 0; f < frames; ++f) {
      const std::size_t i = f * ch + c;
      const double y = b.run(a.run(i < interleaved.size() ? interleaved[i] : 0.0));
      total[f + 1] += y * y;
    }
  }
  // Afterwards total[f] is the sum of all frames before f, with total[0] = 0.
  for (std::size_t f = 0; f < frames; ++f) total[f + 1] += total[f];
  std::vector<double> blocks;
  for (std::size_t start = 0; start + block <= frames; start += step)
    blocks.push_back((total[start + block] - total[start]) / static_cast<double>(block));
  // Averages the energies, not their levels in LUFS. When no block passes the gate it gives 0,
  // which toLufs turns into kSilent.
  auto gatedMean = [&](double gate) {
    double sum = 0;
    std::size_t n = 0;
    for (double z : blocks)
      if (toLufs(z) > gate) {
        sum += z;
        ++n;
      }
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  const double ungated = toLufs(gatedMean(kAbsoluteGate));
  if (ungated <= kSilent) return kSilent;
  // An ungated -20 puts the gate at -30; an ungated -65 would put it at -75, so the absolute -70
  // holds.
  return toLufs(gatedMean(std::max(kAbsoluteGate, ungated + kRelativeGate)));
}

double quietAtStart(const std::vector<float>& s, int channels, int rate, std::size_t begin, std::size_t end,
                    double dbfs) {
  const double level = std::pow(10.0, dbfs / 20);
  // 240 frames at 48 kHz; at least 1, or the loop below would not advance at very low rates.
  const auto step = static_cast<std::size_t>(std::max(1L, std::lround(kQuietStep * rate)));
  // Only whole quiet steps count: a sound that begins 12 ms in gives 0.010 s. If nothing is loud
  // the result is the full length.
  std::size_t f = begin;
  while (f < end && !loud(s, channels, f, std::min(step, end - f), level)) f += std::min(step, end - f);
  return static_cast<double>(f - begin) / rate;
}

double quietAtEnd(const std::vector<float>& s, int channels, int rate, std::size_t begin, std::size_t end,
                  double dbfs) {
  const double level = std::pow(10.0, dbfs / 20);
  const auto step = static_cast<std::size_t>(std::max(1L, std::lround(kQuietStep * rate)));
  std::size_t f = end;
  while (f > begin) {
    // The steps are counted back from the end, and the last is shortened so it does not pass
    // begin.
    const std::size_t n = std::min(step, f - begin);
    if (loud(s, channels, f - n, n, level)) break;
    f -= n;
  }
  return static_cast<double>(end - f) / rate;
}

}  // namespace loudness
