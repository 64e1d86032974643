// SPDX-License-Identifier: MIT
#include "platform/standin/art/FigurePainter.h"

#include <cmath>
#include <string_view>

#include "platform/standin/art/CreatureBuilds.h"
#include "platform/standin/art/CreaturePainter.h"
#include "game/text/ImageCaptions.h"
#include "platform/standin/art/Palette.h"
#include "platform/standin/art/ParticleEffect.h"
#include "platform/standin/art/Silhouette.h"

using namespace palette;

namespace {

// What a figure carries or wears.
enum class Mark { None, Sword, Bow, Hat, Cape, Katana, Fists, Sealed };

// jobFigure fills these by position, so their order must match its rows; 1 is the plain build.
struct Figure {
  float width = 1;     // girth
  float height = 1;    // stature
  float stoop = 0;     // forward lean
  bool hood = false;
  Mark mark = Mark::None;
};

// The job portraits by job number.
Figure jobFigure(int job) {
  switch (job) {
    case 0: return {1.0f, 1.0f, 0.0f, false, Mark::Sword};      // adventurer
    case 1: return {0.95f, 1.0f, 0.05f, true, Mark::Bow};       // ranger
    case 2: return {1.4f, 1.05f, 0.0f, false, Mark::Fists};     // athlete
    case 3: return {1.0f, 1.0f, 0.0f, false, Mark::Hat};        // magician
    case 4: return {1.05f, 1.05f, 0.0f, false, Mark::Katana};   // sword saint
    case 5: return {1.0f, 1.05f, 0.0f, false, Mark::Cape};      // vampire
    default: return {1.0f, 1.0f, 0.0f, true, Mark::Sealed};
  }
}

// Paints a standing figure whose feet are at `foot`, centred on x, `tall` points high.
void figure(Canvas& c, const Figure& f, float x, float foot, float tall, const Rgba& body, const Rgba& rim,
            const Rgba& eye) {
  // Body, arms and whatever is carried go into one silhouette and share one fill and rim. The
  // glows and the question mark come after it, or the dark body would cover them.
  Silhouette s;
  const float h = tall * f.height;
  const float w = tall * 0.34f * f.width;
  const float lean = f.stoop * tall * 0.12f;
  // Taken from tall, not from h, so a taller build gets a longer body but keeps the same head.
  const float headR = tall * 0.07f;
  // y grows downwards, so the crown is at foot - h. With foot and tall both 100 and height 1, the
  // head's centre is at 7 and the shoulders at 18.2.
  const Pt head{x + lean, foot - h + headR};
  const float shoulders = head.y + headR * 1.6f;
  // Body and cloak.
  s.add({{x - w * 0.5f + lean, shoulders}, {x + w * 0.5f + lean, shoulders}, {x + w * 0.62f, foot}, {x - w * 0.62f, foot}});
  s.ellipse(head.x, head.y, headR, headR * 1.12f);
  // The hood's base reaches 4 points below the shoulder line so that it overlaps the body and
  // leaves no gap.
  if (f.hood) s.add({{head.x - headR * 1.4f, shoulders + 4}, {head.x, head.y - headR * 1.5f}, {head.x + headR * 1.4f, shoulders + 4}});
  // Arms.
  s.limb({x - w * 0.45f + lean, shoulders + 6}, {x - w * 0.62f, foot - h * 0.42f}, w * 0.22f, w * 0.14f);
  s.limb({x + w * 0.45f + lean, shoulders + 6}, {x + w * 0.62f, foot - h * 0.42f}, w * 0.22f, w * 0.14f);
  // The hands repeat the end points of the two arm limbs above; move one without the other and the
  // weapon floats free of the arm.
  const Pt leftHand{x - w * 0.62f, foot - h * 0.42f};
  const Pt rightHand{x + w * 0.62f, foot - h * 0.42f};
  switch (f.mark) {
    case Mark::Sword:
    case Mark::Katana:
      // The blade starts 0.42 h above the ground and rises another 0.5 h, so its tip ends at 0.92
      // h, a little below the crown. A katana starts thinner, 4 against 7, and both narrow to 3.
      s.limb(rightHand, {rightHand.x + h * 0.12f, rightHand.y - h * 0.5f}, f.mark == Mark::Katana ? 4 : 7, 3);
      break;
    case Mark::Bow:
      s.chain({{leftHand.x + 8, leftHand.y - h * 0.35f}, {leftHand.x - 14, leftHand.y}, {leftHand.x + 8, leftHand.y + h * 0.35f}}, 5, 5);
      break;
    case Mark::Hat:
      // Brim and bent cone in one outline. The tip is 3.4 head radii above the head's centre, well
      // past h, so the caller must leave room overhead.
      s.add({{head.x - headR * 2.2f, head.y - headR * 0.5f}, {head.x + headR * 2.2f, head.y - headR * 0.5f},
             {head.x + headR * 0.6f, head.y - headR * 1.1f}, {head.x + headR * 1.6f, head.y - headR * 3.4f},
             {head.x - headR * 0.7f, head.y - headR * 1.1f}});
      // The staff's top, 0.95 h over the ground at the hand's x, is where the glow is placed
      // further down; keep the two in step.
      s.limb({rightHand.x, foot}, {rightHand.x, foot - h * 0.95f}, 5, 5);
      break;
    case Mark::Cape:
      s.add({{x - w * 0.9f, shoulders - headR}, {x - w * 0.2f, shoulders}, {x - w * 1.05f, foot}});
      s.add({{x + w * 0.9f, shoulders - headR}, {x + w * 0.2f, shoulders}, {x + w * 1.05f, foot}});
      break;
    case Mark::Fists:
      s.ellipse(leftHand.x, leftHand.y, w * 0.14f, w * 0.14f);
      s.ellipse(rightHand.x, rightHand.y, w * 0.14f, w * 0.14f);
      break;
    default: break;
  }
  s.draw(c, body, rim);
  // What glows: eyes under a hood, an orb.
  if (f.hood || f.mark == Mark::Cape) {
    const Rgba e = f.mark == Mark::Cape ? kEmber : eye;
    c.glow(head.x - headR * 0.4f, head.y, 6, 4, e.withAlpha(0.8f));
    c.glow(head.x + headR * 0.4f, head.y, 6, 4, e.withAlpha(0.8f));
  }
  if (f.mark == Mark::Hat) c.glow(rightHand.x, foot - h * 0.95f, 18, 18, kMist.withAlpha(0.85f));
  if (f.mark == Mark::Sealed) c.text("？", x, foot - h * 0.55f, tall * 0.3f, kMist.withAlpha(0.6f), Canvas::Align::Center);
}

// Who stands in each sub picture.
struct Person {
  std::string_view picture;
  Human body;
};

// Rows name only what differs from Human's defaults, in the order Human declares its fields, as
// designated initialisers demand. With y down, the dealer's -40 points up and to the right. An
// unlisted picture gets the hooded body in sketchSubPicture.
const Person kPeople[] = {
    {"s_0.png", {.height = 0.8f, .hunch = 0.02f, .leftArm = 100, .rightArm = 80, .left = Hold::Lantern}},  // the kind man
    {"s_1.png", {.height = 0.8f, .girth = 1.45f, .head = Head::Bald, .leftArm = 125, .rightArm = 80, .right = Hold::Hammer, .stance = 1.2f, .wrap = Wrap::Apron}},  // blacksmith
    {"s_2.png", {.height = 0.8f, .girth = 1.3f, .leftArm = 100, .rightArm = 55, .left = Hold::Shield, .wrap = Wrap::Armour}},  // armourer
    {"s_3.png", {.height = 0.78f, .head = Head::Mitre, .leftArm = 115, .rightArm = 75, .right = Hold::Cross, .robe = true, .wrap = Wrap::Vestment}},  // priest
    {"s_4.png", {.height = 0.84f, .girth = 1.35f, .head = Head::Helm, .leftArm = 115, .rightArm = 60, .right = Hold::Sword, .stance = 1.3f, .wrap = Wrap::Armour}},  // the armoured man of the training ground
    {"s_5.png", {.height = 0.72f, .girth = 0.95f, .hunch = 0.06f, .head = Head::Hood, .leftArm = 110, .rightArm = 15, .armLength = 0.9f, .right = Hold::Flask, .robe = true}},  // apothecary
    {"s_6.png", {.height = 0.8f, .girth = 1.1f, .head = Head::Hat, .leftArm = 105, .rightArm = 5, .right = Hold::Revolver, .stance = 1.1f}},  // the man of the revolver game
    {"s_7.png", {.height = 0.78f, .girth = 0.8f, .head = Head::Hair, .leftArm = 125, .rightArm = -40, .armLength = 0.8f, .right = Hold::Cards, .stance = 1.5f, .robe = true}},  // the card dealer
    {"s_8.png", {.height = 0.82f, .girth = 1.05f, .head = Head::Kasa, .leftArm = 100, .rightArm = 98, .right = Hold::Katana, .stance = 1.3f}},  // samurai
    {"s_10.png", {.height = 0.8f, .head = Head::Hood, .leftArm = 150, .rightArm = 80, .right = Hold::Staff, .robe = true, .wrap = Wrap::Vestment}},  // cleric
    {"s_11.png", {.height = 0.74f, .hunch = 0.07f, .head = Head::Beard, .leftArm = 100, .rightArm = 140, .armLength = 0.6f, .left = Hold::Staff, .stance = 0.8f}},  // the man of the house
    {"s_13.png", {.height = 0.6f, .girth = 1.2f, .hunch = -0.08f, .head = Head::Bald, .leftArm = 95, .rightArm = 85, .armLength = 0.9f, .stance = 1.9f, .wrap = Wrap::Rags}},  // the sick man, crouching
    {"s_14.png", {.height = 0.8f, .head = Head::Bald, .leftArm = 160, .rightArm = 20, .stance = 1.1f, .wrap = Wrap::Rags}},  // the sick man, healed
};

}  // namespace

