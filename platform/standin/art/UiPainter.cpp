// SPDX-License-Identifier: MIT
#include "platform/standin/art/UiPainter.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "game/text/HelpPages.h"
#include "game/text/ImageCaptions.h"
#include "platform/standin/art/Palette.h"
#include "game/text/PictureText.h"
#include "platform/standin/art/StandInArt.h"

using namespace palette;

namespace {

// Paints one interface picture onto a canvas, chosen by its name. paint() at the end tests exact
// names first and prefixes after them, then hands the canvas to one helper; a name that matches
// nothing gets a dim plate. The helpers keep no state between calls: what they share is the
// palette, the layout constants in UiPainter and a few building blocks such as ironPanel() and
// parchment(). Within a helper the order of calls is the order of layers, so a later shape covers
// an earlier one and an erase cuts through what has been painted so far. The seed goes only to
// fog, grain and the stains of the parchment.
constexpr float kPi = std::numbers::pi_v<float>;
// down() measures from this height, so frame() and lifeBar() line up only on a canvas 600 units
// high.
constexpr float kDesignHeight = 600;

// substr clamps the length, so a name shorter than the prefix just compares unequal.
bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// The size test must come first: without it the unsigned subtraction would wrap for a short name
// and substr would throw.
bool ends(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }
bool pressedName(std::string_view s) { return ends(s, "_p") || ends(s, "_p.png") || s == "select_on.png"; }

// Design y (up from the bottom) to picture y (down from the top) for full-screen pictures.
float down(float designY) { return kDesignHeight - designY; }

// Nested shapes make the edge: a dark outline, a lighter rim, then the iron body. The body starts
// 1.5 below the rim at the top but ends only 0.5 above it at the bottom, so the panel looks lit
// from above. A true light flag only strengthens that rim.
void ironPanel(Canvas& c, float x, float y, float w, float h, float r, std::uint64_t seed, bool light) {
  c.roundRect(x, y, w, h, r, kVoid);
  c.roundRect(x + 1, y + 1, w - 2, h - 2, r, kIronLight.withAlpha(light ? 0.55f : 0.3f));
  c.roundRect(x + 2, y + 2.5f, w - 4, h - 4, r, kIron);
  c.verticalGradient(x + 3, y + 3, w - 6, h - 6, kSlate.withAlpha(0.9f), kAsh.withAlpha(0.9f));
  c.fog(seed, h * 0.6f, kHaze.withAlpha(0.12f), 0.5f, y, y + h);
}

void parchment(Canvas& c, float x, float y, float w, float h, std::uint64_t seed) {
  c.roundRect(x, y, w, h, 6, Rgba{0.32f, 0.27f, 0.2f, 1});
  c.roundRect(x + 2, y + 2, w - 4, h - 4, 5, kParchmentShade);
  c.roundRect(x + 4, y + 4, w - 8, h - 8, 4, kParchment);
  c.glow(x + w / 2, y + h / 2, w * 0.7f, h * 0.9f, Rgba{0.93f, 0.9f, 0.8f, 0.5f});
  // Stains and fibres of old paper, kept faint so dark text stays easy to read.
  for (int i = 0; i < 5; ++i) {
    // Each stain takes its place from overlapping bytes of the seed: u from bits 8i to 8i+7, v
    // from four bits higher. With the low bits 0x4C0 and i = 0, u is 0xC0 / 255 = 0.75 and v is
    // 0x4C / 255 = 0.30. The last stain reads up to bit 43, so higher bits change nothing here.
    const float u = static_cast<float>((seed >> (i * 8)) & 0xFF) / 255.0f;
    const float v = static_cast<float>((seed >> (i * 8 + 4)) & 0xFF) / 255.0f;
    c.glow(x + w * u, y + h * v, w * 0.12f, h * 0.2f, kParchmentShade.withAlpha(0.18f));
  }
}

void caption(Canvas& c, const std::string& text, float size, const Rgba& col) {
  c.textWithHalo(text, c.width() / 2, c.height() / 2, size, col, kVoid.withAlpha(0.9f), Canvas::Align::Center);
}

void frame(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  c.verticalGradient(0, 0, W, H, kAsh, kVoid);
  c.fog(seed, 60, kHaze.withAlpha(0.1f), 0.45f);
  c.grain(seed, 0.02f);
  // The top strip where money and fragments are shown.
  c.rect(0, 0, W, 44, kIron);
  c.line({0, 44}, {W, 44}, 1.2f, kIronLight.withAlpha(0.35f));
  c.line({0, 46}, {W, 46}, 1, kCrimson.withAlpha(0.6f));
  // Design height 579 becomes y = 21, which puts the coin of radius 11 inside the 44 high strip.
  c.ellipse(52, down(579), 11, 11, kGoldDeep);
  c.ellipse(52, down(579), 8.5f, 8.5f, kGold);
  c.text("G", 52, down(579), 12, kGoldDeep, Canvas::Align::Center);
  // Read-out panels left and right of the text box.
  for (float x : {4.0f, UiPainter::kTextBoxRight + 4}) {
    // The test on x tells the two panels apart. The left one runs from 4 to 222, six short of the
    // text box at 228; the right one starts at 756 and is 956 - 756 = 200 wide.
    const float w = x < 100 ? UiPainter::kTextBoxLeft - 10 : 956 - x;
    c.roundRect(x, down(192), w, 186, 6, kVoid.withAlpha(0.6f));
    c.roundRect(x + 1, down(191), w - 2, 184, 6, kIron.withAlpha(0.6f));
  }
  // Bezel around the scene window and the life bar.
  const float wx = UiPainter::kWindowLeft, wy = down(UiPainter::kWindowTop);
  const float ww = UiPainter::kWindowRight - wx, wh = UiPainter::kWindowTop - UiPainter::kWindowBottom;
  // The bezels are filled shapes that cover the openings too; the cuts at the end of the function
  // turn them into frames. In picture coordinates the window is 208 to 752 across and 82 to 408
  // down.
  c.roundRect(wx - 6, wy - 6, ww + 12, wh + 12, 9, kVoid);
  c.roundRect(wx - 3, wy - 3, ww + 6, wh + 6, 8, kIronLight.withAlpha(0.45f));
  const float bx = UiPainter::kLifeBarLeft, by = down(UiPainter::kLifeBarTop);
  const float bw = UiPainter::kLifeBarRight - bx, bh = UiPainter::kLifeBarTop - UiPainter::kLifeBarBottom;
  c.roundRect(bx - 5, by - 4, bw + 10, bh + 8, 6, kVoid);
  c.roundRect(bx - 2, by - 2, bw + 4, bh + 4, 4, kIronLight.withAlpha(0.4f));
  // One crimson accent at each top corner of the window.
  for (float x : {wx - 6, wx + ww + 6}) c.polygon({{x, wy - 14}, {x + 7, wy - 6}, {x, wy + 2}, {x - 7, wy - 6}}, kCrimson);
  // The text box: pale parchment, its text is dark grey.
  parchment(c, UiPainter::kTextBoxLeft, down(UiPainter::kTextBoxTop), UiPainter::kTextBoxRight - UiPainter::kTextBoxLeft,
            UiPainter::kTextBoxTop - UiPainter::kTextBoxBottom, seed);
  // Cut last, so nothing painted after leaks into the scene.
  c.erase(Canvas::roundRectPoints(wx, wy, ww, wh, 6));
  // The life bar's opening runs from y = 56 to 78, while the window's bezel starts at 76, so this
  // cut also clears the overlap. The cut before it likewise removes the parchment's glow, which is
  // centred at y = 501 with a vertical radius of 160 and so reaches above the window's lower edge
  // at 408.
  c.erase(Canvas::roundRectPoints(bx, by, bw, bh, 3));
}

// Drawn at the same full-screen coordinates as the opening cut in frame(), from the same
// constants, so the two pictures match when laid over each other. Move the bar by changing the
// constants, not the numbers here.
void lifeBar(Canvas& c) {
  const float bx = UiPainter::kLifeBarLeft, by = down(UiPainter::kLifeBarTop);
  const float bw = UiPainter::kLifeBarRight - bx, bh = UiPainter::kLifeBarTop - UiPainter::kLifeBarBottom;
  c.verticalGradient(bx, by, bw, bh, Rgba{0.85f, 0.2f, 0.2f, 1}, Rgba{0.35f, 0.02f, 0.05f, 1});
  c.rect(bx, by + 2, bw, 3, Rgba{1.0f, 0.6f, 0.55f, 0.45f});
  // Nine marks divide the bar into ten equal parts of 58.5. Counting from 1 to 9 leaves both ends
  // unmarked; the first mark is at 185 + 58.5 = 243.5.
  for (int i = 1; i < 10; ++i) c.rect(bx + bw * static_cast<float>(i) / 10, by, 1, bh, kVoid.withAlpha(0.35f));
}

// Unlike lifeBar(), this fills the canvas whatever its size, with a dark edge on the left side
// only.
void damageBar(Canvas& c) {
  c.verticalGradient(0, 0, c.width(), c.height(), Rgba{0.1f, 0.09f, 0.12f, 1}, Rgba{0.03f, 0.03f, 0.04f, 1});
  c.rect(0, 0, 2, c.height(), kVoid);
}

void plate(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  ironPanel(c, 0, 0, W, H, 7, seed, true);
  c.line({8, 4}, {W - 8, 4}, 1, kMist.withAlpha(0.25f));
  // Four rivets, each 9 in from its two nearest edges. The small highlight is shifted up and left
  // to agree with the light on the rim.
  for (float x : {9.0f, W - 9})
    for (float y : {9.0f, H - 9}) {
      c.ellipse(x, y, 2.6f, 2.6f, kVoid);
      c.ellipse(x - 0.5f, y - 0.5f, 1.6f, 1.6f, kIronLight.withAlpha(0.7f));
    }
}

// Every layer is translucent and there is no solid base, so whatever lies under this picture shows
// through.
void pressedPlate(Canvas& c) {
  const float W = c.width(), H = c.height();
  c.roundRect(0, 0, W, H, 7, kMist.withAlpha(0.55f));
  c.roundRect(2, 2, W - 4, H - 4, 6, kHaze.withAlpha(0.35f));
  c.glow(W / 2, H / 2, W * 0.6f, H * 0.7f, kWhite.withAlpha(0.25f));
}

// The width serves for both axes, so the canvas should be square. The teeth reach 0.34 x 1.32 =
// 0.45 of the width from the centre, which just fits.
void gear(Canvas& c, bool pressed) {
  const float W = c.width(), r = W * 0.34f;
  const Rgba col = pressed ? kMist : kIronLight;
  if (pressed) c.glow(W / 2, W / 2, W / 2, W / 2, kMist.withAlpha(0.4f));
  std::vector<Pt> teeth;
  for (int i = 0; i < 32; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 32;
    // Points alternate in pairs: 0 and 1 lie on the outer radius, 2 and 3 on the inner one, and so
    // on. Four points to a tooth make eight flat-topped teeth out of 32.
    const float rr = (i / 2) % 2 ? r : r * 1.32f;
    teeth.push_back({W / 2 + std::cos(a) * rr, W / 2 + std::sin(a) * rr});
  }
  c.polygon(teeth, kVoid);
  // The same points are pulled in to 90 % around the centre, so the dark shape must already be
  // painted; what stays visible of it is the outline.
  for (auto& p : teeth) {
    p.x = W / 2 + (p.x - W / 2) * 0.9f;
    p.y = W / 2 + (p.y - W / 2) * 0.9f;
  }
  c.polygon(teeth, col);
  c.ellipse(W / 2, W / 2, r * 0.42f, r * 0.42f, kVoid);
}

void fragment(Canvas& c) {
  const float W = c.width(), H = c.height();
  c.glow(W / 2, H / 2, W / 2, H / 2, kHaze.withAlpha(0.7f));
  c.polygon({{W * 0.5f, H * 0.08f}, {W * 0.72f, H * 0.4f}, {W * 0.6f, H * 0.92f}, {W * 0.34f, H * 0.78f}, {W * 0.3f, H * 0.36f}},
            Rgba{0.12f, 0.1f, 0.22f, 1});
  c.polygon({{W * 0.5f, H * 0.12f}, {W * 0.66f, H * 0.4f}, {W * 0.5f, H * 0.5f}, {W * 0.36f, H * 0.38f}}, kHaze.scaled(1.3f));
  c.glow(W * 0.5f, H * 0.5f, W * 0.12f, H * 0.12f, kMist.withAlpha(0.8f));
}

void glint(Canvas& c) {
  const float W = c.width(), H = c.height();
  c.glow(W / 2, H / 2, W / 2, H * 0.12f, kWhite.withAlpha(0.9f));
  c.glow(W / 2, H / 2, W * 0.2f, H * 0.2f, kWhite.withAlpha(0.6f));
}

void burst(Canvas& c) {
  const float W = c.width(), H = c.height();
  c.glow(W / 2, H / 2, W / 2, H / 2, kWhite);
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 12;
    // The rays are scaled by width and height separately, so on an oblong canvas they follow an
    // ellipse and still end at the edges.
    c.line({W / 2, H / 2}, {W / 2 + std::cos(a) * W / 2, H / 2 + std::sin(a) * H / 2}, 1.5f, kWhite.withAlpha(0.7f));
  }
}

