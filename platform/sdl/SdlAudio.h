// The game's audio through SDL2_mixer: the looping music track and the short effects,
// each with its volume. A file the assets do not hold is simply not heard; the state
// the game reads back (what is playing, the volumes) is kept either way.
#pragma once

#include <map>
#include <string>

#include "engine/AssetCatalog.h"
#include "engine/Audio.h"

struct _Mix_Music;
struct Mix_Chunk;

class SdlAudio : public engine::BasicAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device; false (and silence) when there is none.
  bool open(std::string& why);
  // Where the named files are looked for (the host's catalogue, made after the audio).
  void useAssets(const engine::AssetCatalog* assets) { assets_ = assets; }

  void preloadMusic(const std::string& file) override;
  void preloadEffect(const std::string& file) override;
  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;

 private:
  Mix_Chunk* effect(const std::string& file);
  void applyMusicVolume();

  const engine::AssetCatalog* assets_ = nullptr;
  bool open_ = false;
  _Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr remembers a file that is not there
  std::map<int, float> channelGain_;
};
