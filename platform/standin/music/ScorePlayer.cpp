// SPDX-License-Identifier: MIT
#include "platform/standin/music/ScorePlayer.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/Log.h"
#include "platform/standin/music/SoundFontSubset.h"
#include "platform/standin/sound/WavFile.h"

namespace {

constexpr double kTailSeconds = 3.0;
constexpr float kSynthGain = 1.1f;
constexpr int kPolyphony = 96;
constexpr int kCcVolume = 7, kCcPan = 10, kCcReverb = 91, kCcChorus = 93;
constexpr int kDrumChannel = 9, kDrumBank = 128;  // General MIDI's drums: channel 10, the percussion bank

// The presets the pieces play, with the piano every reset sets on all channels.
std::set<SoundFontSubset::Preset> presetsOf(const std::vector<const Score*>& pieces) {
  std::set<SoundFontSubset::Preset> used{{0, 0}};
  for (const Score* piece : pieces)
    for (const ScorePart& part : piece->parts) used.insert(part.channel == kDrumChannel ? std::pair{kDrumBank, 0} : std::pair{0, part.program});
  return used;
}

// FluidSynth writes its warnings to the terminal; they belong in the verbose log.
void toLog(int level, const char* message, void*) {
  if (level <= FLUID_WARN) engine::log("fluidsynth: %s", message);
}

// The cut-down fonts FluidSynth may open, by the name it was given: it opens one again
// whenever it reads an instrument's samples, for as long as the synthesiser lives.
// Never destroyed: a synthesiser loaded at launch and never taken over (no device) is
// let go at exit, after the statics of this file.
struct Subsets {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const SoundFontSubset>> byName;
  int made = 0;
};
Subsets& subsets() {
  static auto* s = new Subsets;
  return *s;
}

struct SubsetFile {
  std::shared_ptr<const SoundFontSubset> font;
  std::FILE* file;
  std::uint64_t at = 0;
};

void* openSubset(const char* name) {
  std::shared_ptr<const SoundFontSubset> font;
  {
    std::lock_guard lock(subsets().mutex);
    const auto it = subsets().byName.find(name);
    if (it == subsets().byName.end()) return nullptr;
    font = it->second;
  }
  std::FILE* file = std::fopen(font->path().c_str(), "rb");
  if (!file) return nullptr;
  return new SubsetFile{font, file};
}

int readSubset(void* buf, fluid_long_long_t count, void* handle) {
  auto* f = static_cast<SubsetFile*>(handle);
  if (count < 0 || !f->font->read(f->file, f->at, buf, static_cast<std::size_t>(count))) return FLUID_FAILED;
  f->at += static_cast<std::uint64_t>(count);
  return FLUID_OK;
}

int seekSubset(void* handle, fluid_long_long_t offset, int origin) {
  auto* f = static_cast<SubsetFile*>(handle);
  const auto base = static_cast<fluid_long_long_t>(origin == SEEK_CUR ? f->at : origin == SEEK_END ? f->font->size() : 0);
  if (base + offset < 0 || static_cast<std::uint64_t>(base + offset) > f->font->size()) return FLUID_FAILED;
  f->at = static_cast<std::uint64_t>(base + offset);
  return FLUID_OK;
}

fluid_long_long_t tellSubset(void* handle) { return static_cast<fluid_long_long_t>(static_cast<SubsetFile*>(handle)->at); }

int closeSubset(void* handle) {
  auto* f = static_cast<SubsetFile*>(handle);
  std::fclose(f->file);
  delete f;
  return FLUID_OK;
}

}  // namespace

SoundFontSynth::~SoundFontSynth() {
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
  if (!subsetName_.empty()) {
    std::lock_guard lock(subsets().mutex);
    subsets().byName.erase(subsetName_);
  }
}

