// SPDX-License-Identifier: MIT
// A small mono synthesiser for the stand-in effects and voices: oscillators with
// pitch glides, filtered noise, formant voices and envelopes, each added into one
// buffer at a time offset. Deterministic: the same calls give the same samples, and
// it never draws from the game's random source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

// Attack (s) to full level, then an exponential decay with `decay` seconds per
// 1/e, to the end of the note, where a short release keeps it click-free.
struct Env {
  float attack = 0.005f;
  float decay = 1e9f;
};

// A vowel as its first three formant frequencies (Hz).
struct Vowel {
  float f1, f2, f3;
};
inline constexpr Vowel kA{800, 1200, 2500};
inline constexpr Vowel kI{300, 2300, 3000};
inline constexpr Vowel kU{350, 1250, 2300};
inline constexpr Vowel kE{500, 1900, 2600};
inline constexpr Vowel kO{500, 850, 2400};

class Sound {
 public:
  Sound(float seconds, std::uint32_t seed);

  // A tone gliding exponentially from f0 to f1 Hz.
  Sound& tone(float at, float dur, float f0, float f1, Wave wave, float gain, Env env = {});
  // A bell-like partial stack (ratios inharmonic), each partial decaying faster.
  Sound& bell(float at, float dur, float freq, float gain, float decay);
  // Noise through a band: lowHz..highHz (a high-pass then a low-pass), with a
  // sweep of the upper edge from highHz to highHzEnd.
  Sound& noise(float at, float dur, float lowHz, float highHz, float gain, Env env = {}, float highHzEnd = -1);
  // Resonant band noise around a centre (Hz) with quality q: whistles, wind, hiss.
  Sound& bandNoise(float at, float dur, float centre, float centreEnd, float q, float gain, Env env = {});
  // A voiced sound: a buzzing source at f0..f1 Hz through a vowel's formants, morphing
  // from one vowel to another; `breath` mixes in noise (0 voiced .. 1 whisper).
  Sound& voice(float at, float dur, float f0, float f1, Vowel from, Vowel to, float gain, float breath = 0.1f,
               Env env = {0.02f, 1e9f});
  // A copy of what is there, delayed and scaled, `times` over: echoes and rattles.
  Sound& echo(float delay, float feedback, int times);
  // Soft saturation: drive > 1 roughens the sound.
  Sound& drive(float amount);
  // The whole buffer through a one-pole low-pass.
  Sound& lowPass(float hz);

  [[nodiscard]] float seconds() const { return static_cast<float>(s_.size()) / kRate; }
  [[nodiscard]] float random();  // 0..1, from the sound's own seed
  [[nodiscard]] std::vector<float> take() { return std::move(s_); }

 private:
  [[nodiscard]] size_t index(float at) const;
  std::vector<float> s_;
  std::uint32_t state_;
};

// Scales to the common loudness (integrated, as a listener hears it), `lift` LU above
// it for the few sounds meant to stand out; a peak that would pass kPeakLimit is
// rounded off by a soft limiter instead of turning the whole sound down, so a sharp
// sound still reaches the level. Ends on a fade.
void normalise(std::vector<float>& samples, double lift = 0);
inline constexpr double kLoudnessLufs = -20;
inline constexpr float kPeakLimit = 0.89f;

// A stable seed from a name.
[[nodiscard]] std::uint32_t seedOf(const std::string& name);

}  // namespace synth
