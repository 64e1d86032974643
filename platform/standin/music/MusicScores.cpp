// SPDX-License-Identifier: MIT
#include "platform/standin/music/MusicScores.h"

#include <map>

namespace MusicScores {
namespace {

// General MIDI instruments, 0-based.
enum Program {
  kPiano = 0, kCelesta = 8, kMusicBox = 10, kVibes = 11, kBells = 14, kOrgan = 19, kAccordion = 21,
  kBass = 32, kFingerBass = 33, kCello = 42, kContrabass = 43, kTremolo = 44, kPizzicato = 45, kHarp = 46,
  kTimpani = 47, kStrings = 48, kSlowStrings = 49, kChoir = 52, kHorn = 60, kBrass = 61, kBassoon = 70,
  kClarinet = 71, kFlute = 73, kShakuhachi = 77, kWarmPad = 89, kChoirPad = 91, kHaloPad = 94,
  kShamisen = 106, kKoto = 107, kFiddle = 110, kTaiko = 116, kReverseCymbal = 119,
};
constexpr int kDrums = 9;

ScorePart part(int channel, int program, int volume, std::string notes, int pan = 64, int reverb = 50,
               float gate = 0.95f) {
  return {channel, program, volume, pan, reverb, gate, std::move(notes)};
}

// Title: a slow, grand lament in E with a Phrygian turn; koto arpeggios, strings, a
// shakuhachi that enters on the second phrase and taiko marking each bar.
Score title() {
  return {"bgm_title.mp3", 76, true,
          {part(0, kSlowStrings, 78,
                "e3+b3+g4:4 c3+g3+e4 a2+e3+c4 b2+f#3+d#4 | e3+b3+g4 f3+c4+a4 d3+a3+f#4 e3+b3+g4 |"
                " c3+g3+e4 d3+a3+f#4 b2+f#3+d#4 e3+b3+e4"),
           part(1, kKoto, 88,
                "e3:1/2 b3 e4 g4 b4 g4 e4 b3 | c3 g3 c4 e4 g4 e4 c4 g3 | a2 e3 a3 c4 e4 c4 a3 e3 |"
                " b2 f#3 b3 d#4 f#4 d#4 b3 f#3 | e3 b3 e4 g4 b4 g4 e4 b3 | f3 c4 f4 a4 c5 a4 f4 c4 |"
                " d3 a3 d4 f#4 a4 f#4 d4 a3 | e3 b3 e4 g4 b4 g4 e4 b3 | c3 g3 c4 e4 g4 e4 c4 g3 |"
                " d3 a3 d4 f#4 a4 f#4 d4 a3 | b2 f#3 b3 d#4 f#4 d#4 b3 f#3 | e3 b3 e4 g4 b4:2",
                44, 60),
           part(2, kShakuhachi, 96,
                "r:16 | b4:2 a4:1 g4:1 | a4:3 c5:1 | f#4:2 e4:1 d4:1 | e4:4 | g4:3/2 a4:1/2 b4:2 |"
                " a4:1 f#4:1 d4:2 | d#4:2 f#4:2 | e4:4",
                80, 70),
           part(3, kTaiko, 100, "( ( c3!:3 c3?:1 )*3 c3!:1 c3?:1 c3:1 c3!:1 )*3", 64, 40),
           part(4, kContrabass, 80, "e2:4 c2 a1 b1 | e2 f2 d2 e2 | c2 d2 b1 e2")}};
}

// The hub in the fog: a slow drift of pad chords, a few koto notes in a Japanese
// scale and high air, at a walking pace for choosing where to go.
Score hub() {
  return {"bgm_0.mp3", 60, true,
          {part(0, kWarmPad, 80, "d3+a3+f4:8 bb2+f3+d4:8 g2+d3+bb3:8 a2+e3+c#4:8", 64, 80),
           part(1, kKoto, 92,
                "r:2 d5:1 a4:1 | bb4:2 a4:1 g4:1 | a4:4 | r:4 | r:2 g4:1 bb4:1 | a4:2 g4:1 eb4:1 | d4:4 | r:4", 50,
                90),
           part(2, kCello, 60, "d2:16 d2:16", 64, 60),
           part(3, kHaloPad, 52, "r:8 a5:8 r:8 f5:8", 90, 100)}};
}

// The kind man's house: a music-box waltz, sweet and a little too calm.
Score kindMan() {
  return {"bgm_1.mp3", 96, true,
          {part(0, kMusicBox, 96,
                "e5:1 a5 c6 | b5:2 a5:1 | f5 a5 d6 | c6:2 b5:1 | b5 g5 d5 | e5:2 g5:1 | a5 g5 f5 | e5:3 |"
                " a4:1 c5 e5 | a5:2 g5:1 | f5 e5 d5 | d5:2 f5:1 | e5 g#5 b5 | d6:2 c6:1 | b5 e5 g#5 | a5:3",
                64, 70),
           part(1, kHarp, 72,
                "a2:1 c4+e4 c4+e4 | a2 c4+e4 c4+e4 | d3 f4+a4 f4+a4 | d3 f4+a4 f4+a4 | g2 b3+d4 b3+d4 |"
                " c3 e4+g4 e4+g4 | f2 a3+c4 a3+c4 | e2 g#3+b3 g#3+b3 | a2 c4+e4 c4+e4 | a2 c4+e4 c4+e4 |"
                " f2 a3+c4 a3+c4 | d3 f4+a4 f4+a4 | e2 g#3+b3 g#3+b3 | e2 g#3+d4 g#3+d4 | e2 g#3+b3 g#3+b3 |"
                " a2 c4+e4 c4+e4"),
           part(2, kStrings, 48,
                "a3+c4+e4:6 d3+f3+a3:6 g3+b3+d4:3 c3+e3+g3:3 f3+a3+c4:3 e3+g#3+b3:3 a3+c4+e4:6 f3+a3+c4:3"
                " d3+f3+a3:3 e3+g#3+b3:9 a3+c4+e4:3")}};
}

// After a death, in an emptied house: a piano alone with the silence.
Score quiet() {
  return {"bgm_2.mp3", 54, true,
          {part(0, kPiano, 84, "c5:2 g4:2 | ab4:3 r:1 | g4:1 f4:1 eb4:2 | d4:4 | c5:2 eb5:2 | d5:3 r:1 | b4:1 c5:1 d5:2 | c5:4",
                64, 80),
           part(1, kPiano, 60,
                "c3+g3:4 f2+c3+ab3 eb3+bb3 g2+d3+b3 ab2+eb3+c4 f2+c3+ab3 g2+d3+f3 c3+g3+eb4", 64, 80),
           part(2, kWarmPad, 44, "c3+g3:16 ab2+eb3:8 g2+d3:8", 64, 80)}};
}

// The remains of an adventurer: a cello's lament over a harp.
Score remains() {
  return {"bgm_3.mp3", 60, true,
          {part(0, kCello, 90, "d4:3 e4:1 | f4:2 e4:1 d4:1 | c#4:3 a3:1 | d4:4 | f4:3 g4:1 | a4:2 g4:1 f4:1 | e4:2 c#4:2 | d4:4",
                70, 60),
           part(1, kHarp, 70,
                "( d3:1/2 a3 d4 f4 a4 f4 d4 a3 )*2 | a2 e3 a3 c#4 e4 c#4 a3 e3 | d3 a3 d4 f4 a4 f4 d4 a3 |"
                " f2 c3 f3 a3 c4 a3 f3 c3 | d3 a3 d4 f4 a4 f4 d4 a3 | a2 e3 a3 c#4 e4 c#4 a3 e3 | d3 a3 d4 f4 a4:2",
                50),
           part(2, kStrings, 46, "d3+f3:8 a2+e3:4 d3+f3:4 f3+a3:4 d3+f3:4 a2+e3:4 d3+f3:4")}};
}

// The smith's and the armourer's: a busy shamisen figure, woodblocks like a workshop.
Score shop() {
  const std::string a = "a3:1/2 a3 e4 a3 c4 d4 e4:1 | ";
  const std::string g = "g3:1/2 g3 d4 g3 b3 c4 d4:1 | ";
  const std::string d = "d4:1/2 d4 a4 d4 f4 e4 d4:1 | ";
  return {"bgm_4.mp3", 92, true,
          {part(0, kShamisen, 92, a + a + g + a + a + a + g + a + d + d + g + a, 50, 40),
           part(1, kKoto, 88,
                "r:16 | e5:1 d5:1/2 c5:1/2 a4:2 | g4:1 a4:1 c5:2 | d5:1 e5 g5 e5 | d5:4 | a5:2 g5:1 e5:1 |"
                " d5:1 c5:1 a4:2 | c5:1 d5 e5 g5 | a5:4",
                80, 60),
           part(kDrums, 0, 70, "( k76:1 k77:1/2 k77:1/2 k76:1 k77:1 )*12", 64, 30),
           part(2, kBass, 80, "( a2:2 e2 a2 e2 g2 d2 a2 e2 )*2 d2 a1 d2 a1 g2 d2 a2 e2")}};
}

// The church: an organ chorale under a choir, with a bell at each phrase.
Score church() {
  return {"bgm_5.mp3", 60, true,
          {part(0, kOrgan, 70,
                "d3+a3+d4+f4:2 c3+g3+c4+e4 | bb2+f3+bb3+d4 a2+e3+a3+c#4 | d3+a3+d4+f4 g2+d3+bb3+d4 | a2+e3+a3+c#4:4 |"
                " f2+c3+a3+c4:2 c3+g3+c4+e4 | g2+d3+bb3+d4 d3+a3+d4+f4 | bb2+f3+bb3+d4 a2+e3+a3+c#4 | d3+a3+d4+f4:4",
                64, 90),
           part(1, kChoir, 84, "f5:2 e5 | d5 c#5 | d5 d5 | c#5:4 | c5:2 e5 | d5 f5 | f5 e5 | d5:4", 64, 90),
           part(2, kContrabass, 70, "d2:8 d2:4 a1 f2 g2 a1 d2"),
           part(3, kBells, 60, "d5:16 a4:16", 80, 100)}};
}

// The training ground: taiko and toms driving a shakuhachi theme.
Score training() {
  return {"bgm_6.mp3", 112, true,
          {part(0, kTaiko, 104, "( c3!:1 c3?:1/2 c3?:1/2 c3:1 c3!:1/2 c3?:1/2 )*15 c3!:1/2 c3 c3 c3 c3! c3 c3!:1", 64, 40),
           part(kDrums, 0, 80, "( k41:2 k43:1 k41:1 )*16", 64, 30),
           part(1, kShakuhachi, 96,
                "r:16 | e5:2 g5:1 a5:1 | b5:3 a5:1 | g5:1 e5:1 d5:2 | e5:4 | e5:2 d5:1 b4:1 | a4:3 b4:1 |"
                " d5:1 e5:1 g5:1 a5:1 | b5:4 | a5:2 g5:1 e5:1 | d5:2 b4:2 | e5:4 | r:4",
                76, 70),
           part(2, kShamisen, 80, "( e3:1/2 e3 b3 e3 d4 b3 a3 g3 )*16", 48, 40)}};
}

// The apothecary: pizzicato steps, a sly clarinet and a glint of celesta.
Score apothecary() {
  return {"bgm_7.mp3", 92, true,
          {part(0, kPizzicato, 88,
                "( a2:1 e3 c3 e3 )*2 ( d3:1 a3 f3 a3 )*2 ( e2:1 b2 g#2 b2 )*2 ( a2:1 e3 c3 e3 )*2"
                " ( f2:1 c3 a2 c3 )*2 ( e2:1 b2 g#2 b2 )*2",
                56, 40),
           part(1, kClarinet, 84,
                "r:8 | a4:1/2 b4:1/2 c5:1 e5:1 d#5:1 | d5:2 f5:1 e5:1 | b4:1/2 c5:1/2 d5:1 g#4:2 | a4:4 | r:4 |"
                " c5:1 b4:1 a4:1 f4:1 | e4:2 g#4:2 | a4:3 r:1 | r:8",
                72, 60),
           part(2, kCelesta, 60, "( r:3 e6:1/2 c6:1/2 r:4 )*6", 96, 90)}};
}

// The tavern: a fiddle jig over accordion and a thumping floor.
Score tavern() {
  const std::string a =
      "d5:1/2 e5 f5 g5 a5:1 a5:1 | g5:1/2 f5 e5 d5 e5:1 c5:1 | d5:1/2 e5 f5 g5 a5:1 d6:1 | c6:1/2 a5 g5 e5 d5:2 | ";
  const std::string b =
      "f5:1/2 g5 a5 f5 g5:1 e5:1 | f5:1/2 e5 d5 c5 a4:2 | bb4:1/2 c5 d5 e5 f5:1 g5:1 | e5:1/2 c#5 a4 c#5 d5:2 | ";
  const std::string chordsA =
      "( r:1/2 d4+f4+a4:1/2 )*4 ( r:1/2 c4+e4+g4:1/2 )*4 ( r:1/2 d4+f4+a4:1/2 )*4 ( r:1/2 c#4+e4+a4:1/2 )*4 ";
  const std::string chordsB =
      "( r:1/2 c4+f4+a4:1/2 )*4 ( r:1/2 d4+f4+a4:1/2 )*4 ( r:1/2 bb3+d4+f4:1/2 )*4 ( r:1/2 c#4+e4+a4:1/2 )*4 ";
  const std::string bassA = "d2:1 a2 d2 a2 c2 g2 c2 g2 d2 a2 d2 a2 a1 e2 a1 e2 ";
  const std::string bassB = "f2:1 c3 f2 c3 d2 a2 d2 a2 bb1 f2 bb1 f2 a1 e2 a1 e2 ";
  return {"bgm_8.mp3", 120, true,
          {part(0, kFiddle, 92, a + a + b + a, 70, 40, 0.9f),
           part(1, kAccordion, 64, chordsA + chordsA + chordsB + chordsA, 44, 30, 0.8f),
           part(2, kBass, 84, bassA + bassA + bassB + bassA, 64, 20, 0.8f),
           part(kDrums, 0, 72, "( k36:1 k54:1 k36:1 k54:1/2 k54:1/2 )*16", 64, 20)}};
}

// The bottom of darkness, where the player may sleep: a harp lullaby, safe at last.
Score restingPlace() {
  const std::string bars =
      "f2:1/2 c3 f3 a3 c4 a3 f3 c3 | d2 a2 d3 f3 a3 f3 d3 a2 | bb1 f2 bb2 d3 f3 d3 bb2 f2 | c2 g2 c3 e3 g3 e3 c3 g2 | ";
  return {"bgm_9.mp3", 63, true,
          {part(0, kHarp, 84, bars + bars, 56, 80),
           part(1, kFlute, 74, "r:4 | a5:2 g5:1 f5:1 | d5:4 | f5:2 e5:1 d5:1 | c5:2 e5:2 | f5:3 g5:1 | a5:2 f5:2 | e5:4",
                76, 90),
           part(2, kWarmPad, 56, "( f3+a3+c4:4 d3+f3+a3 bb2+d3+f3 c3+e3+g3 )*2", 64, 80)}};
}

// A dream: whole-tone celesta over a halo pad, floating without a home key.
Score dream() {
  return {"bgm_10.mp3", 72, true,
          {part(0, kHaloPad, 72, "c4+e4+g#4:8 d4+f#4+a#4 c4+e4+g#4 bb3+d4+f#4 c4+e4+a#4", 64, 110),
           part(1, kCelesta, 70,
                "( c6:1/2 e6 g#6 d6 f#6 a#6 e6 g#6 )*4 ( d6:1/2 f#6 a#6 e6 g#6 c7 f#6 a#6 )*4"
                " ( c6:1/2 e6 g#6 d6 f#6 a#6 e6 g#6 )*2",
                40, 110),
           part(2, kVibes, 72, "g#5:4 f#5:4 e5:8 a#5:4 g#5:4 f#5:8 e5:8", 88, 110)}};
}

// The vault: tremolo low strings, a ticking clock and a dull thud, waiting for a mistake.
Score vault() {
  return {"bgm_11.mp3", 84, true,
          {part(0, kTremolo, 76, "e2+b2:8 f2+c3:8 e2+b2:8 g2+d3:4 f2+c3:4 e2+b2:8 f2+c3:4 d#2+a#2:4", 64, 50),
           part(kDrums, 0, 56, "( k76?:1 k77?:1 )*24", 64, 20),
           part(1, kPiano, 80, "( e1+e2!:1 r:7 )*2 ( f1+f2!:1 r:3 e1+e2:1 r:3 )*2 ( e1+e2!:1 r:3 )*4", 64, 60),
           part(2, kSlowStrings, 50, "r:16 b5:8 c6:8 b5:8 a#5:8", 80, 80)}};
}

// The horde: brass stabs and drums at full tilt; it keeps playing when the fight begins.
Score horde() {
  const std::string strings =
      "c3:1/2 c3 g3 c3 eb3 c3 g3 c3 | c3 c3 g3 c3 eb3 c3 g3 c3 | ab2 ab2 eb3 ab2 c3 ab2 eb3 ab2 |"
      " bb2 bb2 f3 bb2 d3 bb2 f3 bb2 | ";
  const std::string brass =
      "c4+eb4+g4!:1 r:1 c4+eb4+g4:1/2 r:3/2 | r:2 c4+eb4+g4!:1 r:1 | ab3+c4+eb4!:2 r:2 |"
      " bb3+d4+f4!:1 bb3+d4+f4:1 bb3+d4+f4!:2 | ";
  std::string s5, b5;
  for (int i = 0; i < 5; ++i) s5 += strings, b5 += brass;
  return {"bgm_12.mp3", 140, true,
          {part(0, kStrings, 84, s5, 48, 30, 0.8f),
           part(1, kBrass, 84, b5, 76, 40),
           part(kDrums, 0, 90, "( k36!:1 k38:1 k36:1/2 k36:1/2 k38!:1 )*20", 64, 20),
           part(2, kTimpani, 84, "( c2:1/2 c2 c2 c2 r:2 )*20", 64, 40),
           part(3, kHorn, 92,
                "r:16 ( c5:2 d5:1 eb5:1 | g5:3 f5:1 | eb5:2 d5:1 c5:1 | d5:4 )*2"
                " ( g5:2 ab5:1 g5:1 | f5:2 eb5:2 | d5:1 eb5:1 f5:1 d5:1 | c5:4 )*2",
                64, 50)}};
}

// The clerics: a chant in parallel fifths over an organ drone and a tolling bell.
Score clerics() {
  return {"bgm_13.mp3", 58, true,
          {part(0, kChoir, 88, "e4+b4:2 f4+c5:2 e4+b4:4 | d4+a4:2 e4+b4:2 f4+c5:4 | g4+d5:2 f4+c5:2 e4+b4:2 d4+a4:2 | e4+b4:8",
                64, 100),
           part(1, kOrgan, 54, "e2+b2:16 e2+b2:16", 64, 80),
           part(2, kBells, 60, "( e4:8 )*4", 84, 100),
           part(3, kChoirPad, 44, "r:8 g5:8 r:8 f5:8", 40, 100)}};
}

// Someone's house: a pizzicato creep and a bassoon holding its breath.
Score house() {
  return {"bgm_14.mp3", 84, true,
          {part(0, kPizzicato, 90,
                "( g2:1 r:1 d3:1 r:1 )*2 ( eb3:1 r:1 bb2:1 r:1 )*2 ( c3:1 r:1 g2:1 r:1 )*2 ( d3:1 r:1 a2:1 r:1 )*2"
                " g2:1 r:1 bb2:1 r:1 c3:1 r:1 d3:1 r:1 ( eb3:1 r:1 d3:1 r:1 )*2",
                56, 40),
           part(1, kBassoon, 84,
                "r:8 g3:1 a3:1 bb3:2 a3:2 g3:2 r:4 eb3:1 f3:1 g3:2 f#3:4 r:4 g3:1 bb3:1 d4:2 c4:1 bb3:1 a3:2 g3:4 r:4",
                72, 50),
           part(2, kCelesta, 50, "( r:5 d6?:1 r:2 )*6", 96, 90)}};
}

// Battle: a driving string ostinato in E minor, brass theme, drums and timpani.
Score battle() {
  const std::string em = "e3:1/2 e3 b3 e3 g3 e3 b3 e3 | ";
  const std::string c = "c3:1/2 c3 g3 c3 e3 c3 g3 c3 | ";
  const std::string d = "d3:1/2 d3 a3 d3 f#3 d3 a3 d3 | ";
  const std::string b = "b2:1/2 b2 f#3 b2 d#3 b2 f#3 b2 | ";
  const std::string eight = em + em + c + d + em + em + c + b;
  return {"bgm_30.mp3", 152, true,
          {part(0, kStrings, 82, eight + eight + eight, 48, 30, 0.8f),
           part(kDrums, 0, 92, "( ( k36!:1 k38:1 k36:1/2 k36:1/2 k38!:1 )*7 k38:1/2 k38 k38 k38 k41 k43 k45 k49! )*3", 64, 20),
           part(kDrums, 0, 50, "( k42?:1/2 )*192", 70, 10),
           part(1, kFingerBass, 86, "( ( e2:1/2 )*16 ( c2:1/2 )*8 ( d2:1/2 )*8 ( e2:1/2 )*16 ( c2:1/2 )*8 ( b1:1/2 )*8 )*3",
                64, 10, 0.8f),
           part(2, kBrass, 86,
                "r:32 | e5:2 f#5:1 g5:1 | b5:3 a5:1 | g5:2 e5:1 g5:1 | f#5:4 | e5:2 d5:1 e5:1 | g5:2 f#5:1 e5:1 |"
                " e5:2 c5:2 | d#5:4 | b5:2 a5:1 g5:1 | a5:3 g5:1 | e5:2 g5:1 a5:1 | b5:4 | c6:2 b5:1 a5:1 |"
                " g5:2 f#5:1 e5:1 | c5:2 e5:2 | d#5:2 f#5:1 b4:1",
                76, 40),
           part(3, kTimpani, 84, "( ( e2:1 r:3 )*2 c2:1 r:3 d2:1 r:3 ( e2:1 r:3 )*2 c2:1 r:3 b1:1 r:1 b1:1 b1:1 )*3", 64, 40)}};
}

// The rare foe's battle: organ and choir in D minor, heavier and stranger.
Score rareBattle() {
  const std::string bars =
      "d3:1/2 a3 d4 a3 f3 a3 d4 a3 | bb2 f3 bb3 f3 d3 f3 bb3 f3 | eb3 bb3 eb4 bb3 g3 bb3 eb4 bb3 |"
      " a2 e3 a3 e3 c#3 e3 a3 e3 | ";
  std::string five;
  for (int i = 0; i < 5; ++i) five += bars;
  return {"bgm_31.mp3", 138, true,
          {part(0, kOrgan, 74, five, 52, 50, 0.85f),
           part(1, kChoir, 80, "( d4+f4+a4:4 d4+f4+bb4:4 eb4+g4+bb4:4 c#4+e4+a4:4 )*5", 64, 90),
           part(kDrums, 0, 92, "( k36!:1/2 k36:1/2 k38!:1 k36:1/2 k36:1/2 k38!:1 )*19 k38:1/2 k38 k38 k38 k49!:2", 64, 20),
           part(2, kBrass, 88,
                "r:16 ( d5:1 f5:1 a5:2 | bb5:2 a5:2 | g5:1 f5:1 eb5:2 | c#5:4 )*2"
                " ( a5:2 bb5:1 a5:1 | g5:2 f5:2 | eb5:2 d5:1 eb5:1 | c#5:4 )*2",
                78, 50),
           part(3, kTimpani, 86, "( d2:1 d2:1 r:2 bb1:1 bb1:1 r:2 eb2:1 eb2:1 r:2 a1:1 a1:1 a1:1 a1:1 )*5", 64, 40)}};
}

// Dread: a slow heartbeat under a tremolo cluster, something terrible close by.
Score dread() {
  return {"bgm_99.mp3", 52, true,
          {part(kDrums, 0, 100, "( k36!:1/2 k36?:1/2 r:3 )*8", 64, 40),
           part(0, kContrabass, 80, "c2:16 b1:16", 64, 60),
           part(1, kTremolo, 66, "c3+c#3+f#3:8 b2+c3+f3:8 c3+c#3+g3:8 b2+d3+f3:8", 64, 70),
           part(2, kStrings, 40, "r:8 f#6:8 r:8 g6:8", 90, 90),
           part(3, kReverseCymbal, 60, "r:12 c4:4 r:12 c4:4", 40, 60)}};
}

// The game over: a funeral march of bells, strings and cello, played once.
Score deadMarch() {
  return {"bgm_dead.mp3", 54, false,
          {part(0, kSlowStrings, 76,
                "a2+e3+c4:4 f2+c3+a3:4 d3+f3+a3:4 e2+b2+g#3:4 a2+e3+c4:4 d3+f3+bb3:4 e2+b2+g#3:4 a2+e3+a3:4", 64, 80),
           part(1, kBells, 72, "a4:4 f4 d4 e4 a4 bb4 g#4 a4", 80, 100),
           part(2, kCello, 86, "e4:2 d4:1 c4:1 | c4:2 a3:2 | f4:2 e4:1 d4:1 | b3:4 | c4:2 b3:1 a3:1 | bb3:2 d4:2 | b3:2 g#3:2 | a3:4",
                56, 70),
           part(kDrums, 0, 76, "( k41:2 k41?:1 k41?:1 )*8", 64, 60)}};
}

// Each piece's level in dB, so that all play at -20 LUFS integrated: measured on one
// pass of each through Debian's General MIDI SoundFont (timgm6mb), the one the game
// looks for first. LoudnessTest holds them there.
const std::map<std::string, double> kLevels = {
    {"bgm_title.mp3", -2.3}, {"bgm_0.mp3", 1.2},  {"bgm_1.mp3", 0.3},  {"bgm_2.mp3", 12.1},  {"bgm_3.mp3", -0.8},
    {"bgm_4.mp3", 4.1},      {"bgm_5.mp3", -0.8}, {"bgm_6.mp3", -1.2}, {"bgm_7.mp3", 3.1},   {"bgm_8.mp3", -0.4},
    {"bgm_9.mp3", -1.1},     {"bgm_10.mp3", 3.9}, {"bgm_11.mp3", 4.5}, {"bgm_12.mp3", -4.6}, {"bgm_13.mp3", 0.0},
    {"bgm_14.mp3", 5.1},     {"bgm_30.mp3", 1.2}, {"bgm_31.mp3", -2.2}, {"bgm_99.mp3", 2.4}, {"bgm_dead.mp3", -0.7},
};

const std::map<std::string, Score>& scores() {
  static const std::map<std::string, Score> table = [] {
    std::map<std::string, Score> m;
    for (Score s : {title(), hub(), kindMan(), quiet(), remains(), shop(), church(), training(), apothecary(),
                    tavern(), restingPlace(), dream(), vault(), horde(), clerics(), house(), battle(), rareBattle(),
                    dread(), deadMarch()}) {
      if (const auto level = kLevels.find(s.name); level != kLevels.end()) s.levelDb = level->second;
      m.emplace(s.name, std::move(s));
    }
    return m;
  }();
  return table;
}

}  // namespace

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (const auto& [name, score] : scores()) out.push_back(name);
  return out;
}

const Score* find(const std::string& name) {
  const auto it = scores().find(name);
  return it == scores().end() ? nullptr : &it->second;
}

}  // namespace MusicScores
