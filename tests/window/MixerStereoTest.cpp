// SPDX-License-Identifier: MIT
// A stand-in effect handed to the mixer in its own format sounds as the mixer's loader
// made it: every 16-bit value the effects use, against SDL's own converter.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/MixerStereo.h"

TEST(MixerStereo, GivesWhatTheMixersConverterGivesForEveryValue) {
  std::vector<std::int16_t> mono;
  for (int v = -32767; v <= 32767; ++v) mono.push_back(static_cast<std::int16_t>(v));  // pcm16's range
  // Ending on values the two ways of rounding part on, in the converter's one-by-one tail.
  for (int v : {-16416, -16410, 16410}) mono.push_back(static_cast<std::int16_t>(v));

  SDL_AudioCVT cvt;
  ASSERT_EQ(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 44100, AUDIO_S16SYS, 2, 44100), 1) << SDL_GetError();
  const int bytes = static_cast<int>(mono.size() * sizeof(std::int16_t));
  std::vector<Uint8> buffer(static_cast<std::size_t>(bytes * cvt.len_mult));
  std::memcpy(buffer.data(), mono.data(), static_cast<std::size_t>(bytes));
  cvt.buf = buffer.data();
  cvt.len = bytes;
  ASSERT_EQ(SDL_ConvertAudio(&cvt), 0) << SDL_GetError();

  const std::vector<std::int16_t> ours = MixerStereo::fromMono(mono);
  ASSERT_EQ(static_cast<int>(ours.size() * sizeof(std::int16_t)), cvt.len_cvt);
  std::vector<std::int16_t> theirs(ours.size());
  std::memcpy(theirs.data(), buffer.data(), static_cast<std::size_t>(cvt.len_cvt));
  // The converter takes four samples at a time and the few left over one by one,
  // truncating those: they may lie one step nearer zero.
  const std::size_t blocks = mono.size() / 4 * 8;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    if (i < blocks) {
      ASSERT_EQ(ours[i], theirs[i]) << "sample " << i / 2 << " of value " << mono[i / 2];
    } else {
      ASSERT_LE(std::abs(ours[i] - theirs[i]), 1) << "sample " << i / 2 << " of value " << mono[i / 2];
      ASSERT_LE(std::abs(theirs[i]), std::abs(ours[i]));
    }
  }
}
