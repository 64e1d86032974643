#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 2048;
constexpr int kChannels = 24;
constexpr int kFullPan = 254;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

Mix_Chunk* SdlAudio::effect(const std::string& file) {
  if (!open_) return nullptr;
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (auto path = assets_ ? assets_->findFile(file) : std::nullopt) {
    chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) engine::log("audio: cannot play %s: %s", path->c_str(), Mix_GetError());
  }
  chunks_[file] = chunk;
  return chunk;
}

void SdlAudio::preloadMusic(const std::string&) {}

void SdlAudio::preloadEffect(const std::string& file) { effect(file); }

void SdlAudio::playMusic(const std::string& file, bool loop) {
  BasicAudio::playMusic(file, loop);
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  const auto path = assets_ ? assets_->findFile(file) : std::nullopt;
  if (!path) return;  // no such file: the game goes on in silence
  music_ = Mix_LoadMUS(path->c_str());
  if (!music_) {
    engine::log("audio: cannot play %s: %s", path->c_str(), Mix_GetError());
    return;
  }
  applyMusicVolume();
  Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudio::stopMusic() {
  BasicAudio::stopMusic();
  if (open_) Mix_HaltMusic();
}

void SdlAudio::pauseMusic() {
  BasicAudio::pauseMusic();
  if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
  BasicAudio::resumeMusic();
  if (open_) Mix_ResumeMusic();
}

void SdlAudio::setMusicVolume(float volume) {
  BasicAudio::setMusicVolume(volume);
  applyMusicVolume();
}

void SdlAudio::applyMusicVolume() {
  if (open_) Mix_VolumeMusic(mixVolume(musicVolume()));
}

int SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  const int id = BasicAudio::playEffect(file, loop, pitch, pan, gain);
  Mix_Chunk* chunk = effect(file);
  if (!chunk) return id;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return id;
  channelGain_[channel] = gain;
  Mix_Volume(channel, mixVolume(effectsVolume() * gain));
  // Pan −1..1 to the mixer's two speaker levels.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  const auto right = static_cast<Uint8>(std::lround((p + 1) / 2 * kFullPan));
  Mix_SetPanning(channel, static_cast<Uint8>(kFullPan - right), right);
  return id;
}

void SdlAudio::stopAllEffects() {
  BasicAudio::stopAllEffects();
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
  BasicAudio::setEffectsVolume(volume);
  if (!open_) return;
  for (const auto& [channel, gain] : channelGain_) Mix_Volume(channel, mixVolume(effectsVolume() * gain));
}
