// SPDX-License-Identifier: MIT
// The audio the game asks for: one looping music track and short effects, with a
// volume each. BasicAudio keeps that state and plays nothing (the silent front end);
// RecordingAudio also keeps a log for tests; the window front end plays real files.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void preloadMusic(const std::string& file) = 0;
  virtual void preloadEffect(const std::string& file) = 0;
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  [[nodiscard]] virtual bool isMusicPlaying() const = 0;
  [[nodiscard]] virtual std::string currentMusic() const = 0;
  virtual void setMusicVolume(float volume) = 0;
  [[nodiscard]] virtual float musicVolume() const = 0;
  virtual int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  [[nodiscard]] virtual float effectsVolume() const = 0;
};

class BasicAudio : public Audio {
 public:
  void preloadMusic(const std::string&) override {}
  void preloadEffect(const std::string&) override {}
  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  [[nodiscard]] bool isMusicPlaying() const override { return playing_ && !paused_; }
  [[nodiscard]] bool isMusicPaused() const { return playing_ && paused_; }
  [[nodiscard]] std::string currentMusic() const override { return playing_ ? music_ : std::string(); }
  void setMusicVolume(float volume) override;
  [[nodiscard]] float musicVolume() const override { return musicVolume_; }
  int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override {}
  void setEffectsVolume(float volume) override;
  [[nodiscard]] float effectsVolume() const override { return effectsVolume_; }

 protected:
  std::string music_;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  int nextEffectId_ = 1;
};

// Every call, with the virtual time it happened at.
struct AudioEvent {
  enum class Kind { PlayMusic, StopMusic, PauseMusic, ResumeMusic, MusicVolume, Effect, EffectsVolume, StopEffects };
  Kind kind;
  double time;
  std::string file;  // PlayMusic, Effect
  // Volumes; for PlayMusic the music volume in force, for Effect the effects volume in
  // force times the effect's own gain (what it is heard at).
  float value = 0;
  bool loop = false;
};

class RecordingAudio : public BasicAudio {
 public:
  explicit RecordingAudio(std::function<double()> clock = {}) : clock_(std::move(clock)) {}
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;

  [[nodiscard]] const std::vector<AudioEvent>& events() const { return events_; }
  // Files of the effects played, in order.
  [[nodiscard]] std::vector<std::string> effects() const;
  // Music files started, in order.
  [[nodiscard]] std::vector<std::string> musicStarted() const;
  void clear() { events_.clear(); }

 private:
  void record(AudioEvent::Kind kind, std::string file, float value, bool loop = false);
  std::function<double()> clock_;
  std::vector<AudioEvent> events_;
};

}  // namespace engine
