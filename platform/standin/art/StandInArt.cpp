// SPDX-License-Identifier: MIT
#include "platform/standin/art/StandInArt.h"

#include "game/text/PictureText.h"
#include "platform/standin/art/BackdropPainter.h"
#include "platform/standin/art/CreaturePainter.h"
#include "platform/standin/art/FigurePainter.h"
#include "platform/standin/art/Palette.h"
#include "platform/standin/art/ParticleEffect.h"
#include "platform/standin/art/UiPainter.h"

namespace {
// substr stops at the end of the name, so a name shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
}  // namespace

std::uint64_t StandInArt::seedOf(std::string_view name) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : name) {
    // Plain char may be signed; without the cast, bytes above 127 would sign-extend and the hash
    // would differ between platforms.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return ParticleEffect::mix(h, name.size(), 0xA57);
}

Canvas StandInArt::paint(const std::string& name, engine::Size size, float scale, GlyphSource* glyphs, int firstRow,
                         int rowCount) {
  Canvas c(size.width, size.height, scale, glyphs, firstRow, rowCount);
  // The seed depends on the name alone, not on size, scale or rows, so separate bands of one
  // picture get the same seed.
  const std::uint64_t seed = seedOf(name);
  // The first match wins, and UiPainter takes whatever no other test claims. "job3" has four
  // characters and goes to paintJob, while "job10" has five and falls through to the later tests.
  if (startsWith(name, "mob_")) {
    CreaturePainter::paint(c, PictureText::numberIn(name), seed);
  } else if (startsWith(name, "s_") || name == "e_1.png") {
    FigurePainter::paintSubPicture(c, name, seed);
  } else if (startsWith(name, "job") && name.size() == 4) {
    FigurePainter::paintJob(c, PictureText::numberIn(name), seed);
  } else if (BackdropPainter::paints(name)) {
    BackdropPainter::paint(c, name, seed);
  } else {
    UiPainter::paint(c, name, seed);
  }
  return c;
}

Canvas StandInArt::particle(int look, float size, float scale) {
  Canvas c(size, size, scale);
  const float r = size / 2;
  if (look == ParticleEffect::kLookSpark) {
    c.glow(r, r, r, r, palette::kWhite.withAlpha(0.9f));
    c.glow(r, r, r * 0.35f, r * 0.35f, palette::kWhite);
  } else if (look == ParticleEffect::kLookFlame) {
    c.glow(r, r, r, r, palette::kWhite.withAlpha(0.85f));
    // The core sits a little below the centre and is taller than wide: at size 64, r is 32, its
    // centre y is 35.2 and its radii are 17.6 by 22.4.
    c.glow(r, r * 1.1f, r * 0.55f, r * 0.7f, palette::kWhite.withAlpha(0.6f));
  } else {
    // A ragged puff: a soft disc broken up by noise, kept inside the disc.
    c.glow(r, r, r, r, palette::kWhite.withAlpha(0.8f));
    // A fixed seed keeps the puff's noise the same on every call.
    c.fog(0x5101, size / 5, palette::kWhite.withAlpha(0.5f), 0.6f);
    // The mask needs the same size and scale as the picture so that their pixels correspond.
    Canvas mask(size, size, scale);
    mask.glow(r, r, r, r, palette::kWhite);
    c.multiplyAlpha(mask);
  }
  return c;
}
