// SPDX-License-Identifier: MIT
// The window front end played through the real executable under SDL's offscreen video
// driver: a script of presses, then a PNG of the frame whose pixels must hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "PngReader.h"
#include "RunProgram.h"
#include "engine/store/SqliteStore.h"
#include "game/scene/FrameNodes.h"
#include "game/screens/TitleScene.h"
#include "game/state/StoreKeys.h"

// A build without the window has nothing here to test.
#ifndef KUROGIRI_NO_WINDOW

namespace fs = std::filesystem;

namespace {

// SDL's own software renderer, presenting without a GL context: nothing of a GL driver
// is loaded, so a leak check of the run sees only the game.
const std::map<std::string, std::string> kOffscreen = {{"SDL_VIDEODRIVER", "offscreen"},
                                                       {"SDL_AUDIODRIVER", "dummy"},
                                                       {"SDL_RENDER_DRIVER", "software"},
                                                       {"SDL_FRAMEBUFFER_ACCELERATION", "0"}};
// The GL renderer where the machine has one (through EGL). A GL driver keeps memory to
// the end of the process, which a leak check would blame on the game.
const std::map<std::string, std::string> kOffscreenGl = {{"SDL_VIDEODRIVER", "offscreen"},
                                                         {"SDL_AUDIODRIVER", "dummy"},
                                                         {"SDL_RENDER_DRIVER", "opengl"},
                                                         {"ASAN_OPTIONS", "detect_leaks=0"}};
constexpr const char* kToFirstHub = "スタート\n闇へ\n次へ\n次へ\n次へ\n次へ\n次へ\n次へ\nはじめる\n";

struct Shot {
  ProgramRun run;
  std::optional<PngImage> png;
};

Shot shoot(const TempDir& dir, const std::string& input, const std::string& size, std::vector<std::string> extra = {},
           int frames = 2, const std::map<std::string, std::string>& env = kOffscreen) {
  std::ofstream(dir / "input.txt") << input;
  std::vector<std::string> args{"--seed", "5", "--data-dir", dir / "data", "--input", dir / "input.txt",
                                "--screenshot", dir / "shot.png", "--size", size, "--frames", std::to_string(frames)};
  args.insert(args.end(), extra.begin(), extra.end());
  Shot s{runProgram(args, "", env), std::nullopt};
  std::string why;
  s.png = readPng(dir / "shot.png", &why);
  return s;
}

// A design point (origin bottom left) in a picture letterboxed from 960 × 600.
PngImage::Pixel designPixel(const PngImage& img, float x, float y) {
  const float scale = std::min(static_cast<float>(img.width) / 960.0f, static_cast<float>(img.height) / 600.0f);
  const float left = (static_cast<float>(img.width) - 960 * scale) / 2, top = (static_cast<float>(img.height) - 600 * scale) / 2;
  return img.at(static_cast<int>(left + x * scale), static_cast<int>(top + (600 - y) * scale));
}

bool black(PngImage::Pixel p) { return p.r == 0 && p.g == 0 && p.b == 0; }
bool pale(PngImage::Pixel p) { return p.r > 170 && p.g > 160 && p.b > 130; }

long textsRendered(const std::string& err) {
  std::smatch m;
  static const std::regex kLine("(\\d+) frames, (\\d+) texts rendered");
  return std::regex_search(err, m, kLine) ? std::stol(m[2]) : -1;
}

// An uncompressed 24-bit BMP of one colour. The image loader reads a picture by its
// content, so it may carry the game's ".png" name.
void writeBmp(const std::string& path, int w, int h, PngImage::Pixel c) {
  const int row = (w * 3 + 3) / 4 * 4;
  const int size = 54 + row * h;
  std::string b(static_cast<size_t>(size), '\0');
  auto put32 = [&](int at, int v) {
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t o = static_cast<size_t>(54 + y * row + x * 3);
      b[o] = static_cast<char>(c.b);
      b[o + 1] = static_cast<char>(c.g);
      b[o + 2] = static_cast<char>(c.r);
    }
  std::ofstream(path, std::ios::binary) << b;
}

}  // namespace

