// SPDX-License-Identifier: MIT
#include "platform/standin/art/CreatureShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/standin/art/ShapeGeometry.h"

using namespace shapes;

namespace {

// Builds a monster as a Sketch: a silhouette made of polygons and limbs, lit strokes, glows and
// eyes laid over it, and the anchors head, headR and back. The human and spirit bodies work out
// their proportions, then call headOf and hold for the parts; quad, serpent and blob draw their
// own heads or eyes. The wings, halo and arms hang on those anchors, so a body has to be built
// before them. At the end fit measures the silhouette and place moves the whole sketch together. Y
// grows downwards and angles are in degrees, with -90 pointing up.
void headOf(Sketch& k, Head kind, Pt c, float r, float facing) {
  Silhouette& s = k.shape;
  const std::vector<Pt> twoEyes{{c.x - r * 0.38f, c.y}, {c.x + r * 0.38f, c.y}};
  // The floor keeps eyes visible on small heads: r = 24 gives 4.8, while any r below 12.5 gives
  // 2.5.
  k.eyeSize = std::max(2.5f, r * 0.2f);
  switch (kind) {
    case Head::None:
      // A stump where the head was, with cold light rising from it.
      s.ellipse(c.x, c.y + r * 1.2f, r * 0.6f, r * 0.35f);
      k.lights.push_back({{c.x, c.y + r * 0.7f}, r * 1.4f, Tone::Pale});
      // Leaves k.eyes alone, unlike the other kinds, which assign a new list and so discard any
      // eyes stored before the call.
      return;
    case Head::Skull:
      s.ellipse(c.x, c.y - r * 0.1f, r * 0.95f, r);
      s.add(Canvas::roundRectPoints(c.x - r * 0.5f, c.y + r * 0.4f, r, r * 0.7f, r * 0.2f));
      k.strokes.push_back({ring({c.x, c.y - r * 0.1f}, r * 0.9f, r * 0.95f), 2, Tone::Bone});
      k.strokes.push_back({{{c.x - r * 0.35f, c.y + r * 0.85f}, {c.x + r * 0.35f, c.y + r * 0.85f}}, 1.5f, Tone::Bone});
      k.eyes = twoEyes;
      return;
    case Head::Hood:
      s.ellipse(c.x, c.y, r * 1.15f, r * 1.2f);
      // The lower corners lie 1.6 r to each side while the peak sits 0.2 r left of centre, so the
      // hood flares over the shoulders and its tip is slightly crooked.
      s.add({{c.x - r * 1.6f, c.y + r * 1.6f}, {c.x - r * 0.2f, c.y - r * 2.2f}, {c.x + r * 1.6f, c.y + r * 1.6f}});
      k.eyes = {{c.x - r * 0.3f, c.y + r * 0.1f}, {c.x + r * 0.3f, c.y + r * 0.1f}};
      return;
    case Head::Snout:
      s.ellipse(c.x, c.y, r * 1.05f, r * 0.9f);
      // The muzzle follows facing, +1 for right and -1 for left; the bristles below use the
      // opposite sign, so they run down the back of the neck.
      s.limb(c, {c.x + facing * r * 2.1f, c.y + r * 0.45f}, r * 1.3f, r * 0.6f);
      // Each step moves a spike 0.5 r further back: the bases start 0.6, 1.1 and 1.6 r behind the
      // centre, and each tip leans another 0.3 r back.
      for (int i = 0; i < 3; ++i) s.add({{c.x - facing * r * (0.6f + 0.5f * fi(i)), c.y - r * 0.6f}, {c.x - facing * r * (0.9f + 0.5f * fi(i)), c.y - r * 1.5f}, {c.x - facing * r * (1.1f + 0.5f * fi(i)), c.y - r * 0.3f}});
      // A snouted head is seen from the side, so it has one eye, shifted towards the muzzle.
      k.eyes = {{c.x + facing * r * 0.4f, c.y - r * 0.3f}};
      return;
    case Head::Bull:
      s.ellipse(c.x, c.y, r * 1.1f, r);
      s.ellipse(c.x, c.y + r * 0.8f, r * 0.75f, r * 0.55f);
      spike(k, {c.x - r * 0.8f, c.y - r * 0.5f}, {c.x - r * 2.4f, c.y - r * 0.7f}, {c.x - r * 2.3f, c.y - r * 2.2f}, r * 0.7f);
      spike(k, {c.x + r * 0.8f, c.y - r * 0.5f}, {c.x + r * 2.4f, c.y - r * 0.7f}, {c.x + r * 2.3f, c.y - r * 2.2f}, r * 0.7f);
      s.add({{c.x - r * 1.0f, c.y - r * 0.2f}, {c.x - r * 1.7f, c.y + r * 0.1f}, {c.x - r * 0.9f, c.y + r * 0.3f}});
      s.add({{c.x + r * 1.0f, c.y - r * 0.2f}, {c.x + r * 1.7f, c.y + r * 0.1f}, {c.x + r * 0.9f, c.y + r * 0.3f}});
      k.eyes = {{c.x - r * 0.45f, c.y - r * 0.1f}, {c.x + r * 0.45f, c.y - r * 0.1f}};
      return;
    case Head::Goblin:
      s.ellipse(c.x, c.y, r * 1.25f, r * 1.1f);
      s.add({{c.x - r * 0.9f, c.y - r * 0.3f}, {c.x - r * 2.6f, c.y - r * 1.0f}, {c.x - r * 1.0f, c.y + r * 0.3f}});
      s.add({{c.x + r * 0.9f, c.y - r * 0.3f}, {c.x + r * 2.6f, c.y - r * 1.0f}, {c.x + r * 1.0f, c.y + r * 0.3f}});
      s.add({{c.x - r * 0.2f, c.y + r * 0.1f}, {c.x + facing * r * 1.0f, c.y + r * 0.6f}, {c.x + r * 0.2f, c.y + r * 0.4f}});
      k.eyes = twoEyes;
      // Scales the size set before the switch, so the 2.5 floor grows too, to 3.25.
      k.eyeSize *= 1.3f;
      return;
    case Head::Kasa:
      s.ellipse(c.x, c.y, r, r * 1.1f);
      // The fourth point lies 0.3 r above the two rim corners, which makes the underside hollow so
      // that the brim overhangs the face. The eyes are set lower than usual to stay beneath it.
      s.add({{c.x - r * 2.8f, c.y + r * 0.1f}, {c.x, c.y - r * 1.7f}, {c.x + r * 2.8f, c.y + r * 0.1f}, {c.x, c.y - r * 0.2f}});
      k.eyes = {{c.x - r * 0.35f, c.y + r * 0.4f}, {c.x + r * 0.35f, c.y + r * 0.4f}};
      return;
    case Head::Helm:
      s.ellipse(c.x, c.y, r * 1.1f, r * 1.2f);
      // The plume starts at the top of the helmet and trails away from facing, thinning from 0.7 r
      // to 0.2 r.
      s.chain({{c.x, c.y - r * 1.1f}, {c.x - facing * r * 1.2f, c.y - r * 1.9f}, {c.x - facing * r * 2.6f, c.y - r * 1.2f}}, r * 0.7f, r * 0.2f);
      k.strokes.push_back({{{c.x - r * 0.8f, c.y}, {c.x + r * 0.8f, c.y}}, 2.5f, Tone::Metal});
      k.strokes.push_back({{{c.x, c.y - r * 0.9f}, {c.x, c.y + r * 1.0f}}, 1.5f, Tone::Metal});
      k.eyes = twoEyes;
      return;
    case Head::Hair:
      // Long black hair falling over the face and past the shoulders.
      s.ellipse(c.x, c.y, r * 1.05f, r * 1.15f);
      // The bottom points hang 5.0, 4.2, 5.4 and 4.6 r below the centre, so the hair ends unevenly
      // instead of in a straight edge.
      s.add({{c.x - r * 1.1f, c.y - r * 0.3f}, {c.x, c.y - r * 1.3f}, {c.x + r * 1.1f, c.y - r * 0.3f}, {c.x + r * 1.5f, c.y + r * 5.0f},
             {c.x + r * 0.5f, c.y + r * 4.2f}, {c.x - r * 0.3f, c.y + r * 5.4f}, {c.x - r * 1.5f, c.y + r * 4.6f}});
      for (int i = 0; i < 5; ++i) {
        const float x = c.x - r * 0.9f + r * 0.45f * fi(i);
        // The two remainders vary the strands without randomness: for i = 0 to 4 they end 3.4,
        // 3.9, 4.4, 3.4 and 3.9 r down, and the odd ones drift 0.15 r to the right.
        k.strokes.push_back({{{x, c.y - r * 0.9f}, {x - r * 0.1f, c.y + r * 1.5f}, {x + r * 0.15f * fi(i % 2), c.y + r * (3.4f + 0.5f * fi(i % 3))}}, 1, Tone::Pale});
      }
      // One eye is given, to the right of centre, so the other side of the face stays hidden by
      // the hair.
      k.eyes = {{c.x + r * 0.3f, c.y + r * 0.15f}};
      return;
    case Head::Sack:
      s.add({{c.x - r, c.y + r * 0.8f}, {c.x - r * 1.2f, c.y - r * 0.4f}, {c.x - r * 0.4f, c.y - r * 1.3f}, {c.x + r * 0.9f, c.y - r * 1.0f},
             {c.x + r * 1.1f, c.y + r * 0.8f}});
      k.strokes.push_back({{{c.x - r, c.y + r * 0.75f}, {c.x + r, c.y + r * 0.75f}}, 2, Tone::Pale});
      // The eyes differ in height and distance from the centre, to suit the lopsided outline of
      // the sack.
      k.eyes = {{c.x - r * 0.35f, c.y - r * 0.1f}, {c.x + r * 0.4f, c.y}};
      return;
    case Head::Mitre:
      s.ellipse(c.x, c.y, r, r * 1.1f);
      s.add({{c.x - r * 0.9f, c.y - r * 0.5f}, {c.x - r * 0.7f, c.y - r * 2.2f}, {c.x, c.y - r * 2.9f}, {c.x + r * 0.7f, c.y - r * 2.2f}, {c.x + r * 0.9f, c.y - r * 0.5f}});
      k.strokes.push_back({{{c.x, c.y - r * 2.6f}, {c.x, c.y - r * 0.8f}}, 2, Tone::Gold});
      k.strokes.push_back({{{c.x - r * 0.45f, c.y - r * 1.7f}, {c.x + r * 0.45f, c.y - r * 1.7f}}, 2, Tone::Gold});
      k.eyes = twoEyes;
      return;
    case Head::Hat:
      s.ellipse(c.x, c.y, r, r * 1.1f);
      s.ellipse(c.x, c.y - r * 0.6f, r * 2.3f, r * 0.35f);
      s.add(Canvas::roundRectPoints(c.x - r * 0.9f, c.y - r * 2.0f, r * 1.8f, r * 1.5f, r * 0.4f));
      k.strokes.push_back({{{c.x - r * 0.9f, c.y - r * 0.85f}, {c.x + r * 0.9f, c.y - r * 0.85f}}, 2, Tone::Fire});
      k.eyes = {{c.x - r * 0.38f, c.y + r * 0.1f}, {c.x + r * 0.38f, c.y + r * 0.1f}};
      return;
    case Head::Beard:
      s.ellipse(c.x, c.y, r, r * 1.1f);
      s.add({{c.x - r * 0.9f, c.y + r * 0.2f}, {c.x + r * 0.9f, c.y + r * 0.2f}, {c.x + r * 0.3f, c.y + r * 3.2f}, {c.x, c.y + r * 3.6f}, {c.x - r * 0.3f, c.y + r * 3.2f}});
      // The lines start 0.4 r apart and end 0.15 r apart, so they draw together with the narrowing
      // beard.
      for (int i = 0; i < 3; ++i) k.strokes.push_back({{{c.x - r * 0.4f + r * 0.4f * fi(i), c.y + r * 0.9f}, {c.x - r * 0.15f + r * 0.15f * fi(i), c.y + r * 3.0f}}, 1.2f, Tone::Pale});
      k.eyes = twoEyes;
      return;
    case Head::Crown:
    case Head::Bald:
    case Head::Round:
      s.ellipse(c.x, c.y, r, r * 1.1f);
      k.eyes = twoEyes;
      if (kind == Head::Crown) shapes::crown(k);
      return;
  }
}

// Lit lines over a standing body between its shoulders and hips.
void wrap(Sketch& k, Wrap kind, Pt neck, Pt hip, float sw, float hw, float feetY, bool legs) {
  // Gives the left and right ends of a line across the torso, with t = 0 at the neck and t = 1 at
  // the hips. The centre follows a leaning body, and the factor 0.85 keeps the ends inside the
  // outline. With sw = 40 and hw = 26, t = 0.5 gives a half-width of 33 and ends about 28 from the
  // centre.
  const auto across = [&](float t) {
    const float y = neck.y + (hip.y - neck.y) * t;
    const float half = sw + (hw - sw) * t;
    const float x = neck.x + (hip.x - neck.x) * t;
    return std::pair<Pt, Pt>{{x - half * 0.85f, y}, {x + half * 0.85f, y}};
  };
  switch (kind) {
    case Wrap::None: return;
    case Wrap::Ribs:
      for (int i = 1; i <= 4; ++i) {
        // The ribs sit at t = 0.27, 0.42, 0.57 and 0.72, leaving the neck and the waist clear. The
        // middle point is raised by 4 so that each rib bows upwards.
        const auto [a, b] = across(0.12f + 0.15f * fi(i));
        k.strokes.push_back({{a, plus(Pt{(a.x + b.x) / 2, a.y}, 0, -4), b}, 2, Tone::Bone});
      }
      k.strokes.push_back({{plus(neck, 0, 2), hip}, 2.5f, Tone::Bone});
      k.strokes.push_back({{plus(hip, -hw * 0.7f, -4), plus(hip, 0, 4), plus(hip, hw * 0.7f, -4)}, 2.5f, Tone::Bone});
      return;
    case Wrap::Bandages:
      for (int i = 0; i < 9; ++i) {
        const auto [a, b] = across(0.05f + 0.11f * fi(i));
        // Turning the right end up and down by 6 in turn makes neighbouring bands cross at
        // different slants. The nine bands run from t = 0.05 to 0.93.
        k.strokes.push_back({{a, plus(b, 0, i % 2 ? 6.0f : -6.0f)}, 1.5f, Tone::Pale});
      }
      if (legs)
        for (int i = 0; i < 5; ++i) {
          const float y = hip.y + (feetY - hip.y) * (0.15f + 0.16f * fi(i));
          // Bands start 0.1 hw from the body's middle, so the gap between the legs stays open.
          // They lie at 15% to 79% of the way from hip to foot.
          for (float side : {-1.0f, 1.0f}) k.strokes.push_back({{plus(hip, side * hw * 0.1f, y - hip.y), plus(hip, side * hw * 1.1f, y - hip.y + 5)}, 1.5f, Tone::Pale});
        }
      // The loose end goes into the silhouette rather than the strokes, so it changes the outline
      // and counts when fit measures the figure.
      k.shape.chain({plus(hip, hw * 0.6f, -6), plus(hip, hw * 1.2f, 20), plus(hip, hw * 0.9f, 44)}, 4, 3);
      return;
    case Wrap::Armour:
      // The shoulder plates are part of the silhouette because they bulge past the torso; the rest
      // of the armour is lit lines inside it.
      k.shape.ellipse(neck.x - sw * 0.9f, neck.y + 3, sw * 0.45f, sw * 0.3f);
      k.shape.ellipse(neck.x + sw * 0.9f, neck.y + 3, sw * 0.45f, sw * 0.3f);
      k.strokes.push_back({{plus(neck, -sw * 0.6f, sw * 0.4f), plus(neck, 0, sw * 0.75f), plus(neck, sw * 0.6f, sw * 0.4f)}, 2, Tone::Metal});
      k.strokes.push_back({{across(0.85f).first, across(0.85f).second}, 3, Tone::Metal});
      k.strokes.push_back({{plus(neck, -sw * 1.2f, 0), plus(neck, -sw * 0.6f, -4)}, 2, Tone::Metal});
      k.strokes.push_back({{plus(neck, sw * 0.6f, -4), plus(neck, sw * 1.2f, 0)}, 2, Tone::Metal});
      return;
    case Wrap::Rags:
      for (int i = 0; i < 5; ++i) {
        // Five strips start half a hip width apart, from the left hip edge to the right one. Their
        // tips hang 16 or 24 below the hips in turn, and their tops begin 6 above, overlapping the
        // torso so that no gap shows.
        const float x = hip.x - hw + hw * 0.5f * fi(i);
        k.shape.add({{x - 5, hip.y - 6}, {x + 2, hip.y + 16 + 8 * fi(i % 2)}, {x + 7, hip.y - 6}});
      }
      k.strokes.push_back({{across(0.3f).first, plus(across(0.55f).second, 0, 4)}, 1.2f, Tone::Pale});
      return;
    case Wrap::Apron: {
      const auto [a, b] = across(0.35f);
      // With two legs the apron reaches 60% of the way down them. Otherwise it stops at hip.y,
      // which human() has already put on the ground for a figure without legs.
      const float bottom = legs ? hip.y + (feetY - hip.y) * 0.6f : hip.y;
      k.shape.add({a, b, {hip.x + hw * 1.1f, bottom}, {hip.x - hw * 1.1f, bottom}});
      k.strokes.push_back({{a, {hip.x - hw * 1.1f, bottom}, {hip.x + hw * 1.1f, bottom}, b}, 1.5f, Tone::Fire});
      return;
    }
    case Wrap::Vestment:
      // The offset feetY - hip.y is added to the hip, so both bands end exactly at foot level
      // whatever the height of the hips.
      k.strokes.push_back({{plus(neck, -sw * 0.4f, 0), plus(hip, -hw * 0.3f, feetY - hip.y)}, 3, Tone::Gold});
      k.strokes.push_back({{plus(neck, sw * 0.4f, 0), plus(hip, hw * 0.3f, feetY - hip.y)}, 3, Tone::Gold});
      k.strokes.push_back({{across(0.3f).first, across(0.3f).second}, 2, Tone::Gold});
      return;
    case Wrap::Cracks:
      k.strokes.push_back({{across(0.1f).first, plus(across(0.3f).first, sw * 0.5f, 0), plus(across(0.5f).second, -sw * 0.3f, 0), across(0.8f).second}, 2, Tone::Fire});
      k.strokes.push_back({{plus(neck, sw * 0.3f, 6), plus(neck, -sw * 0.1f, (hip.y - neck.y) * 0.4f), plus(hip, -hw * 0.5f, 0)}, 2, Tone::Fire});
      return;
  }
}

}  // namespace

