// SPDX-License-Identifier: MIT
// The cut-down SoundFont: the font's own bytes wherever its samples lie, the presets
// asked for and only those, and a clear no for a file it cannot cut. How the pieces
// sound from it is StandInAudioTest's to hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/standin/music/ScorePlayer.h"
#include "platform/standin/music/SoundFontLocator.h"
#include "platform/standin/music/SoundFontSubset.h"

namespace fs = std::filesystem;

namespace {

// Cuts a real SoundFont, if the environment leads to one, and compares the result with the bytes
// of the original file. Tests that need the font skip without it, while the refusal test still
// runs its hand-made cases. The cut's read is handed an open handle on the source font, so the
// font file has to stay in place and open while the cut is being read.
std::optional<std::string> soundFont() {
  return SoundFontLocator::find([](const char* n) { return std::getenv(n); });
}

// Returns exactly n bytes; if the file ends early, the rest stay zero, so a short read shows up as
// a mismatch.
std::string bytesOf(const std::string& path, std::uint64_t at, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(at));
  std::string out(n, '\0');
  in.read(out.data(), static_cast<std::streamsize>(n));
  return out;
}

// The stream closes at the end of its statement, so the file is complete when the path is
// returned. A second call with the same name replaces the contents.
std::string writeFile(const std::string& name, const std::string& bytes) {
  const std::string path = (fs::path(testing::TempDir()) / name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace

TEST(SoundFontSubset, KeepsTheFontsBytesWhereTheSamplesLieAndEndsWhereItSays) {
  const auto font = soundFont();
  if (!font) GTEST_SKIP() << "no General MIDI SoundFont on this machine";
  std::string why;
  const auto cut = SoundFontSubset::make(*font, {{0, 0}, {0, 48}, {128, 0}}, why);
  ASSERT_TRUE(cut) << why;
  EXPECT_EQ(cut->presetCount(), 3);
  EXPECT_LT(cut->size(), fs::file_size(*font));

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(font->c_str(), "rb"), std::fclose);
  ASSERT_TRUE(file);
  std::string head(12, '\0');
  ASSERT_TRUE(cut->read(file.get(), 0, head.data(), head.size()));
  EXPECT_EQ(head.substr(0, 4), "RIFF");
  EXPECT_EQ(head.substr(8, 4), "sfbk");
  // The size is stored lowest byte first. The unsigned casts stop bytes from 0x80 up turning
  // negative, and the top byte is widened before its shift so that it cannot overflow an int.
  const auto riffBytes = static_cast<std::uint64_t>(static_cast<unsigned char>(head[4]) | static_cast<unsigned char>(head[5]) << 8 |
                                                    static_cast<unsigned char>(head[6]) << 16 | static_cast<std::uint64_t>(static_cast<unsigned char>(head[7])) << 24);
  // The stored size leaves out the four-byte tag and the size field itself, hence the 8.
  EXPECT_EQ(riffBytes + 8, cut->size());
  // A stretch well inside the samples, read across the header's edge: the font's own.
  std::string span(70000, '\0');
  ASSERT_TRUE(cut->read(file.get(), 4, span.data(), span.size()));
  // The span starts at offset 4, so its first 8 bytes are the size and "sfbk". The size differs
  // from the font's, so the comparison starts at offset 12.
  EXPECT_EQ(span.substr(8), bytesOf(*font, 12, span.size() - 8));
  std::string last(16, '\0');
  EXPECT_TRUE(cut->read(file.get(), cut->size() - last.size(), last.data(), last.size()));
  // One byte further on, the 16 bytes would run past the end; that must fail outright, not return
  // a short read.
  EXPECT_FALSE(cut->read(file.get(), cut->size() - last.size() + 1, last.data(), last.size()));
}

TEST(SoundFontSubset, LoadsThePresetsAskedForThatTheFontHolds) {
  const auto font = soundFont();
  if (!font) GTEST_SKIP() << "no General MIDI SoundFont on this machine";
  // A piece of two instruments and drums, one instrument the font cannot hold.
  Score piece;
  piece.parts = {{0, 19, 100, 64, 40, 1, "c4"}, {1, 200, 100, 64, 40, 1, "c4"}, {9, 5, 100, 64, 40, 1, "k36"}};
  std::string why;
  const auto synth = SoundFontSynth::load(*font, 44100, why, {&piece});
  ASSERT_TRUE(synth) << why;
  // Program 19 comes through as asked, the drum part's 5 leads to {128, 0}, and {0, 0} is there
  // although no part names program 0.
  const std::set<std::pair<int, int>> expected{{0, 0}, {0, 19}, {128, 0}};
  EXPECT_EQ(synth->presets(), expected);
}

TEST(SoundFontSubset, AFileItCannotCutIsANoWithAReason) {
  const auto font = soundFont();
  struct Case {
    const char* what;
    std::string bytes;
  };
  // In the last case the size bytes f0 ff ff ff read as 4294967280, far beyond a 28-byte file.
  std::vector<Case> cases = {{"empty", ""},
                             {"not a SoundFont", "RIFF\x04\0\0\0WAVEfmt "},
                             {"preset data longer than the file", std::string("RIFF\xf0\xff\xff\xffsfbkLIST\xf0\xff\xff\xffpdtaphdr", 28)}};
  if (font) {
    const std::string whole = bytesOf(*font, 0, static_cast<std::size_t>(fs::file_size(*font)));
    // Shortening a real font leaves its beginning intact, so the fault is only met near the end.
    // Without a font this case is left out.
    cases.push_back({"cut off in its preset data", whole.substr(0, whole.size() - 4000)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = writeFile("subset-case.sf2", c.bytes);
    std::string why;
    EXPECT_FALSE(SoundFontSubset::make(path, {{0, 0}}, why));
    // The reason has to name the file, so a message shown alone still tells which font was
    // refused.
    EXPECT_NE(why.find(path), std::string::npos) << why;
  }
  std::string why;
  EXPECT_FALSE(SoundFontSubset::make((fs::path(testing::TempDir()) / "no-such.sf2").string(), {{0, 0}}, why));
  EXPECT_FALSE(why.empty());
}
