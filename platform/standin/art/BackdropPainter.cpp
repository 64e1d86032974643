// SPDX-License-Identifier: MIT
#include "platform/standin/art/BackdropPainter.h"

#include <cmath>
#include <numbers>

#include "game/text/PictureText.h"
#include "platform/standin/art/Palette.h"
#include "platform/standin/art/ParticleEffect.h"
#include "platform/standin/art/StandInArt.h"

using namespace palette;

namespace {

// Paints a whole backdrop from a picture's name and a seed. The name and the number in it choose a
// place, the place chooses one scene function, and a vignette and grain finish the picture
// whichever scene was drawn. Scenes work from back to front, so a later shape covers an earlier
// one, and sizes are mostly fractions of the canvas, with small details in fixed points. The
// functions share no state: variety comes from hashing the seed with a small key, so reusing a key
// under the same seed repeats the same draw.
enum class Place { Outdoor, Hub, Lair, Fountain, Dump, Abyss, Dream, Stronghold, Interior, Church, Tavern, Forge,
                   Battle, Title, Creation, GameOver, Fallen };

// Which place each backdrop shows, by the scenes that use it.
Place placeOf(const std::string& name, int n) {
  // The order of the tests matters: whole names come first, then the 'h' group, and what is left
  // is read by number as an outdoor or large place. For these five names n is ignored.
  if (name == "bttleback.jpg") return Place::Battle;
  if (name == "titleback.jpg") return Place::Title;
  if (name == "CharaBack2.jpg") return Place::Creation;
  if (name == "bg_gameover.jpg") return Place::GameOver;
  if (name == "e_0.jpg") return Place::Fallen;
  // Numbers mean different things in the two groups: 3 is a church here but a lair in the switch
  // below. An 'h' picture with a number not listed becomes a plain interior.
  if (name[0] == 'h') {
    if (n == 3) return Place::Church;
    if (n == 6 || n == 7) return Place::Tavern;
    if (n == 1 || n == 2) return Place::Forge;
    return Place::Interior;
  }
  switch (n) {
    case 0: return Place::Hub;
    case 9:
    case 10: return Place::Fountain;
    case 11: return Place::Dump;
    case 12: return Place::Abyss;
    case 13: return Place::Dream;
    case 14:
    case 15: return Place::Stronghold;
    // 1 to 8 are lairs; a number from 16 up, or a negative one, falls back to open land, so an
    // unfamiliar picture still gets a scene.
    default: return n >= 1 && n <= 8 ? Place::Lair : Place::Outdoor;
  }
}

// A draw in [0, 1) for key k. The shift leaves 24 bits, which a float holds exactly, so the
// largest result is (2^24 - 1) / 2^24 and never rounds up to 1; callers that truncate a scaled
// draw to a count rely on that.
float unit(std::uint64_t seed, std::uint64_t k) {
  return static_cast<float>(ParticleEffect::mix(seed, k, 3) >> 40) / static_cast<float>(1u << 24);
}

// A ragged skyline from x = 0 to the width, filled down to the bottom.
void ridge(Canvas& c, std::uint64_t seed, float base, float amplitude, float feature, const Rgba& col) {
  std::vector<Pt> pts;
  const float w = c.width();
  constexpr int kSteps = 96;
  for (int i = 0; i <= kSteps; ++i) {
    const float x = w * static_cast<float>(i) / kSteps;
    const float n = Canvas::fractal(seed, x / feature, 0.5f, 4);
    pts.push_back({x, base - amplitude * (n - 0.3f)});
  }
  // The two bottom corners close the outline, which turns the skyline into solid ground that hides
  // what was painted behind it.
  pts.push_back({w, c.height()});
  pts.push_back({0, c.height()});
  c.polygon(pts, col);
}

// A leafless tree, branching from its foot upwards.
void branch(Canvas& c, std::uint64_t seed, Pt from, float angle, float length, float width, int depth, const Rgba& col) {
  const Pt to{from.x + std::cos(angle) * length, from.y - std::sin(angle) * length};
  c.line(from, to, width, col);
  // A disc as wide as the limb rounds its square end, so the joint shows no notch where the next
  // limbs turn away.
  c.ellipse(to.x, to.y, width / 2, width / 2, col);
  // Depth bounds the recursion. Starting from 4, a tree has between 31 limbs (two at each fork)
  // and 121 (three at each), so one more level can nearly triple the drawing work.
  if (depth == 0) return;
  // The scaled draw stays below 1.6 and is truncated, so a fork has two limbs for draws under
  // 0.625 and three otherwise.
  const int kids = 2 + static_cast<int>(unit(seed, static_cast<std::uint64_t>(depth) * 13) * 1.6f);
  for (int k = 0; k < kids; ++k) {
    // Each child gets a seed of its own from its number and depth; with the parent's seed passed
    // on unchanged, siblings would grow as copies of each other.
    const std::uint64_t s = ParticleEffect::mix(seed, static_cast<std::uint64_t>(k), static_cast<std::uint64_t>(depth));
    const float turn = (unit(s, 1) - 0.5f) * 1.5f;
    // A child turns at most 0.75 radians from its parent, and has 0.55 to 0.8 of its length and
    // 0.62 of its width.
    branch(c, s, to, angle + turn, length * (0.55f + unit(s, 2) * 0.25f), width * 0.62f, depth - 1, col);
  }
}

// The trunk takes 0.45 of the height and leans at most 0.15 radians either way. The height is a
// guide and no limit: five limbs in a straight line at their longest add up to about 1.5 times it.
void deadTree(Canvas& c, std::uint64_t seed, float x, float foot, float height, const Rgba& col) {
  branch(c, seed, {x, foot}, std::numbers::pi_v<float> / 2 + (unit(seed, 9) - 0.5f) * 0.3f, height * 0.45f,
         height * 0.05f, 4, col);
}

// Flattened stones scattered across the width, their centres up to 30 points below the foot line.
// The keys for place, size and drop start 100 apart, so a count above 100 would make one stone's
// size repeat another's place.
void rocks(Canvas& c, std::uint64_t seed, float foot, int count, const Rgba& col) {
  for (int i = 0; i < count; ++i) {
    const float x = unit(seed, 100u + static_cast<std::uint64_t>(i)) * c.width();
    const float r = 6 + unit(seed, 200u + static_cast<std::uint64_t>(i)) * 22;
    c.ellipse(x, foot + unit(seed, 300u + static_cast<std::uint64_t>(i)) * 30, r * 1.6f, r, col);
  }
}

// The lower gradient starts from a scaled copy of the band colour, which leaves a visible edge at
// the horizon; the scenes lay a ridge, ground or walls over that part.
void sky(Canvas& c, float horizon, const Rgba& top, const Rgba& band) {
  c.verticalGradient(0, 0, c.width(), horizon, top, band);
  c.verticalGradient(0, horizon, c.width(), c.height() - horizon, band.scaled(0.6f), kVoid);
}

// Draws the land shared by the open-air places, then the shapes of the one asked for, then rocks
// and low fog over both. A place without a block of its own here keeps the bare land.
void outdoor(Canvas& c, std::uint64_t seed, Place place) {
  const float W = c.width(), H = c.height();
  const float horizon = H * (0.5f + unit(seed, 1) * 0.12f);
  sky(c, horizon, kVoid, Rgba::mix(kSlate, kHaze, 0.35f));
  // A pale halo where a moon would be, swallowed by the fog.
  c.glow(W * (0.2f + unit(seed, 2) * 0.6f), H * 0.18f, W * 0.3f, H * 0.3f, kMist.withAlpha(0.16f));
  // The far ridge, fog, then the near ridge: the fog between them gives the depth. The different
  // xor constants keep the layers from following the same noise.
  ridge(c, seed ^ 11, horizon, H * 0.14f, W * 0.18f, Rgba::mix(kSlate, kHaze, 0.2f).scaled(0.8f));
  c.fog(seed ^ 21, H * 0.22f, kHaze.withAlpha(0.5f), 0.5f);
  ridge(c, seed ^ 12, horizon + H * 0.1f, H * 0.08f, W * 0.1f, kAsh);
  const int trees = place == Place::Lair ? 5 : 3;
  for (int i = 0; i < trees; ++i) {
    const float x = W * (0.06f + 0.88f * unit(seed, 40u + static_cast<std::uint64_t>(i)));
    // Adding i to the seed gives each tree its own shape. The feet stand 0.16 of the height below
    // the horizon, and heights run from 0.45 to 0.75 of the picture.
    deadTree(c, seed + static_cast<std::uint64_t>(i), x, horizon + H * 0.16f, H * (0.45f + unit(seed, 50u + static_cast<std::uint64_t>(i)) * 0.3f), kVoid);
  }
  if (place == Place::Hub) {
    // Paths meeting where the player stands.
    for (int i = 0; i < 4; ++i) {
      const float a = 0.35f + static_cast<float>(i) * 0.8f;
      // The four angles run from 0.35 to 2.75 radians, so two paths lead right and two left. They
      // start below the bottom edge, which keeps their square ends out of sight.
      c.line({W / 2, H * 1.05f}, {W / 2 + std::cos(a) * W * 0.6f, horizon + H * 0.12f - std::sin(a) * 8}, 10,
             kStone.withAlpha(0.35f));
    }
    // A post with a board across it, in the darkest colour so that it reads as a silhouette.
    c.rect(W * 0.52f, horizon - H * 0.08f, 5, H * 0.3f, kVoid);
    c.rect(W * 0.52f - 30, horizon - H * 0.06f, 60, 10, kVoid);
  }
  if (place == Place::Lair) {
    // Something watches from the dark.
    const float ex = W * (0.25f + unit(seed, 60) * 0.5f), ey = horizon + H * 0.05f;
    // Two small glows 14 points apart make a pair of eyes. They come after the trees, so no trunk
    // hides them.
    c.glow(ex - 7, ey, 10, 6, kEmber.withAlpha(0.7f));
    c.glow(ex + 7, ey, 10, 6, kEmber.withAlpha(0.7f));
  }
  if (place == Place::Fountain) {
    const float fx = W / 2, fy = H * 0.78f;
    c.ellipse(fx, fy, W * 0.2f, H * 0.07f, kStone);
    // The water is smaller than the basin and 4 points higher, so the rim looks thicker in front:
    // in a picture 600 high it shows 16 points at the front and 8 at the back.
    c.ellipse(fx, fy - 4, W * 0.17f, H * 0.05f, Rgba{0.35f, 0.45f, 0.7f, 1});
    c.glow(fx, fy - 10, W * 0.28f, H * 0.22f, Rgba{0.5f, 0.65f, 1.0f, 0.35f});
    c.rect(fx - 10, fy - H * 0.2f, 20, H * 0.18f, kStone.scaled(0.8f));
  }
  if (place == Place::Dump) {
    for (int i = 0; i < 7; ++i) {
      const float x = W * unit(seed, 70u + static_cast<std::uint64_t>(i));
      const float r = W * (0.08f + unit(seed, 80u + static_cast<std::uint64_t>(i)) * 0.1f);
      std::vector<Pt> heap;
      for (int k = 0; k <= 8; ++k) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(k) / 8;
        // Nine points over a half circle, each pulled in by up to 30 percent, give a lumpy
        // outline; the polygon closes itself along the flat base. Multiplying i by 9 gives each
        // point of each heap its own key, so the factor must grow with the number of points.
        const float rr = r * (0.7f + 0.3f * unit(seed, 90u + static_cast<std::uint64_t>(i * 9 + k)));
        heap.push_back({x + std::cos(a) * rr, H * 0.88f - std::sin(a) * rr * 0.6f});
      }
      c.polygon(heap, Rgba::mix(kAsh, kSlate, unit(seed, 99u + static_cast<std::uint64_t>(i))));
    }
  }
  rocks(c, seed ^ 31, H * 0.82f, 6, kVoid);
  c.fog(seed ^ 22, H * 0.12f, kHaze.withAlpha(0.45f), 0.55f, H * 0.55f);
}

