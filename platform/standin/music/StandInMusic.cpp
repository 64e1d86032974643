// SPDX-License-Identifier: MIT
#include "platform/standin/music/StandInMusic.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/Log.h"
#include "platform/standin/music/MusicScores.h"

namespace {

// Loads a SoundFont on a worker thread and gives the audio thread the frames of the current piece,
// or silence. A preload leaves one future in the file-wide variables, and a stream's loader takes
// it when path and rate match, or else loads for itself. The stream's own mutex covers
// synthesiser, player and pending piece, so play and stop change them between two pulls. A piece
// asked for too early waits as pending until the loader builds its player.
struct Loaded {
  std::unique_ptr<SoundFontSynth> synth;
  std::string why;
  double ms = 0;
};

Loaded loadNow(const std::string& path, int rate) {
  const auto start = std::chrono::steady_clock::now();
  Loaded l;
  std::vector<const Score*> pieces;
  for (const std::string& name : MusicScores::names()) pieces.push_back(MusicScores::find(name));
  l.synth = SoundFontSynth::load(path, rate, l.why, pieces);
  l.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return l;
}

std::mutex preloadMutex;
std::string preloadPath;
int preloadRate = 0;
std::future<Loaded> preloaded;

}  // namespace

void StandInMusic::preload(const std::string& path, int rate) {
  std::lock_guard lock(preloadMutex);
  // A result nobody has taken yet blocks another preload, even one for a different path or rate.
  if (preloaded.valid()) return;
  preloadPath = path;
  preloadRate = rate;
  preloaded = std::async(std::launch::async, loadNow, path, rate);
}

StandInMusic::~StandInMusic() {
  // The loader's lambda uses this object, so it must end before the members go.
  if (loader_.joinable()) loader_.join();
}

void StandInMusic::loadFont(const std::string& path) {
  // Call this once per stream: assigning over a thread that is still joinable terminates the
  // program.
  loader_ = std::thread([this, path] {
    std::future<Loaded> early;
    {
      std::lock_guard lock(preloadMutex);
      // Moving the future out leaves the shared one invalid, so one stream alone gets the result.
      // The lock is released before get(), which may block for the whole load.
      if (preloaded.valid() && preloadPath == path && preloadRate == rate_) early = std::move(preloaded);
    }
    const bool fromLaunch = early.valid();
    Loaded loaded = fromLaunch ? early.get() : loadNow(path, rate_);
    if (loaded.synth) {
      engine::log("audio: music from the SoundFont %s (loaded in %.0f ms%s)", path.c_str(), loaded.ms,
                  fromLaunch ? ", from launch" : "");
    } else {
      engine::log("audio: %s; the music is silent", loaded.why.c_str());
    }
    {
      std::lock_guard lock(mutex_);
      synth_ = std::move(loaded.synth);
      // Set after a failure too, or waitForFont would never wake.
      fontDone_ = true;
      if (synth_ && pending_) {
        // Under the lock, once: the audio thread has nothing to play before this.
        synth_->holdOnly(*pending_);
        player_ = std::make_unique<ScorePlayer>(*synth_, *pending_, pendingLoop_);
      }
      pending_ = nullptr;
    }
    fontDoneChanged_.notify_all();
  });
}

bool StandInMusic::waitForFont() {
  std::unique_lock lock(mutex_);
  fontDoneChanged_.wait(lock, [this] { return fontDone_ || !loader_.joinable(); });
  return synth_ != nullptr;
}

bool StandInMusic::play(const std::string& name, bool loop) {
  const Score* score = MusicScores::find(name);
  std::unique_lock lock(mutex_);
  // The old piece ends even when the new name turns out to have none.
  player_.reset();
  pending_ = nullptr;
  if (!score) return false;
  if (synth_) {
    // The samples are read with the lock let go; meanwhile the audio thread plays
    // silence, as it has no piece. Only this thread starts pieces, so the synthesiser
    // is still the one it was.
    SoundFontSynth* synth = synth_.get();
    lock.unlock();
    synth->holdOnly(*score);
    lock.lock();
    player_ = std::make_unique<ScorePlayer>(*synth, *score, loop);
  } else if (!fontDone_) {
    pending_ = score;
    pendingLoop_ = loop;
  }
  // With a font that failed to load this is still true, though nothing will sound.
  return true;
}

void StandInMusic::stop() {
  std::lock_guard lock(mutex_);
  player_.reset();
  pending_ = nullptr;
}

bool StandInMusic::playing() {
  std::lock_guard lock(mutex_);
  return pending_ || (player_ && !player_->finished());
}

void StandInMusic::fill(std::int16_t* out, std::size_t frames) {
  std::lock_guard lock(mutex_);
  // A paused player is not rendered, so it resumes where it stopped.
  if (!player_ || paused_) {
    std::fill(out, out + 2 * frames, std::int16_t{0});
    return;
  }
  player_->render(out, frames, volume_);
}