Sketch FigurePainter::sketchSubPicture(const std::string& name, float W, float H, std::uint64_t seed) {
  Sketch k;
  if (name == "e_1.png") {
    shapes::remains(k, W, H);
  } else if (name == "s_12.png") {
    // The spider that came down from the ceiling, still on its thread.
    shapes::spider(k, W, H);
    // The thread runs from the frame's top edge down the middle. It is added before fit, so it
    // shrinks and moves along with the spider.
    k.shape.limb({W * 0.5f, 0}, {W * 0.5f, H * 0.26f}, 2, 2);
  } else {
    Human body{.hunch = 0.02f, .head = Head::Hood, .robe = true};
    for (const Person& p : kPeople)
      if (p.picture == name) body = p.body;
    // The remainder is 0 to 20, so the seed moves the figure up to 10 points either way. It
    // becomes a float before 10 is taken off, as an unsigned value would wrap below zero. Dividing
    // by W gives a share: in a frame 200 wide, 10 points move x from 0.5 to 0.55.
    body.x += (static_cast<float>(ParticleEffect::mix(seed, 1, 1) % 21) - 10) / W;
    shapes::human(k, W, H, body);
  }
  // Last, so that the thread, the sideways nudge and raised weapons are all counted when the
  // sketch is brought inside the frame.
  shapes::fit(k, W, H, W * 0.02f);
  return k;
}

