// SPDX-License-Identifier: MIT
#include "platform/standin/art/CreatureBuilds.h"

#include <algorithm>
#include <cmath>

#include "platform/standin/art/ShapeGeometry.h"

namespace shapes {

// Hangs from k.back and starts one headR above it, so the build that sets those two must run
// first. The cloth widens from `width` at the shoulders to 2.2 times that at the hem, whose points
// lie at uneven heights between 0.9 and 0.94 of H to look ragged.
void cape(Sketch& k, float width, float H) {
  const Pt n = k.back;
  k.shape.add({{n.x - width * 0.5f, n.y - k.headR}, {n.x + width * 0.5f, n.y - k.headR}, {n.x + width * 1.1f, H * 0.93f}, {n.x + width * 0.3f, H * 0.9f},
               {n.x - width * 0.3f, H * 0.94f}, {n.x - width * 1.1f, H * 0.91f}});
}

// Spreads `count` hands evenly between 0.1 and 0.9 of W, but fewer may appear because the middle
// is kept free for the figure. A count of 5 puts them at 0.18, 0.34, 0.5, 0.66 and 0.82, and the
// one at 0.5 is skipped. A count of 0 draws nothing, and so does 1, whose single place is the
// centre.
void risingHands(Sketch& k, float W, float H, int count) {
  for (int i = 0; i < count; ++i) {
    const float x = W * (0.1f + 0.8f * (fi(i) + 0.5f) / fi(count));
    if (std::abs(x - W * 0.5f) < W * 0.15f) continue;
    // The lean cycles through -8, 0 and 8, so neighbouring hands tilt differently. It moves the
    // wrist in full and the fingertips by a further 0.3 of it.
    const float lean = (fi(i % 3) - 1) * 8;
    const Pt wrist{x + lean, H * (0.8f - 0.04f * fi(i % 2))};
    k.shape.limb({x, H * 0.97f}, wrist, 11, 8);
    // Four fingers start at the wrist and fan out: the middle joints are offset by -7.5, -2.5, 2.5
    // and 7.5, and the tips spread further by a factor of 8 instead of 5.
    for (int f = 0; f < 4; ++f) k.shape.chain({wrist, plus(wrist, (fi(f) - 1.5f) * 5, -10), plus(wrist, (fi(f) - 1.5f) * 8 + lean * 0.3f, -18)}, 3.5f, 1.5f);
    k.lights.push_back({{x, H * 0.95f}, 14, Tone::Pale});
  }
}

// Touches only the shape and the strokes, not the eyes, head or back, so it can be combined with
// another build without disturbing that build's anchors.
void pedestal(Sketch& k, float W, float H) {
  k.shape.add({{W * 0.25f, H * 0.82f}, {W * 0.75f, H * 0.82f}, {W * 0.72f, H * 0.86f}, {W * 0.72f, H * 0.97f}, {W * 0.28f, H * 0.97f}, {W * 0.28f, H * 0.86f}});
  k.strokes.push_back({{{W * 0.25f, H * 0.822f}, {W * 0.75f, H * 0.822f}}, 2, Tone::Pale});
}

void chest(Sketch& k, float W, float H, float lidOpen, bool teeth, bool legs) {
  Silhouette& s = k.shape;
  const float x0 = W * 0.2f, x1 = W * 0.8f, top = H * 0.52f, bottom = legs ? H * 0.8f : H * 0.9f;
  s.add({{x0, top}, {x1, top}, {x1, bottom}, {x0, bottom}});
  if (lidOpen <= 0) {
    // A high domed lid and a heavy padlock.
    std::vector<Pt> lid{{x0, top + 2}};
    for (int i = 0; i <= 12; ++i) {
      // The angle runs from pi to 2 pi, so the arc goes from the left edge over the top to the
      // right edge. At i = 6 the cosine is 0 and sin(a + pi) is 1, which puts the crown in the
      // middle, 0.24 H above the rim.
      const float a = kPi * (1 + fi(i) / 12);
      lid.push_back({W * 0.5f + std::cos(a) * (x1 - x0) * 0.5f, top - std::sin(a + kPi) * H * 0.24f});
    }
    // Like the first point, this one lies 2 below the rim, so that the lid overlaps the box and no
    // seam shows between them.
    lid.push_back({x1, top + 2});
    s.add(lid);
    s.add(Canvas::roundRectPoints(W * 0.44f, top + H * 0.02f, W * 0.12f, H * 0.12f, 4));
    s.chain({{W * 0.46f, top + H * 0.03f}, {W * 0.5f, top - H * 0.03f}, {W * 0.54f, top + H * 0.03f}}, 4, 4);
    k.eyes = {{W * 0.42f, top - 1}, {W * 0.58f, top - 1}};
    k.lights.push_back({{W * 0.5f, top + H * 0.06f}, 10, Tone::Gold});
    k.strokes.push_back({Canvas::roundRectPoints(W * 0.47f, top + H * 0.03f, W * 0.06f, H * 0.07f, 2), 2, Tone::Gold});
  } else {
    // The lid swung open behind, the inside showing.
    const float lidTop = top - H * 0.32f * lidOpen;
    s.add({{x0 + W * 0.02f, top}, {x0 - W * 0.04f, lidTop + H * 0.06f}, {W * 0.5f, lidTop}, {x1 + W * 0.04f, lidTop + H * 0.06f}, {x1 - W * 0.02f, top}});
    if (teeth) {
      for (int i = 0; i < 8; ++i) {
        const float x = x0 + (x1 - x0) * (fi(i) + 0.5f) / 8;
        // Each pass adds a pair of open V strokes at the same x: this one points down over the
        // front of the box, the next points up against the lid. The half step in x keeps the row
        // centred, with the first pair at 0.2375 W.
        k.strokes.push_back({{{x - 6, top + 1}, {x, top + H * 0.07f}, {x + 6, top + 1}}, 2.5f, Tone::Bone});
        k.strokes.push_back({{{x - 6, top - 2}, {x, top - H * 0.06f}, {x + 6, top - 2}}, 2.5f, Tone::Bone});
      }
      // A long tongue lolling out over the side.
      s.chain({{W * 0.5f, top + 4}, {W * 0.7f, top + H * 0.04f}, {W * 0.88f, top + H * 0.14f}, {W * 0.9f, top + H * 0.3f}, {W * 0.84f, top + H * 0.36f}}, 18, 9);
      // With teeth the eyes sit up in the raised lid and follow lidTop. Without them they sit on
      // the front of the box, below the rim.
      k.eyes = {{W * 0.38f, lidTop + H * 0.12f}, {W * 0.62f, lidTop + H * 0.12f}};
    } else {
      k.lights.push_back({{W * 0.5f, top - H * 0.02f}, W * 0.22f, Tone::Gold});
      for (int i = 0; i < 5; ++i) k.lights.push_back({{W * (0.32f + 0.09f * fi(i)), top - H * 0.02f - fi(i % 2) * 6}, 7, Tone::Gold});
      k.eyes = {{W * 0.44f, top + H * 0.12f}, {W * 0.56f, top + H * 0.12f}};
    }
  }
  k.strokes.push_back({{{x0, top + H * 0.1f}, {x1, top + H * 0.1f}}, 3, Tone::Metal});
  k.strokes.push_back({{{x0 + 6, top}, {x0 + 6, bottom}}, 3, Tone::Metal});
  k.strokes.push_back({{{x1 - 6, top}, {x1 - 6, bottom}}, 3, Tone::Metal});
  if (legs)
    for (int i = 0; i < 4; ++i) {
      // The legs stand at 0.1, 0.37, 0.64 and 0.91 of the box's width. They begin 4 above its
      // bottom so that they join it, and the first two bend left while the last two bend right.
      const float x = x0 + (x1 - x0) * (0.1f + 0.27f * fi(i));
      s.chain({{x, bottom - 4}, {x + (i < 2 ? -10.0f : 10.0f), H * 0.86f}, {x + (i < 2 ? -6.0f : 6.0f), H * 0.94f}}, 11, 7);
    }
  k.eyeSize = 6;
  // The anchors are the same for every lid, since code that attaches things to the build, such as
  // cape, reads them from the sketch.
  k.head = {W * 0.5f, H * 0.3f};
  k.headR = W * 0.1f;
  k.back = {W * 0.5f, top};
}

void spider(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  s.ellipse(W * 0.5f, H * 0.4f, W * 0.2f, H * 0.16f);
  s.ellipse(W * 0.5f, H * 0.6f, W * 0.1f, H * 0.08f);
  for (int i = 0; i < 4; ++i)
    for (float side : {-1.0f, 1.0f}) {
      const float y0 = H * (0.55f + 0.03f * fi(i));
      s.chain({{W * 0.5f + side * W * 0.06f, y0}, {W * 0.5f + side * W * (0.26f + 0.05f * fi(i)), H * (0.3f + 0.08f * fi(i))},
               {W * 0.5f + side * W * (0.42f + 0.02f * fi(i)), H * (0.72f + 0.06f * fi(i))}}, 9, 3);
    }
  s.chain({{W * 0.47f, H * 0.66f}, {W * 0.45f, H * 0.72f}}, 5, 2);
  s.chain({{W * 0.53f, H * 0.66f}, {W * 0.55f, H * 0.72f}}, 5, 2);
  // The first point is repeated at the end to close the diamond on the back.
  k.strokes.push_back({{{W * 0.5f, H * 0.3f}, {W * 0.46f, H * 0.38f}, {W * 0.5f, H * 0.46f}, {W * 0.54f, H * 0.38f}, {W * 0.5f, H * 0.3f}}, 2, Tone::Fire});
  settle(k, {{W * 0.47f, H * 0.6f}, {W * 0.53f, H * 0.6f}, {W * 0.44f, H * 0.58f}, {W * 0.56f, H * 0.58f}, {W * 0.485f, H * 0.575f}, {W * 0.515f, H * 0.575f}}, 2.6f, {W * 0.5f, H * 0.6f}, W * 0.08f, {W * 0.5f, H * 0.4f});
}

// A tapering wrist and an ellipse form the palm. The fingers and the thumb start inside or at the
// edge of that mass so that everything merges into one silhouette.
void hand(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  s.add({{W * 0.38f, H * 0.95f}, {W * 0.62f, H * 0.95f}, {W * 0.66f, H * 0.55f}, {W * 0.34f, H * 0.55f}});
  s.ellipse(W * 0.5f, H * 0.52f, W * 0.19f, H * 0.14f);
  for (int f = 0; f < 4; ++f) {
    const float x = W * (0.37f + 0.087f * fi(f));
    // Runs over -1.5, -0.5, 0.5 and 1.5. Its sign bends a finger outwards and its size lowers the
    // tip, so the outer fingers end at 0.175 H and the inner ones higher, at 0.145 H.
    const float spread = (fi(f) - 1.5f);
    s.chain({{x, H * 0.46f}, {x + spread * 7, H * 0.28f}, {x + spread * 12, H * (0.13f + 0.03f * std::abs(spread))}}, 16, 9);
    // The nail repeats the x of the fingertip and lies 0.01 H below it, so both lines must change
    // together.
    k.strokes.push_back({{{x + spread * 12 - 4, H * (0.14f + 0.03f * std::abs(spread))}, {x + spread * 12 + 4, H * (0.14f + 0.03f * std::abs(spread))}}, 2, Tone::Bone});
  }
  s.chain({{W * 0.33f, H * 0.58f}, {W * 0.2f, H * 0.46f}, {W * 0.16f, H * 0.36f}}, 16, 10);
  k.strokes.push_back({{{W * 0.4f, H * 0.8f}, {W * 0.6f, H * 0.78f}}, 2, Tone::Metal});
  settle(k, {{W * 0.5f, H * 0.54f}}, 9, {W * 0.5f, H * 0.5f}, W * 0.1f, {W * 0.5f, H * 0.55f});
}

// `ornate` changes only the guard and adds gold marks on the blade. The blade, grip, pommel and
// centre line are shared.
void sword(Sketch& k, float W, float H, bool ornate) {
  Silhouette& s = k.shape;
  s.add({{W * 0.5f, H * 0.04f}, {W * 0.56f, H * 0.14f}, {W * 0.545f, H * 0.64f}, {W * 0.455f, H * 0.64f}, {W * 0.44f, H * 0.14f}});
  if (ornate) {
    // The curved guard is two chains mirrored about the middle, 0.36 against 0.64 and so on,
    // starting from one common point below the blade.
    s.chain({{W * 0.5f, H * 0.66f}, {W * 0.36f, H * 0.63f}, {W * 0.28f, H * 0.56f}, {W * 0.3f, H * 0.5f}}, 9, 4);
    s.chain({{W * 0.5f, H * 0.66f}, {W * 0.64f, H * 0.63f}, {W * 0.72f, H * 0.56f}, {W * 0.7f, H * 0.5f}}, 9, 4);
    for (int i = 0; i < 4; ++i) k.strokes.push_back({{{W * 0.485f, H * (0.2f + 0.1f * fi(i))}, {W * 0.515f, H * (0.24f + 0.1f * fi(i))}}, 1.5f, Tone::Gold});
  } else {
    s.add({{W * 0.32f, H * 0.64f}, {W * 0.68f, H * 0.64f}, {W * 0.68f, H * 0.69f}, {W * 0.32f, H * 0.69f}});
  }
  // The grip starts at 0.68 H, inside the plain crossguard that spans 0.64 to 0.69, so the parts
  // join without a gap.
  s.limb({W * 0.5f, H * 0.68f}, {W * 0.5f, H * 0.85f}, 12, 10);
  s.ellipse(W * 0.5f, H * 0.88f, 12, 12);
  k.strokes.push_back({{{W * 0.5f, H * 0.08f}, {W * 0.5f, H * 0.62f}}, 2, Tone::Metal});
  settle(k, {{W * 0.5f, H * 0.665f}}, 6, {W * 0.5f, H * 0.66f}, 14, {W * 0.5f, H * 0.6f});
}

void flytrap(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  // This point is the hinge of the whole plant: the stalk ends here, both jaws open from it, and
  // it becomes the head anchor at the end.
  const Pt head{W * 0.42f, H * 0.34f};
  s.chain({{W * 0.55f, H * 0.94f}, {W * 0.62f, H * 0.7f}, {W * 0.5f, H * 0.5f}, head}, 18, 10);
  // Two jaws gaping, lined with teeth.
  s.add({head, {W * 0.18f, H * 0.14f}, {W * 0.36f, H * 0.1f}, {W * 0.56f, H * 0.2f}});
  s.add({head, {W * 0.16f, H * 0.44f}, {W * 0.3f, H * 0.54f}, {W * 0.5f, H * 0.42f}});
  for (int i = 0; i < 6; ++i) {
    // t stops at 5/6, so the last teeth stay short of the hinge side. The upper teeth run down
    // 0.06 H and the lower ones run up by as much, both following the slope of their jaw.
    const float t = fi(i) / 6;
    k.strokes.push_back({{{W * (0.2f + 0.3f * t), H * (0.14f + 0.07f * t)}, {W * (0.21f + 0.3f * t), H * (0.2f + 0.07f * t)}}, 2, Tone::Bone});
    k.strokes.push_back({{{W * (0.19f + 0.28f * t), H * (0.45f - 0.02f * t)}, {W * (0.2f + 0.28f * t), H * (0.39f - 0.02f * t)}}, 2, Tone::Bone});
  }
  for (int v = 0; v < 4; ++v) {
    const float base = W * (0.3f + 0.14f * fi(v));
    const float lean = v % 2 ? 1.0f : -1.0f;
    const std::vector<Pt> vine{{base, H * 0.95f}, {base + lean * 20, H * 0.8f}, {base + lean * 8, H * 0.66f}, {base + lean * 34, H * (0.56f + 0.04f * fi(v))}};
    s.chain(vine, 9, 2);
    // A leaf grows at each vine point but the first, which is the root. Multiplying by lean turns
    // the leaf to the side the vine leans to.
    for (size_t i = 1; i < vine.size(); ++i) s.add({plus(vine[i], -3, 0), plus(vine[i], lean * 12, -8), plus(vine[i], 3, 3)});
  }
  k.eyes = {{W * 0.33f, H * 0.3f}};
  k.eyeSize = 5;
  k.lights.push_back({{W * 0.3f, H * 0.31f}, 24, Tone::Fire});
  k.head = head;
  k.headR = 18;
  k.back = {W * 0.55f, H * 0.6f};
}

// The petals, pollen lights and anchors are all placed from `heart`, so moving that point moves
// the bloom. The stalk ends there too, while its foot and the leaves stay on the ground.
void lily(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  // A great bloom open to the sky on a short stalk, broad leaves at its foot.
  const Pt heart{W * 0.5f, H * 0.66f};
  s.chain({{W * 0.5f, H * 0.95f}, {W * 0.47f, H * 0.82f}, heart}, 16, 12);
  for (float side : {-1.0f, 1.0f}) {
    s.add({{W * 0.5f, H * 0.94f}, {W * (0.5f + side * 0.22f), H * 0.82f}, {W * (0.5f + side * 0.42f), H * 0.84f}, {W * (0.5f + side * 0.2f), H * 0.9f}});
  }
  constexpr int kPetals = 7;
  for (int p = 0; p < kPetals; ++p) {
    // Seven petals are 30 degrees apart, from -180 at the left through -90 to 0 at the right. With
    // y pointing down, -90 is straight up, so the bloom opens as an upper half circle.
    const float a = rad(-180 + 180 * static_cast<float>(p) / (kPetals - 1));
    const float len = W * (0.3f + 0.06f * std::sin(static_cast<float>(p) * 2.1f));
    const Pt tip = plus(heart, std::cos(a) * len, std::sin(a) * len * 0.55f - H * 0.02f);
    // The outline goes from a narrow base at 0.5 radians to one side, over a shoulder at 0.6 of
    // the length, to the tip and back the same way. Heights are scaled less than widths, which
    // flattens the flower as if seen from the side.
    s.add({plus(heart, std::cos(a - 0.5f) * 14, std::sin(a - 0.5f) * 8), plus(heart, std::cos(a - 0.2f) * len * 0.6f, std::sin(a - 0.2f) * len * 0.4f), tip,
           plus(heart, std::cos(a + 0.2f) * len * 0.6f, std::sin(a + 0.2f) * len * 0.4f), plus(heart, std::cos(a + 0.5f) * 14, std::sin(a + 0.5f) * 8)});
    k.strokes.push_back({{plus(heart, std::cos(a) * 16, std::sin(a) * 9), plus(tip, -std::cos(a) * 10, -std::sin(a) * 6)}, 1.2f, Tone::Pale});
  }
  s.ellipse(heart.x, heart.y + 6, W * 0.16f, H * 0.05f);
  for (int i = 0; i < 6; ++i) k.lights.push_back({plus(heart, (static_cast<float>(i) - 2.5f) * W * 0.05f, -H * 0.04f - static_cast<float>(i % 2) * 6), 6, Tone::Gold});
  // The flower has no eyes, so the point list is empty, and its centre serves for both anchors.
  settle(k, {}, 4, heart, 20, heart);
}

// The trunk flares into its foot, and the loop adds a bough, a twig and a root on each side. The
// face is made of strokes over the trunk, so it must stay within the trunk's outline.
void tree(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  s.add({{W * 0.36f, H * 0.2f}, {W * 0.6f, H * 0.22f}, {W * 0.62f, H * 0.7f}, {W * 0.8f, H * 0.95f}, {W * 0.2f, H * 0.95f}, {W * 0.36f, H * 0.7f}});
  for (float side : {-1.0f, 1.0f}) {
    s.chain({{W * (0.5f + side * 0.08f), H * 0.38f}, {W * (0.5f + side * 0.26f), H * 0.3f}, {W * (0.5f + side * 0.36f), H * 0.14f}, {W * (0.5f + side * 0.42f), H * 0.08f}}, 18, 4);
    // Starts at the second point of the bough above, so the twig grows out of it. Move both
    // together.
    s.chain({{W * (0.5f + side * 0.26f), H * 0.3f}, {W * (0.5f + side * 0.42f), H * 0.36f}, {W * (0.5f + side * 0.46f), H * 0.46f}}, 8, 2);
    s.chain({{W * (0.5f + side * 0.2f), H * 0.9f}, {W * (0.5f + side * 0.36f), H * 0.9f}, {W * (0.5f + side * 0.44f), H * 0.95f}}, 12, 4);
  }
  s.chain({{W * 0.48f, H * 0.22f}, {W * 0.44f, H * 0.1f}, {W * 0.5f, H * 0.04f}}, 12, 3);
  k.strokes.push_back({{{W * 0.42f, H * 0.5f}, {W * 0.46f, H * 0.54f}, {W * 0.52f, H * 0.53f}, {W * 0.57f, H * 0.5f}}, 3, Tone::Fire});
  k.strokes.push_back({{{W * 0.44f, H * 0.65f}, {W * 0.47f, H * 0.8f}}, 1.5f, Tone::Pale});
  k.strokes.push_back({{{W * 0.55f, H * 0.6f}, {W * 0.53f, H * 0.78f}}, 1.5f, Tone::Pale});
  settle(k, {{W * 0.44f, H * 0.4f}, {W * 0.55f, H * 0.41f}}, 5, {W * 0.5f, H * 0.38f}, W * 0.1f, {W * 0.5f, H * 0.4f});
}

void eyeOrb(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  const Pt c{W * 0.5f, H * 0.4f};
  // W is used for both radii, which keeps the orb round whatever the proportions of the picture.
  s.ellipse(c.x, c.y, W * 0.2f, W * 0.2f);
  for (int i = 0; i < 7; ++i) {
    const float x = c.x + (fi(i) - 3) * W * 0.05f;
    std::vector<Pt> tendril;
    for (int j = 0; j <= 5; ++j) {
      const float t = fi(j) / 5;
      // Each tendril sways by up to 14 and drifts away from the middle as t grows, with lengths of
      // 0.34, 0.39 and 0.44 H in turn. It begins 0.12 W below the centre. Even 0.15 W to the side
      // the orb reaches down 0.132 W, so the root stays hidden inside.
      tendril.push_back({x + std::sin(t * 5 + fi(i)) * 14 + (fi(i) - 3) * t * 14, c.y + W * 0.12f + t * H * (0.34f + 0.05f * fi(i % 3))});
    }
    s.chain(tendril, 9, 2);
  }
  for (int i = 0; i < 8; ++i) {
    const float a = kPi * 2 * fi(i) / 8 - kPi / 2;
    // Spikes stand 45 degrees apart, starting at the top. Their bases lie at 0.19 W, just inside
    // the orb's 0.2 W, so no gap opens, and their tips reach 0.27 W.
    s.add({plus(c, std::cos(a - 0.15f) * W * 0.19f, std::sin(a - 0.15f) * W * 0.19f), plus(c, std::cos(a) * W * 0.27f, std::sin(a) * W * 0.27f),
           plus(c, std::cos(a + 0.15f) * W * 0.19f, std::sin(a + 0.15f) * W * 0.19f)});
  }
  k.strokes.push_back({ring(c, W * 0.11f, W * 0.07f), 2.5f, Tone::Pale});
  settle(k, {c}, W * 0.045f, c, W * 0.2f, c);
}

void tentacles(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  const Pt c{W * 0.5f, H * 0.3f};
  s.add({{c.x - W * 0.14f, c.y + H * 0.12f}, {c.x - W * 0.16f, c.y - H * 0.05f}, {c.x - W * 0.05f, c.y - H * 0.2f}, {c.x + W * 0.08f, c.y - H * 0.19f},
         {c.x + W * 0.17f, c.y - H * 0.02f}, {c.x + W * 0.14f, c.y + H * 0.12f}});
  for (int i = 0; i < 8; ++i) {
    const float side = i < 4 ? -1.0f : 1.0f;
    // Counts 0 to 3 on each side, from the innermost arm to the outermost.
    const float spread = fi(i % 4);
    std::vector<Pt> arm;
    for (int j = 0; j <= 6; ++j) {
      const float t = fi(j) / 6;
      // The arms start 0.1 H below c, inside the body, whose lower edge is at 0.12 H. A larger
      // spread reaches further out, ends higher and arches more: apart from the sway, the inner
      // arm ends at 0.95 H and the outer one at 0.71 H.
      arm.push_back({c.x + side * (W * 0.03f + t * W * (0.1f + 0.08f * spread)) + std::sin(t * 6 + spread) * 10,
                     c.y + H * 0.1f + t * H * (0.55f - 0.08f * spread) - std::sin(t * kPi) * H * 0.06f * spread});
    }
    s.chain(arm, 16, 3);
    for (int j = 2; j < 6; j += 2) k.lights.push_back({arm[static_cast<size_t>(j)], 3, Tone::Pale});
  }
  settle(k, {{c.x - W * 0.06f, c.y + H * 0.04f}, {c.x + W * 0.06f, c.y + H * 0.04f}}, 6, c, W * 0.14f, c);
}

// Two wide ellipses form the body, and two small ones above them are the bulges that carry the
// eyes. The eye points given to settle lie near the centres of those bulges and have to move with
// them.
void toad(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  s.ellipse(W * 0.5f, H * 0.7f, W * 0.4f, H * 0.2f);
  s.ellipse(W * 0.5f, H * 0.58f, W * 0.3f, H * 0.16f);
  s.ellipse(W * 0.35f, H * 0.44f, W * 0.08f, H * 0.07f);
  s.ellipse(W * 0.65f, H * 0.44f, W * 0.08f, H * 0.07f);
  for (float side : {-1.0f, 1.0f}) {
    s.chain({{W * (0.5f + side * 0.22f), H * 0.7f}, {W * (0.5f + side * 0.38f), H * 0.82f}, {W * (0.5f + side * 0.46f), H * 0.94f}}, 22, 12);
    for (int t = 0; t < 3; ++t) s.limb({W * (0.5f + side * 0.46f), H * 0.93f}, {W * (0.5f + side * (0.4f + 0.06f * fi(t))), H * 0.96f}, 6, 4);
  }
  std::vector<Pt> mouth;
  for (int i = 0; i <= 10; ++i) {
    const float t = fi(i) / 10;
    // A sine over half a turn leaves the corners at 0.6 H and drops the middle by 0.05 H, to 0.65
    // H.
    mouth.push_back({W * (0.26f + 0.48f * t), H * 0.6f + std::sin(t * kPi) * H * 0.05f});
  }
  k.strokes.push_back({mouth, 2.5f, Tone::Pale});
  for (int i = 0; i < 7; ++i) k.lights.push_back({{W * (0.3f + 0.07f * fi(i)), H * (0.72f + 0.04f * fi(i % 3))}, 4, Tone::Pale});
  settle(k, {{W * 0.35f, H * 0.43f}, {W * 0.65f, H * 0.43f}}, 7, {W * 0.5f, H * 0.5f}, W * 0.15f, {W * 0.5f, H * 0.5f});
}

void centipede(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  constexpr int kSegments = 11;
  Pt last{};
  for (int i = 0; i < kSegments; ++i) {
    // Dividing by one less than the number of segments makes t reach exactly 1 at the last one.
    // The body climbs from 0.9 H at the tail to 0.16 H at the head, while the radius shrinks from
    // 0.075 W to 0.05 W.
    const float t = fi(i) / (kSegments - 1);
    const Pt p{W * (0.62f - 0.12f * std::sin(t * kPi * 1.4f)), H * (0.9f - 0.74f * t)};
    const float r = W * (0.075f - 0.025f * t);
    s.ellipse(p.x, p.y, r, r * 0.75f);
    for (float side : {-1.0f, 1.0f}) s.chain({p, plus(p, side * r * 1.9f, -r * 0.3f), plus(p, side * r * 2.4f, r * 0.9f)}, 4, 2);
    k.strokes.push_back({{plus(p, -r * 0.8f, -r * 0.1f), plus(p, r * 0.8f, -r * 0.1f)}, 1.2f, Tone::Pale});
    // After the loop this holds the topmost segment, from which the head, jaws, feelers and eyes
    // are placed.
    last = p;
  }
  // Equals the radius of the last segment, 0.075 - 0.025, so the head fits the neck. If the taper
  // in the loop changes, this must follow.
  const float r = W * 0.05f;
  s.ellipse(last.x, last.y - r * 0.5f, r * 1.2f, r);
  for (float side : {-1.0f, 1.0f}) {
    spike(k, plus(last, side * r * 0.6f, r * 0.2f), plus(last, side * r * 1.6f, r * 1.0f), plus(last, side * r * 0.6f, r * 1.8f), 6);
    s.chain({plus(last, side * r * 0.4f, -r * 1.2f), plus(last, side * r * 1.6f, -r * 3.0f), plus(last, side * r * 3.2f, -r * 3.4f)}, 3, 1.5f);
  }
  settle(k, {plus(last, -r * 0.45f, -r * 0.6f), plus(last, r * 0.45f, -r * 0.6f)}, 3.5f, last, r, {W * 0.6f, H * 0.5f});
}

// Both pages share the spine point and mirror each other about the middle. The third outline is a
// thin bent band under them, the cover.
void book(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  const Pt spine{W * 0.5f, H * 0.56f};
  s.add({spine, {W * 0.16f, H * 0.44f}, {W * 0.14f, H * 0.28f}, {W * 0.5f, H * 0.38f}});
  s.add({spine, {W * 0.84f, H * 0.44f}, {W * 0.86f, H * 0.28f}, {W * 0.5f, H * 0.38f}});
  s.add({{W * 0.5f, H * 0.58f}, {W * 0.12f, H * 0.48f}, {W * 0.11f, H * 0.44f}, {W * 0.5f, H * 0.54f}, {W * 0.89f, H * 0.44f}, {W * 0.88f, H * 0.48f}});
  for (int i = 0; i < 4; ++i) {
    const float y = H * (0.34f + 0.025f * fi(i));
    // The outer end sinks by 0.01 H with each line and the inner end stays 0.06 H below y, so the
    // lines flatten slightly down the page. The next stroke mirrors this one on the right page.
    k.strokes.push_back({{{W * 0.2f, y + H * 0.01f * fi(i)}, {W * 0.46f, y + H * 0.06f}}, 1.2f, Tone::Pale});
    k.strokes.push_back({{{W * 0.54f, y + H * 0.06f}, {W * 0.8f, y + H * 0.01f * fi(i)}}, 1.2f, Tone::Pale});
  }
  // Runes orbiting it, and a ribbon of light pouring up from the pages.
  for (int i = 0; i < 7; ++i) {
    // Seven lights share a full turn, about 51 degrees apart, on an ellipse 0.4 W wide and 0.22 H
    // high to each side of its centre.
    const float a = kPi * 2 * fi(i) / 7;
    k.lights.push_back({{W * 0.5f + std::cos(a) * W * 0.4f, H * 0.42f + std::sin(a) * H * 0.22f}, 9, Tone::Gold});
  }
  k.lights.push_back({{W * 0.5f, H * 0.28f}, W * 0.2f, Tone::Pale});
  s.chain({{W * 0.5f, H * 0.58f}, {W * 0.48f, H * 0.72f}, {W * 0.53f, H * 0.82f}}, 6, 2);
  settle(k, {{W * 0.5f, H * 0.47f}}, 5, {W * 0.5f, H * 0.3f}, W * 0.1f, spine);
}

void moth(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  const Pt c{W * 0.5f, H * 0.46f};
  s.ellipse(c.x, c.y, W * 0.05f, H * 0.17f);
  s.ellipse(c.x, c.y - H * 0.17f, W * 0.045f, W * 0.04f);
  // The anchor is set before the call to wings, which is given no position apart from the sketch.
  // Keep this order.
  k.back = plus(c, 0, -H * 0.05f);
  wings(k, WingKind::Moth, 0.44f, W, H);
  for (float side : {-1.0f, 1.0f}) {
    const std::vector<Pt> feeler{plus(c, side * 4, -H * 0.2f), plus(c, side * W * 0.06f, -H * 0.3f), plus(c, side * W * 0.12f, -H * 0.36f)};
    s.chain(feeler, 3, 1.5f);
    // Four short hairs start at the feeler's middle point, each 5 further out and 3 higher than
    // the one before, and each reaching another 7 out and 8 up. `side` mirrors them.
    for (int i = 0; i < 4; ++i) s.limb(plus(feeler[1], side * fi(i) * 5, -fi(i) * 3), plus(feeler[1], side * (fi(i) * 5 + 7), -fi(i) * 3 - 8), 2, 1);
  }
  for (int i = 0; i < 4; ++i) k.strokes.push_back({{plus(c, -W * 0.04f, -H * 0.05f + fi(i) * H * 0.05f), plus(c, W * 0.04f, -H * 0.05f + fi(i) * H * 0.05f)}, 1.2f, Tone::Gold});
  k.eyes = {plus(c, -W * 0.02f, -H * 0.17f), plus(c, W * 0.02f, -H * 0.17f)};
  k.eyeSize = 3;
  k.head = plus(c, 0, -H * 0.17f);
  k.headR = W * 0.04f;
}

// Belly, chest and head are stacked ellipses that overlap: the belly begins at 0.3 H where the
// chest reaches to 0.54, and the chest begins at 0.18 where the head reaches to 0.23. Moving one
// without the others can split the figure.
void fatOne(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  s.ellipse(W * 0.5f, H * 0.62f, W * 0.44f, H * 0.32f);
  s.ellipse(W * 0.5f, H * 0.36f, W * 0.28f, H * 0.18f);
  s.ellipse(W * 0.5f, H * 0.16f, W * 0.08f, H * 0.07f);
  for (float side : {-1.0f, 1.0f}) {
    s.chain({{W * (0.5f + side * 0.26f), H * 0.36f}, {W * (0.5f + side * 0.4f), H * 0.46f}, {W * (0.5f + side * 0.3f), H * 0.56f}}, 26, 18);
    s.ellipse(W * (0.5f + side * 0.3f), H * 0.9f, W * 0.12f, H * 0.05f);
  }
  for (int i = 0; i < 3; ++i) {
    std::vector<Pt> fold;
    for (int j = 0; j <= 8; ++j) {
      const float t = fi(j) / 8;
      // Three folds at 0.56, 0.66 and 0.76 H, each sagging 0.05 H in the middle, so they curve
      // with the belly.
      fold.push_back({W * (0.24f + 0.52f * t), H * (0.56f + 0.1f * fi(i)) + std::sin(t * kPi) * H * 0.05f});
    }
    k.strokes.push_back({fold, 1.5f, Tone::Pale});
  }
  k.strokes.push_back({{{W * 0.46f, H * 0.19f}, {W * 0.5f, H * 0.2f}, {W * 0.54f, H * 0.19f}}, 2, Tone::Bone});
  settle(k, {{W * 0.47f, H * 0.15f}, {W * 0.53f, H * 0.15f}}, 3, {W * 0.5f, H * 0.16f}, W * 0.08f, {W * 0.5f, H * 0.3f});
}

// A body lying low across the picture with its head at the left, and an upright blade with a
// crossbar at the right. The eyes are not set here, so the sketch keeps whatever it already held.
void remains(Sketch& k, float W, float H) {
  Silhouette& s = k.shape;
  s.ellipse(W * 0.5f, H * 0.79f, W * 0.32f, H * 0.07f);
  s.ellipse(W * 0.2f, H * 0.76f, W * 0.075f, H * 0.065f);
  s.limb({W * 0.38f, H * 0.79f}, {W * 0.3f, H * 0.9f}, 10, 6);
  s.limb({W * 0.76f, H * 0.86f}, {W * 0.82f, H * 0.3f}, 7, 3);
  s.limb({W * 0.72f, H * 0.4f}, {W * 0.92f, H * 0.4f}, 5, 5);
  // The ring is smaller than the skull's ellipse and stays inside it, so it reads as a marking on
  // the bone rather than as an outline.
  k.strokes.push_back({ring({W * 0.2f, H * 0.77f}, W * 0.05f, H * 0.04f), 1.5f, Tone::Bone});
  for (int i = 0; i < 4; ++i) k.strokes.push_back({{{W * (0.42f + 0.05f * fi(i)), H * 0.77f}, {W * (0.43f + 0.05f * fi(i)), H * 0.83f}}, 1.5f, Tone::Bone});
  k.strokes.push_back({{{W * 0.815f, H * 0.33f}, {W * 0.78f, H * 0.8f}}, 1.5f, Tone::Metal});
  k.lights.push_back({{W * 0.5f, H * 0.82f}, W * 0.3f, Tone::Fire});
  k.head = {W * 0.2f, H * 0.77f};
  k.headR = W * 0.06f;
  k.back = {W * 0.5f, H * 0.8f};
}

}  // namespace shapes