namespace shapes {

// Adds the held thing to the silhouette and its shine to the strokes and lights. reach is the
// length that most kinds scale by, and angle is the direction of the arm. Eyes are appended here,
// so a body must call this after headOf, which replaces the list.
void hold(Sketch& k, Hold what, Pt hand, float angle, float reach) {
  Silhouette& s = k.shape;
  // Held things stand up from the hand, leaning away from the body.
  const float side = std::cos(rad(angle)) >= 0 ? 1.0f : -1.0f;
  // Gives -72 degrees for a right hand and -108 for a left one, 18 degrees off vertical on either
  // side.
  const float up = -90 + side * 18;
  switch (what) {
    case Hold::None: return;
    case Hold::Sword: {
      const Pt tip = toward(hand, up, reach * 0.95f);
      s.limb(hand, tip, 7, 2);
      // The guard runs 14 to each side of the hand at right angles to the blade, so it stays
      // square whichever way the sword leans.
      s.limb(toward(hand, up - 90, 14), toward(hand, up + 90, 14), 5, 5);
      k.strokes.push_back({{toward(hand, up, 10), toward(hand, up, reach * 0.85f)}, 1.5f, Tone::Metal});
      return;
    }
    case Hold::Katana: {
      const Pt mid = toward(hand, up + side * 8, reach * 0.55f);
      // The second half turns 14 degrees further outwards than the first. For a right hand the two
      // directions are -64 and -50, which gives the curve of the blade.
      const Pt tip = toward(mid, up + side * 22, reach * 0.5f);
      s.chain({hand, mid, tip}, 4, 1.5f);
      k.strokes.push_back({{toward(hand, up, 8), mid, tip}, 1.2f, Tone::Metal});
      return;
    }
    case Hold::Spear:
    case Hold::Trident: {
      // Spear and trident share one shaft, tilted 28 degrees from vertical. It runs half a reach
      // behind the hand and 1.25 reaches ahead of it, and the kinds differ just in the head.
      const float dir = up + side * 10;
      const Pt butt = toward(hand, dir + 180, reach * 0.5f);
      const Pt tip = toward(hand, dir, reach * 1.25f);
      s.limb(butt, tip, 4, 4);
      if (what == Hold::Spear) {
        s.add({toward(tip, dir - 90, 6), toward(tip, dir, 26), toward(tip, dir + 90, 6)});
        k.strokes.push_back({{tip, toward(tip, dir, 20)}, 1.5f, Tone::Metal});
      } else {
        s.limb(toward(tip, dir - 90, 14), toward(tip, dir + 90, 14), 4, 4);
        // The outer prongs start 13 to each side of the shaft and the middle one starts on it. The
        // middle and end points are then taken along dir, 12 and 24 further on, so the three
        // prongs stay parallel.
        for (float d : {-90.0f, 0.0f, 90.0f}) spike(k, toward(tip, dir + d, d == 0 ? 0 : 13), toward(toward(tip, dir + d, d == 0 ? 0 : 13), dir, 12), toward(toward(tip, dir + d, d == 0 ? 0 : 13), dir, 24), 5);
      }
      return;
    }
    case Hold::Axe:
    case Hold::Hammer: {
      const Pt top = toward(hand, up, reach * 0.8f);
      s.limb(toward(hand, up + 180, 10), top, 5, 5);
      if (what == Hold::Axe) {
        // The direction up + 90 * side points away from the body, so the cutting edge faces
        // outwards in either hand. b lies back down the shaft and sets the height of the blade.
        const Pt a = toward(top, up + 90 * side, 4), b = toward(top, up + 180, reach * 0.32f);
        s.add({toward(top, up, 4), toward(toward(top, up, 10), up + 90 * side, reach * 0.32f), toward(b, up + 90 * side, reach * 0.3f), b, a});
        k.strokes.push_back({{toward(toward(top, up, 8), up + 90 * side, reach * 0.3f), toward(b, up + 90 * side, reach * 0.28f)}, 2, Tone::Metal});
      } else {
        const Pt a = toward(top, up - 90, reach * 0.2f), b = toward(top, up + 90, reach * 0.2f);
        s.limb(a, b, reach * 0.16f, reach * 0.16f);
        k.strokes.push_back({{a, b}, 2, Tone::Metal});
      }
      return;
    }
    case Hold::Club: {
      const Pt top = toward(hand, up, reach * 0.8f);
      s.limb(hand, top, 7, 18);
      for (int i = 1; i <= 3; ++i) {
        // Dividing by 3.5 instead of 3 keeps the last studs short of the end. With reach = 100 the
        // pairs sit 33, 56 and 79 from the hand on a club 80 long.
        const Pt p = toward(hand, up, reach * 0.8f * fi(i) / 3.5f + 10);
        k.lights.push_back({toward(p, up + 90, 5), 2.5f, Tone::Metal});
        k.lights.push_back({toward(p, up - 90, 5), 2.5f, Tone::Metal});
      }
      return;
    }
    case Hold::Dagger: {
      // Follows the arm's own angle instead of up, so the dagger continues the line of the
      // forearm.
      const Pt tip = toward(hand, angle, reach * 0.35f);
      s.limb(hand, tip, 4, 1);
      k.strokes.push_back({{hand, tip}, 1.2f, Tone::Metal});
      return;
    }
    case Hold::Shield:
      s.add(Canvas::roundRectPoints(hand.x - reach * 0.2f, hand.y - reach * 0.3f, reach * 0.4f, reach * 0.55f, reach * 0.12f));
      k.strokes.push_back({ring(plus(hand, 0, -reach * 0.02f), reach * 0.15f, reach * 0.22f), 2, Tone::Metal});
      return;
    case Hold::Staff:
    case Hold::Scepter: {
      // A staff extends 0.7 reach below the hand and 0.8 above it; a scepter has a stub of 4 below
      // and 0.4 reach above. Both end in the same lit knob.
      const float low = what == Hold::Staff ? reach * 0.7f : 4.0f;
      const Pt top = plus(hand, side * 3, -reach * (what == Hold::Staff ? 0.8f : 0.4f));
      s.limb(plus(hand, 0, low), top, 5, 5);
      s.ellipse(top.x, top.y, 7, 7);
      k.lights.push_back({top, 16, what == Hold::Staff ? Tone::Pale : Tone::Gold});
      return;
    }
    case Hold::Lantern: {
      s.limb(hand, plus(hand, 0, 10), 2, 2);
      s.add(Canvas::roundRectPoints(hand.x - 7, hand.y + 10, 14, 18, 3));
      k.lights.push_back({plus(hand, 0, 19), 26, Tone::Fire});
      return;
    }
    case Hold::Scythe: {
      const Pt butt = plus(hand, -side * 10, reach * 0.6f);
      const Pt top = plus(hand, side * 14, -reach * 0.9f);
      s.limb(butt, top, 5, 5);
      // The blade is offset by -side, back over the body, while the shaft leans outwards. The last
      // two points return beneath the first ones, which makes the crescent.
      s.add({top, plus(top, -side * reach * 0.3f, -reach * 0.08f), plus(top, -side * reach * 0.7f, reach * 0.22f),
             plus(top, -side * reach * 0.32f, reach * 0.06f), plus(top, 0, 8)});
      k.strokes.push_back({{plus(top, -side * reach * 0.3f, -reach * 0.04f), plus(top, -side * reach * 0.66f, reach * 0.2f)}, 1.5f, Tone::Metal});
      return;
    }
    case Hold::Blade: {
      // An arm that ends in a long hooked blade.
      const Pt mid = toward(hand, angle - side * 40, reach * 0.5f);
      const Pt tip = toward(mid, angle + side * 70, reach * 0.45f);
      s.chain({hand, mid, tip}, 9, 2);
      k.strokes.push_back({{hand, mid, tip}, 1.5f, Tone::Metal});
      return;
    }
    case Hold::Fist: s.ellipse(hand.x, hand.y, reach * 0.1f, reach * 0.1f); return;
    case Hold::Chain: {
      std::vector<Pt> links;
      const Pt ball = {hand.x + side * reach * 0.35f, hand.y + reach * 0.75f};
      for (int i = 0; i <= 6; ++i) {
        const float t = fi(i) / 6;
        // The sine adds up to 10 of sag at the middle link and practically nothing at the ends, so
        // the chain still meets the hand and the ball.
        links.push_back({hand.x + (ball.x - hand.x) * t, hand.y + (ball.y - hand.y) * t + std::sin(t * kPi) * 10});
      }
      k.strokes.push_back({links, 2.5f, Tone::Metal});
      s.ellipse(ball.x, ball.y, reach * 0.13f, reach * 0.13f);
      s.limb(plus(hand, -8, 0), plus(hand, 8, 0), 8, 8);
      return;
    }
    case Hold::Pole: {
      // A ferryman's pole with a lantern hung from its crook.
      const Pt top = plus(hand, side * 8, -reach * 0.95f);
      s.limb(plus(hand, -side * 4, reach * 0.7f), top, 4, 4);
      s.chain({top, plus(top, side * 14, -8), plus(top, side * 26, 4)}, 4, 3);
      // The box spans 10 to 28 below the top of the pole, and the glow at 19 is its middle. The
      // Lantern case uses the same spacing from the hand.
      s.add(Canvas::roundRectPoints(top.x + side * 26 - 7, top.y + 10, 14, 18, 3));
      k.lights.push_back({plus(top, side * 26, 19), 30, Tone::Fire});
      return;
    }
    case Hold::Orb: {
      const Pt at = plus(hand, 0, -reach * 0.2f);
      s.ellipse(at.x, at.y, reach * 0.1f, reach * 0.1f);
      k.lights.push_back({at, reach * 0.35f, Tone::Fire});
      return;
    }
    case Hold::Cross: {
      const Pt top = plus(hand, 0, -reach * 0.85f);
      s.limb(plus(hand, 0, reach * 0.6f), top, 5, 5);
      s.limb(plus(top, -14, 14), plus(top, 14, 14), 5, 5);
      k.strokes.push_back({{plus(top, -12, 14), plus(top, 12, 14)}, 1.5f, Tone::Gold});
      k.lights.push_back({plus(top, 0, 12), 18, Tone::Gold});
      return;
    }
    case Hold::Flask:
      s.add(Canvas::roundRectPoints(hand.x - 8, hand.y - 20, 16, 22, 7));
      s.limb(plus(hand, 0, -20), plus(hand, 0, -28), 6, 6);
      k.lights.push_back({plus(hand, 0, -9), 22, Tone::Fire});
      return;
    case Hold::Revolver: {
      const Pt muzzle = toward(hand, angle, reach * 0.3f);
      s.limb(hand, muzzle, 7, 6);
      s.limb(hand, plus(hand, -side * 3, 12), 7, 6);
      k.strokes.push_back({{hand, muzzle}, 1.5f, Tone::Metal});
      return;
    }
    case Hold::Cards:
      for (int i = 0; i < 5; ++i) {
        // Spreads the five cards 16 degrees apart from -122 to -58, evenly about the vertical.
        // side merely reverses the order in which they are drawn.
        const float a = -90 + side * (fi(i) - 2) * 16;
        const Pt tip = toward(hand, a, 26);
        k.strokes.push_back({{hand, tip}, 7, Tone::Pale});
      }
      k.lights.push_back({toward(hand, -90, 20), 6, Tone::Fire});
      return;
    case Hold::Head: {
      // Its own head, carried under the arm.
      const float r = reach * 0.14f;
      s.ellipse(hand.x, hand.y - r * 0.4f, r, r * 1.1f);
      s.chain({{hand.x - r, hand.y - r * 0.7f}, {hand.x - r * 0.3f, hand.y - r * 1.6f}, {hand.x + r * 1.2f, hand.y - r * 0.9f}}, r * 0.7f, r * 0.3f);
      // These eyes are added to whatever the body already has, so a figure drawn with Head::None
      // looks out from the head it carries.
      k.eyes.push_back({hand.x - r * 0.35f, hand.y - r * 0.4f});
      k.eyes.push_back({hand.x + r * 0.35f, hand.y - r * 0.4f});
      return;
    }
  }
}

// Works down from one height so that the parts stay in proportion. With H = 400, feet = 0.95,
// height = 0.8 and the scales at 1, the feet are at 380, the top at 60, r is 24, the shoulders are
// at 115, the hips at 239 and sw is 51.
void human(Sketch& k, float W, float H, const Human& h) {
  Silhouette& s = k.shape;
  const float feetY = H * h.feet;
  const float tall = H * h.height;
  const float top = feetY - tall;
  const float r = tall * 0.075f * h.headScale;
  const float cx = W * h.x;
  const float lean = W * h.hunch;
  // The sign of the hunch decides which way the figure looks; an upright one, with a hunch of 0,
  // looks right.
  const float facing = h.hunch < 0 ? -1.0f : 1.0f;
  const Pt head{cx + lean, top + r};
  const float shoulderY = top + r * 2.3f;
  // Without legs the hips drop to foot level, so the torso itself runs to the ground. Neither the
  // robe nor the legs are drawn then, since both branches below need h.legs.
  const float hipY = h.legs ? top + tall * 0.56f : feetY;
  const float sw = tall * 0.16f * h.girth;
  const float hw = sw * 0.66f;
  // The shoulders take three quarters of the lean, the head all of it and the hips none, which
  // bends the body forward instead of sliding it sideways.
  const float sx = cx + lean * 0.75f;
  s.add({{sx - sw, shoulderY}, {sx + sw, shoulderY}, {cx + hw, hipY}, {cx - hw, hipY}});
  if (h.head != Head::None) s.limb(head, {sx, shoulderY + 2}, r * 0.9f, r * 1.0f);
  // headOf assigns k.eyes, so eyes placed earlier are set aside here and put back in front of the
  // new ones afterwards.
  const std::vector<Pt> before = k.eyes;
  k.eyes.clear();
  headOf(k, h.head, head, r, facing);
  k.eyes.insert(k.eyes.begin(), before.begin(), before.end());
  if (h.legs && h.robe) {
    // Starts 4 above the hips to overlap the torso, so no seam opens between the two shapes.
    // stance widens the hem.
    s.add({{cx - hw, hipY - 4}, {cx + hw, hipY - 4}, {cx + sw * 1.25f * h.stance, feetY}, {cx - sw * 1.25f * h.stance, feetY}});
  } else if (h.legs) {
    for (float side : {-1.0f, 1.0f}) {
      const Pt hip{cx + side * hw * 0.5f, hipY - 4};
      const Pt foot{cx + side * (hw * 0.5f + h.stance * tall * 0.09f), feetY};
      // The knee is halfway between hip and foot, pushed outwards in step with stance, so a wide
      // stance looks braced rather than stiff.
      const Pt knee{(hip.x + foot.x) / 2 + side * h.stance * tall * 0.03f, (hip.y + foot.y) / 2};
      s.chain({hip, knee, foot}, sw * 0.62f, sw * 0.36f);
      s.ellipse(foot.x + facing * sw * 0.2f, foot.y - 2, sw * 0.38f, sw * 0.16f);
    }
  }
  const float armLen = tall * 0.36f * h.armLength;
  for (float side : {-1.0f, 1.0f}) {
    const Pt shoulder{sx + side * sw * 0.88f, shoulderY + r * 0.4f};
    const float angle = side < 0 ? h.leftArm : h.rightArm;
    // The elbow bends 8 degrees one way and the forearm 8 degrees back. A right arm at 60 goes at
    // 52 and then 68, so the hand still lies in the direction h.rightArm asks for.
    const Pt elbow = toward(shoulder, angle - side * 8, armLen * 0.5f);
    const Pt handAt = toward(elbow, angle + side * 8, armLen * 0.5f);
    s.chain({shoulder, elbow, handAt}, sw * 0.48f, sw * 0.3f);
    hold(k, side < 0 ? h.left : h.right, handAt, angle, tall * 0.55f);
  }
  if (h.tail > 0) {
    const float t = W * h.tail;
    // Leaves the hips on the side away from facing, so it balances the lean, and ends 4 above the
    // ground.
    s.chain({{cx - facing * hw * 0.4f, hipY - 6}, {cx - facing * (hw + t * 0.5f), hipY + (feetY - hipY) * 0.5f}, {cx - facing * (hw + t), feetY - 4}}, sw * 0.7f, 3);
  }
  // A robe hides the legs, so they are reported as absent, and leg bandages or a long apron are
  // not drawn over it.
  wrap(k, h.wrap, {sx, shoulderY}, {cx, hipY}, sw, hw, feetY, h.legs && !h.robe);
  k.head = head;
  k.headR = r;
  // The anchor lies a little below the shoulder line, and this is where wings() and arms() attach.
  k.back = {sx, shoulderY + r * 0.6f};
}

// Draws a beast from the side, facing left: x0 is the chest end and x1 the rump. bulk is half the
// body's height, as it is used as a vertical radius.
void quad(Sketch& k, float W, float H, const Quad& q) {
  Silhouette& s = k.shape;
  const float cy = H * q.y, len = W * q.length, bh = H * q.bulk;
  const float x0 = W * 0.5f - len * 0.5f, x1 = W * 0.5f + len * 0.5f;
  // Long legs could pass the bottom of the frame, so the ground is capped at 95% of H; the legs
  // then end there and are shorter.
  const float ground = std::min(H * 0.95f, cy + bh * 0.6f + H * q.legs);
  s.ellipse(W * 0.5f, cy, len * 0.5f, bh);
  s.ellipse(x0 + len * 0.18f, cy - bh * 0.1f, len * 0.22f, bh * 1.1f);
  const float legXs[4] = {x0 + len * 0.12f, x0 + len * 0.3f, x1 - len * 0.3f, x1 - len * 0.1f};
  for (int i = 0; i < 4; ++i) {
    const Pt hip{legXs[i], cy + bh * 0.3f};
    // Odd and even legs swing opposite ways, which gives a walking pose. With legs = 0.2 and H =
    // 400 each foot moves 9.6 sideways.
    const float swing = (i % 2 ? 1.0f : -1.0f) * q.legs * H * 0.12f;
    const Pt foot{legXs[i] + swing, ground};
    // A sprawling beast bends its front knees forward and its hind knees back, low at the belly
    // line. An upright one has knees halfway to the ground with a bend of just 4.
    const Pt knee = q.sprawl ? Pt{legXs[i] + (i < 2 ? -1.0f : 1.0f) * q.legWidth * 1.4f, cy + bh * 0.6f}
                             : Pt{legXs[i] + swing * 0.3f + (i < 2 ? 1.0f : -1.0f) * 4, (hip.y + ground) / 2};
    s.chain({hip, knee, foot}, q.legWidth, q.legWidth * 0.65f);
    s.ellipse(foot.x - q.legWidth * 0.3f, foot.y - 2, q.legWidth * 0.55f, q.legWidth * 0.25f);
  }
  const float hr = W * q.head;
  const Pt head{x0 - hr * 0.3f, cy - bh * 0.7f - H * q.neck};
  // Returns before the neck, ears, horns, mane and spines, with its own drooping tail. k.back is
  // set for later additions, while k.head, k.headR and the eyes keep what they held.
  if (q.headless) {
    if (q.tail > 0) s.chain({{x1 - len * 0.05f, cy - bh * 0.2f}, {x1 + W * q.tail * 0.4f, cy}, {x1 + W * q.tail * 0.6f, cy + bh * 1.2f}}, q.tailWidth, 3);
    k.back = {W * 0.5f, cy - bh * 0.8f};
    return;
  }
  s.limb({x0 + len * 0.14f, cy - bh * 0.2f}, head, bh * 1.1f, hr * 1.3f);
  s.ellipse(head.x, head.y, hr, hr * 0.85f);
  const Pt nose{head.x - hr - W * q.snout, head.y + hr * 0.35f};
  s.limb(head, nose, hr * 1.3f, hr * 0.7f);
  if (q.ears) {
    s.add({{head.x - hr * 0.1f, head.y - hr * 0.6f}, {head.x + hr * 0.1f, head.y - hr * 1.9f}, {head.x + hr * 0.6f, head.y - hr * 0.5f}});
    s.add({{head.x + hr * 0.4f, head.y - hr * 0.5f}, {head.x + hr * 0.8f, head.y - hr * 1.7f}, {head.x + hr * 1.0f, head.y - hr * 0.2f}});
  }
  switch (q.horns) {
    case Horns::None: break;
    case Horns::Nose:
      spike(k, {nose.x + hr * 0.4f, nose.y - hr * 0.4f}, {nose.x - hr * 0.1f, nose.y - hr * 1.2f}, {nose.x + hr * 0.3f, nose.y - hr * 2.2f}, hr * 0.9f);
      spike(k, {head.x - hr * 0.4f, head.y - hr * 0.6f}, {head.x - hr * 0.6f, head.y - hr * 1.0f}, {head.x - hr * 0.3f, head.y - hr * 1.4f}, hr * 0.5f);
      break;
    case Horns::Curved:
      // Draws a near and a far horn as one shape shifted by 0.6 hr. Each sweeps back behind the
      // head and then brings its tip forward again above it.
      for (float d : {0.0f, 0.6f}) spike(k, {head.x + hr * d, head.y - hr * 0.5f}, {head.x + hr * (1.8f + d), head.y - hr * 1.6f}, {head.x - hr * (0.8f - d), head.y - hr * 2.4f}, hr * 0.75f);
      break;
    case Horns::Bull:
      spike(k, {head.x - hr * 0.2f, head.y - hr * 0.5f}, {head.x - hr * 1.3f, head.y - hr * 1.0f}, {head.x - hr * 1.2f, head.y - hr * 2.0f}, hr * 0.6f);
      spike(k, {head.x + hr * 0.4f, head.y - hr * 0.5f}, {head.x + hr * 1.6f, head.y - hr * 1.0f}, {head.x + hr * 1.5f, head.y - hr * 2.0f}, hr * 0.6f);
      break;
    case Horns::Goat:
      s.chain({{head.x + hr * 0.2f, head.y - hr * 0.6f}, {head.x + hr * 1.2f, head.y - hr * 1.5f}, {head.x + hr * 2.0f, head.y - hr * 0.6f}, {head.x + hr * 1.5f, head.y + hr * 0.2f}}, hr * 0.55f, hr * 0.2f);
      break;
  }
  if (q.mane) {
    std::vector<Pt> mane;
    for (int i = 0; i < 14; ++i) {
      const float a = kPi * 2 * fi(i) / 14;
      // Switching between 2.1 and 1.5 hr around the circle makes a seven-pointed star, which reads
      // as shaggy fur. Its centre lies behind and below the head, so the fur covers the neck more
      // than the face.
      const float rr = hr * (i % 2 ? 1.5f : 2.1f);
      mane.push_back({head.x + hr * 0.6f + std::cos(a) * rr, head.y + hr * 0.4f + std::sin(a) * rr});
    }
    s.add(mane);
  }
  if (q.spines) {
    for (int i = 0; i < 6; ++i) {
      const float x = x0 + len * (0.2f + 0.13f * fi(i));
      // Follows the curve of the back: the middle spines start about 0.99 bh above the centre and
      // the end ones about 0.79. Each base is sunk 6 into the body so that none floats.
      const float yTop = cy - bh * (1 - 0.3f * std::pow((fi(i) - 2.5f) / 3, 2.0f));
      s.add({{x - 8, yTop + 6}, {x + 4, yTop - bh * 0.6f}, {x + 10, yTop + 6}});
    }
  }
  if (q.tail > 0) {
    const float tl = W * q.tail;
    const Pt root{x1 - len * 0.05f, cy - bh * 0.2f};
    // A sprawling beast drags its tail down to the ground, with the end held inside 97% of the
    // width. Otherwise the tail rises, ending half its length above the root.
    const std::vector<Pt> tail = q.sprawl ? std::vector<Pt>{root, {root.x + tl * 0.4f, cy + bh * 0.5f}, {root.x + tl * 0.8f, ground - 6}, {std::min(W * 0.97f, root.x + tl * 1.1f), ground - 14}}
                                          : std::vector<Pt>{root, {root.x + tl * 0.5f, root.y - tl * 0.1f}, {root.x + tl * 0.8f, root.y - tl * 0.5f}};
    s.chain(tail, q.tailWidth, 3);
  }
  settle(k, {{head.x - hr * 0.45f, head.y - hr * 0.2f}, {head.x + hr * 0.1f, head.y - hr * 0.25f}}, std::max(2.5f, hr * 0.16f), head, hr, {W * 0.5f, cy - bh * 0.8f});
}

// Lays a path from the ground up to the head, then hangs the rest on it. The head is the last
// point, so the code below can count back from the end.
void serpent(Sketch& k, float W, float H, const Serpent& sp, float phase) {
  Silhouette& s = k.shape;
  const float base = H * sp.thickness;
  std::vector<Pt> path;
  constexpr int kSteps = 14;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = fi(i) / kSteps;
    // The middle line drifts from 0.66 W at the base to 0.36 W at the head. The sway around it
    // shrinks from 0.13 W to 0.078 W, which keeps the neck steadier than the coils, and phase
    // shifts the wave so that monsters differ.
    path.push_back({W * (0.66f - 0.3f * t) + std::sin(t * kPi * 2 * sp.waves + phase) * W * 0.13f * (1 - t * 0.4f),
                    H * 0.9f - H * sp.rise * std::pow(t, 0.85f)});
  }
  if (sp.head != SerpentHead::Worm) {
    // Coils lying on the ground.
    s.ellipse(W * 0.58f, H * 0.88f, W * 0.3f, base * 0.55f);
    s.ellipse(W * 0.74f, H * 0.84f, W * 0.14f, base * 0.5f);
  } else {
    s.add({{W * 0.3f, H * 0.95f}, {W * 0.5f, H * 0.84f}, {W * 0.8f, H * 0.95f}});
  }
  s.chain(path, base, base * sp.taper);
  const Pt head = path.back();
  const float r = base * sp.taper * 0.75f;
  // Skips the first two points, which lie near the coils, and stops one short of the end because
  // each step also reads point i + 1.
  for (int i = 2; i < kSteps; ++i) {
    const float t = fi(i) / kSteps;
    const float w = base + (base * sp.taper - base) * t;
    const Pt a = path[static_cast<size_t>(i)], b = path[static_cast<size_t>(i + 1)];
    // The lower bound on l avoids a division by zero if two neighbouring points coincide.
    const float dx = b.x - a.x, dy = b.y - a.y, l = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
    // A unit vector at right angles to the path. Where the body climbs straight up it points left,
    // so the fins stand on that one side, while bones and rings use it both ways to span the body.
    const Pt n{dy / l, -dx / l};
    if (sp.fins && i % 2 == 0) s.add({plus(a, n.x * w * 0.4f, n.y * w * 0.4f), plus(a, n.x * w * 1.1f + dx * 0.3f, n.y * w * 1.1f + dy * 0.3f), plus(b, n.x * w * 0.4f, n.y * w * 0.4f)});
    if (sp.bones) k.strokes.push_back({{plus(a, n.x * w * 0.45f, n.y * w * 0.45f), plus(a, -n.x * w * 0.45f, -n.y * w * 0.45f)}, 2, Tone::Bone});
    if (sp.head == SerpentHead::Worm && i % 2 == 0) k.strokes.push_back({{plus(a, n.x * w * 0.48f, n.y * w * 0.48f), plus(a, -n.x * w * 0.48f, -n.y * w * 0.48f)}, 1.2f, Tone::Pale});
  }
  if (sp.bones) k.strokes.push_back({path, 1.5f, Tone::Bone});
  for (int p = 0; p < sp.legs; ++p) {
    // Leg pairs take points 10, 6 and 2, counting down from the head. A fourth would give index
    // -2, so sp.legs must not exceed 3.
    const Pt at = path[static_cast<size_t>(kSteps - 4 - p * 4)];
    for (float side : {-1.0f, 1.0f}) s.chain({at, plus(at, side * r * 1.2f, r * 0.6f), plus(at, side * r * 1.6f, r * 1.6f)}, r * 0.7f, r * 0.35f);
  }
  switch (sp.head) {
    case SerpentHead::Worm: {
      // A round mouth ringed with teeth, facing out.
      s.ellipse(head.x, head.y, r * 1.5f, r * 1.3f);
      for (int i = 0; i < 10; ++i) {
        const float a = kPi * 2 * fi(i) / 10;
        k.strokes.push_back({{plus(head, std::cos(a) * r * 1.05f, std::sin(a) * r * 0.9f), plus(head, std::cos(a) * r * 0.55f, std::sin(a) * r * 0.45f)}, 2, Tone::Bone});
      }
      // A worm has no eyes; the glow in its throat takes their place.
      k.eyes = {};
      k.lights.push_back({head, r * 0.9f, Tone::Fire});
      break;
    }
    case SerpentHead::Snake:
    case SerpentHead::Dragon:
      // The head points left, so the jaw and whiskers extend to negative x and the horns sweep
      // back to positive x.
      s.limb(head, {head.x - r * 2.0f, head.y + r * 0.5f}, r * 1.8f, r * 0.9f);
      k.eyes = {{head.x - r * 0.5f, head.y - r * 0.35f}};
      if (sp.head == SerpentHead::Dragon) {
        spike(k, {head.x + r * 0.2f, head.y - r * 0.5f}, {head.x + r * 1.4f, head.y - r * 1.6f}, {head.x + r * 2.8f, head.y - r * 1.7f}, r * 0.6f);
        spike(k, {head.x - r * 0.2f, head.y - r * 0.6f}, {head.x + r * 0.6f, head.y - r * 2.0f}, {head.x + r * 1.6f, head.y - r * 2.6f}, r * 0.5f);
        s.add({{head.x - r * 2.2f, head.y + r * 0.6f}, {head.x - r * 0.4f, head.y + r * 1.6f}, {head.x - r * 0.2f, head.y + r * 0.7f}});
        k.strokes.push_back({{{head.x - r * 2.0f, head.y + r * 0.55f}, {head.x - r * 0.2f, head.y + r * 0.75f}}, 1.5f, Tone::Fire});
      }
      if (sp.whiskers) {
        s.chain({{head.x - r * 1.9f, head.y + r * 0.2f}, {head.x - r * 2.8f, head.y - r * 0.4f}, {head.x - r * 3.4f, head.y + r * 0.6f}, {head.x - r * 3.6f, head.y + r * 1.8f}}, 3, 1.5f);
        s.chain({{head.x - r * 1.9f, head.y + r * 0.7f}, {head.x - r * 2.6f, head.y + r * 1.6f}, {head.x - r * 2.2f, head.y + r * 2.6f}}, 3, 1.5f);
      }
      break;
    case SerpentHead::Skull:
      s.ellipse(head.x, head.y, r * 1.3f, r * 1.1f);
      s.limb(head, {head.x - r * 2.0f, head.y + r * 0.4f}, r * 1.6f, r * 0.8f);
      k.strokes.push_back({ring(head, r * 1.15f, r * 0.95f), 2, Tone::Bone});
      k.strokes.push_back({{{head.x - r * 2.0f, head.y + r * 0.5f}, {head.x - r * 0.3f, head.y + r * 0.6f}}, 2, Tone::Bone});
      k.eyes = {{head.x - r * 0.3f, head.y - r * 0.2f}};
      break;
  }
  k.eyeSize = std::max(3.0f, r * 0.3f);
  k.head = head;
  k.headR = r;
  // Point 7 of 0 to 14, halfway along the body, so wings grow from the middle rather than the
  // neck.
  k.back = path[kSteps / 2];
}