static void expectAdventureScreen(const std::map<std::string, std::string>& env) {
  TempDir dir;
  const Shot s = shoot(dir, kToFirstHub, "900x450", {"--verbose"}, 2, env);
  ASSERT_EQ(s.run.exitCode, 0) << s.run.err;
  ASSERT_TRUE(s.png) << "no picture";
  // The window's pixels may be more than its points on a high-density screen.
  ASSERT_EQ(s.png->width * 450, s.png->height * 900);
  const PngImage& img = *s.png;
  // Bars left and right of the 960 × 600 surface are black.
  for (int y : {5, img.height / 2, img.height - 5}) {
    EXPECT_TRUE(black(img.at(3, y))) << y;
    EXPECT_TRUE(black(img.at(img.width - 4, y))) << y;
  }
  // The text box is pale parchment around its dark text.
  for (auto [x, y] : {std::pair{236.0f, 184.0f}, {744.0f, 14.0f}, {500.0f, 180.0f}, {236.0f, 14.0f}})
    EXPECT_TRUE(pale(designPixel(img, x, y))) << x << "," << y;
  // Its text is dark: some pixel along the first line is.
  bool darkText = false;
  for (float x = 250; x < 600 && !darkText; x += 1) {
    const auto p = designPixel(img, x, 160);
    darkText = p.r < 90 && p.g < 90 && p.b < 90;
  }
  EXPECT_TRUE(darkText);
  // The life bar is full (crimson) and the scene window darker than the text box.
  const auto bar = designPixel(img, 300, 530);
  EXPECT_GT(bar.r, 120);
  EXPECT_LT(bar.g, 90);
  const auto scene = designPixel(img, 480, 300);
  EXPECT_LT(scene.r + scene.g + scene.b, 300);
}

TEST(WindowRun, TheAdventureScreenIsLetterboxedWithAPaleTextBox) { expectAdventureScreen(kOffscreen); }

TEST(WindowRun, TheGlRendererDrawsTheSame) {
  TempDir probe;
  const Shot s = shoot(probe, "", "960x600", {"--verbose"}, 2, kOffscreenGl);
  if (s.run.err.find("opengl renderer") == std::string::npos) GTEST_SKIP() << "no GL renderer here: " << s.run.err;
  expectAdventureScreen(kOffscreenGl);
}

TEST(WindowRun, ATallWindowHasBarsAboveAndBelow) {
  TempDir dir;
  const Shot s = shoot(dir, "", "600x900", {}, 30);
  ASSERT_EQ(s.run.exitCode, 0) << s.run.err;
  ASSERT_TRUE(s.png);
  const PngImage& img = *s.png;
  for (int x : {5, img.width / 2, img.width - 5}) {
    EXPECT_TRUE(black(img.at(x, 3))) << x;
    EXPECT_TRUE(black(img.at(x, img.height - 4))) << x;
  }
  // The title is drawn in between: the logo's pale letters lie around the middle.
  bool lit = false;
  for (int x = 0; x < img.width && !lit; ++x) lit = pale(designPixel(img, static_cast<float>(x) * 960 / static_cast<float>(img.width), 250));
  EXPECT_TRUE(lit);
}

TEST(WindowRun, TextIsRenderedOnceNotEveryFrame) {
  TempDir shortRun, longRun;
  const Shot a = shoot(shortRun, kToFirstHub, "480x300", {"--verbose"}, 2);
  const Shot b = shoot(longRun, kToFirstHub, "480x300", {"--verbose"}, 20);
  ASSERT_EQ(a.run.exitCode, 0) << a.run.err;
  ASSERT_EQ(b.run.exitCode, 0) << b.run.err;
  const long fewFrames = textsRendered(a.run.err), manyFrames = textsRendered(b.run.err);
  ASSERT_GT(fewFrames, 0) << a.run.err;
  EXPECT_EQ(fewFrames, manyFrames) << "more frames of the same screen rendered text again";
}

