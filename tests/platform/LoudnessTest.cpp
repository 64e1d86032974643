// SPDX-License-Identifier: MIT
// Sound levels as a listener hears them. The meter first, on tones whose loudness is
// known; then every stand-in as `kurogiri-audio-export` writes it: the pieces at one
// loudness and looping with no long silence, the effects and voices matched but for
// the few made louder on purpose, and the footsteps three takes of one step.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "platform/standin/music/MusicScores.h"
#include "platform/standin/music/Score.h"
#include "platform/standin/music/SoundFontLocator.h"
#include "platform/standin/sound/Loudness.h"
#include "platform/standin/sound/StandInSounds.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

std::vector<float> tone(double hz, double dbfs, double seconds, int channels) {
  const double amp = std::pow(10.0, dbfs / 20);
  const auto frames = static_cast<size_t>(seconds * kRate);
  std::vector<float> out(frames * static_cast<size_t>(channels));
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<float>(amp * std::sin(2 * std::numbers::pi * hz * static_cast<double>(f) / kRate));
  return out;
}

struct Wav {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
  [[nodiscard]] size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// A 16-bit PCM WAV as the export writes it.
std::optional<Wav> readWav(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
  };
  auto u16 = [&](size_t at) { return static_cast<int>(u32(at) & 0xFFFF); };
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
  Wav w;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const size_t n = u32(at + 4);
    if (at + 8 + n > b.size()) return std::nullopt;
    if (id == "fmt ") {
      if (u16(at + 8) != 1 || u16(at + 22) != 16) return std::nullopt;
      w.channels = u16(at + 10);
      w.rate = static_cast<int>(u32(at + 12));
    } else if (id == "data") {
      for (size_t i = 0; i + 1 < n; i += 2)
        w.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(at + 8 + i))) / 32768.0f);
    }
    at += 8 + n + (n & 1);
  }
  if (!w.channels || !w.rate) return std::nullopt;
  return w;
}

}  // namespace

TEST(Loudness, TheMeterReadsTonesAsTheStandardDoes) {
  // A 1 kHz tone in both channels reads its level in dBFS as LUFS (the K-weighting is
  // 0.7 dB up there, which the -0.691 offset takes back); in one channel, 3 LU less.
  EXPECT_NEAR(loudness::integrated(tone(1000, -20, 5, 2), 2, kRate), -20, 0.1);
  EXPECT_NEAR(loudness::integrated(tone(1000, -20, 5, 1), 1, kRate), -23.01, 0.1);
  // The shelf lifts the top by 4 dB; the high pass takes the lowest tones out.
  EXPECT_NEAR(loudness::integrated(tone(8000, -20, 5, 1), 1, kRate) - loudness::integrated(tone(1000, -20, 5, 1), 1, kRate),
              3.3, 0.5);
  EXPECT_LT(loudness::integrated(tone(20, -20, 5, 1), 1, kRate), -30);
  // Silence around a sound does not lower it (the gates leave it out)...
  std::vector<float> gap = tone(1000, -20, 2, 1);
  gap.resize(gap.size() * 4, 0.0f);
  EXPECT_NEAR(loudness::integrated(gap, 1, kRate), -23.01, 0.5);
  // ...and a quiet passage 20 LU under a loud one hardly counts.
  std::vector<float> two = tone(1000, -10, 3, 1);
  const std::vector<float> soft = tone(1000, -30, 3, 1);
  two.insert(two.end(), soft.begin(), soft.end());
  EXPECT_NEAR(loudness::integrated(two, 1, kRate), -13.01, 0.3);
  EXPECT_EQ(loudness::integrated(std::vector<float>(kRate, 0.0f), 1, kRate), loudness::kSilent);
  // A click shorter than a block is measured as one block.
  EXPECT_NEAR(loudness::integrated(tone(1000, -20, 0.1, 1), 1, kRate), -23.01 - 6.02, 0.3);

  std::vector<float> ends(kRate, 0.5f);
  std::fill(ends.begin(), ends.begin() + kRate / 10, 0.001f);    // 100 ms under -45 dBFS at the start
  std::fill(ends.end() - kRate / 4, ends.end(), 0.0f);           // 250 ms of silence at the end
  EXPECT_NEAR(loudness::quietAtStart(ends, 1, kRate, 0, ends.size(), -45), 0.1, 0.006);
  EXPECT_NEAR(loudness::quietAtEnd(ends, 1, kRate, 0, ends.size(), -45), 0.25, 0.006);
}

