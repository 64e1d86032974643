// SPDX-License-Identifier: MIT
// The stand-in music as one live stream the audio device pulls from: the SoundFont
// loads on a worker thread while the window opens, a track asked for before then
// starts the moment it is ready, and the synthesiser renders only the track playing
// (no track is ever held rendered in memory). Safe to drive from the game's thread
// while the audio thread pulls.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/standin/music/ScorePlayer.h"

class StandInMusic {
 public:
  explicit StandInMusic(int rate) : rate_(rate) {}
  ~StandInMusic();
  StandInMusic(const StandInMusic&) = delete;
  StandInMusic& operator=(const StandInMusic&) = delete;

  // Starts loading a font at launch, before any device is open: the longest part of
  // the start then runs beside the opening of the save and the window. A stream made
  // later for the same font and rate takes it over.
  static void preload(const std::string& path, int rate);
  // Starts loading the font (or takes over the one preloaded); a failure is one log
  // line and silence.
  void loadFont(const std::string& path);
  // Blocks until the font has loaded or failed; true when it loaded (for what needs
  // the music at once, such as the tests; the game itself never waits for it).
  bool waitForFont();

  // Starts the named track's piece; false when the name has none.
  bool play(const std::string& name, bool loop);
  void stop();
  void setPaused(bool paused) { paused_ = paused; }
  void setVolume(float volume) { volume_ = volume; }
  [[nodiscard]] bool playing();

  // The audio thread's pull: interleaved 16-bit stereo frames.
  void fill(std::int16_t* out, std::size_t frames);

 private:
  int rate_;
  std::thread loader_;
  std::mutex mutex_;  // guards everything below
  std::unique_ptr<SoundFontSynth> synth_;
  bool fontDone_ = false;
  std::condition_variable fontDoneChanged_;
  const Score* pending_ = nullptr;  // asked for before the font was ready
  bool pendingLoop_ = true;
  std::unique_ptr<ScorePlayer> player_;
  std::atomic<bool> paused_{false};
  std::atomic<float> volume_{1};
};