// Traces a wobbling oval whose height and width are radii. With H = 400 and height = 0.3 the
// centre is at 254 and the lowest point would be near 374, below the ground at 368.
void blob(Sketch& k, float W, float H, const Blob& b, float phase) {
  std::vector<Pt> outline;
  const float ground = H * 0.92f;
  const float cy = ground - H * b.height * 0.95f;
  for (int i = 0; i < 56; ++i) {
    const float a = kPi * 2 * fi(i) / 56;
    // The waves repeat a whole number of times around the circle, 5 and 11, so the outline closes
    // without a step. Together they change the radius by 11% at most.
    const float wobble = 1 + 0.07f * std::sin(a * 5 + phase) + 0.04f * std::sin(a * 11 + phase * 2);
    const float top = std::max(0.0f, -std::sin(a));
    // top is zero on the lower half, and the sixth power gathers the lift near the summit: at half
    // height it is 1/64 of the full peak. This makes a point rather than a taller oval.
    const float lift = b.peak * std::pow(top, 6.0f);
    float y = cy + std::sin(a) * H * b.height * wobble - lift * H;
    // Cutting off what falls below the ground gives the blob a flat base to rest on.
    y = std::min(y, ground);
    outline.push_back({W * 0.5f + std::cos(a) * W * b.width * wobble * (1 - 0.3f * b.peak * top), y});
  }
  k.shape.add(outline);
  // Drips and a puddle at its foot.
  k.shape.ellipse(W * 0.5f, ground - 3, W * b.width * 1.1f, H * 0.03f);
  if (b.brood)
    for (float side : {-1.0f, 1.0f}) {
      const Pt young{W * (0.5f + side * (b.width + 0.04f)), ground - H * 0.1f};
      k.shape.add({plus(young, -W * 0.08f, H * 0.1f), plus(young, -W * 0.07f, -H * 0.02f), plus(young, 0, -H * 0.12f), plus(young, W * 0.07f, -H * 0.02f), plus(young, W * 0.08f, H * 0.1f)});
      // Appended before the parent's own eyes; all of them share the single k.eyeSize set further
      // down.
      k.eyes.push_back(plus(young, -W * 0.015f, -H * 0.01f));
      k.eyes.push_back(plus(young, W * 0.015f, -H * 0.01f));
    }
  for (int i = 0; i < b.eyes; ++i) {
    // One eye goes in the middle, and treating it apart also avoids dividing by zero. Three eyes
    // get t = 0, 0.5 and 1.
    const float t = b.eyes == 1 ? 0.5f : fi(i) / fi(b.eyes - 1);
    k.eyes.push_back({W * (0.5f + (t - 0.5f) * b.width * 1.1f), cy - H * b.height * 0.25f + std::sin(t * 7 + phase) * H * 0.03f});
  }
  k.eyeSize = 3 + W * b.width * 0.035f;
  if (b.mouth) {
    const float y = cy + H * b.height * 0.25f;
    std::vector<Pt> grin;
    for (int i = 0; i <= 10; ++i) {
      const float t = fi(i) / 10;
      // The sine lowers the middle and leaves the corners in place, so the line curves into a
      // grin. The five teeth then rise 8 from its odd points.
      grin.push_back({W * (0.5f + (t - 0.5f) * b.width * 1.2f), y + std::sin(t * kPi) * H * b.height * 0.25f});
    }
    k.strokes.push_back({grin, 3, Tone::Bone});
    for (int i = 1; i < 10; i += 2) k.strokes.push_back({{grin[static_cast<size_t>(i)], plus(grin[static_cast<size_t>(i)], 0, -8)}, 3, Tone::Bone});
  }
  // A blob has no separate head, so the anchors are derived from the body's size, to give a crown
  // or halo somewhere to sit.
  k.head = {W * 0.5f, cy - H * b.height * (1 + b.peak)};
  k.headR = W * b.width * 0.3f;
  k.back = {W * 0.5f, cy - H * b.height * 0.5f};
}

