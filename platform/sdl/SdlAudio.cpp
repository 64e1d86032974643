// SPDX-License-Identifier: MIT
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "platform/sdl/DropOldest.h"
#include "platform/sdl/MixerStereo.h"
#include "platform/standin/music/SoundFontLocator.h"
#include "platform/standin/sound/SoundSynth.h"
#include "platform/standin/sound/WavFile.h"

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;  // about 23 ms: a press is heard at once
constexpr int kChannels = 24;
// Stand-in effects kept once played, in the mixer's 16-bit stereo: a screen's worth (a
// short effect takes under 100 kB). One played again after it went is rendered anew,
// in a few milliseconds at most.
constexpr long kStandInBudgetBytes = 2L << 20;
constexpr int kFullPan = 254;

// The effects the title screen plays, rendered first.
const std::vector<std::string> kFirstEffects = {"se_ketei.mp3", "se_pera.mp3", "se_button.mp3", "se_open.mp3",
                                                "se_boo.mp3"};
// Formats a player may drop in for a name, beside the name itself.
constexpr const char* kOtherFormats[] = {".ogg", ".mp3", ".wav", ".flac", ".mid"};

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too, where the
// mixer would take a negative level as a query and change nothing.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The ALSA library writes its complaints (no card, no such device) straight to the
// terminal while SDL looks for a device; the reason reaches the player through
// SDL's error instead, as one line with --verbose.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY);
    // Redirected only if the old descriptor was saved, since otherwise it could not be put back.
    // This acts on the whole process, so the object should live briefly.
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};
}  // namespace

SdlAudio::~SdlAudio() {
  if (!open_) return;
  const long ahead = standInEffects_.heldBytes();
  engine::log("audio: stand-ins hold %.1f MB (effects played %.1f MB, at most %.1f MB; rendered ahead %.1f MB; SoundFont %.1f MB)",
              static_cast<double>(standInBytes_ + ahead + fontBytes_) / 1e6, static_cast<double>(standInBytes_) / 1e6,
              static_cast<double>(standInPeakBytes_) / 1e6, static_cast<double>(ahead) / 1e6,
              static_cast<double>(fontBytes_) / 1e6);
  Mix_HaltChannel(-1);
  // The hook has to go before the members are destroyed, as the mixer calls it with this object
  // and reads standInMusic_. Likewise channels are halted before their chunks are freed, and
  // chunks are freed before the mixer closes.
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  for (auto& [name, held] : standIns_) Mix_FreeChunk(held.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Needs no open device, so it passes the rate that open() will request; the player itself is built
// later with the rate the mixer reports.
void SdlAudio::loadEarly() {
  if (const auto font = SoundFontLocator::find([](const char* name) { return std::getenv(name); }))
    StandInMusic::preload(*font, kFrequency);
}

bool SdlAudio::open(std::string& why) {
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      // The reason is copied before any shutting down, which could replace the error text.
      why = SDL_GetError();
      return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MID);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
      why = Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;

  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // The device may differ from what was requested, so the reported format decides. Only an exact
  // match lets effect() hand over its samples without conversion.
  effectFormat_ = format == AUDIO_S16SYS && channels == 2 && rate == synth::kRate;
  const char* driver = SDL_GetCurrentAudioDriver();
  engine::log("audio: device through %s, %d Hz, %d channels", driver ? driver : "an unnamed driver", rate, channels);
  const auto font = SoundFontLocator::find([](const char* name) { return std::getenv(name); });
  if (!font) {
    engine::log("audio: no General MIDI SoundFont (the timgm6mb-soundfont package has one); the music is silent");
  } else if (format != AUDIO_S16SYS || channels != 2) {
    engine::log("audio: the device is not 16-bit stereo; the stand-in music is silent");
  } else {
    // Real MIDI files the player drops in play through the same font.
    Mix_SetSoundFonts(font->c_str());
    // The error code form does not throw, so an unreadable size cannot stop the opening.
    std::error_code ec;
    fontBytes_ = static_cast<long>(std::filesystem::file_size(*font, ec));
    standInMusic_ = std::make_unique<StandInMusic>(rate);
    standInMusic_->loadFont(*font);
  }
  standInEffects_.renderAhead(kFirstEffects);
  return true;
}

std::optional<std::string> SdlAudio::findFile(const std::string& file) const {
  if (!assets_) return std::nullopt;
  if (auto path = assets_->findFile(file)) return path;
  // For "bgm_3.mp3" the stem is "bgm_3", so bgm_3.ogg is tried next, then the other endings in the
  // order listed. The exact name has already had its chance.
  const std::string stem = std::filesystem::path(file).replace_extension().string();
  for (const char* ext : kOtherFormats)
    if (auto path = assets_->findFile(stem + ext)) return path;
  return std::nullopt;
}

// Called by the mixer on its audio thread. A stereo frame of 16-bit samples is 4 bytes, so 4096
// bytes ask for 1024 frames; open() creates standInMusic_ only for that format.
void SdlAudio::pullStandIn(void* self, unsigned char* stream, int len) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->standInMusic_->fill(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / 4);
}

