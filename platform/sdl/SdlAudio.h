// SPDX-License-Identifier: MIT
// The game's audio through SDL2_mixer: the looping music track and the short effects,
// each with its volume. A real file of the name (or of its stem in another format
// the mixer reads) always plays; without one, the music is the track's stand-in score
// played live through FluidSynth and an effect is its synthesised stand-in. The state
// the game reads back (what is playing, the volumes) is kept either way.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AssetCatalog.h"
#include "engine/Audio.h"
#include "platform/standin/sound/StandInEffects.h"
#include "platform/standin/music/StandInMusic.h"

struct _Mix_Music;
struct Mix_Chunk;

class SdlAudio : public engine::BasicAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts loading the stand-in music's SoundFont: called at launch, before the device.
  static void loadEarly();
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
  // Frees the stand-in effects played longest ago, past the budget, except those playing
  // and `keep`.
  void trimStandIns(const Mix_Chunk* keep);
  void applyMusicVolume();
  // The real file for a name: the name itself, else its stem in another format.
  [[nodiscard]] std::optional<std::string> findFile(const std::string& file) const;
  static void pullStandIn(void* self, unsigned char* stream, int len);

  const engine::AssetCatalog* assets_ = nullptr;
  bool open_ = false;
  _Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr remembers a file that is not there
  struct StandInChunk {
    Mix_Chunk* chunk = nullptr;
    std::vector<std::int16_t> pcm;  // what the chunk plays, when it is not the mixer's own copy
    long lastPlayed = 0;
    [[nodiscard]] long bytes() const;
  };
  std::map<std::string, StandInChunk> standIns_;  // the stand-in effects the mixer holds
  long plays_ = 0;
  std::map<int, float> channelGain_;
  std::unique_ptr<StandInMusic> standInMusic_;  // null when the device cannot carry it
  StandInEffects standInEffects_;
  bool hooked_ = false;                           // the stand-in stream is the music
  bool effectFormat_ = false;                     // the device plays 16-bit stereo at the effects' rate
  long standInBytes_ = 0;                         // the stand-in effects as the mixer holds them
  long standInPeakBytes_ = 0;
  long fontBytes_ = 0;
};