void elixir(Canvas& c) {
  // Drawn in the left part: the count is written just to the right of the centre.
  const float H = c.height();
  // A fixed distance rather than a share of the width: the flask spans 2 to 20 however wide the
  // canvas is.
  const float cx = 11;
  c.glow(cx, H * 0.6f, 12, 12, kEmber.withAlpha(0.5f));
  c.rect(cx - 3, H * 0.1f, 6, H * 0.3f, kMist.withAlpha(0.85f));
  c.ellipse(cx, H * 0.62f, 9, 10, kMist.withAlpha(0.9f));
  c.ellipse(cx, H * 0.66f, 7, 7.5f, kEmber);
  c.rect(cx - 4, H * 0.06f, 8, 4, kGoldDeep);
}

void keyIcon(Canvas& c) {
  const float H = c.height();
  c.ellipse(8, H * 0.5f, 6.5f, 6.5f, kGold);
  c.erase(Canvas::ellipsePoints(8, H * 0.5f, 3, 3));
  // The shaft begins at 13 while the ring reaches 14.5, so they join without a gap. The sizes
  // across are fixed, and the key needs a canvas at least 23.5 wide.
  c.rect(13, H * 0.5f - 2, 10, 4, kGold);
  c.rect(18, H * 0.5f + 1, 2.5f, 5, kGold);
  c.rect(21, H * 0.5f + 1, 2.5f, 4, kGold);
}

