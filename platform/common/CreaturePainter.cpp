/*
 * Paints a monster as a dark shape with a lit rim and glowing eyes, from its number and a seed and
 * without a picture file. paint finds the monster's record and its build; the build's function
 * adds parts to one Silhouette and returns where the eyes belong; paint then draws the silhouette,
 * any details on top, and the eyes. Where a shape varies, it does so through unit(), from the seed
 * and a fixed index. Positions are mostly fractions of the canvas, while many limb widths and
 * small offsets are plain canvas units and do not scale with it.
 */
#include "platform/common/CreaturePainter.h"

#include <cmath>
#include <numbers>

#include "game/state/ContentTables.h"
#include "platform/common/Palette.h"
#include "platform/common/ParticleEffect.h"
#include "platform/common/Silhouette.h"

using namespace palette;

namespace {

// The body plan of a monster. Walker, Giant and Bones share walker(), and the other builds have a
// function each. A new build also needs a case in paint's switch; without one the silhouette and
// the eyes stay empty.
enum class Build { Beast, Walker, Bones, Serpent, Ooze, Wraith, Plant, Winged, Giant, Box, Spider, Hand, Blade, Mage };

// The build of each monster, by index, one per line.
constexpr Build kBuilds[kMonsterCount] = {
    Build::Beast,    // 0 wolf
    Build::Walker,   // 1 a man with bare hands
    Build::Walker,   // 2 zombie
    Build::Walker,   // 3 mummy
    Build::Ooze,     // 4
    Build::Bones,    // 5 skeleton
    Build::Walker,   // 6 assassin
    Build::Wraith,   // 7 undead
    Build::Ooze,     // 8
    Build::Serpent,  // 9 red worm
    Build::Walker,   // 10 apostate
    Build::Beast,    // 11 lizard
    Build::Walker,   // 12 goblin
    Build::Beast,    // 13 saurus
    Build::Wraith,   // 14 shadow
    Build::Bones,    // 15 skeleton knight
    Build::Giant,    // 16 lizard lancer
    Build::Plant,    // 17 woody
    Build::Winged,   // 18
    Build::Mage,     // 19
    Build::Ooze,     // 20 greed
    Build::Giant,    // 21 lizard barbarian
    Build::Walker,   // 22 doppel
    Build::Plant,    // 23 death weed
    Build::Beast,    // 24
    Build::Giant,    // 25 headless knight
    Build::Wraith,   // 26 vengeful spirit
    Build::Walker,   // 27 prisoner
    Build::Wraith,   // 28 death
    Build::Giant,    // 29
    Build::Beast,    // 30 death lizard
    Build::Serpent,  // 31
    Build::Giant,    // 32 goblin king
    Build::Winged,   // 33 death devil
    Build::Bones,    // 34
    Build::Ooze,     // 35 giga slime
    Build::Hand,     // 36 hand
    Build::Winged,   // 37 gargoyle
    Build::Beast,    // 38 chimera
    Build::Mage,     // 39
    Build::Giant,    // 40 minotaur
    Build::Giant,    // 41
    Build::Giant,    // 42 titan
    Build::Wraith,   // 43
    Build::Mage,     // 44
    Build::Walker,   // 45
    Build::Mage,     // 46 zombie master
    Build::Plant,    // 47 lily
    Build::Walker,   // 48 sword master
    Build::Winged,   // 49 dragon god
    Build::Beast,    // 50 behemoth
    Build::Winged,   // 51 ☆ gold moth
    Build::Box,      // 52 ☆ box
    Build::Serpent,  // 53 ☆ a fat snake
    Build::Mage,     // 54 ☆
    Build::Box,      // 55 ☆ box 2
    Build::Blade,    // 56 ☆ a sword
    Build::Giant,    // 57 ☆
    Build::Serpent,  // 58 ☆ wyrm
    Build::Serpent,  // 59 ☆ wyrm
    Build::Ooze,     // 60 ☆ the fat one
    Build::Walker,   // 61 a gentle-looking man
    Build::Box,      // 62 mimic
    Build::Wraith,   // 63 ghost of an adventurer
    Build::Giant,    // 64 the enraged blacksmith
    Build::Giant,    // 65 the enraged armourer
    Build::Walker,   // 66 samurai
    Build::Mage,     // 67 cleric
    Build::Walker,   // 68 a man
    Build::Beast,    // 69 rhino
    Build::Spider,   // 70 giant spider
};

// Types of a monster record that change the colours and the glow behind the body in paint. They
// have no effect on the shape, whose build comes from kBuilds.
constexpr int kTypeRare = 10;
constexpr int kTypePlace = 9;
constexpr int kTypeShopkeeper = 11;

// A number from 0 up to but not including 1. The shift keeps the top 24 bits, which a float holds
// exactly, so nothing rounds up to 1: top bits of 0x800000 give 0.5. Each k stands for one trait,
// so a new trait should take an unused k, or it will vary in step with another.
float unit(std::uint64_t seed, std::uint64_t k) {
  return static_cast<float>(ParticleEffect::mix(seed, k, 5) >> 40) / static_cast<float>(1u << 24);
}

struct Look {
  Rgba body, rim, eye;
};

// Centres and size of the eyes, returned by the build functions because the eyes must be drawn
// after the body that would cover them.
struct Eyes {
  std::vector<Pt> at;
  float size = 6;
};

// Stands side on, head to the left and tail to the right. bulk runs from 0.8 to 1.3 and scales the
// trunk alone; the head, legs and tail keep their places, so they still meet the trunk at either
// extreme.
Eyes beast(Silhouette& s, float W, float H, std::uint64_t seed) {
  const float bulk = 0.8f + unit(seed, 1) * 0.5f;
  const float cy = H * 0.55f;
  s.ellipse(W * 0.5f, cy, W * 0.28f * bulk, H * 0.15f * bulk);
  s.ellipse(W * 0.25f, cy - H * 0.12f, W * 0.12f, H * 0.1f);
  s.limb({W * 0.3f, cy - H * 0.05f}, {W * 0.12f, cy - H * 0.1f}, H * 0.12f, H * 0.07f);
  s.add({{W * 0.2f, cy - H * 0.2f}, {W * 0.23f, cy - H * 0.32f}, {W * 0.27f, cy - H * 0.2f}});
  // Four legs from 0.32 to 0.68 of the width. Each foot swings up to 10 units either way, with its
  // own index from 10 to 13, so the legs do not move together.
  for (int i = 0; i < 4; ++i) {
    const float x = W * (0.32f + 0.12f * static_cast<float>(i));
    s.limb({x, cy + H * 0.05f}, {x + (unit(seed, 10u + static_cast<std::uint64_t>(i)) - 0.5f) * 20, H * 0.86f}, 16, 9);
  }
  s.chain({{W * 0.76f, cy - H * 0.02f}, {W * 0.86f, cy - H * 0.1f}, {W * 0.92f, cy - H * 0.22f}}, 12, 3);
  return {{{W * 0.19f, cy - H * 0.14f}, {W * 0.25f, cy - H * 0.15f}}, 5};
}

// An upright figure seen from the front. With big set it has a larger head, broader shoulders,
// thicker limbs, horns and something in its hand. Hips and feet stay at the same height in both
// sizes, so a giant grows upwards from the same ground.
Eyes walker(Silhouette& s, float W, float H, std::uint64_t seed, bool big) {
  const float k = big ? 1.35f : 1.0f;
  // Runs from -9 to 21, and the head takes half of it, so it leans right more often than left. The
  // trunk does not lean, which lets paint lay the ribs at fixed places.
  const float hunch = (unit(seed, 2) - 0.3f) * 30;
  const float top = H * (big ? 0.1f : 0.18f);
  const float headR = W * 0.07f * k;
  const Pt head{W * 0.5f + hunch * 0.5f, top + headR};
  s.ellipse(head.x, head.y, headR, headR * 1.1f);
  // Measured from the head, so the neck fits both sizes. On a 400 by 600 canvas the usual figure
  // has headR 28 and top 108, which puts the shoulders at about 172; a giant has 37.8 and 60,
  // which gives about 147.
  const float shoulder = top + headR * 2.3f;
  const float hip = H * 0.62f;
  s.add({{W * 0.5f - W * 0.16f * k, shoulder}, {W * 0.5f + W * 0.16f * k, shoulder}, {W * 0.5f + W * 0.1f * k, hip},
         {W * 0.5f - W * 0.1f * k, hip}});
  // From -20 to 20. A positive value spreads both hands outwards and also lowers the right one,
  // since y grows downwards.
  const float reach = (unit(seed, 3) - 0.5f) * 40;
  s.limb({W * 0.5f - W * 0.15f * k, shoulder + 6}, {W * 0.22f - reach, H * 0.55f}, 20 * k, 11 * k);
  s.limb({W * 0.5f + W * 0.15f * k, shoulder + 6}, {W * 0.78f + reach, H * 0.5f + reach}, 20 * k, 11 * k);
  s.limb({W * 0.45f, hip}, {W * 0.38f, H * 0.93f}, 22 * k, 13 * k);
  s.limb({W * 0.55f, hip}, {W * 0.62f, H * 0.93f}, 22 * k, 13 * k);
  if (big) {
    // Horns.
    s.add({{head.x - headR, head.y - headR * 0.3f}, {head.x - headR * 2.2f, head.y - headR * 1.8f},
           {head.x - headR * 0.5f, head.y - headR * 0.9f}});
    s.add({{head.x + headR, head.y - headR * 0.3f}, {head.x + headR * 2.2f, head.y - headR * 1.8f},
           {head.x + headR * 0.5f, head.y - headR * 0.9f}});
    // Starts beside the end of the right arm and adds the same reach, so it stays in the hand for
    // every seed.
    s.limb({W * 0.8f + reach, H * 0.5f + reach}, {W * 0.92f, H * 0.2f}, 14, 26);
  }
  return {{{head.x - headR * 0.4f, head.y}, {head.x + headR * 0.4f, head.y}}, 4.5f * k};
}

// Thirteen points run from lower left to upper right. The height follows t squared, so the tail
// lies low and the front rears up: before the sway, y is 0.88H at the tail, 0.725H halfway and
// 0.26H at the head. phase shifts the waves, so seeds coil differently.
Eyes serpent(Silhouette& s, float W, float H, std::uint64_t seed) {
  std::vector<Pt> pts;
  const float phase = unit(seed, 4) * 3;
  for (int i = 0; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12;
    pts.push_back({W * (0.15f + 0.7f * t) + std::sin(t * 9 + phase) * W * 0.06f,
                   H * (0.88f - 0.62f * t * t) + std::sin(t * 7 + phase) * H * 0.06f});
  }
  s.chain(pts, H * 0.16f, H * 0.1f);
  // The head sits on the last point, after the sway, so it stays joined to the body whatever the
  // phase.
  const Pt head = pts.back();
  s.ellipse(head.x, head.y - 6, H * 0.1f, H * 0.075f);
  return {{{head.x - 10, head.y - 10}, {head.x + 8, head.y - 10}}, 5};
}

Eyes ooze(Silhouette& s, float W, float H, std::uint64_t seed) {
  std::vector<Pt> blob;
  for (int i = 0; i < 48; ++i) {
    const float a = std::numbers::pi_v<float> * 2 * static_cast<float>(i) / 48;
    // The radius wobbles between 0.8 and 1.2. The factors 5 and 9 are whole numbers, so the waves
    // meet after a full turn and the outline closes without a notch.
    const float r = 1 + 0.12f * std::sin(a * 5 + unit(seed, 5) * 6) + 0.08f * std::sin(a * 9);
    float y = H * 0.6f + std::sin(a) * H * 0.3f * r;
    // Cuts the underside flat, so the blob rests on the ground instead of bulging to about 0.9H
    // and beyond.
    y = std::min(y, H * 0.88f);
    blob.push_back({W * 0.5f + std::cos(a) * W * 0.36f * r, y});
  }
  s.add(blob);
  // Two to four eyes, since unit() stays below 1: 0.7 * 3 is 2.1, cut to 2, which makes 4. Their
  // places come from indices 20 and 30 upwards.
  const int n = 2 + static_cast<int>(unit(seed, 6) * 3);
  Eyes e{{}, 6};
  for (int i = 0; i < n; ++i)
    e.at.push_back({W * (0.32f + 0.36f * unit(seed, 20u + static_cast<std::uint64_t>(i))),
                    H * (0.45f + 0.2f * unit(seed, 30u + static_cast<std::uint64_t>(i)))});
  return e;
}

// The cloak is one outline, and its points must stay in order: from the tip down the right side,
// along the hem from right to left, and up the left side. Out of order, the edges would cross.
Eyes wraith(Silhouette& s, float W, float H, std::uint64_t seed) {
  std::vector<Pt> cloak{{W * 0.5f, H * 0.08f}};
  cloak.push_back({W * 0.66f, H * 0.2f});
  cloak.push_back({W * 0.8f, H * 0.55f});
  for (int i = 0; i <= 6; ++i) {
    const float t = static_cast<float>(i) / 6;
    // Even points hang at 0.92H and odd ones are pulled up by 0.084H to 0.224H, each by its own
    // amount, which makes a torn hem.
    cloak.push_back({W * (0.82f - 0.64f * t), H * (0.92f - (i % 2 ? 0.14f : 0.0f) * (0.6f + unit(seed, 40u + static_cast<std::uint64_t>(i))))});
  }
  cloak.push_back({W * 0.2f, H * 0.55f});
  cloak.push_back({W * 0.34f, H * 0.2f});
  s.add(cloak);
  s.limb({W * 0.3f, H * 0.35f}, {W * 0.12f, H * 0.5f}, 16, 6);
  s.limb({W * 0.7f, H * 0.35f}, {W * 0.88f, H * 0.48f}, 16, 6);
  return {{{W * 0.46f, H * 0.22f}, {W * 0.54f, H * 0.22f}}, 5};
}

Eyes plant(Silhouette& s, float W, float H, std::uint64_t seed) {
  for (int v = 0; v < 5; ++v) {
    std::vector<Pt> vine;
    const float base = W * (0.2f + 0.15f * static_cast<float>(v));
    for (int i = 0; i <= 8; ++i) {
      const float t = static_cast<float>(i) / 8;
      // Each vine climbs between 0.385H and 0.66H from the ground. Adding v inside the sine puts
      // the five out of step, so they do not sway as copies of one another.
      vine.push_back({base + std::sin(t * 6 + static_cast<float>(v)) * 24, H * (0.92f - 0.55f * t * (0.7f + unit(seed, 50u + static_cast<std::uint64_t>(v)) * 0.5f))});
    }
    s.chain(vine, 14, 3);
  }
  s.ellipse(W * 0.5f, H * 0.34f, W * 0.16f, H * 0.14f);
  return {{{W * 0.45f, H * 0.33f}, {W * 0.55f, H * 0.33f}}, 5};
}

Eyes winged(Silhouette& s, float W, float H, std::uint64_t seed) {
  // At most just under 0.48, which keeps the wing tips within about 0.98 of the width.
  const float span = 0.42f + unit(seed, 7) * 0.06f;
  s.ellipse(W * 0.5f, H * 0.5f, W * 0.09f, H * 0.2f);
  s.ellipse(W * 0.5f, H * 0.26f, W * 0.06f, H * 0.06f);
  for (int side = -1; side <= 1; side += 2) {
    const float sx = static_cast<float>(side);
    // One wing, mirrored by the sign of sx. From the tip the points go back to the body
    // alternately lower and higher, which gives the trailing edge its scallops.
    s.add({{W * 0.5f, H * 0.38f},
           {W * (0.5f + sx * span), H * 0.12f},
           {W * (0.5f + sx * span * 0.85f), H * 0.42f},
           {W * (0.5f + sx * span * 0.62f), H * 0.36f},
           {W * (0.5f + sx * span * 0.55f), H * 0.6f},
           {W * (0.5f + sx * span * 0.3f), H * 0.5f},
           {W * 0.5f, H * 0.6f}});
    s.add({{W * (0.5f + sx * 0.03f), H * 0.22f}, {W * (0.5f + sx * 0.09f), H * 0.1f}, {W * (0.5f + sx * 0.06f), H * 0.24f}});
  }
  s.limb({W * 0.47f, H * 0.68f}, {W * 0.42f, H * 0.9f}, 14, 7);
  s.limb({W * 0.53f, H * 0.68f}, {W * 0.58f, H * 0.9f}, 14, 7);
  return {{{W * 0.475f, H * 0.26f}, {W * 0.525f, H * 0.26f}}, 4};
}

// The seed is unnamed because nothing here varies. The base starts at 0.5H and the lid ends at
// 0.44H; the gap between them is the mouth that paint fills with teeth, so the two must be changed
// together.
Eyes box(Silhouette& s, float W, float H, std::uint64_t) {
  s.add({{W * 0.2f, H * 0.5f}, {W * 0.8f, H * 0.5f}, {W * 0.8f, H * 0.88f}, {W * 0.2f, H * 0.88f}});
  s.add({{W * 0.22f, H * 0.44f}, {W * 0.78f, H * 0.44f}, {W * 0.84f, H * 0.2f}, {W * 0.5f, H * 0.1f}, {W * 0.16f, H * 0.2f}});
  return {{{W * 0.4f, H * 0.3f}, {W * 0.6f, H * 0.3f}}, 7};
}

Eyes spider(Silhouette& s, float W, float H, std::uint64_t seed) {
  s.ellipse(W * 0.5f, H * 0.5f, W * 0.18f, H * 0.14f);
  s.ellipse(W * 0.5f, H * 0.36f, W * 0.09f, H * 0.07f);
  for (int i = 0; i < 4; ++i)
    for (int side = -1; side <= 1; side += 2) {
      const float sx = static_cast<float>(side);
      const float y0 = H * (0.42f + 0.05f * static_cast<float>(i));
      // Drawn once per pair of legs, outside any use of side, so left and right knees rise by the
      // same amount.
      const float lift = unit(seed, 60u + static_cast<std::uint64_t>(i)) * 20;
      s.chain({{W * 0.5f + sx * W * 0.12f, y0}, {W * 0.5f + sx * W * (0.3f + 0.03f * static_cast<float>(i)), y0 - H * 0.18f - lift},
               {W * 0.5f + sx * W * (0.44f + 0.01f * static_cast<float>(i)), H * 0.88f}},
              9, 4);
    }
  return {{{W * 0.47f, H * 0.35f}, {W * 0.53f, H * 0.35f}, {W * 0.44f, H * 0.38f}, {W * 0.56f, H * 0.38f}}, 3.5f};
}

Eyes hand(Silhouette& s, float W, float H, std::uint64_t seed) {
  s.add({{W * 0.36f, H * 0.95f}, {W * 0.64f, H * 0.95f}, {W * 0.68f, H * 0.52f}, {W * 0.32f, H * 0.52f}});
  s.ellipse(W * 0.5f, H * 0.5f, W * 0.2f, H * 0.14f);
  for (int f = 0; f < 4; ++f) {
    const float x = W * (0.36f + 0.09f * static_cast<float>(f));
    // f - 1.5 gives -1.5, -0.5, 0.5 and 1.5, so the fingers fan out evenly from the middle: the
    // outer tips move 15 units and the inner ones 5.
    s.chain({{x, H * 0.44f}, {x + (static_cast<float>(f) - 1.5f) * 6, H * 0.26f}, {x + (static_cast<float>(f) - 1.5f) * 10, H * (0.1f + 0.05f * unit(seed, 70u + static_cast<std::uint64_t>(f)))}}, 16, 10);
  }
  s.chain({{W * 0.3f, H * 0.55f}, {W * 0.18f, H * 0.42f}, {W * 0.14f, H * 0.32f}}, 16, 10);
  return {{{W * 0.5f, H * 0.5f}}, 9};
}

Eyes blade(Silhouette& s, float W, float H, std::uint64_t) {
  s.add({{W * 0.5f, H * 0.05f}, {W * 0.55f, H * 0.15f}, {W * 0.54f, H * 0.66f}, {W * 0.46f, H * 0.66f}, {W * 0.45f, H * 0.15f}});
  s.add({{W * 0.34f, H * 0.66f}, {W * 0.66f, H * 0.66f}, {W * 0.66f, H * 0.7f}, {W * 0.34f, H * 0.7f}});
  s.limb({W * 0.5f, H * 0.7f}, {W * 0.5f, H * 0.86f}, 12, 10);
  s.ellipse(W * 0.5f, H * 0.88f, 12, 12);
  // A single eye, set in the crossguard between 0.66H and 0.7H.
  return {{{W * 0.5f, H * 0.68f}}, 6};
}

Eyes mage(Silhouette& s, float W, float H, std::uint64_t seed) {
  s.add({{W * 0.5f, H * 0.08f}, {W * 0.64f, H * 0.3f}, {W * 0.74f, H * 0.92f}, {W * 0.26f, H * 0.92f}, {W * 0.36f, H * 0.3f}});
  // Picks the side of the staff. The arm below uses the same sign and ends at 0.29 from the
  // centre, next to the staff at 0.3, so the hand meets it on either side.
  const float side = unit(seed, 8) > 0.5f ? 1.0f : -1.0f;
  s.limb({W * (0.5f + side * 0.3f), H * 0.2f}, {W * (0.5f + side * 0.3f), H * 0.94f}, 7, 7);
  s.limb({W * (0.5f + side * 0.14f), H * 0.4f}, {W * (0.5f + side * 0.29f), H * 0.46f}, 16, 10);
  return {{{W * 0.46f, H * 0.24f}, {W * 0.54f, H * 0.24f}}, 4.5f};
}

}  // namespace

