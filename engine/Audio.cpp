// SPDX-License-Identifier: MIT
#include "engine/Audio.h"

#include <algorithm>

namespace engine {

// Keeps the music and volume state without making a sound, and in RecordingAudio adds a log entry
// for each playback or volume call. The recording methods mostly update the base state first and
// log second, so the volumes they log are the ones in force after clamping. Preloading is not
// logged.
void BasicAudio::playMusic(const std::string& file, bool loop) {
  music_ = file;
  loop_ = loop;
  playing_ = true;
  paused_ = false;
}
void BasicAudio::stopMusic() {
  playing_ = false;
  paused_ = false;
}
void BasicAudio::pauseMusic() {
  // Ignored while nothing plays, so a pause cannot carry over to a track started later.
  if (playing_) paused_ = true;
}
void BasicAudio::resumeMusic() { paused_ = false; }
void BasicAudio::setMusicVolume(float v) { musicVolume_ = std::clamp(v, 0.0f, 1.0f); }
// Ids count up from 1 for each object.
int BasicAudio::playEffect(const std::string&, bool, float, float, float) { return nextEffectId_++; }
void BasicAudio::setEffectsVolume(float v) { effectsVolume_ = std::clamp(v, 0.0f, 1.0f); }

void RecordingAudio::record(AudioEvent::Kind kind, std::string file, float value, bool loop) {
  // Without a clock, events are stamped 0, so only their order in the log tells them apart.
  events_.push_back({kind, clock_ ? clock_() : 0.0, std::move(file), value, loop});
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
  BasicAudio::playMusic(file, loop);
  record(AudioEvent::Kind::PlayMusic, file, musicVolume_, loop);
}
void RecordingAudio::stopMusic() {
  BasicAudio::stopMusic();
  record(AudioEvent::Kind::StopMusic, "", 0);
}
void RecordingAudio::pauseMusic() {
  // Logged below even when no music was playing and the base ignored the pause.
  BasicAudio::pauseMusic();
  record(AudioEvent::Kind::PauseMusic, "", 0);
}
void RecordingAudio::resumeMusic() {
  BasicAudio::resumeMusic();
  record(AudioEvent::Kind::ResumeMusic, "", 0);
}
void RecordingAudio::setMusicVolume(float v) {
  BasicAudio::setMusicVolume(v);
  // Logs the clamped member, not the argument: a request for 1.5 is recorded as 1.
  record(AudioEvent::Kind::MusicVolume, "", musicVolume_);
}
int RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  // The gain is not clamped: effects volume 0.5 with gain 0.5 logs 0.25. Pitch and pan are left
  // out of the log.
  record(AudioEvent::Kind::Effect, file, effectsVolume_ * gain, loop);
  return BasicAudio::playEffect(file, loop, pitch, pan, gain);
}
void RecordingAudio::stopAllEffects() { record(AudioEvent::Kind::StopEffects, "", 0); }
void RecordingAudio::setEffectsVolume(float v) {
  BasicAudio::setEffectsVolume(v);
  record(AudioEvent::Kind::EffectsVolume, "", effectsVolume_);
}

std::vector<std::string> RecordingAudio::effects() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.kind == AudioEvent::Kind::Effect) out.push_back(e.file);
  return out;
}

std::vector<std::string> RecordingAudio::musicStarted() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.kind == AudioEvent::Kind::PlayMusic) out.push_back(e.file);
  return out;
}

}  // namespace engine
