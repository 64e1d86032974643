/*
 * Paints dark standing figures, lit from behind, for the numbered scene pictures and the job
 * portraits. Each of the two public painters lays a backdrop first, then looks up a Figure record
 * by number and hands it to figure(), which scales one shared body plan. There the body, arms and
 * most carried things are gathered into a single Silhouette and drawn at once, and the lights go
 * on top afterwards. The scene "e_1.png" skips the tables and builds its own silhouette. Here y
 * grows downwards, so a height is subtracted from the foot line.
 */
#include "platform/common/FigurePainter.h"

#include <cmath>

#include "platform/common/Palette.h"
#include "platform/common/ParticleEffect.h"
#include "platform/common/Silhouette.h"
#include "platform/common/StandInArt.h"
#include "platform/common/ImageCaptions.h"

using namespace palette;

namespace {

// What a figure carries or wears.
enum class Mark { None, Lantern, Hammer, Shield, Mitre, Sword, Flask, Bottle, Revolver, Kasa, Staff, Bow, Hat, Cape,
                  Katana, Fists, Sealed };

// Factors on the body plan in figure(), with 1 as the plain build. Both tables fill it by
// position, so a new or reordered field means changing every row.
struct Figure {
  float width = 1;     // girth
  float height = 1;    // stature
  float stoop = 0;     // forward lean
  bool hood = false;
  Mark mark = Mark::None;
};

// The sub pictures by number: who stands in each scene.
Figure subFigure(int n) {
  // A number without a case, such as 9, gets the hooded, empty-handed default, so every scene
  // shows somebody.
  switch (n) {
    case 0: return {1.0f, 0.95f, 0.1f, false, Mark::Lantern};   // the kind man
    case 1: return {1.35f, 1.0f, 0.0f, false, Mark::Hammer};    // blacksmith
    case 2: return {1.3f, 1.0f, 0.0f, false, Mark::Shield};     // armourer
    case 3: return {1.0f, 1.05f, 0.0f, false, Mark::Mitre};     // priest
    case 4: return {1.25f, 1.05f, 0.0f, false, Mark::Sword};    // trainer
    case 5: return {0.95f, 0.85f, 0.3f, true, Mark::Flask};     // apothecary
    case 6: return {1.4f, 0.95f, 0.0f, false, Mark::Bottle};    // tavern keeper
    case 7: return {1.0f, 1.0f, 0.05f, true, Mark::Revolver};   // the gambler
    case 8: return {1.05f, 1.05f, 0.0f, false, Mark::Kasa};     // samurai
    case 10: return {1.0f, 1.0f, 0.1f, true, Mark::Staff};      // cleric
    case 11: return {0.9f, 0.8f, 0.35f, true, Mark::None};      // an old woman
    case 12: return {1.1f, 1.0f, 0.0f, false, Mark::None};      // a house dweller
    case 13: return {0.9f, 0.95f, 0.2f, true, Mark::Staff};     // a hermit
    case 14: return {1.0f, 1.0f, 0.0f, true, Mark::Lantern};    // a stranger
    default: return {1.0f, 1.0f, 0.0f, true, Mark::None};
  }
}

// The job portraits by job number.
Figure jobFigure(int job) {
  // An unlisted job gets the hooded Sealed figure, which figure() marks with a question mark on
  // the body.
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
  Silhouette s;
  // With tall = 100, the blacksmith (width 1.35) gets w = 45.9, while the old woman (height 0.8,
  // stoop 0.35) gets h = 80 and lean = 4.2. The head radius follows tall alone, so it stays 7 for
  // both and a broad figure does not get a bigger head.
  const float h = tall * f.height;
  const float w = tall * 0.34f * f.width;
  const float lean = f.stoop * tall * 0.12f;
  const float headR = tall * 0.07f;
  // The centre sits one radius below the top of the stature, so hoods and hats rise above h. Lean
  // shifts the head and shoulders but not the feet or hands, which is what makes the body slant.
  const Pt head{x + lean, foot - h + headR};
  const float shoulders = head.y + headR * 1.6f;
  // Body and cloak.
  s.add({{x - w * 0.5f + lean, shoulders}, {x + w * 0.5f + lean, shoulders}, {x + w * 0.62f, foot}, {x - w * 0.62f, foot}});
  s.ellipse(head.x, head.y, headR, headR * 1.12f);
  // The peak stands above the head and the hem falls just below the shoulder line, so the hood
  // merges with both.
  if (f.hood) s.add({{head.x - headR * 1.4f, shoulders + 4}, {head.x, head.y - headR * 1.5f}, {head.x + headR * 1.4f, shoulders + 4}});
  // Arms.
  s.limb({x - w * 0.45f + lean, shoulders + 6}, {x - w * 0.62f, foot - h * 0.42f}, w * 0.22f, w * 0.14f);
  s.limb({x + w * 0.45f + lean, shoulders + 6}, {x + w * 0.62f, foot - h * 0.42f}, w * 0.22f, w * 0.14f);
  // These repeat the end points of the two arms above. Everything carried is placed from them, so
  // if the arms move, these must move too.
  const Pt leftHand{x - w * 0.62f, foot - h * 0.42f};
  const Pt rightHand{x + w * 0.62f, foot - h * 0.42f};
  // Things added here take the body's colour and rim, because they join the silhouette before it
  // is drawn. Lantern, Flask, Bottle, Revolver and Sealed fall to the default because they have
  // colours of their own and are painted after the draw.
  switch (f.mark) {
    case Mark::Hammer:
      s.limb(rightHand, {rightHand.x + 6, rightHand.y - h * 0.25f}, 6, 6);
      s.add({{rightHand.x - 10, rightHand.y - h * 0.3f}, {rightHand.x + 24, rightHand.y - h * 0.3f},
             {rightHand.x + 24, rightHand.y - h * 0.22f}, {rightHand.x - 10, rightHand.y - h * 0.22f}});
      break;
    case Mark::Shield: s.add(Canvas::roundRectPoints(leftHand.x - w * 0.35f, leftHand.y - h * 0.18f, w * 0.5f, h * 0.3f, 12)); break;
    case Mark::Mitre:
      s.add({{head.x - headR, head.y - headR * 0.6f}, {head.x, head.y - headR * 2.8f}, {head.x + headR, head.y - headR * 0.6f}});
      s.limb({rightHand.x, foot}, {rightHand.x, foot - h * 1.05f}, 5, 5);
      s.limb({rightHand.x - 14, foot - h * 0.92f}, {rightHand.x + 14, foot - h * 0.92f}, 5, 5);
      break;
    case Mark::Sword:
    case Mark::Katana:
      // The two blades differ only in the width at the hand: 4 for the katana, 7 for the sword.
      s.limb(rightHand, {rightHand.x + h * 0.12f, rightHand.y - h * 0.5f}, f.mark == Mark::Katana ? 4 : 7, 3);
      break;
    case Mark::Staff: s.limb({rightHand.x, foot}, {rightHand.x + 4, foot - h * 1.05f}, 6, 6); break;
    case Mark::Bow:
      s.chain({{leftHand.x + 8, leftHand.y - h * 0.35f}, {leftHand.x - 14, leftHand.y}, {leftHand.x + 8, leftHand.y + h * 0.35f}}, 5, 5);
      break;
    case Mark::Hat:
      s.add({{head.x - headR * 2.2f, head.y - headR * 0.5f}, {head.x + headR * 2.2f, head.y - headR * 0.5f},
             {head.x + headR * 0.6f, head.y - headR * 1.1f}, {head.x + headR * 1.6f, head.y - headR * 3.4f},
             {head.x - headR * 0.7f, head.y - headR * 1.1f}});
      // The top of this staff, 0.95 of h above the foot, is also where the orb's glow is placed
      // further down; change both together.
      s.limb({rightHand.x, foot}, {rightHand.x, foot - h * 0.95f}, 5, 5);
      break;
    case Mark::Kasa:
      s.add({{head.x - headR * 2.6f, head.y - headR * 0.1f}, {head.x, head.y - headR * 1.9f},
             {head.x + headR * 2.6f, head.y - headR * 0.1f}});
      s.limb({x - w * 0.4f, foot - h * 0.5f}, {x + w * 0.9f, foot - h * 0.35f}, 5, 4);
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
  // All shapes must be in by now, and the lights must come later, or the dark body would cover
  // them.
  s.draw(c, body, rim);
  // What glows: eyes under a hood, a lantern, a flask, an orb.
  if (f.hood || f.mark == Mark::Cape) {
    // The cape wearer has no hood yet still gets eyes, in ember instead of the caller's colour.
    const Rgba e = f.mark == Mark::Cape ? kEmber : eye;
    c.glow(head.x - headR * 0.4f, head.y, 6, 4, e.withAlpha(0.8f));
    c.glow(head.x + headR * 0.4f, head.y, 6, 4, e.withAlpha(0.8f));
  }
  if (f.mark == Mark::Lantern) {
    c.glow(leftHand.x, leftHand.y + 14, 46, 46, Rgba{0.95f, 0.8f, 0.55f, 0.45f});
    c.roundRect(leftHand.x - 7, leftHand.y + 4, 14, 20, 3, Rgba{1.0f, 0.88f, 0.6f, 1});
  }
  if (f.mark == Mark::Flask) c.glow(rightHand.x, rightHand.y, 30, 30, kEmber.withAlpha(0.6f));
  if (f.mark == Mark::Bottle) c.roundRect(rightHand.x - 6, rightHand.y - 26, 12, 30, 4, kCrimson.scaled(0.9f));
  if (f.mark == Mark::Hat) c.glow(rightHand.x, foot - h * 0.95f, 18, 18, kMist.withAlpha(0.85f));
  if (f.mark == Mark::Revolver) c.rect(rightHand.x - 4, rightHand.y - 6, 26, 8, kStone);
  if (f.mark == Mark::Sealed) c.text("？", x, foot - h * 0.55f, tall * 0.3f, kMist.withAlpha(0.6f), Canvas::Align::Center);
}

}  // namespace

// Only the exact name "e_1.png" gets the lying figure; other names go through the number found in
// them.
void FigurePainter::paintSubPicture(Canvas& c, const std::string& name, std::uint64_t seed) {
  const float W = c.width(), H = c.height();
  c.glow(W / 2, H * 0.55f, W * 0.5f, H * 0.5f, kHaze.withAlpha(0.28f));
  if (name == "e_1.png") {
    // The fallen adventurer: lying in the fog, a blade standing in the ground beside him.
    Silhouette s;
    s.ellipse(W * 0.5f, H * 0.78f, W * 0.32f, H * 0.06f);
    s.ellipse(W * 0.2f, H * 0.75f, W * 0.06f, H * 0.05f);
    s.limb({W * 0.76f, H * 0.84f}, {W * 0.82f, H * 0.3f}, 7, 3);
    s.limb({W * 0.72f, H * 0.4f}, {W * 0.92f, H * 0.4f}, 5, 5);
    s.draw(c, kVoid, kHaze.scaled(1.3f));
    c.glow(W * 0.5f, H * 0.8f, W * 0.35f, H * 0.08f, kCrimson.withAlpha(0.35f));
  } else {
    const Figure f = subFigure(StandInArt::numberIn(name));
    // The seed nudges the figure sideways by -10 to 10 points: a remainder of 0 gives -10, and 20
    // gives 10. The cast comes before the subtraction, so an unsigned remainder cannot wrap round.
    figure(c, f, W / 2 + (static_cast<float>(ParticleEffect::mix(seed, 1, 1) % 21) - 10), H * 0.95f, H * 0.82f,
           Rgba{0.04f, 0.04f, 0.06f, 1}, kHaze.scaled(1.4f), kMist);
  }
  // This has to come last, since it works on what is already painted. It starts above the feet at
  // 0.95 H, so they are caught in the fade.
  c.fadeAlphaVertically(H * 0.82f, H);
}

// The seed is ignored, so a job's figure looks the same each time. The feet stand at 0.8 H, just
// above the caption band that starts at 0.82 H.
void FigurePainter::paintJob(Canvas& c, int job, std::uint64_t) {
  const float W = c.width(), H = c.height();
  c.roundRect(2, 2, W - 4, H - 4, 10, kAsh.withAlpha(0.85f));
  c.glow(W / 2, H * 0.45f, W * 0.55f, H * 0.5f, (job == 5 ? kCrimson : kHaze).withAlpha(0.35f));
  const Figure f = jobFigure(job);
  figure(c, f, W / 2, H * 0.8f, H * 0.62f, Rgba{0.04f, 0.04f, 0.06f, 1}, kHaze.scaled(1.5f), kMist);
  c.rect(8, H * 0.82f, W - 16, H * 0.15f, kVoid.withAlpha(0.7f));
  const std::string caption = ImageCaptions::forImage("job" + std::to_string(job));
  // 0.895 H is the middle of the band, which runs from 0.82 H to 0.97 H.
  c.text(caption, W / 2, H * 0.895f, H * 0.075f, kMist, Canvas::Align::Center);
  c.line({6, 6}, {W - 6, 6}, 1.5f, kIronLight.withAlpha(0.6f));
}