namespace {

// One loudness for the music, effects and voices matched at their own, a few louder.
constexpr double kMusicTarget = -20;
constexpr double kMusicSpread = 2;
constexpr double kEffectSpread = 3;  // the widest gap between two ordinary effects
constexpr double kLouder = 3;        // how far the loud ones stand above the others at least
const std::set<std::string> kLoudOnPurpose = {"se_bakuhatu", "se_burst"};  // the explosion, the revolver's shot
// The silence a listener hears at a loop point: under this level, for no longer than this.
constexpr double kQuietLevel = -45;
constexpr double kLongestQuiet = 0.05;
// Pieces whose score ends on a written rest before the loop, and how long it may be.
// bgm_14: the pizzicato's figure is a note and a beat of rest, to the end of the pass.
const std::map<std::string, double> kWrittenRests = {{"bgm_14", 0.72}};
// What the export writes after one pass of a piece: the first seconds of the next.
constexpr double kIntoTheNextPass = 4;

// Log energies of 24 bands from 80 Hz to 10 kHz over the whole sound (20 ms frames
// summed): the colour two sounds share when they sound alike.
std::vector<double> bandProfile(const Wav& w) {
  constexpr int kBands = 24;
  const auto frame = static_cast<size_t>(w.rate / 50);
  std::vector<double> out(kBands, 0.0);
  for (size_t start = 0; start + frame <= w.frames(); start += frame) {
    for (int b = 0; b < kBands; ++b) {
      const double hz = 80 * std::pow(10000.0 / 80, b / double(kBands - 1));
      // Goertzel at the band's centre.
      const double k = 2 * std::cos(2 * std::numbers::pi * hz / w.rate);
      double s1 = 0, s2 = 0;
      for (size_t i = 0; i < frame; ++i) {
        const double s0 = w.samples[(start + i) * static_cast<size_t>(w.channels)] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
      }
      out[static_cast<size_t>(b)] += s1 * s1 + s2 * s2 - k * s1 * s2;
    }
  }
  for (double& e : out) e = std::log10(1e-9 + e);
  return out;
}

double similarity(std::vector<double> a, std::vector<double> b) {
  const size_t n = std::min(a.size(), b.size());
  a.resize(n);
  b.resize(n);
  auto centre = [](std::vector<double>& v) {
    double m = 0;
    for (double x : v) m += x;
    m /= static_cast<double>(v.size());
    for (double& x : v) x -= m;
  };
  centre(a);
  centre(b);
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return ab / std::sqrt(aa * bb);
}

struct Exported {
  TempDir dir;
  int exitCode = -1;
  std::map<std::string, Wav> sounds;  // by name without its extension
};

// Exported once for the whole suite, and removed with its folder when the suite ends.
const Exported& exported() {
  static const std::unique_ptr<const Exported> e = [] {
    auto out = std::make_unique<Exported>();
    const std::string cmd = std::string("'") + KUROGIRI_AUDIO_EXPORT + "' '" + (out->dir / "audio") + "' > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    out->exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    for (const auto& entry : fs::directory_iterator(fs::path(out->dir / "audio")))
      if (auto w = readWav(entry.path())) out->sounds[entry.path().stem().string()] = std::move(*w);
    return std::unique_ptr<const Exported>(std::move(out));
  }();
  return *e;
}

std::string stem(const std::string& name) { return fs::path(name).stem().string(); }

}  // namespace