void abyss(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  c.fill(kVoid);
  c.glow(W / 2, H * 0.85f, W * 0.55f, H * 0.45f, kHaze.withAlpha(0.35f));
  // The dark ellipse goes over the middle of the glow, which leaves light around the rim of the
  // pit; the fainter red glow then lies wholly inside it.
  c.ellipse(W / 2, H * 0.86f, W * 0.3f, H * 0.09f, kVoid);
  c.glow(W / 2, H * 0.86f, W * 0.12f, H * 0.05f, kCrimson.withAlpha(0.25f));
  c.fog(seed, H * 0.2f, kHaze.withAlpha(0.35f), 0.45f);
}

void dream(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  c.verticalGradient(0, 0, W, H, Rgba{0.32f, 0.32f, 0.5f, 1}, Rgba{0.08f, 0.08f, 0.14f, 1});
  for (int i = 0; i < 6; ++i) {
    const float x = W * (0.1f + 0.8f * unit(seed, static_cast<std::uint64_t>(i)));
    // A shaft of light, 16 points wide at the top and 110 at the bottom, leaning right. Its alpha
    // is low because shafts may overlap and then add up.
    c.polygon({{x - 8, 0}, {x + 8, 0}, {x + 70, H}, {x - 40, H}}, kMist.withAlpha(0.08f));
  }
  // The world far below, seen from above.
  c.ellipse(W / 2, H * 0.82f, W * 0.42f, H * 0.12f, kAsh.withAlpha(0.9f));
  c.fog(seed ^ 3, H * 0.18f, kMist.withAlpha(0.45f), 0.5f);
  c.glow(W / 2, H * 0.1f, W * 0.4f, H * 0.3f, kWhite.withAlpha(0.25f));
}

