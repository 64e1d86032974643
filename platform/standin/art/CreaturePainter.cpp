// SPDX-License-Identifier: MIT
#include "platform/standin/art/CreaturePainter.h"

#include <cmath>
#include <numbers>

#include "game/state/ContentTables.h"
#include "platform/standin/art/CreatureBuilds.h"
#include "platform/standin/art/Palette.h"
#include "platform/standin/art/ParticleEffect.h"

using namespace palette;

namespace {

// One value per way to build a body, and sketch() has a case for each. Several share a routine:
// Chest, Mimic and Treasure are the same chest with different arguments, and Twins is the human
// drawn twice. The order matters in one respect: Human is the zero value, so a table entry with no
// row of its own would quietly become a default human.
enum class Build { Human, Twins, Quad, Serpent, Blob, Spirit, Chest, Mimic, Treasure, Spider, Hand, Sword, Flytrap, Lily,
                   Tree, EyeOrb, Tentacles, Toad, Centipede, Book, Moth, FatOne };

// The colour of the rim light and the eyes.
enum class Mood { Plain, Fire, Pale, Dim, Venom };

// Extras that sketch() lays over a finished body, whatever its build. The defaults stand for
// nothing added, so a row names just what it wants. Sizes given as shares are multiplied by the
// canvas width at the point of use, which keeps the table free of pixel values.
struct Adorn {
  float wingSpan = 0;  // a share of W; 0 for none
  shapes::WingKind wing = shapes::WingKind::Bat;
  bool crown = false;
  float halo = 0;  // radius, a share of W
  // Passed on as a count of pairs. The arm length is not set here: sketch() uses 0.24 of the
  // canvas height for them, whatever the plan.
  int armPairs = 0;
  bool rider = false;  // the build carries the Human's torso (a rider, a centaur, the woman in the flower)
  bool cape = false;
  // How many hands to raise, handed to risingHands as its count; 0 skips the call.
  int risers = 0;
  bool pedestal = false;
  // Unlike the other fields this adds nothing after the build. It is read inside the Sword case
  // and does nothing for other builds.
  bool ornate = false;
};

// One monster's recipe. The rows of kPlans fill these members by position, which is why they hold
// empty braces for the parts they skip; moving or inserting a member here shifts the meaning of
// those rows. A build reads just its own part, so values set in another part are ignored, except
// that rider brings in the human as well.
struct Plan {
  Build build;
  // Affects colour alone. paint() turns it into a Look, while sketch() never reads it, so changing
  // a mood cannot alter an outline.
  Mood mood = Mood::Plain;
  // Used by the Human and Twins builds, and by another build when adorn.rider is set. In those
  // rider rows legs is false and feet is raised, to 0.5 or 0.64, so that the torso ends at the
  // mount or the flower and not on the ground.
  Human human{};
  Quad quad{};
  Serpent serpent{};
  Blob blob{};
  Spirit spirit{};
  Adorn adorn{};
};

using B = Build;

// One line per monster, by index.
const Plan kPlans[kMonsterCount] = {
    {B::Quad, Mood::Plain, {}, {.length = 0.5f, .bulk = 0.1f, .legs = 0.25f, .legWidth = 12, .neck = 0.06f, .head = 0.07f, .snout = 0.1f, .ears = true, .tail = 0.26f, .tailWidth = 15, .mane = true, .y = 0.5f}},  // 0 wolf
    {B::Human, Mood::Plain, {.height = 0.74f, .girth = 1.15f, .hunch = -0.03f, .head = Head::Bald, .leftArm = 245, .rightArm = -70, .armLength = 0.72f, .left = Hold::Fist, .right = Hold::Fist, .stance = 1.5f}},  // 1 a man with bare hands
    {B::Human, Mood::Venom, {.height = 0.72f, .hunch = -0.07f, .leftArm = 186, .rightArm = 168, .armLength = 1.15f, .stance = 0.7f, .wrap = Wrap::Rags}},  // 2 zombie
    {B::Human, Mood::Pale, {.height = 0.82f, .girth = 0.9f, .leftArm = 182, .rightArm = -2, .armLength = 1.05f, .stance = 0.35f, .wrap = Wrap::Bandages}},  // 3 mummy
    {B::EyeOrb, Mood::Dim},  // 4 Zerom, a floating eye that trails feelers
    {B::Human, Mood::Pale, {.height = 0.78f, .girth = 0.7f, .head = Head::Skull, .leftArm = 135, .rightArm = -35, .right = Hold::Club, .stance = 1.2f, .wrap = Wrap::Ribs}},  // 5 skeleton
    {B::Human, Mood::Dim, {.height = 0.6f, .girth = 0.95f, .hunch = -0.08f, .head = Head::Hood, .leftArm = 160, .rightArm = 15, .left = Hold::Dagger, .right = Hold::Dagger, .stance = 1.9f}},  // 6 assassin
    {B::Human, Mood::Venom, {.height = 0.6f, .girth = 0.85f, .hunch = -0.17f, .head = Head::Skull, .leftArm = 112, .rightArm = 98, .armLength = 1.55f, .stance = 1.6f, .headScale = 1.15f, .wrap = Wrap::Rags}},  // 7 the undying, a ghoul stooped to the ground
    {B::Toad, Mood::Venom},  // 8 Duoon, a squat bog-toad
    {B::Serpent, Mood::Fire, {}, {}, {.thickness = 0.15f, .taper = 0.9f, .rise = 0.6f, .waves = 0.6f, .head = SerpentHead::Worm}},  // 9 red worm
    {B::Human, Mood::Plain, {.height = 0.78f, .girth = 1.1f, .head = Head::Bald, .leftArm = 100, .rightArm = -60, .right = Hold::Club, .robe = true, .wrap = Wrap::Vestment}},  // 10 apostate, a fallen monk
    {B::Quad, Mood::Venom, {}, {.length = 0.52f, .bulk = 0.07f, .legs = 0.09f, .legWidth = 12, .neck = 0.0f, .head = 0.065f, .snout = 0.07f, .tail = 0.36f, .tailWidth = 16, .sprawl = true, .y = 0.76f}},  // 11 lizard
    {B::Human, Mood::Venom, {.height = 0.55f, .girth = 0.9f, .hunch = -0.03f, .head = Head::Goblin, .leftArm = 140, .rightArm = -20, .right = Hold::Club, .stance = 1.3f, .headScale = 1.35f}},  // 12 goblin
    {B::Human, Mood::Plain, {.height = 0.82f, .girth = 1.4f, .hunch = -0.13f, .head = Head::Snout, .leftArm = 150, .rightArm = 120, .armLength = 0.4f, .stance = 1.3f, .headScale = 1.6f, .tail = 0.42f}},  // 13 saurus
    {B::Human, Mood::Dim, {.height = 0.9f, .girth = 0.7f, .leftArm = 100, .rightArm = 80, .armLength = 1.4f, .stance = 0.5f}},  // 14 shadow
    {B::Human, Mood::Pale, {.height = 0.8f, .girth = 0.85f, .head = Head::Helm, .leftArm = 125, .rightArm = 55, .left = Hold::Shield, .right = Hold::Sword, .wrap = Wrap::Ribs}},  // 15 skeleton knight
    {B::Human, Mood::Plain, {.height = 0.8f, .hunch = -0.04f, .head = Head::Snout, .leftArm = 165, .rightArm = 100, .left = Hold::Spear, .stance = 1.2f, .tail = 0.3f}},  // 16 lizard lancer
    {B::Tree, Mood::Venom},  // 17 woody
    {B::Centipede, Mood::Fire},  // 18 Ladder, a centipede rearing up rung by rung
    {B::Human, Mood::Plain, {.height = 0.7f, .leftArm = 150, .rightArm = 30, .left = Hold::Orb, .right = Hold::Orb, .robe = true, .feet = 0.86f}, {}, {}, {}, {}, {.halo = 0.13f, .armPairs = 2}},  // 19 Nayuta, many-armed
    {B::Blob, Mood::Plain, {}, {}, {}, {.width = 0.27f, .height = 0.33f, .eyes = 2, .mouth = true}, {}, {.crown = true, .armPairs = 1}},  // 20 greed
    {B::Human, Mood::Plain, {.height = 0.86f, .girth = 1.45f, .hunch = -0.03f, .head = Head::Snout, .leftArm = 125, .rightArm = -50, .right = Hold::Axe, .stance = 1.4f, .headScale = 1.1f, .wrap = Wrap::Rags, .tail = 0.3f}},  // 21 lizard barbarian
    {B::Twins, Mood::Dim, {.height = 0.72f, .leftArm = 130, .rightArm = 60, .right = Hold::Dagger, .x = 0.33f}},  // 22 doppel
    {B::Flytrap, Mood::Venom},  // 23 death weed
    {B::Quad, Mood::Fire, {}, {.length = 0.5f, .bulk = 0.11f, .legs = 0.3f, .legWidth = 10, .neck = 0.15f, .head = 0.055f, .snout = 0.09f, .ears = true, .tail = 0.24f, .tailWidth = 14, .spines = true, .y = 0.45f}},  // 24 Ride, a riderless steed
    {B::Quad, Mood::Pale, {.height = 0.42f, .girth = 0.95f, .head = Head::None, .leftArm = 150, .rightArm = -40, .left = Hold::Head, .right = Hold::Sword, .legs = false, .x = 0.52f, .feet = 0.5f}, {.length = 0.52f, .bulk = 0.1f, .legs = 0.28f, .legWidth = 10, .neck = 0.12f, .head = 0.05f, .snout = 0.08f, .tail = 0.2f, .y = 0.56f}, {}, {}, {}, {.rider = true}},  // 25 headless knight
    {B::Spirit, Mood::Pale, {}, {}, {}, {}, {.width = 0.22f, .head = Head::Hair, .armsForward = true, .hem = 0.88f}},  // 26 vengeful spirit
    {B::Human, Mood::Plain, {.height = 0.7f, .hunch = -0.05f, .head = Head::Sack, .leftArm = 105, .rightArm = 75, .left = Hold::Chain, .right = Hold::Chain, .stance = 0.8f, .wrap = Wrap::Rags}},  // 27 prisoner
    {B::Spirit, Mood::Dim, {}, {}, {}, {}, {.width = 0.32f, .head = Head::Hood, .hold = Hold::Scythe, .hem = 0.93f}},  // 28 death
    {B::Human, Mood::Fire, {.height = 0.8f, .girth = 1.75f, .head = Head::Round, .leftArm = 112, .rightArm = 68, .armLength = 1.2f, .left = Hold::Fist, .right = Hold::Fist, .stance = 1.5f, .headScale = 0.7f, .wrap = Wrap::Cracks}},  // 29 Graham, a golem of hot stone
    {B::Quad, Mood::Venom, {}, {.length = 0.6f, .bulk = 0.11f, .legs = 0.12f, .legWidth = 16, .neck = 0.03f, .head = 0.08f, .snout = 0.08f, .horns = Horns::Bull, .tail = 0.3f, .tailWidth = 20, .spines = true, .sprawl = true, .y = 0.66f}},  // 30 death lizard
    {B::Tentacles, Mood::Venom},  // 31 Durdur, a thing of oozing arms
    {B::Human, Mood::Plain, {.height = 0.66f, .girth = 1.5f, .head = Head::Goblin, .leftArm = 125, .rightArm = 55, .right = Hold::Scepter, .robe = true, .headScale = 1.2f}, {}, {}, {}, {}, {.crown = true, .cape = true}},  // 32 goblin king
    {B::Human, Mood::Fire, {.height = 0.74f, .girth = 1.1f, .head = Head::Bull, .leftArm = 145, .rightArm = 50, .right = Hold::Trident, .tail = 0.3f}, {}, {}, {}, {}, {.wingSpan = 0.46f}},  // 33 death devil
    {B::Serpent, Mood::Pale, {}, {}, {.thickness = 0.09f, .taper = 0.8f, .rise = 0.6f, .waves = 1.5f, .head = SerpentHead::Skull, .fins = true, .bones = true}},  // 34 Skeleel, an eel of bones
    {B::Blob, Mood::Venom, {}, {}, {}, {.width = 0.36f, .height = 0.3f, .peak = 0.34f, .eyes = 2, .brood = true}},  // 35 giga slime, its young beside it
    {B::Hand, Mood::Pale},  // 36 hand
    {B::Human, Mood::Plain, {.height = 0.56f, .girth = 1.2f, .head = Head::Goblin, .leftArm = 100, .rightArm = 80, .armLength = 0.85f, .stance = 1.7f, .feet = 0.82f}, {}, {}, {}, {}, {.wingSpan = 0.32f, .wing = shapes::WingKind::Feather, .pedestal = true}},  // 37 gargoyle
    {B::Quad, Mood::Fire, {}, {.length = 0.5f, .bulk = 0.13f, .legs = 0.2f, .legWidth = 16, .neck = 0.06f, .head = 0.085f, .snout = 0.04f, .horns = Horns::Goat, .tail = 0.3f, .tailWidth = 9, .mane = true, .y = 0.56f}, {}, {}, {}, {.wingSpan = 0.3f}},  // 38 chimera
    {B::Human, Mood::Fire, {.height = 0.8f, .girth = 0.8f, .head = Head::Hair, .leftArm = 210, .rightArm = 60, .left = Hold::Orb, .right = Hold::Staff, .stance = 1.4f, .robe = true}},  // 39 Freya, a witch of fire
    {B::Human, Mood::Plain, {.height = 0.84f, .girth = 1.5f, .head = Head::Bull, .leftArm = 125, .rightArm = -40, .right = Hold::Axe, .stance = 1.4f, .headScale = 1.2f}},  // 40 minotaur
    {B::Quad, Mood::Pale, {.height = 0.46f, .girth = 1.1f, .head = Head::Bull, .leftArm = 140, .rightArm = -50, .right = Hold::Spear, .legs = false, .x = 0.3f, .feet = 0.5f, .wrap = Wrap::Ribs}, {.length = 0.5f, .bulk = 0.11f, .legs = 0.24f, .legWidth = 14, .tail = 0.18f, .tailWidth = 8, .y = 0.58f, .headless = true}, {}, {}, {}, {.rider = true}},  // 41 Deathtaurus, a bull centaur of bone
    {B::Human, Mood::Fire, {.height = 0.9f, .girth = 1.8f, .leftArm = 100, .rightArm = 60, .right = Hold::Club, .stance = 1.2f, .feet = 0.97f, .headScale = 0.8f, .wrap = Wrap::Armour}},  // 42 titan
    {B::Spirit, Mood::Pale, {}, {}, {}, {}, {.width = 0.26f, .head = Head::Hood, .hold = Hold::Pole, .hem = 0.9f, .tail = true}},  // 43 the one who leads the dead away
    {B::Human, Mood::Dim, {.height = 0.86f, .girth = 0.7f, .leftArm = 215, .rightArm = -35, .armLength = 1.3f, .stance = 0.6f, .robe = true, .headScale = 0.8f}, {}, {}, {}, {}, {.halo = 0.3f}},  // 44 Ender, under a black sun
    {B::Human, Mood::Fire, {.height = 0.78f, .girth = 0.8f, .hunch = -0.05f, .head = Head::Hood, .leftArm = 205, .rightArm = -25, .left = Hold::Blade, .right = Hold::Blade, .stance = 1.5f}},  // 45 Kira, blades for arms
    {B::Human, Mood::Venom, {.height = 0.8f, .head = Head::Hood, .leftArm = 150, .rightArm = -45, .right = Hold::Staff, .robe = true}, {}, {}, {}, {}, {.risers = 6}},  // 46 zombie master
    {B::Lily, Mood::Pale, {.height = 0.5f, .girth = 0.75f, .head = Head::Hair, .leftArm = 200, .rightArm = -20, .armLength = 0.9f, .legs = false, .feet = 0.64f}, {}, {}, {}, {}, {.rider = true}},  // 47 Lily, a woman grown out of a lily
    {B::Human, Mood::Plain, {.height = 0.78f, .hunch = -0.02f, .leftArm = 235, .rightArm = -55, .left = Hold::Sword, .right = Hold::Sword, .stance = 1.8f}, {}, {}, {}, {}, {.cape = true}},  // 48 sword master
    {B::Serpent, Mood::Pale, {}, {}, {.thickness = 0.12f, .taper = 0.7f, .rise = 0.7f, .waves = 1.3f, .head = SerpentHead::Dragon, .fins = true, .whiskers = true, .legs = 2}},  // 49 dragon god
    {B::Quad, Mood::Fire, {}, {.length = 0.64f, .bulk = 0.19f, .legs = 0.17f, .legWidth = 26, .neck = 0.0f, .head = 0.1f, .snout = 0.05f, .horns = Horns::Curved, .tail = 0.14f, .tailWidth = 16, .spines = true, .y = 0.56f}},  // 50 behemoth
    {B::Moth},  // 51 ☆ gold moth
    {B::Chest, Mood::Plain, {}, {}, {}, {}, {}, {.wingSpan = 0.44f}},  // 52 ☆ box, on bat wings to flee
    {B::Serpent, Mood::Plain, {}, {}, {.thickness = 0.3f, .taper = 0.4f, .rise = 0.36f, .waves = 0.3f, .head = SerpentHead::Snake}},  // 53 ☆ a fat stubby snake
    {B::Book},  // 54 ☆ Magica, a living spellbook
    {B::Treasure},  // 55 ☆ box 2, a chest that walks
    {B::Sword, Mood::Plain, {}, {}, {}, {}, {}, {.ornate = true}},  // 56 ☆ a sword of legend
    {B::Human, Mood::Plain, {.height = 0.86f, .girth = 1.3f, .head = Head::Helm, .leftArm = 125, .rightArm = -60, .right = Hold::Sword, .stance = 1.3f, .wrap = Wrap::Armour}, {}, {}, {}, {}, {.crown = true, .cape = true}},  // 57 ☆ Kaiser
    {B::Serpent, Mood::Plain, {}, {}, {.thickness = 0.11f, .taper = 0.6f, .rise = 0.62f, .waves = 1, .head = SerpentHead::Dragon}, {}, {}, {.wingSpan = 0.4f}},  // 58 ☆ a winged serpent
    {B::Serpent, Mood::Plain, {}, {}, {.thickness = 0.17f, .taper = 0.55f, .rise = 0.56f, .waves = 0.7f, .head = SerpentHead::Dragon, .fins = true, .legs = 1}},  // 59 ☆ a wingless wyrm with forelegs
    {B::FatOne},  // 60 ☆ the fat one
    {B::Human, Mood::Plain, {.height = 0.76f, .leftArm = 100, .rightArm = 25, .left = Hold::Lantern, .right = Hold::Dagger}},  // 61 a gentle-looking man
    {B::Mimic},  // 62 mimic
    {B::Spirit, Mood::Pale, {}, {}, {}, {}, {.width = 0.2f, .head = Head::Helm, .hold = Hold::Sword, .hem = 0.76f}},  // 63 ghost of an adventurer
    {B::Human, Mood::Fire, {.height = 0.82f, .girth = 1.5f, .head = Head::Bald, .leftArm = 115, .rightArm = -12, .right = Hold::Hammer, .stance = 1.3f, .wrap = Wrap::Apron}},  // 64 the enraged blacksmith
    {B::Human, Mood::Plain, {.height = 0.84f, .girth = 1.4f, .head = Head::Helm, .leftArm = 150, .rightArm = 60, .left = Hold::Shield, .right = Hold::Club, .stance = 1.3f, .wrap = Wrap::Armour}},  // 65 the enraged armourer
    {B::Human, Mood::Plain, {.height = 0.8f, .girth = 1.05f, .hunch = -0.02f, .head = Head::Kasa, .leftArm = 150, .rightArm = 172, .right = Hold::Katana, .stance = 1.7f}},  // 66 samurai
    {B::Human, Mood::Pale, {.height = 0.78f, .head = Head::Hood, .leftArm = 130, .rightArm = 70, .right = Hold::Staff, .robe = true, .wrap = Wrap::Vestment}},  // 67 cleric
    {B::Human, Mood::Plain, {.height = 0.78f, .girth = 1.1f, .hunch = 0.03f, .leftArm = 60, .rightArm = -8, .right = Hold::Axe, .stance = 1.1f}},  // 68 a man
    {B::Quad, Mood::Plain, {}, {.length = 0.6f, .bulk = 0.17f, .legs = 0.16f, .legWidth = 24, .neck = 0.0f, .head = 0.095f, .snout = 0.07f, .ears = true, .horns = Horns::Nose, .tail = 0.06f, .tailWidth = 6, .y = 0.58f}},  // 69 rhino
    {B::Spider, Mood::Venom},  // 70 giant spider
};

// How close to the frame's edges a monster may reach, a share of the width.
constexpr float kMargin = 0.02f;

// These three are compared with the type number of a monster's record in paint(), so they have to
// agree with the numbers used in the monster table. Other types keep the colours of their mood.
constexpr int kTypeRare = 10;
constexpr int kTypePlace = 9;
constexpr int kTypeShopkeeper = 11;

// Gives a float from 0 up to but not including 1. The shift keeps the top 24 bits of a 64-bit
// value, and a float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and
// cannot round up to 1. The argument k separates the uses of one seed: 1 is the phase of a body
// and 2 the turn of the rays, so a new use should take its own number.
float unit(std::uint64_t seed, std::uint64_t k) {
  return static_cast<float>(ParticleEffect::mix(seed, k, 5) >> 40) / static_cast<float>(1u << 24);
}

// The colours that change from monster to monster: the fill of the silhouette, its lit edge and
// the eyes. Other tones, such as bone or metal, are fixed in toneColour().
struct Look {
  Rgba body, rim, eye;
};

// There is no default case, so a compiler that warns about unhandled enumerators can point here
// when a Mood is added. A value that matches no returning case still gets the Plain colours at the
// end.
Look lookOf(Mood mood) {
  switch (mood) {
    case Mood::Fire: return {Rgba{0.07f, 0.04f, 0.04f, 1}, Rgba{0.78f, 0.3f, 0.16f, 1}, Rgba{1.0f, 0.55f, 0.2f, 1}};
    case Mood::Pale: return {Rgba{0.05f, 0.055f, 0.08f, 1}, Rgba{0.6f, 0.7f, 0.92f, 1}, Rgba{0.6f, 0.92f, 1.0f, 1}};
    // The darkest body of the set, with the same haze rim as Plain at half its strength (0.7
    // against 1.4), so the figure nearly melts into the dark while its near-white eyes stand out.
    case Mood::Dim: return {Rgba{0.02f, 0.02f, 0.03f, 1}, kHaze.scaled(0.7f), Rgba{0.95f, 0.95f, 1.0f, 1}};
    case Mood::Venom: return {Rgba{0.04f, 0.06f, 0.04f, 1}, Rgba{0.38f, 0.62f, 0.32f, 1}, Rgba{0.85f, 1.0f, 0.3f, 1}};
    case Mood::Plain: break;
  }
  return {Rgba{0.05f, 0.05f, 0.07f, 1}, kHaze.scaled(1.4f), Rgba{1.0f, 0.86f, 0.55f, 1}};
}

// Turns the abstract tone of a stroke or light into a colour at drawing time, so a Sketch carries
// no colours of its own. Eye is the one tone that follows the look; the rest stay the same in
// every mood. The alphas are below 1 so that details blend with the body under them.
Rgba toneColour(Tone t, const Look& look) {
  switch (t) {
    case Tone::Bone: return Rgba{0.8f, 0.76f, 0.66f, 0.8f};
    case Tone::Metal: return kIronLight.withAlpha(0.85f);
    case Tone::Fire: return Rgba{1.0f, 0.5f, 0.22f, 0.85f};
    case Tone::Gold: return kGold.withAlpha(0.9f);
    case Tone::Eye: return look.eye;
    case Tone::Pale: break;
  }
  return kMist.withAlpha(0.55f);
}

// A five-pointed star, the mark of a rare monster.
std::vector<Pt> star(Pt c, float r) {
  // Ten corners that alternate between the outer radius and 0.42 of it, which gives five tips and
  // five notches. With r = 10, the even corners lie 10 from the centre and the odd ones 4.2.
  std::vector<Pt> pts;
  for (int i = 0; i < 10; ++i) {
    // Steps of a fifth of pi, 36 degrees, starting at minus 90. As y grows downwards on the
    // canvas, corner 0 is straight above the centre at (c.x, c.y - r), so the star stands on two
    // points.
    const float a = std::numbers::pi_v<float> * (static_cast<float>(i) / 5 - 0.5f);
    const float rr = i % 2 ? r * 0.42f : r;
    pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  return pts;
}

}  // namespace

// Builds the outline in three stages that must stay in this order: the body, then the adornments,
// then the fit to the frame. It draws nothing and picks no final colours; draw() does that. The
// seed matters just for the serpent, blob and spirit builds, through the phase.
Sketch CreaturePainter::sketch(int monster, float Wd, float Ht, std::uint64_t seed) {
  Sketch k;
  // Guards the table lookup below. An unknown index yields a default spirit at phase 0 instead of
  // failing, and it returns before the adornments and the fit. paint() makes the matching check
  // and colours such a figure with the Dim mood.
  if (monster < 0 || monster >= kMonsterCount) {
    shapes::spirit(k, Wd, Ht, Spirit{}, 0);
    return k;
  }
  const Plan& p = kPlans[monster];
  // From 0 up to 3, so that two seeds can show the same monster in a slightly different pose.
  const float phase = unit(seed, 1) * 3;
  switch (p.build) {
    case Build::Human: shapes::human(k, Wd, Ht, p.human); break;
    case Build::Twins: {
      // The second is the first in a mirror.
      Human other = p.human;
      // Reflects the position about the middle of the frame: a plan with x = 0.33 puts the second
      // figure at 0.67.
      other.x = 1 - p.human.x;
      // A mirror across a vertical line turns an angle a into 180 - a and also exchanges left and
      // right. With arms at 130 and 60, the second figure gets 120 on the left and 50 on the
      // right. Both lines read p.human and not other, since the first assignment has already
      // overwritten other.leftArm when the second runs.
      other.leftArm = 180 - p.human.rightArm;
      other.rightArm = 180 - p.human.leftArm;
      // What is held has to change sides along with the arms, or the dagger would end up in the
      // wrong hand of the reflection.
      std::swap(other.left, other.right);
      shapes::human(k, Wd, Ht, p.human);
      shapes::human(k, Wd, Ht, other);
      // A thin upright line at the axis of the reflection, which reads as the mirror itself. It
      // holds for any x in the plan, because x and 1 - x lie equally far from 0.5.
      k.strokes.push_back({{{Wd * 0.5f, Ht * 0.2f}, {Wd * 0.5f, Ht * 0.92f}}, 1.5f, Tone::Pale});
      break;
    }
    case Build::Quad: shapes::quad(k, Wd, Ht, p.quad); break;
    case Build::Serpent: shapes::serpent(k, Wd, Ht, p.serpent, phase); break;
    case Build::Blob: shapes::blob(k, Wd, Ht, p.blob, phase); break;
    case Build::Spirit: shapes::spirit(k, Wd, Ht, p.spirit, phase); break;
    case Build::Chest:
      // Smaller, and off the ground: it is about to fly off.
      shapes::chest(k, Wd, Ht, 0, false, false);
      // Done here, before the adornments, so that it shrinks and lifts the chest alone. The wings
      // are added later, with their span still taken from the full canvas width.
      shapes::place(k, 0.75f, {Wd * 0.5f, Ht * 0.9f}, {0, -Ht * 0.12f});
      break;
    // The wide-open lid and the teeth set this apart from the Treasure below, which has a less
    // open lid, no teeth and a pair of flags that swaps them for legs.
    case Build::Mimic: shapes::chest(k, Wd, Ht, 1.3f, true, false); break;
    case Build::Treasure: shapes::chest(k, Wd, Ht, 0.8f, false, true); break;
    case Build::Spider: shapes::spider(k, Wd, Ht); break;
    case Build::Hand: shapes::hand(k, Wd, Ht); break;
    // The one build that takes an argument from the adornments.
    case Build::Sword: shapes::sword(k, Wd, Ht, p.adorn.ornate); break;
    case Build::Flytrap: shapes::flytrap(k, Wd, Ht); break;
    case Build::Lily: shapes::lily(k, Wd, Ht); break;
    case Build::Tree: shapes::tree(k, Wd, Ht); break;
    case Build::EyeOrb: shapes::eyeOrb(k, Wd, Ht); break;
    case Build::Tentacles: shapes::tentacles(k, Wd, Ht); break;
    case Build::Toad: shapes::toad(k, Wd, Ht); break;
    case Build::Centipede: shapes::centipede(k, Wd, Ht); break;
    case Build::Book: shapes::book(k, Wd, Ht); break;
    case Build::Moth: shapes::moth(k, Wd, Ht); break;
    case Build::FatOne: shapes::fatOne(k, Wd, Ht); break;
  }
  const Adorn& a = p.adorn;
  // Comes first among the additions, because the crown, halo and extra arms are given no position
  // and can go only by what the sketch already holds. With a Human build this would draw the same
  // figure a second time, so the flag is meant for other builds.
  if (a.rider) shapes::human(k, Wd, Ht, p.human);
  if (a.wingSpan > 0) shapes::wings(k, a.wing, a.wingSpan, Wd, Ht);
  // The width is a fixed share of the canvas and does not follow the girth of the figure, so a
  // stout king and a slim swordsman are given the same value.
  if (a.cape) shapes::cape(k, Wd * 0.18f, Ht);
  // Gets nothing but the sketch, so it has to run after the body that wears it.
  if (a.crown) shapes::crown(k);
  if (a.halo > 0) shapes::halo(k, Wd * a.halo);
  if (a.armPairs > 0) shapes::arms(k, a.armPairs, Ht * 0.24f);
  if (a.risers > 0) shapes::risingHands(k, Wd, Ht, a.risers);
  if (a.pedestal) shapes::pedestal(k, Wd, Ht);
  // Must stay last, so that wings, halo, raised hands and pedestal count towards the space the
  // monster takes up. Anything added after it could cross the margin. The margin is a share of the
  // width, so on a canvas 400 wide it is 8, and that same number serves for the height.
  shapes::fit(k, Wd, Ht, Wd * kMargin);
  return k;
}

// Paints from back to front: silhouette, strokes, lights, eyes. Later layers lie over earlier
// ones, so changing the order would hide details. The colours come from the caller, which lets the
// same sketch be shown in a mood, in gold or in crimson without being rebuilt.
void CreaturePainter::draw(Canvas& c, const Sketch& k, const Rgba& body, const Rgba& rim, const Rgba& eye) {
  const Look look{body, rim, eye};
  k.shape.draw(c, body, rim);
  for (const auto& s : k.strokes) c.polyline(s.pts, s.width, toneColour(s.tone, look));
  for (const auto& l : k.lights) {
    const Rgba col = toneColour(l.tone, look);
    // Each light is two glows on one centre: a wide one whose alpha is set to 0.55 whatever the
    // tone, then a core at 0.3 of the radius with the tone's own alpha. A light of radius 10 gets
    // a core of radius 3.
    c.glow(l.at.x, l.at.y, l.radius, l.radius, col.withAlpha(0.55f));
    c.glow(l.at.x, l.at.y, l.radius * 0.3f, l.radius * 0.3f, col);
  }
  for (const Pt& e : k.eyes) {
    // The halo around an eye is far larger than the eye and slightly flattened. With eyeSize 5 it
    // spans radii of 20 by 15, and the solid ellipse over it 5 by 3. They come last, so the gaze
    // stays visible over strokes and lights.
    c.glow(e.x, e.y, k.eyeSize * 4, k.eyeSize * 3, eye.withAlpha(0.45f));
    c.ellipse(e.x, e.y, k.eyeSize, k.eyeSize * 0.6f, eye);
  }
}

// Layers the whole picture: mist and any aura behind, then the creature, then the rare mark, and
// at the end the fade at the bottom, which acts on all that was painted before it. Positions are
// shares of the canvas size, so the picture scales with it.
void CreaturePainter::paint(Canvas& c, int monster, std::uint64_t seed) {
  const float Wd = c.width(), Ht = c.height();
  const MonsterRecord* record = findMonster(monster);
  // An index without a record gets type 0, which equals none of the special types, so the monster
  // is painted in its ordinary colours.
  const int type = record ? tableNumber(record->type) : 0;
  const bool rare = type == kTypeRare;
  // Both types share one crimson look; nothing further down tells them apart.
  const bool local = type == kTypePlace || type == kTypeShopkeeper;
  // Checks the range again before reading the table, since this lookup happens apart from the one
  // in sketch().
  Look look = lookOf(monster >= 0 && monster < kMonsterCount ? kPlans[monster].mood : Mood::Dim);
  // Replaces the mood's colours completely. A monster has one type, so this and the crimson look
  // below cannot both apply.
  if (rare) look = {Rgba{0.12f, 0.09f, 0.04f, 1}, kGold, kGold};
  if (local) look = {Rgba{0.14f, 0.02f, 0.04f, 1}, kEmber.scaled(0.9f), kEmber};

  // The ground mist it stands in.
  c.glow(Wd * 0.5f, Ht * 0.9f, Wd * 0.45f, Ht * 0.1f, kVoid.withAlpha(0.6f));
  // Painted before the creature, so the body covers the middle of the aura and the rays appear to
  // come from behind it.
  if (rare) {
    // A gilded aura and rays, so a rare fight is known at a glance.
    c.glow(Wd * 0.5f, Ht * 0.5f, Wd * 0.5f, Ht * 0.5f, kGold.withAlpha(0.22f));
    for (int i = 0; i < 12; ++i) {
      // Twelve rays, 30 degrees apart. The seed's share is below 1, so it turns the whole ring by
      // less than one step: a value of 0.5 turns it by 15 degrees. It is the same for every ray,
      // which keeps the spacing even.
      const float a = std::numbers::pi_v<float> * 2 * (static_cast<float>(i) + unit(seed, 2)) / 12;
      const Pt centre{Wd * 0.5f, Ht * 0.5f};
      // A ray is a thin triangle with its base near the centre and its tip outwards, at 0.49 of
      // the canvas size, just inside the edge. The x offsets use the width and the y offsets the
      // height, so on a canvas that is not square the ring becomes an ellipse that still fills it.
      c.polygon({{centre.x + std::cos(a - 0.05f) * Wd * 0.12f, centre.y + std::sin(a - 0.05f) * Ht * 0.12f},
                 {centre.x + std::cos(a) * Wd * 0.49f, centre.y + std::sin(a) * Ht * 0.49f},
                 {centre.x + std::cos(a + 0.05f) * Wd * 0.12f, centre.y + std::sin(a + 0.05f) * Ht * 0.12f}},
                kGold.withAlpha(0.12f));
    }
  }
  if (local) c.glow(Wd * 0.5f, Ht * 0.55f, Wd * 0.5f, Ht * 0.5f, kCrimson.withAlpha(0.22f));

  // The sketch is made afresh on each call, at the current canvas size, and used once.
  draw(c, sketch(monster, Wd, Ht, seed), look.body, look.rim, look.eye);
  if (rare) {
    // Near the top left corner, and painted after the creature so that a wing or weapon reaching
    // there cannot cover it.
    const Pt mark{Wd * 0.1f, Ht * 0.1f};
    c.glow(mark.x, mark.y, Wd * 0.09f, Ht * 0.09f, kGold.withAlpha(0.6f));
    // The radius is taken from the width for both axes, so the star keeps its proportions on a
    // canvas that is not square, while the glow behind it stretches with the canvas.
    c.polygon(star(mark, Wd * 0.055f), kGold);
  }
  // Its feet vanish into the fog.
  c.fadeAlphaVertically(Ht * 0.86f, Ht);
}
