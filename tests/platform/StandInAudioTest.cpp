// SPDX-License-Identifier: MIT
// Stand-in audio: every music, effect and voice name the scenes use has one; effects
// and voices are audible, short, distinct and matched in loudness; the note language
// reads what it says; every piece is long enough, never clips and loops seamlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "platform/standin/music/MusicScores.h"
#include "platform/standin/music/ScorePlayer.h"
#include "platform/standin/music/SoundFontLocator.h"
#include "platform/standin/sound/SoundSynth.h"
#include "platform/standin/music/StandInMusic.h"
#include "platform/standin/sound/StandInSounds.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr double kMusicRmsFloor = 300;  // of 32767: a quiet piece is still clearly heard
constexpr std::int16_t kClip = 32767;

// Every audio name written in the game's sources: effect and voice literals, music
// literals, the track numbers given to setBGM directly, and the music tracks' enum.
struct SceneAudio {
  std::set<std::string> effects;
  std::set<std::string> music;
};

SceneAudio scanGame() {
  SceneAudio found;
  static const std::regex kEffect(R"re("((?:se|vo)_[A-Za-z0-9_]+\.mp3)")re");
  static const std::regex kMusic(R"re("(bgm_[A-Za-z0-9_]+\.mp3)")re");
  static const std::regex kSetBgm(R"(setBGM\((\d+)\))");
  static const std::regex kTrack(R"(\bk\w+ = (\d+),)");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(KUROGIRI_SOURCE_DIR) / "game")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    auto each = [&](const std::regex& re, auto&& add) {
      for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it) add((*it)[1].str());
    };
    each(kEffect, [&](const std::string& m) { found.effects.insert(m); });
    each(kMusic, [&](const std::string& m) { found.music.insert(m); });
    each(kSetBgm, [&](const std::string& n) { found.music.insert("bgm_" + n + ".mp3"); });
    if (entry.path().filename() == "MusicTracks.h")
      each(kTrack, [&](const std::string& n) { found.music.insert("bgm_" + n + ".mp3"); });
  }
  return found;
}

std::set<std::string> asSet(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

// The General MIDI SoundFont the music plays from on this machine, if it has one.
std::optional<std::string> soundFont() {
  return SoundFontLocator::find([](const char* n) { return std::getenv(n); });
}

std::vector<const Score*> everyPiece() {
  std::vector<const Score*> pieces;
  for (const std::string& name : MusicScores::names()) pieces.push_back(MusicScores::find(name));
  return pieces;
}

// That font loaded once for the tests that play pieces through it, as the game loads it
// (the pieces' instruments only): a font holds megabytes.
struct LoadedFont {
  std::unique_ptr<SoundFontSynth> synth;  // null without a font, or when it would not load
  std::string why;                        // then, what the load said
};
const LoadedFont& loadedFont() {
  static const LoadedFont loaded = [] {
    LoadedFont l;
    if (const auto font = soundFont()) l.synth = SoundFontSynth::load(*font, kRate, l.why, everyPiece());
    return l;
  }();
  return loaded;
}

}  // namespace

TEST(StandInAudio, TheStandInsAreExactlyTheNamesTheScenesPlay) {
  const SceneAudio scenes = scanGame();
  // The game's own numbering: 0..14, the two battles, the dread track, the title and the game over.
  EXPECT_EQ(scenes.music.size(), 20u);
  EXPECT_GT(scenes.effects.size(), 100u);
  EXPECT_EQ(asSet(MusicScores::names()), scenes.music);
  EXPECT_EQ(asSet(StandInSounds::names()), scenes.effects);
}

TEST(StandInAudio, EveryEffectAndVoiceIsAudibleShortAndDistinct) {
  std::set<std::vector<float>> seen;
  double heldBytes = 0;  // every stand-in once played, as the mixer holds it: 16-bit stereo
  for (const std::string& name : StandInSounds::names()) {
    SCOPED_TRACE(name);
    const auto samples = StandInSounds::render(name);
    ASSERT_TRUE(samples);
    heldBytes += static_cast<double>(samples->size()) * 4;
    EXPECT_LE(samples->size(), static_cast<size_t>(2 * synth::kRate));
    float peak = 0;
    for (float x : *samples) peak = std::max(peak, std::abs(x));
    EXPECT_TRUE(std::isfinite(peak));
    EXPECT_LE(peak, synth::kPeakLimit + 1e-4f);
    // How loud each is, against the others, is LoudnessTest's to hold.
    // Ends on a fade, never a step.
    EXPECT_LT(std::abs(samples->back()), 0.01f);
    EXPECT_TRUE(seen.insert(*samples).second) << "renders the same as another name";
    EXPECT_EQ(StandInSounds::render(name), samples) << "not the same twice";
  }
  EXPECT_FALSE(StandInSounds::render("se_nothing.mp3"));
  // With the SoundFont the music plays from, all of it within 30 MB.
  if (const auto font = soundFont()) heldBytes += static_cast<double>(fs::file_size(*font));
  EXPECT_LT(heldBytes, 30e6);
}