Mix_Chunk* SdlAudio::effect(const std::string& file) {
  if (!open_) return nullptr;
  // Serves as the clock for age in trimStandIns(): a larger number means more recently used.
  // Preloading advances it as well.
  ++plays_;
  if (auto it = standIns_.find(file); it != standIns_.end()) {
    it->second.lastPlayed = plays_;
    return it->second.chunk;
  }
  // May return nullptr: a name that failed once is remembered and neither searched for nor
  // rendered again.
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (auto path = findFile(file)) {
    chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) engine::log("audio: cannot play %s: %s", path->c_str(), Mix_GetError());
  }
  if (chunk) {
    chunks_[file] = chunk;
    return chunk;
  }
  StandInChunk held;
  held.lastPlayed = plays_;
  if (auto samples = standInEffects_.take(file)) {
    if (effectFormat_) {
      held.pcm = MixerStereo::fromMono(*samples);
      // The mixer keeps this pointer instead of copying the samples, so pcm must live as long as
      // the chunk and must not be resized. Moving held into the map keeps the vector's buffer, and
      // with it the pointer, valid.
      held.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(held.pcm.data()),
                                     static_cast<Uint32>(held.pcm.size() * sizeof(std::int16_t)));
    } else {
      const std::string wav = WavFile::encode(*samples, synth::kRate, 1);
      // The mixer converts to the device's format during this call and keeps its own copy, so wav
      // may go out of scope afterwards.
      held.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
  }
  if (!held.chunk) {
    chunks_[file] = nullptr;
    return nullptr;
  }
  chunk = held.chunk;
  // Counted before the move below, which empties held.
  standInBytes_ += held.bytes();
  standIns_[file] = std::move(held);
  // The new chunk is not playing yet, so it is named explicitly to keep it from being dropped
  // before the caller can start it.
  trimStandIns(chunk);
  standInPeakBytes_ = std::max(standInPeakBytes_, standInBytes_);
  return chunk;
}

long SdlAudio::StandInChunk::bytes() const {
  // The mixer's own copy lies in the buffer its converter needed: for 16-bit output,
  // twice the sound.
  return pcm.empty() ? 2 * static_cast<long>(chunk->alen) : static_cast<long>(pcm.size() * sizeof(std::int16_t));
}