void lock(Canvas& c) {
  const float W = c.width(), H = c.height();
  c.glow(W / 2, H / 2, W / 2, H / 2, kVoid.withAlpha(0.8f));
  // The shackle's ends go down to half the height, below the body's top at 0.45, and the body is
  // painted afterwards to hide them.
  c.polyline({{W * 0.32f, H * 0.5f}, {W * 0.32f, H * 0.3f}, {W * 0.5f, H * 0.16f}, {W * 0.68f, H * 0.3f}, {W * 0.68f, H * 0.5f}},
             W * 0.09f, kIronLight);
  c.roundRect(W * 0.22f, H * 0.45f, W * 0.56f, H * 0.42f, 5, kIronLight);
  c.roundRect(W * 0.25f, H * 0.48f, W * 0.5f, H * 0.36f, 4, kIron);
  c.ellipse(W / 2, H * 0.62f, W * 0.06f, W * 0.06f, kVoid);
  c.rect(W / 2 - W * 0.025f, H * 0.62f, W * 0.05f, H * 0.13f, kVoid);
}

// The parchment only: what lies behind is dimmed by the dialog's own veil, which covers
// the whole window whatever size the dialog is drawn at.
void dialog(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  // The sheet has a fixed size of 560 x 440 around the centre, so on a canvas 600 high it covers y
  // = 80 to 520.
  parchment(c, W / 2 - 280, H / 2 - 220, 560, 440, seed);
  c.rect(W / 2 - 260, H / 2 - 210, 520, 1.5f, kCrimson.withAlpha(0.7f));
  c.rect(W / 2 - 260, H / 2 + 208, 520, 1.5f, kCrimson.withAlpha(0.7f));
}