TEST(Loudness, ThePiecesAreOfOneLoudnessAndLoopWithoutALongSilence) {
  if (!SoundFontLocator::find([](const char* n) { return std::getenv(n); }))
    GTEST_SKIP() << "no General MIDI SoundFont on this machine";
  const Exported& e = exported();
  ASSERT_EQ(e.exitCode, 0);
  for (const std::string& name : MusicScores::names()) {
    SCOPED_TRACE(name);
    const auto it = e.sounds.find(stem(name));
    ASSERT_NE(it, e.sounds.end());
    const Wav& w = it->second;
    const Score& score = *MusicScores::find(name);
    // One pass: the next pass's opening is left out of the measure.
    const size_t pass = w.frames() - static_cast<size_t>(kIntoTheNextPass * w.rate);
    ASSERT_NEAR(static_cast<double>(pass) / w.rate, score.seconds(), 0.05);
    std::vector<float> once(w.samples.begin(), w.samples.begin() + static_cast<long>(pass) * w.channels);
    const double lufs = loudness::integrated(once, w.channels, w.rate);
    std::printf("%-14s %6.1f LUFS", stem(name).c_str(), lufs);
    EXPECT_NEAR(lufs, kMusicTarget, kMusicSpread);
    if (!score.loops) {
      std::printf("\n");
      continue;
    }
    // The loop point as heard: the end of the pass, then its start again.
    const double quiet = loudness::quietAtEnd(w.samples, w.channels, w.rate, 0, pass, kQuietLevel) +
                         loudness::quietAtStart(w.samples, w.channels, w.rate, 0, pass, kQuietLevel);
    std::printf("  %4.0f ms quiet at the loop\n", quiet * 1000);
    const auto rest = kWrittenRests.find(stem(name));
    EXPECT_LE(quiet, rest == kWrittenRests.end() ? kLongestQuiet : rest->second);
  }
}

TEST(Loudness, EffectsAndVoicesAreMatchedAndTheLoudOnesStandOut) {
  const Exported& e = exported();
  ASSERT_EQ(e.exitCode == 0 || e.exitCode == 1, true);  // 1: the music alone failed (no SoundFont)
  std::vector<std::pair<double, std::string>> ordinary;
  std::vector<std::pair<double, std::string>> loud;
  for (const std::string& name : StandInSounds::names()) {
    const auto it = e.sounds.find(stem(name));
    ASSERT_NE(it, e.sounds.end()) << name;
    const double lufs = loudness::integrated(it->second.samples, it->second.channels, it->second.rate);
    (kLoudOnPurpose.count(stem(name)) ? loud : ordinary).push_back({lufs, stem(name)});
  }
  std::sort(ordinary.begin(), ordinary.end());
  ASSERT_FALSE(ordinary.empty());
  std::printf("ordinary effects from %s %.1f to %s %.1f LUFS\n", ordinary.front().second.c_str(), ordinary.front().first,
              ordinary.back().second.c_str(), ordinary.back().first);
  EXPECT_LE(ordinary.back().first - ordinary.front().first, kEffectSpread)
      << ordinary.front().second << " " << ordinary.front().first << " / " << ordinary.back().second << " "
      << ordinary.back().first;
  ASSERT_EQ(loud.size(), kLoudOnPurpose.size());
  for (const auto& [lufs, name] : loud) {
    std::printf("  %-16s %6.1f (louder on purpose)\n", name.c_str(), lufs);
    EXPECT_GE(lufs, ordinary.back().first + kLouder) << name;
  }
}

TEST(Loudness, TheThreeFootstepsAreTakesOfOneStepNotOneSound) {
  const Exported& e = exported();
  const std::vector<std::string> steps = {"se_walk0", "se_walk1", "se_walk2"};
  std::vector<std::vector<double>> profiles;
  for (const auto& s : steps) {
    ASSERT_TRUE(e.sounds.count(s)) << s;
    profiles.push_back(bandProfile(e.sounds.at(s)));
  }
  for (size_t i = 0; i < steps.size(); ++i)
    for (size_t j = i + 1; j < steps.size(); ++j) {
      const double sim = similarity(profiles[i], profiles[j]);
      std::printf("%s ~ %s: %.3f\n", steps[i].c_str(), steps[j].c_str(), sim);
      EXPECT_LT(sim, 0.9) << steps[i] << " and " << steps[j] << " sound the same";
      EXPECT_GT(sim, 0.3) << steps[i] << " and " << steps[j] << " are not one step";
    }
}