TEST(WindowRun, AMissingFontFallsBackToASystemFaceAndSaysWhich) {
  TempDir dir;
  fs::create_directories(dir.path() / "assets/fonts");
  const Shot plain = shoot(dir, "", "960x600", {"--verbose", "--assets", dir / "assets"});
  ASSERT_EQ(plain.run.exitCode, 0) << plain.run.err;
  EXPECT_NE(plain.run.err.find("font: AozoraMincho-bold.ttf is not in the assets; using "), std::string::npos)
      << plain.run.err;

  // A font file that is not a font: said so, and the system face is used instead.
  std::ofstream(dir / "assets/fonts/AozoraMincho-bold.ttf") << "not a font";
  TempDir again;
  const Shot broken = shoot(again, "", "960x600", {"--verbose", "--assets", dir / "assets"});
  ASSERT_EQ(broken.run.exitCode, 0) << broken.run.err;
  EXPECT_NE(broken.run.err.find("cannot be read"), std::string::npos) << broken.run.err;
  EXPECT_NE(broken.run.err.find("is not in the assets; using "), std::string::npos) << broken.run.err;
}

TEST(WindowRun, AssetFilesOfTheGamesNamesAreDrawnWhenPresent) {
  TempDir dir;
  const fs::path assets = dir.path() / "assets";
  fs::create_directories(assets / "images");
  // A plain picture (in a subfolder), a frame cut from its sprite sheet, a bitmap font.
  writeBmp((assets / "images/gameback.png").string(), 960, 600, {20, 160, 40});
  writeBmp((assets / "sheet.png").string(), 256, 128, {30, 60, 220});
  std::ofstream(assets / "GSBatch_UntitledSheet.plist")
      << "<plist><dict><key>frames</key><dict><key>basebutton.png</key><dict><key>frame</key>"
         "<string>{{0,0},{204,70}}</string></dict></dict><key>metadata</key><dict>"
         "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
  writeBmp((assets / "numpage.png").string(), 64, 64, {230, 20, 230});
  std::string fnt = "info face=\"n\" size=20\ncommon lineHeight=24 base=20 scaleW=64 scaleH=64 pages=1\n"
                    "page id=0 file=\"numpage.png\"\n";
  for (int ch : {32, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57})
    fnt += "char id=" + std::to_string(ch) + " x=0 y=0 width=18 height=22 xoffset=0 yoffset=1 xadvance=18 page=0\n";
  std::ofstream(assets / "num-fnt.fnt") << fnt;

  const Shot s = shoot(dir, kToFirstHub, "480x300", {"--assets", assets.string()});
  ASSERT_EQ(s.run.exitCode, 0) << s.run.err;
  ASSERT_TRUE(s.png);
  const auto frame = designPixel(*s.png, 236, 184);
  EXPECT_TRUE(frame.g > 130 && frame.r < 60) << frame.r << "," << frame.g << "," << frame.b;
  const auto plate = designPixel(*s.png, 10, 468);
  EXPECT_TRUE(plate.b > 180 && plate.r < 80) << plate.r << "," << plate.g << "," << plate.b;
  const auto life = designPixel(*s.png, 480, 531);  // the life numbers in the bitmap font
  EXPECT_TRUE(life.r > 180 && life.b > 180 && life.g < 80) << life.r << "," << life.g << "," << life.b;
}