void spirit(Sketch& k, float W, float H, const Spirit& sp, float phase) {
  Silhouette& s = k.shape;
  const float r = H * 0.06f;
  const Pt head{W * 0.5f, H * 0.2f};
  const float hem = H * sp.hem;
  // The cloak is one closed outline: across the shoulders from left to right, down the right side,
  // along the hem to the left and back up. Points added in another order would make it cross
  // itself.
  std::vector<Pt> cloak{{head.x - r * 1.4f, head.y + r * 0.8f}, {head.x + r * 1.4f, head.y + r * 0.8f}};
  if (sp.tail) {
    cloak.push_back({head.x + W * sp.width, H * 0.5f});
    cloak.push_back({head.x + W * sp.width * 0.5f, H * 0.66f});
    cloak.push_back({head.x + W * 0.2f, hem});
    cloak.push_back({head.x + W * 0.05f, hem - H * 0.1f});
    cloak.push_back({head.x - W * sp.width * 0.6f, H * 0.66f});
    cloak.push_back({head.x - W * sp.width, H * 0.5f});
  } else {
    cloak.push_back({head.x + W * sp.width * 0.7f, H * 0.5f});
    constexpr int kTatters = 7;
    for (int i = 0; i <= kTatters; ++i) {
      const float t = fi(i) / kTatters;
      // Odd points are raised between 0.052 and 0.13 H, depending on phase, and even ones stay on
      // the hem, which leaves torn strips of differing depth.
      const float ragged = (i % 2 ? 0.13f : 0.0f) * (0.7f + 0.3f * std::sin(phase + fi(i)));
      cloak.push_back({head.x + W * sp.width * (1 - 2 * t), hem - H * ragged});
    }
    cloak.push_back({head.x - W * sp.width * 0.7f, H * 0.5f});
  }
  s.add(cloak);
  // Must come before hold(), because it replaces the eye list. The -1 makes heads that use facing
  // look left, the way the outstretched arms point.
  headOf(k, sp.head, head, r, -1);
  const float reach = H * 0.24f;
  for (float side : {-1.0f, 1.0f}) {
    const Pt shoulder{head.x + side * r * 1.6f, head.y + r * 2.2f};
    // Reaching out before it, or hanging at its sides.
    const float angle = sp.armsForward ? 180 + side * 10 : (side < 0 ? 125.0f : 55.0f);
    const Pt handAt = toward(shoulder, angle, reach);
    s.limb(shoulder, handAt, r * 1.2f, r * 0.5f);
    // Just the right arm carries something, so a spirit has one held thing at most.
    if (side > 0) hold(k, sp.hold, handAt, angle, H * 0.5f);
  }
  k.head = head;
  k.headR = r;
  k.back = {head.x, head.y + r * 3};
}

