// SPDX-License-Identifier: MIT
#include "platform/standin/art/IconPainter.h"

#include "platform/standin/art/Palette.h"
#include "platform/standin/art/Silhouette.h"

namespace {

constexpr float kSide = 128;  // the icon is drawn in these points whatever its pixel size
constexpr float kCorner = 24;
constexpr std::uint64_t kFogSeed = 0x6b75726f67697269ULL;
constexpr int kSmallPixels = 32;  // up to this size the icon is the simpler drawing

void tile(Canvas& c) {
  const auto outline = Canvas::roundRectPoints(2, 2, kSide - 4, kSide - 4, kCorner);
  c.polygon(outline, palette::kVoid);
  c.verticalGradient(2, 2, kSide - 4, kSide - 4, palette::kSlate.withAlpha(0.9f), palette::kVoid.withAlpha(0.2f));
}

void moon(Canvas& c) {
  c.glow(80, 44, 46, 46, palette::kCrimson.withAlpha(0.55f));
  c.ellipse(80, 44, 22, 22, palette::kEmber.scaled(0.9f));
  c.ellipse(86, 40, 19, 19, palette::kCrimson.scaled(0.55f));  // the shadow that makes a crescent
}

// A wanderer in a wide straw hat and a long cloak, his blade held low.
void wanderer(Canvas& c) {
  Silhouette s;
  s.add({{30, 50}, {44, 42}, {52, 34}, {60, 42}, {74, 50}, {52, 48}});                // the hat
  s.ellipse(52, 52, 6.5f, 6.5f);                                                       // head in its shade
  s.add({{42, 56}, {62, 56}, {70, 84}, {76, 116}, {62, 112}, {52, 118}, {40, 112}, {28, 116}, {34, 84}});  // cloak
  s.limb({62, 62}, {70, 80}, 5.5f, 4.2f);                                              // arm to the hilt
  s.draw(c, palette::kVoid, palette::kMist.withAlpha(0.8f), {1.4f, -1.2f});
  c.line({69, 80}, {100, 114}, 1.8f, palette::kIronLight);                            // the blade, catching the moon
  c.line({66, 77}, {72, 83}, 2.4f, palette::kVoid);                                    // hilt in the hand
  c.ellipse(55, 52, 1.4f, 0.9f, palette::kEmber);                                      // one eye under the hat
}

// The same picture for 16 to 32 pixels, where a point is a fraction of a pixel: a thick
// crescent, the wanderer as one bold shape (hat and cloak) with a blade wide enough to
// show, and a smooth fog band in place of the noise, which would only blur at this size.
void smallPicture(Canvas& c) {
  c.glow(88, 36, 36, 36, palette::kCrimson.withAlpha(0.45f));
  c.ellipse(88, 36, 24, 24, palette::kEmber.scaled(0.95f));
  c.ellipse(98, 28, 20, 20, palette::kCrimson.scaled(0.45f));
  c.glow(46, 88, 62, 46, palette::kHaze.withAlpha(0.8f));  // pale fog behind him, so the dark shape reads
  Silhouette s;
  s.add({{8, 64}, {34, 52}, {44, 36}, {54, 52}, {80, 64}, {44, 62}});     // the hat, wide
  s.add({{28, 62}, {60, 62}, {70, 92}, {78, 126}, {10, 126}, {18, 92}});  // cloak to the ground
  s.draw(c, palette::kVoid, palette::kMist.withAlpha(0.9f), {3.5f, -3.0f});
  c.line({60, 84}, {104, 122}, 8.0f, palette::kIronLight);  // the blade
  c.verticalGradient(2, 100, kSide - 4, kSide - 102, palette::kAsh.withAlpha(0), palette::kAsh.withAlpha(0.8f));
}

void fullPicture(Canvas& c) {
  moon(c);
  c.fog(kFogSeed, 30, palette::kHaze.withAlpha(0.5f), 0.5f);
  wanderer(c);
  // The fog he stands in swallows his feet.
  c.fog(kFogSeed + 1, 20, palette::kMist.withAlpha(0.35f), 0.7f, 96, kSide);
  c.verticalGradient(2, 104, kSide - 4, kSide - 106, palette::kAsh.withAlpha(0), palette::kAsh.withAlpha(0.9f));
}

}  // namespace

Canvas IconPainter::paint(int pixels) {
  Canvas c(kSide, kSide, static_cast<float>(pixels) / kSide);
  tile(c);
  if (pixels <= kSmallPixels)
    smallPicture(c);
  else
    fullPicture(c);
  // Keep the tile's rounded corners clear after the fog and grain.
  Canvas mask(kSide, kSide, c.scale());
  mask.polygon(Canvas::roundRectPoints(2, 2, kSide - 4, kSide - 4, kCorner), palette::kWhite);
  c.multiplyAlpha(mask);
  return c;
}