void stronghold(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  sky(c, H * 0.5f, kVoid, Rgba::mix(kSlate, kHaze, 0.3f));
  // Stone walls and a gate.
  c.rect(0, H * 0.3f, W, H * 0.7f, kAsh);
  // Eight rows of 0.09 from 0.3 down reach 1.02 of the height, so the bricks run past the bottom
  // edge and leave no bare strip.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 12; ++col) {
      // Odd rows move half a brick to the right. Their last brick is cut by the picture's edge,
      // and the wall colour shows in the half-brick gap at the left.
      const float bx = static_cast<float>(col) * W / 12 + (row % 2 ? W / 24 : 0);
      c.rect(bx + 1, H * 0.3f + static_cast<float>(row) * H * 0.09f + 1, W / 12 - 3, H * 0.09f - 3,
             Rgba::mix(kSlate, kAsh, unit(seed, static_cast<std::uint64_t>(row * 12 + col))));
    }
  // The radius is half the gate's width, so its top is a full arch.
  c.roundRect(W * 0.38f, H * 0.42f, W * 0.24f, H * 0.6f, W * 0.12f, kVoid);
  c.glow(W * 0.5f, H * 0.8f, W * 0.1f, H * 0.2f, kCrimson.withAlpha(0.3f));
  c.fog(seed, H * 0.16f, kHaze.withAlpha(0.4f), 0.45f);
}