void SdlAudio::trimStandIns(const Mix_Chunk* keep) {
  // A sounding chunk stays, because freeing it would cut the sound off. Mix_Playing is asked
  // first, as Mix_GetChunk still names the last chunk of a channel that has finished.
  const auto stays = [keep](const StandInChunk& held) {
    if (held.chunk == keep) return true;
    for (int c = 0; c < kChannels; ++c)
      if (Mix_Playing(c) && Mix_GetChunk(c) == held.chunk) return true;
    return false;
  };
  dropOldestWhile(
      standIns_, [this] { return standInBytes_ > kStandInBudgetBytes; },
      [](const StandInChunk& held) { return held.lastPlayed; }, stays,
      [this](auto it) {
        // bytes() may read the chunk's length, so the subtraction comes before the free. Samples
        // passed in raw are not the mixer's to free; they go with the map entry, after the chunk.
        standInBytes_ -= it->second.bytes();
        Mix_FreeChunk(it->second.chunk);
        standIns_.erase(it);
      });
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
  if (const auto path = findFile(file)) {
    // Read by its content, not its name: a player's file called "bgm_3.mp3" may be Ogg or WAV.
    if (SDL_RWops* rw = SDL_RWFromFile(path->c_str(), "rb")) music_ = Mix_LoadMUS_RW(rw, 1);
    if (!music_) engine::log("audio: cannot play %s: %s", path->c_str(), Mix_GetError());
  }
  if (music_) {
    // While a hook is set the mixer calls it instead of mixing its own music, so the file would
    // stay silent.
    if (hooked_) Mix_HookMusic(nullptr, nullptr);
    hooked_ = false;
    if (standInMusic_) standInMusic_->stop();
    applyMusicVolume();
    // For music 1 means one playing, while Mix_PlayChannel counts extra repeats, hence the 0 in
    // playEffect().
    Mix_PlayMusic(music_, loop ? -1 : 1);
    return;
  }
  if (!standInMusic_) return;
  applyMusicVolume();
  // An earlier pauseMusic() may have left the player paused, which would carry over to the new
  // track.
  standInMusic_->setPaused(false);
  if (!standInMusic_->play(file, loop)) engine::log("audio: no file and no stand-in for %s", file.c_str());
  if (!hooked_) Mix_HookMusic(&SdlAudio::pullStandIn, this);
  hooked_ = true;
}

void SdlAudio::stopMusic() {
  BasicAudio::stopMusic();
  if (open_) Mix_HaltMusic();
  if (standInMusic_) standInMusic_->stop();
}

void SdlAudio::pauseMusic() {
  BasicAudio::pauseMusic();
  if (open_) Mix_PauseMusic();
  if (standInMusic_) standInMusic_->setPaused(true);
}

void SdlAudio::resumeMusic() {
  BasicAudio::resumeMusic();
  if (open_) Mix_ResumeMusic();
  if (standInMusic_) standInMusic_->setPaused(false);
}

void SdlAudio::setMusicVolume(float volume) {
  BasicAudio::setMusicVolume(volume);
  applyMusicVolume();
}

void SdlAudio::applyMusicVolume() {
  if (open_) Mix_VolumeMusic(mixVolume(musicVolume()));
  if (standInMusic_) standInMusic_->setVolume(std::clamp(musicVolume(), 0.0f, 1.0f));
}

// The id comes from BasicAudio and is returned even when nothing can be heard, so it does not tell
// whether the effect started.
int SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  const int id = BasicAudio::playEffect(file, loop, pitch, pan, gain);
  Mix_Chunk* chunk = effect(file);
  if (!chunk) return id;
  // Level and pan go on a free channel before it starts: set after, the mixer thread
  // could mix the effect's first buffer at the channel's old level and pan.
  const int channel = Mix_GroupAvailable(-1);
  // With every channel busy the new effect is dropped; none already sounding is cut short.
  if (channel < 0) return id;
  // Kept so that setEffectsVolume() can work out the channel's level again. Volume 0.5 with gain
  // 0.5 gives 32 of 128.
  channelGain_[channel] = gain;
  Mix_Volume(channel, mixVolume(effectsVolume() * gain));
  // Pan −1..1 to the mixer's two speaker levels.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // The two levels add up to 254: pan 0 gives 127 on both sides, pan 0.5 gives 191 right and 63
  // left, and pan -1 leaves only the left.
  const auto right = static_cast<Uint8>(std::lround((p + 1) / 2 * kFullPan));
  Mix_SetPanning(channel, static_cast<Uint8>(kFullPan - right), right);
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  return id;
}

void SdlAudio::stopAllEffects() {
  BasicAudio::stopAllEffects();
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
  BasicAudio::setEffectsVolume(volume);
  if (!open_) return;
  // Channels that have finished are set too, which does no harm: playEffect() sets the level
  // afresh before each start.
  for (const auto& [channel, gain] : channelGain_) Mix_Volume(channel, mixVolume(effectsVolume() * gain));
}
