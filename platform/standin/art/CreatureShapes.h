// SPDX-License-Identifier: MIT
// The drawing pieces the monsters and people are composed of: a standing body, a
// four-legged body, a serpent, a blob and a robed spirit, each set by a handful of
// numbers, plus what can be added to any of them (wings, a crown, a halo, more arms).
// A piece only adds outlines and lit details to a Sketch; how the sketch is coloured
// and lit is the painter's business. The one-off builds are in CreatureBuilds.h.
#pragma once

#include <vector>

#include "platform/standin/art/Canvas.h"
#include "platform/standin/art/Silhouette.h"

// What a detail catches the light as.
enum class Tone { Bone, Metal, Fire, Gold, Eye, Pale };

struct Sketch {
  struct Stroke {
    std::vector<Pt> pts;
    float width;
    Tone tone;
  };
  struct Light {
    Pt at;
    float radius;
    Tone tone;
  };
  Silhouette shape;
  std::vector<Pt> eyes;
  float eyeSize = 5;
  std::vector<Stroke> strokes;  // lit lines drawn over the body
  std::vector<Light> lights;    // glows drawn over the body
  // Where the pieces added later attach.
  Pt head{0, 0};
  float headR = 10;
  Pt back{0, 0};  // the root of wings
};

enum class Head { Round, Skull, Hood, Snout, Bull, Goblin, Kasa, Helm, Crown, Hair, Bald, Sack, Mitre, Hat, Beard, None };
enum class Hold { None, Sword, Spear, Axe, Club, Hammer, Dagger, Katana, Shield, Staff, Lantern, Scythe, Blade,
                  Fist, Chain, Scepter, Trident, Pole, Orb, Head, Cross, Flask, Revolver, Cards };
// What covers a standing body, drawn as lit lines over it.
enum class Wrap { None, Ribs, Bandages, Armour, Rags, Apron, Vestment, Cracks };

// A body standing upright; the frame is W × H points.
struct Human {
  float height = 0.76f;  // crown to feet, a share of H
  float girth = 1;
  float hunch = 0;  // how far head and shoulders lean sideways, a share of W
  Head head = Head::Round;
  float leftArm = 110;  // the arm's direction in degrees, y down: 90 hangs, 180 points left
  float rightArm = 70;
  float armLength = 1;
  Hold left = Hold::None;
  Hold right = Hold::None;
  float stance = 1;  // how wide the legs stand
  bool robe = false;
  bool legs = true;   // false: a torso only (on a mount, or rising from the ground)
  float x = 0.5f;     // centre, a share of W
  float feet = 0.95f;  // where it stands (or where the torso ends), a share of H
  float headScale = 1;
  Wrap wrap = Wrap::None;
  float tail = 0;  // a share of W
};

// A four-legged body facing left.
enum class Horns { None, Nose, Curved, Bull, Goat };
struct Quad {
  float length = 0.5f;   // body length, a share of W
  float bulk = 0.13f;    // body half-height, a share of H
  float legs = 0.22f;    // leg length, a share of H
  float legWidth = 16;
  float neck = 0.08f;    // how high the head sits above the back, a share of H
  float head = 0.08f;    // head radius, a share of W
  float snout = 0.08f;   // a share of W
  bool ears = false;
  Horns horns = Horns::None;
  float tail = 0.2f;     // a share of W
  float tailWidth = 12;
  bool spines = false;
  bool mane = false;
  bool sprawl = false;   // legs bent outwards, low, as a lizard's
  float y = 0.52f;       // the body's centre, a share of H
  bool headless = false;  // a rider's torso grows from the chest instead (a centaur)
};

// A long body rising from the ground.
enum class SerpentHead { Worm, Snake, Dragon, Skull };
struct Serpent {
  float thickness = 0.13f;  // a share of H at the base
  float taper = 0.6f;       // the thickness at the head, against the base
  float rise = 0.62f;       // how high the head rises, a share of H
  float waves = 1;
  SerpentHead head = SerpentHead::Snake;
  bool fins = false;   // a crest along the back
  bool bones = false;  // ribs along the body
  bool whiskers = false;
  int legs = 0;        // pairs of short legs
};

struct Blob {
  float width = 0.36f;   // half-width, a share of W
  float height = 0.3f;   // half-height, a share of H
  float peak = 0;        // a droplet's point on top
  int eyes = 2;
  bool mouth = false;
  bool brood = false;  // small ones of its kind at its sides
};

struct Spirit {
  float width = 0.3f;  // hem half-width, a share of W
  Head head = Head::Hood;
  Hold hold = Hold::None;
  bool armsForward = false;
  float hem = 0.9f;    // where the tattered hem ends, a share of H
  bool tail = false;   // tapers to a wisp instead of a hem
};

namespace shapes {
void human(Sketch& k, float W, float H, const Human& h);
void quad(Sketch& k, float W, float H, const Quad& q);
void serpent(Sketch& k, float W, float H, const Serpent& s, float phase);
void blob(Sketch& k, float W, float H, const Blob& b, float phase);
void spirit(Sketch& k, float W, float H, const Spirit& s, float phase);
// Something held in a hand at `hand`, the arm pointing `angle` degrees.
void hold(Sketch& k, Hold what, Pt hand, float angle, float reach);

enum class WingKind { Bat, Moth, Feather };
void wings(Sketch& k, WingKind kind, float span, float W, float H);
void crown(Sketch& k);
void halo(Sketch& k, float radius);
// Extra arms fanned out from the shoulders.
void arms(Sketch& k, int pairs, float reach);
// Shrinks and moves the whole sketch, standing where it stood, until it lies within
// `margin` of the frame's edges (a raised weapon or a long tail may reach past them).
void fit(Sketch& k, float W, float H, float margin);
// Scales the whole sketch about `origin`, then moves it by `shift`.
void place(Sketch& k, float scale, Pt origin, Pt shift);

}  // namespace shapes
