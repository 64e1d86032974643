// SPDX-License-Identifier: MIT
// The sound of the real executable, captured by SDL's disk audio driver under the
// offscreen video driver: the title's music within 300 ms, a press's effect after the
// press, a player's own file in place of a stand-in, silence when muted, and a quiet
// start without a sound device.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "RunProgram.h"
#include "engine/store/SqliteStore.h"
#include "game/state/StoreKeys.h"
#include "platform/standin/sound/StandInEffects.h"
#include "platform/standin/sound/WavFile.h"

#ifndef KUROGIRI_NO_WINDOW

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;     // the game opens its device at this rate, 16-bit stereo
// Each run is ended by SIGTERM, which the game answers as its own way out: 128 + 15.
constexpr int kStopped = 128 + SIGTERM;
constexpr int kAudible = 200;    // of 32767: well above dither, well below any music
// The sanitizers slow the whole start of the game several times over (the title screen
// is built under them too); the 300 ms is the figure of the builds players run.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kTitleMusicBy = 1.0;
#else
constexpr double kTitleMusicBy = 0.3;
#endif

std::map<std::string, std::string> capturing(const TempDir& dir) {
  return {{"SDL_VIDEODRIVER", "offscreen"},
          {"SDL_RENDER_DRIVER", "software"},
          {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
          {"SDL_AUDIODRIVER", "disk"},
          {"SDL_DISKAUDIOFILE", dir / "capture.raw"}};
}

std::vector<std::int16_t> capture(const TempDir& dir) {
  std::ifstream in(dir / "capture.raw", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> pcm(bytes.size() / 2);
  if (!pcm.empty()) std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
  return pcm;
}

// The first stereo frame with a sample above `level`.
std::optional<size_t> firstAudible(const std::vector<std::int16_t>& pcm, int level = kAudible) {
  for (size_t i = 0; i < pcm.size(); ++i)
    if (std::abs(pcm[i]) > level) return i / 2;
  return std::nullopt;
}

// How alike two stretches of samples are, whatever their levels: 1 is the same shape.
double likeness(const std::vector<double>& a, const std::vector<double>& b) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

std::vector<double> leftChannel(const std::vector<std::int16_t>& pcm, size_t from, size_t frames) {
  std::vector<double> out;
  for (size_t i = from; i < from + frames && 2 * i < pcm.size(); ++i) out.push_back(pcm[2 * i]);
  return out;
}

void writeWav(const std::string& path, const std::vector<std::int16_t>& mono) {
  std::ofstream(path, std::ios::binary) << WavFile::encode(mono, kRate, 1);
}

std::vector<std::string> game(const TempDir& dir, std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"--data-dir", dir / "data", "--size", "480x300", "--seed", "3", "--verbose"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The title and a press, with the title's music replaced by a silent file of its name
// so that the press's effect is all there is to hear.
std::vector<std::int16_t> pressStartInSilence(const TempDir& dir, const std::vector<std::int16_t>* ketei) {
  fs::create_directories(dir / "assets");
  writeWav(dir / "assets/bgm_title.mp3", std::vector<std::int16_t>(kRate, 0));
  if (ketei) writeWav(dir / "assets/se_ketei.mp3", *ketei);
  std::ofstream(dir / "input.txt") << "スタート\n";
  const ProgramRun run = runProgram(game(dir, {"--assets", dir / "assets", "--input", dir / "input.txt"}), "",
                                    capturing(dir), {2.5, {}});
  EXPECT_EQ(run.exitCode, kStopped) << run.err;
  return capture(dir);
}

}  // namespace

TEST(AudioRun, TheTitleMusicIsHeardWithin300MillisecondsOfTheDeviceOpening) {
  TempDir dir;
  double launchToDevice = -1;
  const ProgramRun run = runProgram(game(dir), "", capturing(dir), {2.0, [&](double t) {
                                      if (launchToDevice < 0 && fs::exists(dir / "capture.raw")) launchToDevice = t;
                                    }});
  EXPECT_EQ(run.exitCode, kStopped) << run.err;
  const auto pcm = capture(dir);
  ASSERT_GT(pcm.size(), static_cast<size_t>(kRate)) << run.err;
  const auto onset = firstAudible(pcm);
  ASSERT_TRUE(onset) << "the title is silent";
  const double heardAt = static_cast<double>(*onset) / kRate;
  EXPECT_LT(heardAt, kTitleMusicBy);
  RecordProperty("launch_to_device_ms", static_cast<int>(launchToDevice * 1000));
  RecordProperty("device_to_music_ms", static_cast<int>(heardAt * 1000));
  // Music, not a blip: it goes on for the rest of the capture.
  size_t loudFrames = 0;
  for (size_t i = 2 * *onset; i < pcm.size(); i += 2) loudFrames += std::abs(pcm[i]) > kAudible;
  EXPECT_GT(loudFrames, (pcm.size() / 2 - *onset) / 4);
}

TEST(AudioRun, APressIsHeardAfterThePressAsItsStandIn) {
  TempDir dir;
  const auto pcm = pressStartInSilence(dir, nullptr);
  const auto onset = firstAudible(pcm);
  ASSERT_TRUE(onset) << "the press made no sound";
  EXPECT_GT(*onset, 0u) << "sound before the press";
  const auto standIn = StandInEffects::renderNow("se_ketei.mp3");
  ASSERT_TRUE(standIn);
  std::vector<std::int16_t> asStereo;
  for (std::int16_t x : *standIn) asStereo.insert(asStereo.end(), {x, x});
  const size_t from = *firstAudible(asStereo, kAudible * 2);
  const auto heard = leftChannel(pcm, *onset, kRate / 10);
  const auto made = leftChannel(asStereo, from, kRate / 10);
  // The mixer halves it for the centre pan; the shape is the stand-in's.
  EXPECT_GT(likeness(heard, made), 0.9);
}

TEST(AudioRun, AFileOfTheNameReplacesTheStandIn) {
  TempDir dir;
  constexpr double kTone = 440;
  std::vector<std::int16_t> tone(kRate / 2);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * kTone * static_cast<double>(i) / kRate));
  const auto pcm = pressStartInSilence(dir, &tone);
  const auto onset = firstAudible(pcm);
  ASSERT_TRUE(onset) << "the press made no sound";
  // The player's tone, counted by its zero crossings over a fifth of a second.
  const auto heard = leftChannel(pcm, *onset + 100, kRate / 5);
  int crossings = 0;
  for (size_t i = 1; i < heard.size(); ++i) crossings += (heard[i - 1] < 0) != (heard[i] < 0);
  EXPECT_NEAR(crossings, 2 * kTone / 5, 4);
}