TEST(WindowRun, AScriptLineThatNamesNothingFailsTheRun) {
  TempDir dir;
  const Shot s = shoot(dir, "どこにもない\n", "960x600");
  EXPECT_EQ(s.run.exitCode, 1);
  EXPECT_NE(s.run.err.find("どこにもない"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
}


namespace {

// Title → creation → the whole first-run help → a place and its battle → the settings
// (volume changed, then the help from them, closed by back) → the bottom of darkness,
// retiring, the game over → the title, where back asks and いいえ, then はい, answer.
// Keys only: focus moves and presses; "repeat" holds the key down with auto-repeat.
const std::vector<std::string> kKeyboardPlay = {
    "key Return",                                                   // スタート (focus starts there)
    "key Tab", "key Return",                                        // ダイス → 闇へ
    "key Return repeat", "key Return repeat", "key Return repeat", "key Return repeat",
    "key Return repeat", "key Return repeat", "key Return repeat",  // seven help pages, one each
    "key Down", "key Down", "key Down", "key Return",                // the fourth place
    "key Return", "key Return", "key Return",                        // 振り返る, two blows
    "key Return", "key Return",                                     // 旅を続ける, ふぅ……
    "key F2", "key Down", "key Left", "key Return",                  // settings: 音楽 100 → 90 → 80
    "key Down", "key Down", "key Down", "key Down", "key Down", "key Down",
    "key Down", "key Return", "key Return", "key Escape",            // ヘルプ, a page, back closes it
    "key Down", "key Down", "key Return",                            // the bottom of darkness
    "key Right", "key Return", "key Return",                         // ここで眠ろう……, 眠る
    "key Down", "key Return", "key Right", "key Return",             // 引退する, 引退する
    "key Return", "key Down", "key Return",                          // 終わる, タイトルへ
    "key Escape", "key Return",                                     // the question, いいえ
    "key Escape", "key Left", "key Return",                          // the question, はい
};
// What the play-through must have pressed, in order.
const std::vector<int> kPlayPresses = {
    TitleScene::kStartTag, kHelpNextTag,   kHelpNextTag,   kHelpNextTag,   kHelpNextTag,   kHelpNextTag,
    kHelpNextTag,          kHelpNextTag,   kChoiceTag + 3, kChoiceTag,     kChoiceTag,     kChoiceTag,
    kChoiceTag + 4,        kChoiceTag,     kVolumeTag,     kHelpTag,       kHelpNextTag,   kChoiceTag + 2,
    kChoiceTag + 4,        kChoiceTag + 4, kChoiceTag + 7, kChoiceTag + 4, kChoiceTag + 4, kToTitleTag};

// The same play on a gamepad, plugged in first and once out and in again on the way.
std::vector<std::string> padPlay() {
  const std::map<std::string, std::string> pad = {
      {"key Return", "pad a"},       {"key Return repeat", "pad a"}, {"key Tab", "pad dpright"},
      {"key Down", "pad dpdown"},    {"key Up", "pad stick up"},     {"key Right", "pad dpright"},
      {"key Left", "pad stick left"}, {"key Escape", "pad b"},        {"key F2", "pad start"}};
  std::vector<std::string> lines{"pad plug"};
  for (size_t i = 0; i < kKeyboardPlay.size(); ++i) {
    if (i == 23) lines.insert(lines.end(), {"pad unplug", "pad plug"});  // after the volume
    lines.push_back(pad.at(kKeyboardPlay[i]));
  }
  return lines;
}

std::vector<int> pressesIn(const std::string& err) {
  std::vector<int> tags;
  static const std::regex kPress("TAG_NUM is : (\\d+)");
  for (auto it = std::sregex_iterator(err.begin(), err.end(), kPress); it != std::sregex_iterator(); ++it)
    tags.push_back(std::stoi((*it)[1]));
  return tags;
}

engine::PrefMap savedValues(const TempDir& dir) {
  auto opened = engine::openSqliteStore(dir / "data/kurogiri.sqlite3");
  return opened.backend ? opened.backend->loadAll() : engine::PrefMap{};
}

}  // namespace

TEST(WindowRun, AWholePlayByKeyboardOnlyAndByGamepadOnly) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
  } plays[] = {{"keyboard", kKeyboardPlay}, {"gamepad", padPlay()}};
  for (const auto& play : plays) {
    SCOPED_TRACE(play.name);
    TempDir dir;
    std::string input;
    for (const auto& l : play.lines) input += l + "\n";
    std::ofstream(dir / "input.txt") << input;
    const ProgramRun run =
        runProgram({"--seed", "5", "--data-dir", dir / "data", "--input", dir / "input.txt", "--trace"}, "", kOffscreen);
    // はい ends the program as a success, with the run saved.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(pressesIn(run.err), kPlayPresses) << run.err;
    const auto asked = run.err.find("quit : asked"), no = run.err.find("quit : no"), yes = run.err.find("quit : yes");
    ASSERT_NE(yes, std::string::npos) << run.err;
    EXPECT_LT(asked, no);
    EXPECT_LT(no, yes);
    const engine::PrefMap saved = savedValues(dir);
    ASSERT_TRUE(saved.count(storekey::kVolume));
    EXPECT_FLOAT_EQ(std::get<float>(saved.at(storekey::kVolume)), 0.2f);
    EXPECT_EQ(std::get<bool>(saved.at(storekey::kContinue)), false);
    EXPECT_EQ(std::get<int>(saved.at(storekey::kRecord)), 1);
    if (std::string(play.name) == "gamepad") {
      EXPECT_NE(run.err.find("gamepad: unplugged"), std::string::npos);
      const std::regex plugged("plugged in");
      EXPECT_EQ(std::distance(std::sregex_iterator(run.err.begin(), run.err.end(), plugged), std::sregex_iterator()), 2);
    }
  }
}