void CreaturePainter::paint(Canvas& c, int monster, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  const MonsterRecord* record = findMonster(monster);
  // A monster without a record gets type 0 and so the plain colours.
  const int type = record ? tableNumber(record->type) : 0;
  // Checked before indexing: a number outside the table, such as -1, is painted as a wraith.
  const Build build = monster >= 0 && monster < kMonsterCount ? kBuilds[monster] : Build::Wraith;

  Look look{Rgba{0.05f, 0.05f, 0.07f, 1}, kHaze.scaled(1.4f), Rgba{1.0f, 0.86f, 0.55f, 1}};
  if (type == kTypeRare) look = {Rgba{0.12f, 0.09f, 0.04f, 1}, kGold, kGold};
  if (type == kTypePlace || type == kTypeShopkeeper) look = {Rgba{0.14f, 0.02f, 0.04f, 1}, kEmber.scaled(0.9f), kEmber};

  // The ground mist it stands in.
  c.glow(W * 0.5f, H * 0.9f, W * 0.45f, H * 0.1f, kVoid.withAlpha(0.6f));
  // The glows are painted before the silhouette so that they lie behind it.
  if (type == kTypeRare) c.glow(W * 0.5f, H * 0.5f, W * 0.5f, H * 0.5f, kGold.withAlpha(0.18f));
  if (type == kTypePlace || type == kTypeShopkeeper) c.glow(W * 0.5f, H * 0.55f, W * 0.5f, H * 0.5f, kCrimson.withAlpha(0.22f));

  Silhouette s;
  Eyes eyes;
  // Bones uses the plain walker and differs only by the ribs added below; Giant is the same
  // function with big set.
  switch (build) {
    case Build::Beast: eyes = beast(s, W, H, seed); break;
    case Build::Walker: eyes = walker(s, W, H, seed, false); break;
    case Build::Giant: eyes = walker(s, W, H, seed, true); break;
    case Build::Bones: eyes = walker(s, W, H, seed, false); break;
    case Build::Serpent: eyes = serpent(s, W, H, seed); break;
    case Build::Ooze: eyes = ooze(s, W, H, seed); break;
    case Build::Wraith: eyes = wraith(s, W, H, seed); break;
    case Build::Plant: eyes = plant(s, W, H, seed); break;
    case Build::Winged: eyes = winged(s, W, H, seed); break;
    case Build::Box: eyes = box(s, W, H, seed); break;
    case Build::Spider: eyes = spider(s, W, H, seed); break;
    case Build::Hand: eyes = hand(s, W, H, seed); break;
    case Build::Blade: eyes = blade(s, W, H, seed); break;
    case Build::Mage: eyes = mage(s, W, H, seed); break;
  }
  // Has to come before the ribs, teeth and eyes, which the dark body would otherwise cover.
  s.draw(c, look.body, look.rim);
  if (build == Build::Bones) {
    // Ribs and bones catch the light.
    for (int i = 0; i < 4; ++i) {
      // Ribs at 0.36H, 0.41H, 0.46H and 0.51H, placed to fall on walker's trunk, which ends at
      // 0.62H; moving the trunk means moving these.
      const float y = H * (0.36f + 0.05f * static_cast<float>(i));
      c.line({W * 0.42f, y}, {W * 0.58f, y}, 2.5f, kMist.withAlpha(0.55f));
    }
    c.line({W * 0.5f, H * 0.32f}, {W * 0.5f, H * 0.6f}, 3, kMist.withAlpha(0.55f));
  }
  if (build == Build::Box) {
    // Seven teeth hang from the lid's lower edge at 0.44H and reach 0.52H, across the gap and a
    // little over the base.
    for (int i = 0; i < 7; ++i) {
      const float x = W * (0.24f + 0.085f * static_cast<float>(i));
      c.polygon({{x, H * 0.44f}, {x + W * 0.04f, H * 0.44f}, {x + W * 0.02f, H * 0.52f}}, kMist.withAlpha(0.7f));
    }
    c.rect(W * 0.2f, H * 0.6f, W * 0.6f, 5, look.rim.withAlpha(0.6f));
  }
  // The halo goes down first and the eye over it. A size of 5 gives a halo of 20 by 15 around an
  // eye of 5 by 3.
  for (const Pt& e : eyes.at) {
    c.glow(e.x, e.y, eyes.size * 4, eyes.size * 3, look.eye.withAlpha(0.45f));
    c.ellipse(e.x, e.y, eyes.size, eyes.size * 0.6f, look.eye);
  }
  // Its feet vanish into the fog.
  c.fadeAlphaVertically(H * 0.86f, H);
}
