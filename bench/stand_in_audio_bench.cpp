// SPDX-License-Identifier: MIT
// What the stand-in audio costs: loading the SoundFont (the wait before the title's
// music), rendering the slowest effects (the worker's work at start), and one second
// of each kind of piece played live (the audio thread's load).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/standin/music/MusicScores.h"
#include "platform/standin/music/ScorePlayer.h"
#include "platform/standin/music/SoundFontLocator.h"
#include "platform/standin/sound/StandInSounds.h"

namespace {

// Both the synth's sample rate and the frame count asked of the player, which is what makes one
// render() call a second of sound.
constexpr int kRate = 44100;

// Gives an empty path when the locator finds nothing, so callers learn of it only from the load
// that follows.
std::string font() {
  return SoundFontLocator::find([](const char* n) { return std::getenv(n); }).value_or("");
}

void loadSoundFont(benchmark::State& state) {
  // Looked up before the loop, so the search for the font is not part of the load time.
  const std::string path = font();
  for (auto _ : state) {
    std::string why;
    auto synth = SoundFontSynth::load(path, kRate, why);
    if (!synth) state.SkipWithError(why.c_str());
    benchmark::DoNotOptimize(synth);
  }
}
BENCHMARK(loadSoundFont)->Unit(benchmark::kMillisecond);

// One iteration renders the whole set, so the time reported is for all effects together; divide it
// by the "effects" counter for a mean.
void renderEveryEffect(benchmark::State& state) {
  const auto names = StandInSounds::names();
  for (auto _ : state)
    for (const auto& name : names) benchmark::DoNotOptimize(StandInSounds::render(name));
  state.counters["effects"] = static_cast<double>(names.size());
}
BENCHMARK(renderEveryEffect)->Unit(benchmark::kMillisecond);

void renderEffect(benchmark::State& state, const char* name) {
  for (auto _ : state) benchmark::DoNotOptimize(StandInSounds::render(name));
}
BENCHMARK_CAPTURE(renderEffect, heal2, "se_heal2.mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderEffect, ketei, "se_ketei.mp3")->Unit(benchmark::kMillisecond);

// Loading and building the player stay outside the loop, so only render() is timed: 10 ms an
// iteration would mean 1% of real time.
void playOneSecond(benchmark::State& state, const char* name) {
  std::string why;
  auto synth = SoundFontSynth::load(font(), kRate, why);
  if (!synth) {
    state.SkipWithError(why.c_str());
    return;
  }
  ScorePlayer player(*synth, *MusicScores::find(name), true);
  // Two samples for each of the 44100 frames, 88200 in all.
  std::vector<std::int16_t> pcm(2 * kRate);
  for (auto _ : state) player.render(pcm.data(), kRate);
}
BENCHMARK_CAPTURE(playOneSecond, title, "bgm_title.mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playOneSecond, battle, "bgm_30.mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playOneSecond, hub, "bgm_0.mp3")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