// Grows both wings from k.back, which the body must have set. span is the width of one wing as a
// share of W, not of the pair.
void wings(Sketch& k, WingKind kind, float span, float W, float H) {
  const Pt root = k.back;
  const float sw = W * span;
  for (float side : {-1.0f, 1.0f}) {
    // Turns a fraction of the span into x and mirrors it by side, so each wing is described once.
    const auto X = [&](float f) { return root.x + side * sw * f; };
    switch (kind) {
      case WingKind::Bat: {
        std::vector<Pt> wing{{root.x, root.y - 4}, {X(0.45f), root.y - H * 0.2f}, {X(1.0f), root.y - H * 0.24f}};
        for (int i = 0; i < 4; ++i) {
          // Each turn adds a low point and a notch further in: 0.94 and 0.80, 0.69 and 0.55, 0.44
          // and 0.30, then 0.19 and 0.05 of the span. This scallops the lower edge.
          const float f = 1.0f - 0.25f * fi(i);
          wing.push_back({X(f - 0.06f), root.y + H * 0.12f});
          wing.push_back({X(f - 0.2f), root.y + H * 0.02f});
        }
        wing.push_back({root.x, root.y + H * 0.08f});
        k.shape.add(wing);
        // The three finger lines end at 0.93, 0.68 and 0.43 of the span, just inside the first
        // three low points of the edge.
        for (int i = 0; i < 3; ++i) k.strokes.push_back({{{X(0.4f), root.y - H * 0.18f}, {X(0.98f - 0.25f * fi(i) - 0.05f), root.y + H * 0.11f}}, 1.2f, Tone::Pale});
        break;
      }
      case WingKind::Moth:
        k.shape.add({{root.x, root.y}, {X(0.5f), root.y - H * 0.3f}, {X(1.0f), root.y - H * 0.26f}, {X(0.92f), root.y + H * 0.02f}, {root.x, root.y + H * 0.06f}});
        k.shape.add({{root.x, root.y + H * 0.04f}, {X(0.8f), root.y + H * 0.1f}, {X(0.6f), root.y + H * 0.32f}, {X(0.2f), root.y + H * 0.24f}});
        k.lights.push_back({{X(0.58f), root.y - H * 0.13f}, sw * 0.2f, Tone::Gold});
        k.strokes.push_back({ring({X(0.58f), root.y - H * 0.13f}, sw * 0.12f, sw * 0.1f), 2, Tone::Gold});
        k.lights.push_back({{X(0.45f), root.y + H * 0.17f}, sw * 0.12f, Tone::Gold});
        break;
      case WingKind::Feather:
        for (int i = 0; i < 5; ++i) {
          // Each feather reaches 0.14 of the span further out and sits lower than the last, so the
          // five fan from steep to level while sharing a root.
          const float f = 0.4f + 0.14f * fi(i);
          k.shape.add({{root.x, root.y}, {X(f), root.y - H * (0.22f - 0.04f * fi(i))}, {X(f + 0.06f), root.y + H * (0.02f + 0.07f * fi(i))}, {root.x, root.y + H * 0.1f}});
        }
        break;
    }
  }
}