// The picture lies at the dialog's centre, just above its buttons: the words sit in its
// upper part so they read as the dialog's heading, clear of the buttons.
void deleteQuestion(Canvas& c) {
  // Only words are painted, with no ground of their own; the dark ink relies on something pale
  // beneath.
  const float W = c.width(), H = c.height();
  c.text(PictureText::kDeleteQuestion, W / 2, H * 0.2f, 30, kInk, Canvas::Align::Center);
  c.text(PictureText::kDeleteWarning, W / 2, H * 0.58f, 20, kCrimson, Canvas::Align::Center);
}

void soulsDialog(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  // Here the sheet fills the canvas, unlike in dialog(), so the lines are placed as shares of its
  // height.
  parchment(c, 0, 0, W, H, seed);
  c.text(PictureText::kSoulsShort, W / 2, H * 0.2f, 26, kCrimson, Canvas::Align::Center);
  c.text(PictureText::kSoulsNeeded, W / 2, H * 0.36f, 18, kInk, Canvas::Align::Center);
  c.text(PictureText::kSoulsAdvice, W / 2, H * 0.84f, 18, kInk, Canvas::Align::Center);
}

void button(Canvas& c, const std::string& name, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  const bool pressed = pressedName(name);
  // Matching by prefix gives the pressed variants of these buttons the same crimson wash.
  const bool crimson = starts(name, "btn_chardelete") || starts(name, "btn_yami");
  ironPanel(c, 0, 0, W, H, std::min(W, H) * 0.2f, seed, true);
  if (crimson) c.roundRect(4, 4, W - 8, H - 8, std::min(W, H) * 0.18f, kCrimson.withAlpha(0.55f));
  if (pressed) c.roundRect(3, 3, W - 6, H - 6, std::min(W, H) * 0.18f, kMist.withAlpha(0.25f));
  const std::string text = ImageCaptions::forImage(name);
  // Names with this prefix get a drawn cross and return before the caption is painted.
  if (starts(name, "btn_x")) {
    c.line({W * 0.3f, H * 0.3f}, {W * 0.7f, H * 0.7f}, 4, pressed ? kWhite : kMist);
    c.line({W * 0.7f, H * 0.3f}, {W * 0.3f, H * 0.7f}, 4, pressed ? kWhite : kMist);
    return;
  }
  // Kana and kanji take three bytes each in UTF-8, so size() / 3 estimates the number of
  // characters. The smaller of two limits wins: on a 120 x 50 button, four characters get min(21,
  // 27) = 21, and eight get min(21, 13.5) = 13.5. The floor of 2 prevents division by zero for an
  // empty caption and keeps a single character from growing too large.
  caption(c, text, std::min(H * 0.42f, W / static_cast<float>(std::max<size_t>(text.size() / 3, 2)) * 0.9f),
          pressed ? kWhite : kMist);
}