void interior(Canvas& c, std::uint64_t seed, Place place) {
  const float W = c.width(), H = c.height();
  c.fill(kAsh);
  // Planks of the back wall.
  for (int i = 0; i < 14; ++i) {
    const float x = static_cast<float>(i) * W / 14;
    c.rect(x + 1, 0, W / 14 - 2, H * 0.72f, Rgba::mix(kAsh, kSlate, unit(seed, static_cast<std::uint64_t>(i)) * 0.8f));
  }
  c.rect(0, H * 0.72f, W, H * 0.28f, kVoid);
  c.line({0, H * 0.72f}, {W, H * 0.72f}, 3, kStone);
  // The window's left side lies between 0.15 and 0.6 of the width. At the far end it would overlap
  // the doorway by 0.02, and the doorway, painted later, covers that part.
  const float wx = W * (0.15f + unit(seed, 20) * 0.45f);
  if (place == Place::Church) {
    c.roundRect(W * 0.42f, H * 0.08f, W * 0.16f, H * 0.5f, W * 0.08f, Rgba{0.42f, 0.46f, 0.7f, 1});
    c.rect(W * 0.495f, H * 0.14f, W * 0.01f, H * 0.34f, kVoid);
    c.rect(W * 0.46f, H * 0.24f, W * 0.08f, H * 0.02f, kVoid);
    c.glow(W / 2, H * 0.35f, W * 0.4f, H * 0.5f, kMist.withAlpha(0.25f));
    for (int i = 0; i < 3; ++i) c.rect(W * 0.1f, H * (0.78f + 0.07f * static_cast<float>(i)), W * 0.8f, H * 0.03f, kAsh);
  } else {
    // A small window with cold light.
    c.rect(wx, H * 0.16f, W * 0.14f, H * 0.22f, Rgba{0.36f, 0.4f, 0.62f, 1});
    c.rect(wx + W * 0.068f, H * 0.16f, W * 0.006f, H * 0.22f, kVoid);
    c.rect(wx, H * 0.265f, W * 0.14f, H * 0.008f, kVoid);
    c.glow(wx + W * 0.07f, H * 0.3f, W * 0.3f, H * 0.4f, kMist.withAlpha(0.16f));
    // A doorway.
    c.rect(W * 0.72f, H * 0.26f, W * 0.14f, H * 0.46f, kVoid);
  }
  if (place == Place::Tavern) {
    for (int s = 0; s < 3; ++s) {
      const float sy = H * (0.2f + 0.13f * static_cast<float>(s));
      // Bottles are placed 22 points above the shelf line and are 22 tall, so they stand on it.
      // Both come after the window and may cross it.
      c.rect(W * 0.05f, sy, W * 0.3f, 4, kStone);
      for (int b = 0; b < 7; ++b)
        c.roundRect(W * 0.06f + static_cast<float>(b) * W * 0.04f, sy - 22, 10, 22, 3,
                    Rgba::mix(kSlate, kCrimson, unit(seed, static_cast<std::uint64_t>(s * 7 + b)) * 0.6f));
    }
    c.glow(W * 0.5f, H * 0.5f, W * 0.2f, H * 0.25f, kEmber.withAlpha(0.18f));
  }
  if (place == Place::Forge) {
    c.roundRect(W * 0.38f, H * 0.5f, W * 0.24f, H * 0.22f, 8, kVoid);
    c.glow(W * 0.5f, H * 0.6f, W * 0.22f, H * 0.2f, kEmber.withAlpha(0.55f));
    // An anvil in one outline: foot, narrow waist, wide top. Its foot is at 0.72 of the height,
    // where wall meets floor, and has to move with that line.
    c.polygon({{W * 0.15f, H * 0.72f}, {W * 0.3f, H * 0.72f}, {W * 0.27f, H * 0.64f}, {W * 0.33f, H * 0.6f},
               {W * 0.12f, H * 0.6f}, {W * 0.18f, H * 0.64f}},
              kVoid);
  }
  // A table in the middle of the room.
  if (place == Place::Interior) c.rect(W * 0.3f, H * 0.66f, W * 0.36f, H * 0.05f, kVoid);
  c.fog(seed ^ 9, H * 0.2f, kHaze.withAlpha(0.22f), 0.4f);
}

