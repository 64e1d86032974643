// SPDX-License-Identifier: MIT
// A piece of music as General MIDI notes: parts (a channel, an instrument, a mix)
// written in a short note language, read into one sorted list of notes in beats.
//
// The note language, tokens split by spaces:
//   c4:1   a note (c d e f g a b, then # or b, then an octave; c4 is middle C) lasting
//          one beat; octave and length carry over from the previous note when left out
//   c3+g3  notes sounding together          r:2    a rest
//   k36    a raw key number (drums)         1/3    lengths may be fractions
//   c4!    accented      c4?  soft          ( ... )*4   the group four times
//   |      a bar line, for the reader only
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ScorePart {
  int channel;      // 9 is the drum kit
  int program;      // General MIDI instrument, 0-based
  int volume;       // 0..127
  int pan;          // 0..127, 64 centre
  int reverb;       // send, 0..127
  float gate;       // how much of its length a note sounds
  std::string notes;
};

struct ScoreNote {
  double beat;
  double length;  // beats
  int channel;
  int key;
  int velocity;
};

struct Score {
  std::string name;
  double bpm = 80;
  bool loops = true;
  std::vector<ScorePart> parts;
  // Decibels the whole piece is turned up or down by, so that every piece plays at one
  // loudness.
  double levelDb = 0;

  // Every note of every part, by start; throws std::invalid_argument on a bad token.
  // With `lengthBeats`, also the longest part's length, read in the same pass.
  [[nodiscard]] std::vector<ScoreNote> notes(double* lengthBeats = nullptr) const;
  // The length of each part in beats, in part order.
  [[nodiscard]] std::vector<double> partLengths() const;
  // The longest part, in beats: where the piece loops or ends.
  [[nodiscard]] double lengthBeats() const;
  [[nodiscard]] double seconds() const { return lengthBeats() * 60 / bpm; }
};

// Reads one part's notes, from beat 0; `length` receives its total length.
[[nodiscard]] std::vector<ScoreNote> readNotes(std::string_view text, int channel, double& length);