// Behind the pages: the screen veiled, and one sheet of parchment under both the page
// (820 x 420, drawn 20 points above the centre) and its buttons (56 high, their centres
// 95 points above the bottom), so nothing of the screen shows between or under them.
void helpBase(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  c.fill(kVoid.withAlpha(0.94f));
  c.fog(seed, 80, kHaze.withAlpha(0.2f), 0.45f);
  c.rect(24, 24, W - 48, 1.5f, kIronLight.withAlpha(0.5f));
  c.rect(24, H - 26, W - 48, 1.5f, kIronLight.withAlpha(0.5f));
  c.text("ヘルプ", W / 2, 14, 18, kMist, Canvas::Align::Center);
  // On a screen 600 high the sheet covers y = 44 to 560. The page lies at 70 to 490 and the
  // buttons at 477 to 533, so both stay inside; across, the sheet reaches 440 to each side of the
  // centre and the page 410. Check these sums again if the page or the buttons move.
  parchment(c, W / 2 - 440, 44, 880, H - 44 - 40, seed);
}

void helpPage(Canvas& c, int n, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  parchment(c, 0, 0, W, H, seed);
  const HelpPage page = HelpPages::page(n, HelpPages::Controls::Window);
  c.text(std::string(page.title), 40, 42, 30, kCrimson);
  c.rect(40, 66, W - 80, 1.5f, kCrimson.withAlpha(0.6f));
  // Lines are set 46 apart with no check against the page's height. On a page 420 high the sixth
  // line is at 334 and the page count at 396, so longer texts need a smaller step.
  float y = 104;
  for (auto line : page.lines) {
    c.text(std::string(line), 48, y, 21, kInk);
    y += 46;
  }
  c.text(std::to_string(n) + " / " + std::to_string(HelpPages::kPages), W - 36, H - 24, 18, kInk, Canvas::Align::Right);
}

