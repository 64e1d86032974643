// SPDX-License-Identifier: MIT
// A SoundFont cut down to the presets the pieces play, as FluidSynth reads a file: the
// font's own bytes up to its preset data, then preset data of those presets alone, every
// zone and generator as the font has it. The samples stay in the font's file and are
// read from it when an instrument first sounds. FluidSynth keeps about 2 kB for every
// zone of every preset of a font it loads; a General MIDI font holds 128 instruments
// and drum kits, of which the pieces play a few dozen.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>

class SoundFontSubset {
 public:
  using Preset = std::pair<int, int>;  // bank, program

  // nullptr and a reason when `path` is not a SoundFont this can cut. A preset the font
  // does not hold is left out.
  static std::shared_ptr<const SoundFontSubset> make(const std::string& path, const std::set<Preset>& presets,
                                                     std::string& why);

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::uint64_t size() const { return size_; }
  [[nodiscard]] int presetCount() const { return presets_; }
  // Copies `n` bytes at `at` of the cut-down font into `out`, the samples from `font`
  // (the font's file, open); false past the end or when the file cannot be read.
  bool read(std::FILE* font, std::uint64_t at, void* out, std::size_t n) const;

 private:
  SoundFontSubset() = default;
  std::string path_;
  std::string head_;          // the font's RIFF header, with the new length
  std::uint64_t listAt_ = 0;  // where its preset data list starts, in both files
  std::uint64_t listBytes_ = 0;
  std::string list_;  // the preset data list of the cut-down font
  std::uint64_t size_ = 0;
  int presets_ = 0;
};