std::unique_ptr<SoundFontSynth> SoundFontSynth::load(const std::string& path, int rate, std::string& why,
                                                     const std::vector<const Score*>& pieces) {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, toLog, nullptr);
  std::unique_ptr<SoundFontSynth> s(new SoundFontSynth);
  s->rate_ = rate;
  s->settings_ = new_fluid_settings();
  if (!s->settings_) {
    why = "cannot set up the synthesiser";
    return nullptr;
  }
  fluid_settings_setnum(s->settings_, "synth.sample-rate", rate);
  fluid_settings_setnum(s->settings_, "synth.gain", kSynthGain);
  fluid_settings_setint(s->settings_, "synth.polyphony", kPolyphony);
  fluid_settings_setint(s->settings_, "synth.reverb.active", 1);
  fluid_settings_setint(s->settings_, "synth.chorus.active", 0);
  fluid_settings_setnum(s->settings_, "synth.reverb.room-size", 0.7);
  fluid_settings_setnum(s->settings_, "synth.reverb.level", 0.6);
  fluid_settings_setnum(s->settings_, "synth.reverb.width", 0.8);
  fluid_settings_setint(s->settings_, "synth.dynamic-sample-loading", 1);
  s->synth_ = new_fluid_synth(s->settings_);
  if (!s->synth_) {
    why = "cannot start the synthesiser";
    return nullptr;
  }
  // FluidSynth reads the samples on OpenMP threads, which spin against each other on a
  // busy machine (150-350 ms for this font); one thread reads it in 15-40 ms. Only
  // this thread's setting changes, and only where the library uses OpenMP at all.
  using SetThreads = void (*)(int);
  if (auto setThreads = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) setThreads(1);
  const std::set<SoundFontSubset::Preset> used = presetsOf(pieces);
  // Given the pieces, only their presets are loaded: a channel no part plays keeps the
  // piano of the reset and sounds no note, so the pieces sound as from the whole font.
  std::string name = path;
  if (!pieces.empty()) {
    std::string cutWhy;
    if (auto subset = SoundFontSubset::make(path, used, cutWhy)) {
      std::lock_guard lock(subsets().mutex);
      name = "the pieces' presets (" + std::to_string(++subsets().made) + ") of " + path;
      subsets().byName.emplace(name, std::move(subset));
      s->subsetName_ = name;
      fluid_sfloader_t* loader = new_fluid_defsfloader(s->settings_);
      fluid_sfloader_set_callbacks(loader, openSubset, readSubset, seekSubset, tellSubset, closeSubset);
      fluid_synth_add_sfloader(s->synth_, loader);
    } else {
      engine::log("audio: %s; the whole font is loaded", cutWhy.c_str());
    }
  }
  int font = fluid_synth_sfload(s->synth_, name.c_str(), 1);
  if (font == FLUID_FAILED && name != path) {
    engine::log("audio: FluidSynth cannot read the cut-down font; the whole font is loaded");
    font = fluid_synth_sfload(s->synth_, path.c_str(), 1);
  }
  if (font == FLUID_FAILED) {
    why = "cannot read the SoundFont " + path;
    return nullptr;
  }
  s->font_ = font;
  // The piano is held for good: every piece starts from a reset that sets it on all
  // channels, and unheld it would be read again at each start.
  fluid_synth_pin_preset(s->synth_, font, 0, 0);
  s->held_ = {{0, 0}};
  return s;
}

void SoundFontSynth::holdOnly(const Score& piece) {
  const std::set<SoundFontSubset::Preset> wanted = presetsOf({&piece});
  // Let go first: a preset no channel plays any more is freed at once.
  for (const auto& [bank, program] : held_)
    if (!wanted.count({bank, program})) fluid_synth_unpin_preset(synth_, font_, bank, program);
  for (const auto& [bank, program] : wanted)
    if (!held_.count({bank, program})) fluid_synth_pin_preset(synth_, font_, bank, program);
  held_ = wanted;
}

std::set<std::pair<int, int>> SoundFontSynth::presets() const {
  std::set<std::pair<int, int>> out;
  for (int i = 0; i < fluid_synth_sfcount(synth_); ++i) {
    fluid_sfont_t* font = fluid_synth_get_sfont(synth_, static_cast<unsigned>(i));
    fluid_sfont_iteration_start(font);
    while (fluid_preset_t* preset = fluid_sfont_iteration_next(font))
      out.emplace(fluid_preset_get_banknum(preset), fluid_preset_get_num(preset));
  }
  return out;
}