void chest(Canvas& c, bool open) {
  const float W = c.width(), H = c.height();
  const Rgba wood{0.2f, 0.14f, 0.1f, 1};
  c.glow(W / 2, H * 0.85f, W * 0.5f, H * 0.15f, kVoid.withAlpha(0.7f));
  if (open) {
    c.glow(W / 2, H * 0.45f, W * 0.5f, H * 0.45f, kGold.withAlpha(0.5f));
    c.polygon({{W * 0.1f, H * 0.45f}, {W * 0.9f, H * 0.45f}, {W * 0.85f, H * 0.08f}, {W * 0.15f, H * 0.08f}}, wood.scaled(0.8f));
    // The body is painted later and starts at 0.45 of the height, so only the upper part of this
    // gold strip stays visible, as a glimpse of what lies inside.
    c.rect(W * 0.1f, H * 0.42f, W * 0.8f, H * 0.08f, kGold);
  } else {
    c.roundRect(W * 0.08f, H * 0.12f, W * 0.84f, H * 0.38f, W * 0.12f, wood);
    c.rect(W * 0.08f, H * 0.38f, W * 0.84f, 4, kIronLight.withAlpha(0.7f));
  }
  c.rect(W * 0.08f, H * 0.45f, W * 0.84f, H * 0.45f, wood);
  // The bands end at 0.90 of the height in both states. Closed, they start at 0.12 and run over
  // the lid; open, they start at 0.45 and keep to the body.
  for (float x : {0.22f, 0.78f}) c.rect(W * x - 4, H * (open ? 0.45f : 0.12f), 8, H * (open ? 0.45f : 0.78f), kIronLight.withAlpha(0.6f));
  c.rect(W * 0.44f, H * 0.46f, W * 0.12f, H * 0.16f, kGoldDeep);
  c.ellipse(W * 0.5f, H * 0.53f, 3, 3, kVoid);
}

void revolver(Canvas& c, int spent) {
  const float W = c.width(), H = c.height(), r = W * 0.42f;
  c.glow(W / 2, H / 2, W / 2, H / 2, kHaze.withAlpha(0.35f));
  c.ellipse(W / 2, H / 2, r, r, kVoid);
  c.ellipse(W / 2, H / 2, r - 3, r - 3, kStone);
  c.ellipse(W / 2 - 4, H / 2 - 4, r * 0.8f, r * 0.8f, kStone.scaled(1.25f).withAlpha(0.4f));
  for (int i = 0; i < 6; ++i) {
    // Since y grows downwards, starting at -90 degrees puts the first chamber at the top and the
    // others follow clockwise, 60 degrees apart.
    const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 6;
    const float x = W / 2 + std::cos(a) * r * 0.58f, y = H / 2 + std::sin(a) * r * 0.58f;
    c.ellipse(x, y, r * 0.22f, r * 0.22f, kVoid);
    // The chambers are used up in that order: with spent = 2 the top one and the one to its right
    // are dark and four still show gold. Zero or less leaves all six loaded, and six or more
    // empties them all.
    if (i < spent) {
      c.ellipse(x, y, r * 0.16f, r * 0.16f, Rgba{0.06f, 0.02f, 0.03f, 1});
      c.glow(x, y, r * 0.22f, r * 0.22f, kCrimson.withAlpha(0.5f));
    } else {
      c.ellipse(x, y, r * 0.18f, r * 0.18f, kGoldDeep);
      c.ellipse(x - 1.5f, y - 1.5f, r * 0.1f, r * 0.1f, kGold);
    }
  }
  c.ellipse(W / 2, H / 2, r * 0.12f, r * 0.12f, kVoid);
}

void logo(Canvas& c) {
  const float W = c.width(), H = c.height();
  c.glow(W / 2, H * 0.46f, W * 0.42f, H * 0.42f, kCrimson.withAlpha(0.45f));
  c.glow(W / 2, H * 0.46f, W * 0.3f, H * 0.3f, kVoid.withAlpha(0.5f));
  // The stroke goes down before the lettering, so the characters and their halo stay on top of it.
  c.line({W * 0.18f, H * 0.82f}, {W * 0.82f, H * 0.78f}, 5, kCrimson);
  c.textWithHalo(PictureText::kLogo, W / 2, H * 0.44f, H * 0.62f, Rgba{0.9f, 0.9f, 0.95f, 1}, kVoid, Canvas::Align::Center);
  c.text("― く ろ ぎ り ―", W / 2, H * 0.92f, H * 0.09f, kMist.withAlpha(0.8f), Canvas::Align::Center);
}

