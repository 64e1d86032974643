// SPDX-License-Identifier: MIT
// Writes every stand-in the game would play as a WAV file, to listen to them outside
// the game or to start a real sound pack from: `kurogiri-audio-export DIR`. Music is
// one pass and the first seconds of the next, so the loop point can be heard.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/standin/music/MusicScores.h"
#include "platform/standin/music/ScorePlayer.h"
#include "platform/standin/music/SoundFontLocator.h"
#include "platform/standin/sound/StandInEffects.h"
#include "platform/standin/sound/StandInSounds.h"
#include "platform/standin/sound/WavFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr int kIntoTheNextPass = 4 * kRate;

bool write(const fs::path& path, const std::vector<std::int16_t>& samples, int channels) {
  std::ofstream out(path, std::ios::binary);
  out << WavFile::encode(samples, kRate, channels);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kurogiri-audio-export DIR\n");
    return 2;
  }
  const fs::path dir = argv[1];
  std::error_code ec;
  fs::create_directories(dir, ec);
  int failed = 0;
  for (const std::string& name : StandInSounds::names()) {
    const auto samples = StandInEffects::renderNow(name);
    const fs::path path = dir / fs::path(name).replace_extension(".wav");
    if (!samples || !write(path, *samples, 1)) ++failed;
  }
  const auto font = SoundFontLocator::find([](const char* n) { return std::getenv(n); });
  std::string why;
  auto synth = font ? SoundFontSynth::load(*font, kRate, why) : nullptr;
  if (!synth) {
    std::fprintf(stderr, "kurogiri-audio-export: no music: %s\n", font ? why.c_str() : "no General MIDI SoundFont");
    return 1;
  }
  for (const std::string& name : MusicScores::names()) {
    const Score& score = *MusicScores::find(name);
    ScorePlayer player(*synth, score, score.loops);
    const size_t frames = player.loopFrames() + kIntoTheNextPass;
    std::vector<std::int16_t> pcm(2 * frames);
    player.render(pcm.data(), frames);
    if (!write(dir / fs::path(name).replace_extension(".wav"), pcm, 2)) ++failed;
  }
  if (failed) std::fprintf(stderr, "kurogiri-audio-export: %d files could not be written in %s\n", failed, argv[1]);
  return failed ? 1 : 0;
}
