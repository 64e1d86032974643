// SPDX-License-Identifier: MIT
#include "platform/standin/sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/standin/sound/Loudness.h"

namespace synth {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kRelease = 0.006f;  // every note ends on a short fade, never a step

// Steps an envelope sample by sample with multiplications only: the synthesis of
// every stand-in stays in the low milliseconds.
class Envelope {
 public:
  Envelope(const Env& env, float dur)
      : attackStep_(env.attack > 0 ? 1 / (env.attack * kRate) : 1),
        decay_(std::exp(-1 / (env.decay * kRate))),
        releaseFrom_(static_cast<long>((dur - kRelease) * kRate)),
        releaseStep_(1 / (kRelease * kRate)) {}
  // Decayed past hearing: the rest of the note adds nothing.
  [[nodiscard]] bool spent() const { return !attacking_ && level_ < 1e-3f; }
  float next() {
    if (attacking_) {
      level_ += attackStep_;
      if (level_ >= 1) level_ = 1, attacking_ = false;
    } else {
      level_ *= decay_;
    }
    float out = level_;
    if (i_++ >= releaseFrom_) out *= std::max(0.0f, 1 - static_cast<float>(i_ - releaseFrom_) * releaseStep_);
    return out;
  }

 private:
  float attackStep_, decay_;
  long releaseFrom_;
  float releaseStep_;
  float level_ = 0;
  bool attacking_ = true;
  long i_ = 0;
};

// A glide from f0 to f1 over n samples, one multiplication a sample.
struct Glide {
  Glide(float f0, float f1, size_t n) : f(f0), k(n ? std::pow(f1 / f0, 1.0f / static_cast<float>(n)) : 1) {}
  float next() { return f *= k; }
  float f, k;
};

float sine(float phase) {
  static const std::vector<float> table = [] {
    std::vector<float> t(4097);
    for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(kTwoPi * static_cast<float>(i) / 4096);
    return t;
  }();
  const float x = phase * 4096;
  const auto i = static_cast<size_t>(x);
  return table[i] + (table[i + 1] - table[i]) * (x - static_cast<float>(i));
}

float waveAt(Wave w, float phase) {  // phase 0..1
  switch (w) {
    case Wave::Sine: return sine(phase);
    case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
    case Wave::Saw: return 2 * phase - 1;
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Pulse: return phase < 0.18f ? 1.0f : -0.22f;
  }
  return 0;
}

// A state-variable band-pass, cheap and stable for sweeping centres.
struct BandPass {
  float low = 0, band = 0;
  float run(float x, float centre, float q) {
    // 2 sin(pi f / rate), which is 2 pi f / rate to well within a percent below rate / 6.
    const float f = kTwoPi * std::min(centre, kRate / 6.0f) / kRate;
    low += f * band;
    const float high = x - low - band / q;
    band += f * high;
    return band;
  }
};

float onePole(float hz) { return 1 - std::exp(-kTwoPi * hz / kRate); }

}  // namespace

Sound::Sound(float seconds, std::uint32_t seed)
    : s_(static_cast<size_t>(seconds * kRate)), state_(seed ? seed : 0x9E3779B9u) {}

size_t Sound::index(float at) const { return std::min(s_.size(), static_cast<size_t>(std::max(0.0f, at) * kRate)); }

float Sound::random() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

Sound& Sound::tone(float at, float dur, float f0, float f1, Wave wave, float gain, Env env) {
  const size_t from = index(at), to = index(at + dur);
  Envelope e(env, dur);
  Glide glide(f0, f1, to - from);
  float phase = 0;
  for (size_t i = from; i < to && !e.spent(); ++i) {
    phase += std::min(glide.next(), kRate / 2.0f) / kRate;
    if (phase >= 1) phase -= 1;
    s_[i] += gain * e.next() * waveAt(wave, phase);
  }
  return *this;
}

Sound& Sound::bell(float at, float dur, float freq, float gain, float decay) {
  static constexpr float kRatios[] = {1.0f, 2.76f, 5.4f, 8.93f};
  for (size_t k = 0; k < std::size(kRatios); ++k) {
    if (freq * kRatios[k] >= kRate / 2.0f) break;  // above what the rate can carry
    const float level = gain / static_cast<float>(k + 1);
    tone(at, dur, freq * kRatios[k], freq * kRatios[k], Wave::Sine, level, {0.002f, decay / static_cast<float>(k + 1)});
  }
  return *this;
}

