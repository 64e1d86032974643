// SPDX-License-Identifier: MIT
// Plays a Score through FluidSynth and a General MIDI SoundFont into 16-bit stereo.
// The synthesiser runs live, so a looping piece wraps inside one continuous stream:
// the notes and reverb still sounding at the end carry into the start, with no
// gap, no restart and no click. SoundFontSynth owns the synthesiser and its font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/standin/music/Score.h"

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

class SoundFontSynth {
 public:
  ~SoundFontSynth();
  SoundFontSynth(const SoundFontSynth&) = delete;
  SoundFontSynth& operator=(const SoundFontSynth&) = delete;

  // Loads the font for output at `rate` Hz; nullptr and a reason when it cannot. Given
  // `pieces`, only the instruments they play are loaded (the whole font when it cannot
  // be cut); without, every instrument is there. An instrument's samples are read when
  // a piece first asks for it, unless held. A General MIDI font holds 128 instruments
  // and a drum kit, of which the game's pieces play a few dozen.
  static std::unique_ptr<SoundFontSynth> load(const std::string& path, int rate, std::string& why,
                                              const std::vector<const Score*>& pieces = {});
  [[nodiscard]] fluid_synth_t* synth() { return synth_; }
  [[nodiscard]] int rate() const { return rate_; }
  // The (bank, program) of every preset loaded.
  [[nodiscard]] std::set<std::pair<int, int>> presets() const;
  // Reads the samples of the instruments `piece` plays and keeps them, and lets go of
  // those held for another piece: called before a piece starts, outside the lock the
  // audio thread waits on, so the piece's start reads nothing.
  void holdOnly(const Score& piece);
  // The (bank, program) of every preset held.
  [[nodiscard]] const std::set<std::pair<int, int>>& held() const { return held_; }

 private:
  SoundFontSynth() = default;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  int rate_ = 0;
  int font_ = -1;
  std::set<std::pair<int, int>> held_;  // pinned: their samples stay read
  std::string subsetName_;              // the cut-down font FluidSynth reads, if any
};

class ScorePlayer {
 public:
  ScorePlayer(SoundFontSynth& synth, const Score& score, bool loop);

  // Writes `frames` interleaved stereo frames. Past the end of a piece that does not
  // loop, its last notes ring out and then silence follows.
  void render(std::int16_t* out, std::size_t frames, float volume = 1);
  [[nodiscard]] bool finished() const { return finished_; }
  // Samples in one pass of the piece: where it loops.
  [[nodiscard]] std::size_t loopFrames() const { return length_; }

 private:
  struct Event {
    std::size_t at;  // frame within one pass
    bool on;
    int channel, key, velocity;
  };
  void apply(const Event& e);

  fluid_synth_t* synth_;
  std::vector<Event> events_;
  std::size_t length_ = 0;
  float level_ = 1;  // the piece's own level, as a factor
  std::size_t pos_ = 0;
  std::size_t next_ = 0;
  std::size_t tail_;  // frames still to play after a piece ends
  bool loop_;
  bool finished_ = false;
  float gain_ = -1;  // the volume reached, ramped towards each new one
  std::vector<float> left_, right_;
};