void battle(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  sky(c, H * 0.55f, kVoid, Rgba::mix(kSlate, kCrimson, 0.25f));
  ridge(c, seed, H * 0.55f, H * 0.08f, W * 0.15f, kAsh);
  // Ground running towards the horizon.
  for (int i = -8; i <= 8; ++i)
    c.line({W / 2 + static_cast<float>(i) * W * 0.02f, H * 0.6f}, {W / 2 + static_cast<float>(i) * W * 0.16f, H},
           1.5f, kStone.withAlpha(0.3f));
  // Two pillars mirrored about the middle, 0.06 of the width from each side, with a cap 6 points
  // wider on both sides.
  for (int side = 0; side < 2; ++side) {
    const float x = side ? W * 0.88f : W * 0.06f;
    c.rect(x, H * 0.2f, W * 0.06f, H * 0.6f, kVoid);
    c.rect(x - 6, H * 0.2f, W * 0.06f + 12, 10, kVoid);
  }
  c.glow(W / 2, H * 0.95f, W * 0.6f, H * 0.3f, kCrimson.withAlpha(0.3f));
  c.fog(seed ^ 5, H * 0.14f, kHaze.withAlpha(0.35f), 0.45f, H * 0.4f);
}

void title(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  sky(c, H * 0.62f, kVoid, Rgba::mix(kSlate, kHaze, 0.45f));
  c.glow(W * 0.7f, H * 0.25f, W * 0.22f, H * 0.35f, kMist.withAlpha(0.22f));
  c.ellipse(W * 0.7f, H * 0.25f, H * 0.06f, H * 0.06f, kMist.withAlpha(0.35f));
  // This ridge never dips below 0.66 of the height, so the tower's foot at 0.7 always has land
  // behind it. Lowering the ridge or shortening the tower could leave it floating.
  ridge(c, seed ^ 1, H * 0.6f, H * 0.2f, W * 0.15f, Rgba::mix(kSlate, kHaze, 0.15f).scaled(0.7f));
  c.fog(seed ^ 2, H * 0.2f, kHaze.withAlpha(0.45f), 0.5f);
  // A lone tower on the ridge.
  c.rect(W * 0.24f, H * 0.3f, W * 0.025f, H * 0.4f, kVoid);
  // The roof's peak and the lit window share x = 0.2525, the middle of a tower that starts at 0.24
  // and is 0.025 wide.
  c.polygon({{W * 0.235f, H * 0.3f}, {W * 0.2525f, H * 0.22f}, {W * 0.27f, H * 0.3f}}, kVoid);
  c.glow(W * 0.2525f, H * 0.33f, 6, 6, kEmber.withAlpha(0.9f));
  ridge(c, seed ^ 3, H * 0.74f, H * 0.1f, W * 0.08f, kVoid);
  c.fog(seed ^ 4, H * 0.1f, kHaze.withAlpha(0.35f), 0.5f, H * 0.6f);
}