TEST(AudioRun, MutedNothingIsPlayed) {
  TempDir dir;
  const ProgramRun run = runProgram(game(dir, {"--mute"}), "", capturing(dir), {1.5, {}});
  EXPECT_EQ(run.exitCode, kStopped) << run.err;
  const auto pcm = capture(dir);  // muted, the device is never opened: no capture at all
  EXPECT_FALSE(firstAudible(pcm, 0));
  EXPECT_NE(run.err.find("audio: muted"), std::string::npos);
}

TEST(AudioRun, WithoutASoundDeviceTheGameRunsSilentWithOneLine) {
  TempDir dir;
  auto env = capturing(dir);
  env["SDL_AUDIODRIVER"] = "alsa";
  env["ALSA_CONFIG_PATH"] = dir / "no-such-alsa.conf";  // no card, whatever this machine has
  const ProgramRun run = runProgram(game(dir), "", env, {1.5, {}});
  EXPECT_EQ(run.exitCode, kStopped) << run.err;
  int deviceLines = 0;
  for (const std::string& line : run.errLines()) {
    deviceLines += line.rfind("audio: no sound device", 0) == 0;
    EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;  // the library's own complaints
  }
  EXPECT_EQ(deviceLines, 1) << run.err;
}

namespace {

// A save with the volumes set as the settings panel sets them (the share turned down).
void setVolumes(const TempDir& dir, float musicDown, float effectsDown) {
  fs::create_directories(dir / "data");
  auto opened = engine::openSqliteStore(dir / "data/kurogiri.sqlite3");
  ASSERT_TRUE(opened.backend);
  ASSERT_EQ(opened.backend->commit({{storekey::kVolume, musicDown}, {storekey::kEffectsVolume, effectsDown}}),
            engine::SaveFault::None);
}

double rmsDb(const std::vector<std::int16_t>& pcm, size_t fromFrame, size_t frames) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = 2 * fromFrame; i < 2 * (fromFrame + frames) && i < pcm.size(); ++i, ++n) sum += double(pcm[i]) * pcm[i];
  return n && sum > 0 ? 10 * std::log10(sum / static_cast<double>(n)) : -200;
}

}  // namespace

// Music at 50 and effects at 100: the title's music is at least 5 dB down and a press's
// effect as loud as with both at 100.
TEST(AudioRun, TheMusicVolumeLowersTheMusicAndLeavesTheEffects) {
  // Each measure once with both at 100 and once with the music at 50.
  auto atBothVolumes = [](const std::function<double(const TempDir&)>& measure) {
    std::array<double, 2> out{};
    const float musicDown[] = {0.0f, 0.5f};
    for (size_t i = 0; i < out.size(); ++i) {
      TempDir dir;
      setVolumes(dir, musicDown[i], 0.0f);
      out[i] = measure(dir);
    }
    return out;
  };
  const auto music = atBothVolumes([](const TempDir& dir) {
    const ProgramRun run = runProgram(game(dir), "", capturing(dir), {2.0, {}});
    EXPECT_EQ(run.exitCode, kStopped) << run.err;
    const auto pcm = capture(dir);
    EXPECT_GT(pcm.size(), static_cast<size_t>(kRate * 3 / 2)) << run.err;
    return rmsDb(pcm, kRate / 2, kRate);
  });
  EXPECT_GE(music[0] - music[1], 5.0) << music[0] << " dB at 100, " << music[1] << " dB at 50";
  const auto effect = atBothVolumes([](const TempDir& dir) {
    const auto pcm = pressStartInSilence(dir, nullptr);
    const auto onset = firstAudible(pcm);
    EXPECT_TRUE(onset) << "the press made no sound";
    return onset ? rmsDb(pcm, *onset, kRate / 5) : -200.0;
  });
  EXPECT_NEAR(effect[1], effect[0], 1.0);
  std::printf("music %.1f dB down at 50; the effect %.2f dB from its level with the music at 100\n", music[0] - music[1],
              effect[1] - effect[0]);
}

#endif