ScorePlayer::ScorePlayer(SoundFontSynth& synth, const Score& score, bool loop)
    : synth_(synth.synth()), tail_(static_cast<std::size_t>(kTailSeconds * synth.rate())), loop_(loop) {
  level_ = static_cast<float>(std::pow(10.0, score.levelDb / 20));
  const double framesPerBeat = 60.0 / score.bpm * synth.rate();
  // Read once: a piece starts under the lock the audio thread waits on.
  double beats = 0;
  const std::vector<ScoreNote> notes = score.notes(&beats);
  length_ = static_cast<std::size_t>(std::llround(beats * framesPerBeat));
  for (const ScoreNote& n : notes) {
    const auto on = static_cast<std::size_t>(std::llround(n.beat * framesPerBeat));
    auto off = static_cast<std::size_t>(std::llround((n.beat + n.length) * framesPerBeat));
    // A note held over the end is let go at the end: within one pass every note starts
    // and stops, so a second pass finds the synthesiser as the first left it.
    off = std::min(off, length_);
    events_.push_back({on, true, n.channel, n.key, std::clamp(n.velocity, 1, 127)});
    events_.push_back({off == length_ && loop ? 0 : off, false, n.channel, n.key, 0});
  }
  // Releases before attacks at the same frame, so a repeated note sounds again.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Event& a, const Event& b) { return a.at != b.at ? a.at < b.at : (!a.on && b.on); });

  fluid_synth_system_reset(synth_);
  for (const ScorePart& part : score.parts) {
    if (part.channel != kDrumChannel) fluid_synth_program_change(synth_, part.channel, part.program);
    fluid_synth_cc(synth_, part.channel, kCcVolume, part.volume);
    fluid_synth_cc(synth_, part.channel, kCcPan, part.pan);
    fluid_synth_cc(synth_, part.channel, kCcReverb, part.reverb);
    fluid_synth_cc(synth_, part.channel, kCcChorus, 0);
  }
  // The releases at frame 0 belong to the wrap; the first pass has nothing to let go.
  while (next_ < events_.size() && events_[next_].at == 0 && !events_[next_].on) ++next_;
}

void ScorePlayer::apply(const Event& e) {
  if (e.on) {
    fluid_synth_noteon(synth_, e.channel, e.key, e.velocity);
  } else {
    fluid_synth_noteoff(synth_, e.channel, e.key);
  }
}

void ScorePlayer::render(std::int16_t* out, std::size_t frames, float volume) {
  if (gain_ < 0) gain_ = volume;
  // A fade moves the volume once a frame of the game; ramping it across the block
  // keeps those steps from being heard as a zipper.
  const float step = (volume - gain_) / static_cast<float>(std::max<std::size_t>(frames, 1));
  while (frames > 0) {
    std::size_t n = frames;
    if (pos_ < length_) {
      while (next_ < events_.size() && events_[next_].at == pos_) apply(events_[next_++]);
      const std::size_t until = next_ < events_.size() ? events_[next_].at : length_;
      n = std::min(frames, until - pos_);
    } else if (!loop_) {
      while (next_ < events_.size()) apply(events_[next_++]);
      n = std::min(frames, tail_);
    }
    if (n == 0 && !loop_ && pos_ >= length_) {  // rung out: silence from here on
      finished_ = true;
      std::fill(out, out + 2 * frames, std::int16_t{0});
      gain_ = volume;
      return;
    }
    left_.assign(n, 0);
    right_.assign(n, 0);
    fluid_synth_write_float(synth_, static_cast<int>(n), left_.data(), 0, 1, right_.data(), 0, 1);
    for (std::size_t i = 0; i < n; ++i) {
      gain_ += step;
      out[2 * i] = WavFile::pcm16(left_[i] * gain_ * level_);
      out[2 * i + 1] = WavFile::pcm16(right_[i] * gain_ * level_);
    }
    out += 2 * n;
    frames -= n;
    if (frames == 0) gain_ = volume;
    if (pos_ < length_) {
      pos_ += n;
      if (pos_ == length_ && loop_) pos_ = next_ = 0;
    } else {
      tail_ -= n;
    }
  }
}