Sound& Sound::noise(float at, float dur, float lowHz, float highHz, float gain, Env env, float highHzEnd) {
  if (highHzEnd < 0) highHzEnd = highHz;
  const size_t from = index(at), to = index(at + dur);
  float lp = 0, hpState = 0, lp2 = 0;
  const float hp = onePole(lowHz);
  Envelope e(env, dur);
  Glide edge(highHz, highHzEnd, to - from);
  for (size_t i = from; i < to && !e.spent(); ++i) {
    const float white = random() * 2 - 1;
    hpState += hp * (white - hpState);
    const float high = white - hpState;
    // The one-pole coefficient, close enough to 1 - exp(-2 pi f / rate) for a sweep.
    const float a = std::min(1.0f, kTwoPi * edge.next() / kRate);
    lp += a * (high - lp);
    lp2 += a * (lp - lp2);
    s_[i] += gain * 2.5f * e.next() * lp2;
  }
  return *this;
}

Sound& Sound::bandNoise(float at, float dur, float centre, float centreEnd, float q, float gain, Env env) {
  const size_t from = index(at), to = index(at + dur);
  BandPass bp;
  Envelope e(env, dur);
  Glide glide(centre, centreEnd, to - from);
  for (size_t i = from; i < to; ++i) s_[i] += gain * 3 * e.next() * bp.run(random() * 2 - 1, glide.next(), q);
  return *this;
}

Sound& Sound::voice(float at, float dur, float f0, float f1, Vowel from, Vowel to, float gain, float breath, Env env) {
  const size_t first = index(at), last = index(at + dur);
  BandPass b1, b2, b3;
  Envelope e(env, dur);
  Glide glide(f0, f1, last - first);
  float phase = 0, wobble = 0, tilt = 0;
  const float tiltCoefficient = onePole(1800);
  for (size_t i = first; i < last; ++i) {
    const float u = static_cast<float>(i - first) / static_cast<float>(last - first);
    // A little vibrato keeps it from sounding like a synth lead.
    wobble += 5.5f / kRate;
    if (wobble >= 1) wobble -= 1;
    const float f = glide.next() * (1 + 0.012f * sine(wobble));
    phase += f / kRate;
    if (phase >= 1) phase -= 1;
    // A throat's buzz falls off with pitch; the tilt also keeps the pulse's upper
    // partials (which fold back at this rate) from turning it into a synth buzz.
    tilt += tiltCoefficient * (waveAt(Wave::Pulse, phase) - tilt);
    const float source = (1 - breath) * 2.5f * tilt + breath * (random() * 2 - 1);
    const float v = 0.5f * b1.run(source, from.f1 + (to.f1 - from.f1) * u, 6) +
                    0.35f * b2.run(source, from.f2 + (to.f2 - from.f2) * u, 8) +
                    0.2f * b3.run(source, from.f3 + (to.f3 - from.f3) * u, 10);
    s_[i] += gain * 2 * e.next() * v;
  }
  return *this;
}

Sound& Sound::echo(float delay, float feedback, int times) {
  const auto step = static_cast<size_t>(delay * kRate);
  if (step == 0) return *this;
  const std::vector<float> dry = s_;
  float level = feedback;
  for (int k = 1; k <= times; ++k, level *= feedback)
    for (size_t i = step * static_cast<size_t>(k); i < s_.size(); ++i) s_[i] += level * dry[i - step * static_cast<size_t>(k)];
  return *this;
}

Sound& Sound::drive(float amount) {
  for (float& x : s_) x = std::tanh(amount * x) / std::tanh(amount);
  return *this;
}

Sound& Sound::lowPass(float hz) {
  const float a = onePole(hz);
  float y = 0;
  for (float& x : s_) x = y += a * (x - y);
  return *this;
}

namespace {
// Under the knee a sample is left as it is; above, it bends smoothly towards the limit.
constexpr float kKnee = 0.55f;
constexpr int kLevelPasses = 4;
constexpr double kCloseEnough = 0.05;  // LU

float limited(float x) {
  const float a = std::abs(x);
  if (a <= kKnee) return x;
  const float room = kPeakLimit - kKnee;
  return std::copysign(kKnee + room * std::tanh((a - kKnee) / room), x);
}
}  // namespace

void normalise(std::vector<float>& samples, double lift) {
  const double target = kLoudnessLufs + lift;
  // The limiter takes a little loudness off what it bends: measured again and lifted
  // again until it stays.
  const std::vector<float> dry = samples;
  double gain = 1;
  for (int pass = 0; pass < kLevelPasses; ++pass) {
    const double level = loudness::integrated(samples, 1, kRate);
    if (level <= loudness::kSilent) return;
    if (std::abs(level - target) < kCloseEnough && pass > 0) break;
    gain *= std::pow(10.0, (target - level) / 20);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = limited(static_cast<float>(dry[i] * gain));
  }
  // An echo or a filter may still sound at the end of the buffer: close it on a fade.
  const auto fade = std::min(samples.size(), static_cast<size_t>(kRelease * 2 * kRate));
  for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

std::uint32_t seedOf(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace synth