void creation(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  c.verticalGradient(0, 0, W, H, kAsh, kVoid);
  for (int i = 0; i < 5; ++i) {
    // Five shafts spaced 0.2 of the width apart, each moved by up to 20 points so that the spacing
    // looks less regular.
    const float x = W * (0.1f + 0.2f * static_cast<float>(i)) + (unit(seed, static_cast<std::uint64_t>(i)) - 0.5f) * 40;
    c.polygon({{x - 10, 0}, {x + 10, 0}, {x + 60, H}, {x - 60, H}}, kMist.withAlpha(0.05f));
  }
  c.fog(seed, H * 0.2f, kHaze.withAlpha(0.3f), 0.45f);
  c.glow(W * 0.78f, H * 0.4f, W * 0.25f, H * 0.45f, kHaze.withAlpha(0.2f));
}

void gameOver(Canvas& c, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  c.verticalGradient(0, 0, W, H, kVoid, Rgba{0.2f, 0.02f, 0.04f, 1});
  c.glow(W * 0.5f, H * 0.95f, W * 0.5f, H * 0.4f, kCrimson.withAlpha(0.5f));
  ridge(c, seed, H * 0.8f, H * 0.05f, W * 0.1f, kVoid);
  // A grave marker.
  c.rect(W * 0.56f, H * 0.45f, W * 0.018f, H * 0.38f, kVoid);
  // The crossbar is centred on the post: 0.53 + 0.039 and 0.56 + 0.009 both give 0.569 of the
  // width.
  c.rect(W * 0.56f - W * 0.03f, H * 0.53f, W * 0.078f, H * 0.03f, kVoid);
  c.fog(seed ^ 1, H * 0.18f, Rgba{0.35f, 0.1f, 0.14f, 0.4f}, 0.5f);
}

// Open land with a red glow on the ground, laid over the finished scene and so over its fog too.
void fallen(Canvas& c, std::uint64_t seed) {
  outdoor(c, seed, Place::Outdoor);
  c.glow(c.width() * 0.5f, c.height() * 0.8f, c.width() * 0.25f, c.height() * 0.15f, kCrimson.withAlpha(0.35f));
}

}  // namespace

// The prefixes need at least one character after them, so a bare "b_" is refused. A fixed name
// added here also needs its line in placeOf, or it is painted by its first letter and number.
bool BackdropPainter::paints(const std::string& name) {
  if (name.size() > 2 && (name.rfind("b_", 0) == 0 || name.rfind("h_", 0) == 0)) return true;
  return name == "e_0.jpg" || name == "bttleback.jpg" || name == "titleback.jpg" || name == "CharaBack2.jpg" ||
         name == "bg_gameover.jpg";
}

// Does not ask paints() first: a name that one refuses is still painted, mostly as open land. The
// default case serves the five places outdoor() draws, and would also take a new place that was
// given no case.
void BackdropPainter::paint(Canvas& c, const std::string& name, std::uint64_t seed) {
  const Place place = placeOf(name, PictureText::numberIn(name));
  switch (place) {
    case Place::Abyss: abyss(c, seed); break;
    case Place::Dream: dream(c, seed); break;
    case Place::Stronghold: stronghold(c, seed); break;
    case Place::Interior:
    case Place::Church:
    case Place::Tavern:
    case Place::Forge: interior(c, seed, place); break;
    case Place::Battle: battle(c, seed); break;
    case Place::Title: title(c, seed); break;
    case Place::Creation: creation(c, seed); break;
    case Place::GameOver: gameOver(c, seed); break;
    case Place::Fallen: fallen(c, seed); break;
    default: outdoor(c, seed, place); break;
  }
  // Grain comes after the vignette, so the darkened corners keep the same amount of noise as the
  // middle.
  c.vignette(0.65f);
  c.grain(seed, 0.018f);
}