TEST(StandInAudio, NotesReadAsWritten) {
  struct Case {
    const char* text;
    std::vector<int> keys;
    std::vector<double> beats;
    double length;
  };
  const Case cases[] = {
      {"c4 a4 c#4 eb4 b3 bb3", {60, 69, 61, 63, 59, 58}, {0, 1, 2, 3, 4, 5}, 6},
      {"c4:2 d e:1/2 r:1 f", {60, 62, 64, 65}, {0, 2, 4, 5.5}, 6.5},  // lengths and octaves carry over
      {"c3+e3+g3:4 k36:1", {48, 52, 55, 36}, {0, 0, 0, 4}, 5},
      {"( c4:1 ( d4:1/2 )*2 )*2 | e4", {60, 62, 62, 60, 62, 62, 64}, {0, 1, 1.5, 2, 3, 3.5, 4}, 4.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double length = 0;
    const auto notes = readNotes(c.text, 0, length);
    ASSERT_EQ(notes.size(), c.keys.size());
    for (size_t i = 0; i < notes.size(); ++i) {
      EXPECT_EQ(notes[i].key, c.keys[i]) << i;
      EXPECT_DOUBLE_EQ(notes[i].beat, c.beats[i]) << i;
    }
    EXPECT_DOUBLE_EQ(length, c.length);
  }
  double length = 0;
  const int plain = readNotes("c4", 0, length)[0].velocity;
  for (const char* accented : {"c4!", "c4!:2", "c4+e4!:2"}) EXPECT_GT(readNotes(accented, 0, length)[0].velocity, plain) << accented;
  EXPECT_LT(readNotes("c4?:1/2", 0, length)[0].velocity, plain);
  for (const char* bad : {"h4", "c4:x", "( c4", "c4 )*2", "c#x", "c4x", "c4:1x", "k3a"})
    EXPECT_ANY_THROW((void)readNotes(bad, 0, length)) << bad;
}

class StandInPiece : public testing::TestWithParam<std::string> {};

TEST_P(StandInPiece, IsLongEnoughNeverClipsAndLoopsWithoutASeam) {
  SoundFontSynth* synth = loadedFont().synth.get();
  if (!synth) GTEST_SKIP() << "no General MIDI SoundFont on this machine";
  const Score& score = *MusicScores::find(GetParam());
  EXPECT_GE(score.seconds(), 30.0);
  const auto lengths = score.partLengths();
  for (double l : lengths) EXPECT_DOUBLE_EQ(l, score.lengthBeats()) << "a part of a different length";

  ScorePlayer player(*synth, score, score.loops);
  const size_t pass = player.loopFrames();
  const size_t total = pass + kRate;  // one pass and a second into the next
  std::vector<std::int16_t> pcm(2 * total);
  player.render(pcm.data(), total);

  double sum = 0;
  constexpr size_t kNear = kRate / 200;  // 5 ms
  int clipped = 0, largestStep = 0, seam = 0, stepNear = 0;
  for (size_t i = 0; i < pcm.size(); ++i) {
    sum += double(pcm[i]) * pcm[i];
    clipped += pcm[i] == kClip || pcm[i] == -kClip;
    if (i < 2) continue;
    const int step = std::abs(pcm[i] - pcm[i - 2]);
    if (i / 2 == pass) seam = std::max(seam, step);
    else largestStep = std::max(largestStep, step);
    if (i / 2 != pass && i / 2 + kNear >= pass && i / 2 <= pass + kNear) stepNear = std::max(stepNear, step);
  }
  EXPECT_GT(std::sqrt(sum / static_cast<double>(pcm.size())), kMusicRmsFloor);
  EXPECT_EQ(clipped, 0);
  if (score.loops) {
    EXPECT_LE(seam, largestStep) << "the loop point steps further than anything in the piece";
    // Nor further than the music itself moves around it: sounds cut at the wrap show here.
    EXPECT_LE(seam, stepNear);
    // The second pass is sounding: the wrap did not fall silent.
    double after = 0;
    for (size_t i = 2 * pass; i < pcm.size(); ++i) after += double(pcm[i]) * pcm[i];
    EXPECT_GT(std::sqrt(after / static_cast<double>(pcm.size() - 2 * pass)), kMusicRmsFloor / 3);
  } else {
    // Played once: it rings out, then silence.
    std::vector<std::int16_t> rest(2 * 4 * kRate);
    player.render(rest.data(), 4 * kRate);
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(std::all_of(rest.end() - 2 * kRate, rest.end(), [](std::int16_t x) { return x == 0; }));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, StandInPiece, testing::ValuesIn(MusicScores::names()),
                         [](const testing::TestParamInfo<std::string>& p) {
                           std::string n = p.param.substr(0, p.param.find('.'));
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

TEST(StandInAudio, NoTwoPiecesSoundTheSame) {
  if (!soundFont()) GTEST_SKIP() << "no General MIDI SoundFont on this machine";
  SoundFontSynth* synth = loadedFont().synth.get();
  ASSERT_TRUE(synth) << loadedFont().why;
  std::set<std::vector<std::int16_t>> openings;
  for (const std::string& name : MusicScores::names()) {
    ScorePlayer player(*synth, *MusicScores::find(name), true);
    std::vector<std::int16_t> pcm(2 * 3 * kRate);
    player.render(pcm.data(), 3 * kRate);
    EXPECT_TRUE(openings.insert(pcm).second) << name;
  }
}

TEST(StandInAudio, ThePiecesInstrumentsAloneSoundAsTheWholeFont) {
  const auto font = soundFont();
  if (!font) GTEST_SKIP() << "no General MIDI SoundFont on this machine";
  // Both fresh: a synthesiser that played before starts a piece elsewhere in its block.
  std::string why;
  const auto cut = SoundFontSynth::load(*font, kRate, why, everyPiece());
  ASSERT_TRUE(cut) << why;
  const auto whole = SoundFontSynth::load(*font, kRate, why);
  ASSERT_TRUE(whole) << why;

  std::set<std::pair<int, int>> played{{0, 0}};  // and the piano every reset sets
  for (const Score* piece : everyPiece())
    for (const ScorePart& part : piece->parts) played.insert(part.channel == 9 ? std::pair{128, 0} : std::pair{0, part.program});
  EXPECT_EQ(cut->presets(), played);
  EXPECT_GT(whole->presets().size(), played.size());

  // Every note of each piece, and the wrap into its next pass; from the cut font as the
  // game plays it, each piece's instruments held before it starts and the last one's let go.
  for (const Score* piece : everyPiece()) {
    SCOPED_TRACE(piece->name);
    cut->holdOnly(*piece);
    std::set<std::pair<int, int>> instruments{{0, 0}};
    for (const ScorePart& part : piece->parts) instruments.insert(part.channel == 9 ? std::pair{128, 0} : std::pair{0, part.program});
    EXPECT_EQ(cut->held(), instruments);
    ScorePlayer fromCut(*cut, *piece, piece->loops), fromWhole(*whole, *piece, piece->loops);
    const size_t frames = fromCut.loopFrames() + kRate;
    std::vector<std::int16_t> a(2 * frames), b(2 * frames);
    fromCut.render(a.data(), frames);
    fromWhole.render(b.data(), frames);
    EXPECT_TRUE(a == b);
  }
}

TEST(StandInAudio, TheMusicStreamStartsOnceTheFontIsInAndStopsPausesAndFades) {
  const auto font = soundFont();
  if (!font) GTEST_SKIP() << "no General MIDI SoundFont on this machine";
  auto energy = [](StandInMusic& m, size_t frames) {
    std::vector<std::int16_t> pcm(2 * frames);
    m.fill(pcm.data(), frames);
    double sum = 0;
    for (std::int16_t x : pcm) sum += std::abs(x);
    return sum / static_cast<double>(pcm.size());
  };
  StandInMusic music(kRate);
  EXPECT_FALSE(music.play("bgm_nothing.mp3", true));
  music.loadFont(*font);
  // Asked for while the font is still loading: it is heard as soon as the font is in.
  EXPECT_TRUE(music.play("bgm_title.mp3", true));
  EXPECT_TRUE(music.playing());
  ASSERT_TRUE(music.waitForFont());
  EXPECT_GT(energy(music, kRate), 50);

  music.setPaused(true);
  EXPECT_EQ(energy(music, 4096), 0);
  music.setPaused(false);
  music.setVolume(0);
  (void)energy(music, 4096);  // the fade ramps down within a block
  EXPECT_EQ(energy(music, 4096), 0);
  music.setVolume(1);
  music.stop();
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(energy(music, 4096), 0);
}
