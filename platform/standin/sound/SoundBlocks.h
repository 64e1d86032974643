// SPDX-License-Identifier: MIT
// The building blocks several stand-in effects are made of: footsteps, thuds, bells,
// creaks, animal calls, laughs, shots and blasts, each added to a Sound at a time in
// seconds. The recipes that combine them are StandInSounds' table.
#pragma once

#include <initializer_list>

#include "platform/standin/sound/SoundSynth.h"

namespace soundblock {
using synth::Sound;
using synth::Vowel;

// What a foot lands on: the thump's top, and the scuff's band and strength.
struct Ground {
  float thump;
  float scuffLow, scuffHigh, scuff;
};
inline constexpr Ground kEarth{380, 1200, 5000, 0.18f};
inline constexpr Ground kGravel{340, 2000, 7000, 0.35f};  // a light crunch of stones
inline constexpr Ground kBoards{560, 400, 1800, 0.32f};   // hollow planks that answer low

// One footstep; weight scales it from light to heavy.
void step(Sound& s, float at, float weight, const Ground& g = kEarth);
// n footsteps gap seconds apart, alternating a little, each fade times the one before.
void steps(Sound& s, float from, float gap, int n, float weight, float fade = 1, const Ground& g = kEarth);
void whoosh(Sound& s, float at, float dur, float low, float high, float gain = 1);
void thud(Sound& s, float at, float freq, float gain = 1);
void clank(Sound& s, float at, float freq, float gain = 1);
void coin(Sound& s, float at, float freq);
// A slow train of rubbing ticks through a wooden body, pitch f0 to f1.
void creak(Sound& s, float at, float dur, float f0, float f1);
void knock(Sound& s, float at);
// Bell notes gap seconds apart.
void chime(Sound& s, float at, std::initializer_list<float> notes, float gap, float decay = 0.35f);
void bark(Sound& s, float at, float pitch);
void caw(Sound& s, float at, float pitch);
// One voiced syllable on vowel v.
void syllable(Sound& s, float at, float dur, float pitch, Vowel v, float breath, float gain = 1);
// n "ha"s, each after a breath, falling a little.
void laugh(Sound& s, float at, int n, float pitch, Vowel v, float gap);
void gunshot(Sound& s, float at);
void click(Sound& s, float at, float freq);
void explosion(Sound& s, float at, float dur);
void growl(Sound& s, float at, float dur, float pitch, float gain = 1);

}  // namespace soundblock
