// SPDX-License-Identifier: MIT
#include "platform/standin/sound/SoundBlocks.h"

#include <cmath>

namespace soundblock {
using synth::Wave;
using namespace synth;  // the vowels

// Builds each effect by layering short tones, noises, bells and voices onto the Sound it is given.
// Layers add to what is there, so effects may overlap in time. The exceptions are gunshot,
// explosion and growl, which finish with an echo or a drive over the whole buffer and so change
// what was added earlier; call order matters there.
void step(Sound& s, float at, float weight, const Ground& g) {
  s.noise(at, 0.09f, 40, g.thump * weight, 0.9f, {0.002f, 0.025f});
  s.noise(at + 0.005f, 0.06f, g.scuffLow, g.scuffHigh, g.scuff * weight, {0.001f, 0.015f});
}
void steps(Sound& s, float from, float gap, int n, float weight, float fade, const Ground& g) {
  // With weight 1 and fade 0.9 the steps weigh 1, 0.765, 0.81 and 0.62.
  for (int i = 0; i < n; ++i)
    step(s, from + gap * static_cast<float>(i), weight * (i % 2 ? 0.85f : 1.0f) * std::pow(fade, static_cast<float>(i)), g);
}
void whoosh(Sound& s, float at, float dur, float low, float high, float gain) {
  // The swell peaks just before the middle, at 0.45 of the duration, then dies away.
  s.bandNoise(at, dur, low, high, 2.5f, gain, {dur * 0.45f, dur * 0.25f});
}
void thud(Sound& s, float at, float freq, float gain) {
  s.tone(at, 0.25f, freq * 1.6f, freq, Wave::Sine, gain, {0.002f, 0.07f});
  s.noise(at, 0.08f, 30, 900, 0.6f * gain, {0.001f, 0.02f});
}
void clank(Sound& s, float at, float freq, float gain) {
  s.bell(at, 0.5f, freq, 0.5f * gain, 0.12f);
  s.noise(at, 0.03f, 2000, 9000, 0.4f * gain, {0.001f, 0.008f});
}
void coin(Sound& s, float at, float freq) {
  s.bell(at, 0.45f, freq, 0.5f, 0.15f);
  s.bell(at + 0.06f, 0.4f, freq * 1.5f, 0.35f, 0.12f);
}
void creak(Sound& s, float at, float dur, float f0, float f1) {
  // So long a decay keeps the level flat after the attack, until the closing fade.
  s.voice(at, dur, f0, f1, {700, 1500, 2800}, {600, 1200, 2600}, 0.7f, 0.25f, {0.05f, 1e9f});
}
void knock(Sound& s, float at) {
  s.tone(at, 0.12f, 260, 170, Wave::Sine, 0.9f, {0.001f, 0.03f});
  s.bandNoise(at, 0.06f, 500, 400, 6, 0.7f, {0.001f, 0.015f});
}
void chime(Sound& s, float at, std::initializer_list<float> notes, float gap, float decay) {
  float t = at;
  for (float f : notes) {
    // Three decay times leave the lowest partial at about 5 % when the note is cut.
    s.bell(t, decay * 3, f, 0.45f, decay);
    t += gap;
  }
}
void bark(Sound& s, float at, float pitch) {
  s.voice(at, 0.13f, pitch, pitch * 0.62f, kA, kU, 1.0f, 0.35f, {0.005f, 0.08f});
}
void caw(Sound& s, float at, float pitch) {
  s.voice(at, 0.28f, pitch, pitch * 0.75f, {900, 1500, 2600}, {700, 1200, 2400}, 1.0f, 0.3f, {0.01f, 0.3f});
}
void syllable(Sound& s, float at, float dur, float pitch, Vowel v, float breath, float gain) {
  s.voice(at, dur, pitch, pitch * 0.9f, v, v, gain, breath, {0.015f, dur});
}
void laugh(Sound& s, float at, int n, float pitch, Vowel v, float gap) {
  for (int i = 0; i < n; ++i) {
    const float t = at + gap * static_cast<float>(i);
    s.noise(t, 0.03f, 800, 4000, 0.2f, {0.005f, 0.02f});  // the breath before each "ha"
    // The pitch drops by 4 % of the first each time: 300, 288, 276 Hz. It would reach 0 at the
    // 26th, so n must stay below that.
    syllable(s, t + 0.02f, gap * 0.6f, pitch * (1 - 0.04f * static_cast<float>(i)), v, 0.25f);
  }
}
void gunshot(Sound& s, float at) {
  s.noise(at, 0.5f, 60, 8000, 1.0f, {0.0005f, 0.05f}, 600);
  s.tone(at, 0.3f, 120, 45, Wave::Sine, 0.9f, {0.001f, 0.08f});
  // Repeats at 0.11, 0.22 and 0.33 s with levels 0.3, 0.09 and 0.027, for everything already in
  // the Sound.
  s.echo(0.11f, 0.3f, 3);
}
void click(Sound& s, float at, float freq) {
  s.bandNoise(at, 0.02f, freq, freq, 8, 0.8f, {0.0005f, 0.004f});
  s.tone(at, 0.05f, freq * 0.5f, freq * 0.5f, Wave::Sine, 0.3f, {0.0005f, 0.01f});
}
void explosion(Sound& s, float at, float dur) {
  s.noise(at, dur, 20, 4000, 1.2f, {0.003f, dur * 0.3f}, 150);
  s.tone(at, dur * 0.8f, 80, 28, Wave::Sine, 1.0f, {0.003f, dur * 0.25f});
  // Lifts quiet samples and leaves full scale alone: 0.1 becomes about 0.25, while 1 stays 1.
  s.drive(2.5f);
}
void growl(Sound& s, float at, float dur, float pitch, float gain) {
  s.voice(at, dur, pitch, pitch * 0.8f, kO, kA, gain, 0.45f, {0.05f, dur});
  // A second growl in the same Sound drives the first one again.
  s.drive(3);
}

}  // namespace soundblock