void crown(Sketch& k) {
  const Pt c = k.head;
  const float r = k.headR;
  std::vector<Pt> band{{c.x - r * 1.0f, c.y - r * 0.5f}};
  for (int i = 0; i < 5; ++i) {
    const float x = c.x - r + r * 0.5f * fi(i);
    // Even points rise to 1.9 r and odd ones to 1.35 r, giving three tall points with two short
    // ones between them. The three lights below sit just under the tall ones.
    band.push_back({x, c.y - r * (i % 2 ? 1.35f : 1.9f)});
    band.push_back({x + r * 0.25f, c.y - r * 1.2f});
  }
  band.push_back({c.x + r * 1.0f, c.y - r * 0.5f});
  k.shape.add(band);
  k.strokes.push_back({{{c.x - r, c.y - r * 0.75f}, {c.x + r, c.y - r * 0.75f}}, 2.5f, Tone::Gold});
  for (int i = 0; i < 5; i += 2) k.lights.push_back({{c.x - r + r * 0.5f * fi(i), c.y - r * 1.85f}, r * 0.35f, Tone::Gold});
}

// Adds a stroke and nothing to the silhouette, so fit() does not count the ring when it measures
// the figure.
void halo(Sketch& k, float radius) { k.strokes.push_back({ring(plus(k.head, 0, -k.headR * 0.2f), radius, radius, 36), 3, Tone::Gold}); }