void creationText(Canvas& c) {
  const float W = c.width();
  c.text(PictureText::kCreationTitle, W / 2, 40, 30, kMist.withAlpha(0.85f), Canvas::Align::Center);
  c.rect(W / 2 - 220, 66, 440, 1.5f, kCrimson.withAlpha(0.7f));
}

void jobText(Canvas& c, int job) {
  const float W = c.width(), H = c.height();
  c.roundRect(0, 0, W, H, 8, kVoid.withAlpha(0.55f));
  // The fade comes before the text, so that it thins out the lower part of the backing and leaves
  // the words at full strength.
  c.fadeAlphaVertically(H * 0.7f, H);
  const HelpPage about = HelpPages::job(job);
  c.text(std::string(about.title), 18, 30, 28, kMist);
  float y = 72;
  for (auto line : about.lines) {
    c.text(std::string(line), 22, y, 18, kMist.withAlpha(0.9f));
    y += 28;
  }
}

void selectFrame(Canvas& c, bool on) {
  const float W = c.width(), H = c.height();
  if (on) c.roundRect(4, 4, W - 8, H - 8, 14, kMist.withAlpha(0.18f));
  std::vector<Pt> outer = Canvas::roundRectPoints(2, 2, W - 4, H - 4, 14);
  c.polygon(outer, on ? kMist.withAlpha(0.9f) : kIronLight.withAlpha(0.7f));
  // The ring is a filled shape with its middle cut out: 2 to 6 from each edge remains, a border 4
  // wide, and the inside is left clear.
  c.erase(Canvas::roundRectPoints(6, 6, W - 12, H - 12, 11));
}

// Corner radius and fog follow the canvas's size, because this fallback has to suit any picture,
// large or small.
void dimPlate(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  c.roundRect(0, 0, W, H, std::min(W, H) * 0.1f, kAsh.withAlpha(0.8f));
  c.glow(W / 2, H / 2, W / 2, H / 2, kHaze.withAlpha(0.3f));
  c.fog(seed, std::max(W, H) / 4, kHaze.withAlpha(0.2f), 0.4f);
}

}  // namespace

// The order of the tests matters. "help_base.png" also begins with "help", so its exact test has
// to stay above that prefix, or it would be painted as a numbered page. Put new exact names above
// the prefix tests for the same reason.
void UiPainter::paint(Canvas& c, const std::string& name, std::uint64_t seed) {
  if (name == "gameback.png") return frame(c, seed);
  if (name == "hpbar") return lifeBar(c);
  if (name == "damagebar.png") return damageBar(c);
  if (name == "kuromaku.png" || name == "blackBack.png") return c.fill(kVoid);
  if (name == "siromaku.png") return c.fill(kWhite);
  // Returning at once leaves the canvas just as it was handed in.
  if (name == "toumei") return;
  if (name == "basebutton") return plate(c, seed);
  if (name == "select") return pressedPlate(c);
  if (name == "gear" || name == "gear_p") return gear(c, name == "gear_p");
  if (name == "keppen" || name == "keppen.png") return fragment(c);
  if (name == "brili") return glint(c);
  if (name == "whiteburst") return burst(c);
  if (name == "elixor") return elixir(c);
  if (name == "key") return keyIcon(c);
  if (name == "lock") return lock(c);
  if (name == "caution.png") return dialog(c, seed);
  if (name == "caution_char.png") return deleteQuestion(c);
  if (name == "caution0.png") return soulsDialog(c, seed);
  if (name == "help_base.png") return helpBase(c, seed);
  if (name == "hako_c.png" || name == "hako_o.png") return chest(c, name == "hako_o.png");
  if (name == "titlelogo.png") return logo(c);
  if (name == "CharaBackText") return creationText(c);
  if (name == "select_off.png" || name == "select_on.png") return selectFrame(c, name == "select_on.png");
  if (starts(name, "rou")) return revolver(c, PictureText::numberIn(name));
  if (starts(name, "help")) return helpPage(c, PictureText::numberIn(name), seed);
  if (starts(name, "CharaMake_")) return jobText(c, PictureText::numberIn(name));
  // Both prefixes are needed, as "btn_" does not begin with "bt_". The whole name is passed on
  // because button() reads its caption, colour and pressed state from it.
  if (starts(name, "btn_") || starts(name, "bt_")) return button(c, name, seed);
  dimPlate(c, seed);
}