TEST(WindowRun, TheFocusMarkIsDrawnOnTheFocusedButtonOnly) {
  auto gold = [](PngImage::Pixel p) { return p.r == 255 && p.g == 200 && p.b == 60; };
  // Gold pixels in a design rectangle around a point.
  auto goldNear = [&](const PngImage& img, float x, float y, float rx, float ry) {
    int n = 0;
    for (float dy = -ry; dy <= ry; dy += 1)
      for (float dx = -rx; dx <= rx; dx += 1) n += gold(designPixel(img, x + dx, y + dy)) ? 1 : 0;
    return n;
  };
  const struct {
    std::string keys;
    int marked;  // choice button 1..4 that carries the mark, 0 for none
  } cases[] = {
      {"", 0},                            // played by captions, as a click would: no mark
      // The first key shows the mark where the focus is; each further one moves it down.
      {"key Down\nkey Down\nkey Down\n", 3},
      // The help opened and closed by keys: the mark is back where the focus was.
      {"key F1\nkey Escape\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TempDir dir;
    const Shot s = shoot(dir, kToFirstHub + c.keys, "960x600");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.err;
    ASSERT_TRUE(s.png);
    for (int b = 1; b <= 4; ++b) {
      const float y = 0.78f * 600 - 80.0f * static_cast<float>(b - 1);
      const int n = goldNear(*s.png, 102, y, 110, 40);
      if (b == c.marked)
        EXPECT_GT(n, 200) << "button " << b;
      else
        EXPECT_EQ(n, 0) << "button " << b;
    }
  }
}

// The quit question dims the screen behind it evenly from edge to edge: the side
// buttons at the window's edge as much as the ones beside the dialog.
TEST(WindowRun, TheQuitQuestionDimsTheWholeScreenEvenly) {
  TempDir plain, asked;
  const Shot hub = shoot(plain, kToFirstHub, "960x600");
  const Shot dim = shoot(asked, std::string(kToFirstHub) + "key Escape\n", "960x600");
  ASSERT_TRUE(hub.png && dim.png) << hub.run.err << dim.run.err;
  std::vector<double> ratios;
  for (float x : {12.0f, 40.0f, 70.0f, 100.0f, 140.0f, 180.0f, 820.0f, 860.0f, 900.0f, 948.0f})
    for (float y : {468.0f, 388.0f, 308.0f, 228.0f}) {
      const auto a = designPixel(*hub.png, x, y), b = designPixel(*dim.png, x, y);
      const int lit = a.r + a.g + a.b;
      if (lit < 150) continue;  // too dark to tell a dim from none
      ratios.push_back(static_cast<double>(b.r + b.g + b.b) / lit);
    }
  ASSERT_GE(ratios.size(), 10u);
  const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
  EXPECT_LT(*high, 0.3) << "the screen behind the question is not dimmed";
  EXPECT_LT(*high - *low, 0.06) << "the dim has an edge";
}

// The help's buttons lie on its parchment: around and between them, and under the
// page's foot, the paper shows and nothing of the screen.
TEST(WindowRun, TheHelpButtonsSitOnItsParchment) {
  TempDir dir;
  const Shot help = shoot(dir, std::string(kToFirstHub) + "key F1\n", "960x600");
  ASSERT_TRUE(help.png) << help.run.err;
  for (const auto& [x, y] : std::vector<std::pair<float, float>>{
           {480, 95}, {480, 60}, {280, 56}, {680, 56}, {60, 95}, {900, 95}, {60, 300}, {900, 500}, {480, 120}}) {
    const auto p = designPixel(*help.png, x, y);
    EXPECT_TRUE(pale(p)) << x << "," << y << ": " << p.r << " " << p.g << " " << p.b;
  }
}

#endif  // KUROGIRI_NO_WINDOW
