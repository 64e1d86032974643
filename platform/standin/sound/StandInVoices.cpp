// SPDX-License-Identifier: MIT
#include "platform/standin/sound/StandInVoices.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/standin/sound/SoundSynth.h"

namespace StandInVoices {
namespace {

using synth::Sound;
using namespace synth;  // the vowels

// Who speaks each voice clip, as a pitch, a speaking pace, a breathiness and a vowel
// colour; the syllables themselves come from the clip's own seed, so no two match.
struct Speaker {
  int number;
  float pitch;
  float syllable;  // seconds
  float breath;
  int syllables;
  float rough;     // drive: 1 clean, higher gruff
};

constexpr Speaker kSpeakers[] = {
    {0, 135, 0.13f, 0.12f, 7, 1},      // the kind man: warm, easy
    {1, 140, 0.12f, 0.12f, 8, 1},
    {2, 125, 0.15f, 0.12f, 4, 1},      // his flat refusal
    {3, 95, 0.14f, 0.2f, 6, 2.5f},     // the man in armour: deep and gruff
    {4, 90, 0.15f, 0.2f, 7, 2.5f},
    {5, 85, 0.16f, 0.2f, 4, 2.8f},
    {9, 105, 0.2f, 0.25f, 6, 1.2f},    // the priest: slow and solemn
    {10, 110, 0.19f, 0.25f, 6, 1.2f},
    {11, 100, 0.2f, 0.25f, 5, 1.2f},
    {12, 98, 0.24f, 0.25f, 4, 1.2f},
    {15, 150, 0.11f, 0.3f, 7, 1.5f},   // the apothecary: dry, quick
    {16, 155, 0.11f, 0.3f, 6, 1.5f},
    {17, 145, 0.12f, 0.3f, 5, 1.5f},
    {18, 120, 0.13f, 0.35f, 7, 1},     // the gambler: smooth, sly
    {19, 115, 0.14f, 0.35f, 8, 1},
    {20, 130, 0.12f, 0.3f, 5, 1},
    {21, 240, 0.13f, 0.2f, 7, 1},      // the woman at the cards
    {22, 250, 0.12f, 0.2f, 6, 1},
    {23, 235, 0.13f, 0.2f, 8, 1},
    {24, 180, 0.12f, 0.3f, 6, 2.2f},   // ...whose voice drops when she is crossed
    {28, 110, 0.2f, 0.6f, 5, 1},       // the sick man: weak and breathy
    {29, 115, 0.18f, 0.5f, 6, 1},
    {30, 150, 0.13f, 0.3f, 6, 3},      // the same man in a rage
};

constexpr Vowel kVowels[] = {kA, kI, kU, kE, kO};

std::vector<float> speak(const Speaker& who, std::uint32_t seed) {
  const float len = std::min(1.9f, who.syllable * static_cast<float>(who.syllables) + 0.3f);
  Sound s(len, seed);
  float t = 0.05f;
  float pitch = who.pitch * (1.05f + 0.1f * s.random());
  for (int i = 0; i < who.syllables && t + who.syllable < len; ++i) {
    const float dur = who.syllable * (0.7f + 0.6f * s.random());
    const Vowel from = kVowels[static_cast<size_t>(s.random() * 5) % 5];
    const Vowel to = kVowels[static_cast<size_t>(s.random() * 5) % 5];
    // A consonant's puff before some syllables.
    if (s.random() < 0.5f) s.noise(t, 0.03f, 1500, 6000, 0.25f, {0.003f, 0.02f});
    const float next = pitch * (0.92f + 0.12f * s.random());
    s.voice(t + 0.02f, dur, pitch, next, from, to, 0.9f, who.breath, {0.02f, dur * 0.8f});
    pitch = next;
    t += dur + 0.03f + 0.05f * s.random();
  }
  if (who.rough > 1) s.drive(who.rough);
  return s.take();
}

std::string nameOf(const Speaker& who) { return "vo_" + std::to_string(who.number) + ".mp3"; }

}  // namespace

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (const Speaker& who : kSpeakers) out.push_back(nameOf(who));
  return out;
}

std::optional<std::vector<float>> speak(const std::string& name) {
  const auto who =
      std::find_if(std::begin(kSpeakers), std::end(kSpeakers), [&](const Speaker& sp) { return name == nameOf(sp); });
  if (who == std::end(kSpeakers)) return std::nullopt;
  return speak(*who, synth::seedOf(name));
}

}  // namespace StandInVoices