void arms(Sketch& k, int pairs, float reach) {
  for (int i = 0; i < pairs; ++i)
    for (float side : {-1.0f, 1.0f}) {
      // Pairs fan upwards by 28 degrees: the first points at 200 and -20, the second at 228 and
      // -48, which are mirror images.
      const float angle = side < 0 ? 200 + 28 * fi(i) : -20 - 28 * fi(i);
      const Pt shoulder = plus(k.back, side * k.headR * 1.2f, 0);
      // The upper arm bends down by 20 degrees and the forearm up by 25. In the first pair the
      // right arm goes level at 0 and then rises at -45, so the lit hands are lifted.
      const Pt elbow = toward(shoulder, angle + side * 20, reach * 0.5f);
      const Pt handAt = toward(elbow, angle - side * 25, reach * 0.5f);
      k.shape.chain({shoulder, elbow, handAt}, 10, 6);
      k.lights.push_back({handAt, 9, Tone::Fire});
    }
}

// Shrinks and shifts a finished sketch until its silhouette lies within the margins. Strokes and
// lights are not measured, though they move along with it. W and H must be larger than twice the
// margin, or the scale is not positive.
void fit(Sketch& k, float W, float H, float margin) {
  const Silhouette::Box b = k.shape.bounds();
  const float bw = b.right - b.left, bh = b.bottom - b.top;
  // An empty or flat outline has nothing to fit and would lead to a division by zero, so it is
  // left as it is.
  if (bw <= 0 || bh <= 0) return;
  // The 1.0 stops small monsters from being enlarged. With W = 400, a margin of 10 and a width of
  // 475, the scale is 380 / 475 = 0.8.
  const float scale = std::min({1.0f, (W - 2 * margin) / bw, (H - 2 * margin) / bh});
  // Scaling about the bottom centre keeps the feet where they stood.
  const Pt origin{(b.left + b.right) / 2, b.bottom};
  const auto moved = [&](float lo, float hi, float from, float limit) {
    // Where the scaled extent [lo, hi] must move to lie within [margin, limit - margin].
    const float a = from + (lo - from) * scale, z = from + (hi - from) * scale;
    if (a < margin) return margin - a;
    if (z > limit - margin) return limit - margin - z;
    return 0.0f;
  };
  const Pt shift{moved(b.left, b.right, origin.x, W), moved(b.top, b.bottom, origin.y, H)};
  if (scale < 1 || shift.x != 0 || shift.y != 0) place(k, scale, origin, shift);
}

// Applies one mapping to everything in the sketch. Positions are scaled about origin and then
// shifted, while widths, radii and sizes are just scaled; a Sketch field left out here would drift
// away from the body.
void place(Sketch& k, float scale, Pt origin, Pt shift) {
  // With origin 200, scale 0.8 and shift 5, an x of 300 becomes 200 + 80 + 5 = 285. The shift is
  // added after scaling, so it is in final frame units.
  const auto move = [&](Pt& p) { p = {origin.x + (p.x - origin.x) * scale + shift.x, origin.y + (p.y - origin.y) * scale + shift.y}; };
  k.shape.transform(scale, origin, shift);
  for (Pt& e : k.eyes) move(e);
  for (auto& s : k.strokes) {
    for (Pt& p : s.pts) move(p);
    s.width *= scale;
  }
  for (auto& l : k.lights) {
    move(l.at);
    l.radius *= scale;
  }
  // The anchors move too, so parts added after this call still attach in the right place.
  move(k.head);
  move(k.back);
  k.eyeSize *= scale;
  k.headR *= scale;
}

}  // namespace shapes
