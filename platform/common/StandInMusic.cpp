/*
 * Plays scores through a SoundFont that a background thread loads. Until the font is there, play()
 * only notes the score, and the loader starts it once the synth exists. fill() then renders the
 * current player as interleaved stereo, or writes silence. The mutex guards the synth, the player
 * and the pending score, which the loader and the callers share.
 */
#include "platform/common/StandInMusic.h"

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "platform/common/MusicScores.h"

// The loader uses this object's members, so it must end before they are destroyed.
StandInMusic::~StandInMusic() {
  if (loader_.joinable()) loader_.join();
}

void StandInMusic::loadFont(const std::string& path) {
  loader_ = std::thread([this, path] {
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    // Loading runs outside the lock, so play() and fill() are not held up by it.
    auto synth = SoundFontSynth::load(path, rate_, why);
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (synth) {
      engine::log("audio: music from the SoundFont %s (loaded in %.0f ms)", path.c_str(), ms);
    } else {
      engine::log("audio: %s; the music is silent", why.c_str());
    }
    {
      std::lock_guard lock(mutex_);
      synth_ = std::move(synth);
      fontDone_ = true;
      if (synth_ && pending_) player_ = std::make_unique<ScorePlayer>(*synth_, *pending_, pendingLoop_);
      // Cleared even when loading failed, or playing() would stay true for music that never
      // starts.
      pending_ = nullptr;
    }
    fontDoneChanged_.notify_all();
  });
}

bool StandInMusic::waitForFont() {
  std::unique_lock lock(mutex_);
  // Without a started loader nothing would ever signal, so the wait ends at once.
  fontDoneChanged_.wait(lock, [this] { return fontDone_ || !loader_.joinable(); });
  return synth_ != nullptr;
}

bool StandInMusic::play(const std::string& name, bool loop) {
  const Score* score = MusicScores::find(name);
  std::lock_guard lock(mutex_);
  player_.reset();
  pending_ = nullptr;
  if (!score) return false;
  if (synth_) {
    player_ = std::make_unique<ScorePlayer>(*synth_, *score, loop);
  } else if (!fontDone_) {
    pending_ = score;
    pendingLoop_ = loop;
  }
  // True means the score exists, even when a failed font leaves it silent.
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
  if (!player_ || paused_) {
    std::fill(out, out + 2 * frames, std::int16_t{0});
    return;
  }
  player_->render(out, frames, volume_);
}
