// SPDX-License-Identifier: MIT
// The one-off builds of the stand-in art (a chest, a spider, a hand, a living
// sword, plants, a toad, a centipede, a spellbook, ...) and what is added at a
// body's feet or behind it (a cape, dead hands rising, a pedestal). Like the pieces
// in CreatureShapes.h, they only add to a Sketch.
#pragma once

#include "platform/standin/art/CreatureShapes.h"

namespace shapes {

// A cloak hanging from the shoulders to the ground behind the body.
void cape(Sketch& k, float width, float H);
// Dead hands clawing up out of the ground.
void risingHands(Sketch& k, float W, float H, int count);
// The stone block a statue crouches on.
void pedestal(Sketch& k, float W, float H);

void chest(Sketch& k, float W, float H, float lidOpen, bool teeth, bool legs);
void spider(Sketch& k, float W, float H);
void hand(Sketch& k, float W, float H);
void sword(Sketch& k, float W, float H, bool ornate);
void flytrap(Sketch& k, float W, float H);
void lily(Sketch& k, float W, float H);
void tree(Sketch& k, float W, float H);
void eyeOrb(Sketch& k, float W, float H);
void tentacles(Sketch& k, float W, float H);
void toad(Sketch& k, float W, float H);
void centipede(Sketch& k, float W, float H);
void book(Sketch& k, float W, float H);
void moth(Sketch& k, float W, float H);
void fatOne(Sketch& k, float W, float H);
void remains(Sketch& k, float W, float H);

}  // namespace shapes