void FigurePainter::paintSubPicture(Canvas& c, const std::string& name, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  c.glow(W / 2, H * 0.55f, W * 0.5f, H * 0.5f, kHaze.withAlpha(0.28f));
  const bool fallen = name == "e_1.png";
  CreaturePainter::draw(c, sketchSubPicture(name, W, H, seed), fallen ? kVoid : Rgba{0.04f, 0.04f, 0.06f, 1}, kHaze.scaled(1.4f),
                        name == "s_12.png" ? kEmber : kMist.withAlpha(0.8f));
  // After the drawing, so the feet fade together with the haze behind them.
  c.fadeAlphaVertically(H * 0.82f, H);
}

void FigurePainter::paintJob(Canvas& c, int job, std::uint64_t) {
  const float W = c.width(), H = c.height();
  c.roundRect(2, 2, W - 4, H - 4, 10, kAsh.withAlpha(0.85f));
  c.glow(W / 2, H * 0.45f, W * 0.55f, H * 0.5f, (job == 5 ? kCrimson : kHaze).withAlpha(0.35f));
  const Figure f = jobFigure(job);
  // Feet at 0.8 H stay just clear of the caption band, which begins at 0.82 H. The tip of the
  // magician's hat then lands near 0.08 H.
  figure(c, f, W / 2, H * 0.8f, H * 0.62f, Rgba{0.04f, 0.04f, 0.06f, 1}, kHaze.scaled(1.5f), kMist);
  c.rect(8, H * 0.82f, W - 16, H * 0.15f, kVoid.withAlpha(0.7f));
  const std::string caption = ImageCaptions::forImage("job" + std::to_string(job));
  c.text(caption, W / 2, H * 0.895f, H * 0.075f, kMist, Canvas::Align::Center);
  c.line({6, 6}, {W - 6, 6}, 1.5f, kIronLight.withAlpha(0.6f));
}
