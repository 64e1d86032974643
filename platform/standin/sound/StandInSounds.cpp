// SPDX-License-Identifier: MIT
#include "platform/standin/sound/StandInSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/standin/sound/SoundBlocks.h"
#include "platform/standin/sound/SoundSynth.h"
#include "platform/standin/sound/StandInVoices.h"

namespace StandInSounds {
namespace {

using synth::Env;
using synth::Sound;
using synth::Wave;
using namespace synth;  // the vowels
using namespace soundblock;

// The explosion and the revolver's shot are heard above everything else.
const std::set<std::string> kLoudOnPurpose = {"se_bakuhatu.mp3", "se_burst.mp3"};
constexpr double kLift = 6;  // LU

struct Recipe {
  float seconds;
  std::function<void(Sound&)> make;
};

const std::map<std::string, Recipe>& effects() {
  static const std::map<std::string, Recipe> table = {
      // A baby crying somewhere in the dark: two wails.
      {"se_aka.mp3", {1.6f, [](Sound& s) {
                        s.voice(0.05f, 0.65f, 430, 520, kE, kA, 1, 0.15f, {0.06f, 1e9f});
                        s.voice(0.8f, 0.7f, 470, 400, kA, kE, 1, 0.15f, {0.05f, 1e9f});
                      }}},
      // A bowstring's twang and the arrow's flight.
      {"se_arch.mp3", {0.7f, [](Sound& s) {
                         s.tone(0, 0.25f, 180, 160, Wave::Triangle, 0.6f, {0.001f, 0.06f});
                         whoosh(s, 0.02f, 0.5f, 2500, 900);
                       }}},
      {"se_arch2.mp3", {0.9f, [](Sound& s) {
                          s.tone(0, 0.25f, 150, 130, Wave::Triangle, 0.6f, {0.001f, 0.06f});
                          whoosh(s, 0.02f, 0.45f, 3000, 1200, 0.8f);
                          thud(s, 0.5f, 140, 0.8f);
                        }}},
      // Seized: a heavy grab and the rattle of a chain.
      {"se_arrest.mp3", {1.0f, [](Sound& s) {
                           thud(s, 0, 90, 1);
                           for (int i = 0; i < 6; ++i) clank(s, 0.1f + 0.07f * static_cast<float>(i), 1800 + 230 * static_cast<float>(i % 3), 0.5f);
                         }}},
      {"se_bakuhatu.mp3", {1.8f, [](Sound& s) { explosion(s, 0, 1.7f); }}},
      // The battle opens: a low hit and a rising rush into a harsh chord.
      {"se_batstart.mp3", {1.3f, [](Sound& s) {
                             s.noise(0, 0.5f, 200, 400, 0.5f, {0.45f, 0.05f}, 6000);
                             thud(s, 0.5f, 60, 1);
                             for (float f : {110.0f, 164.8f, 233.1f}) s.tone(0.5f, 0.8f, f, f, Wave::Saw, 0.3f, {0.005f, 0.35f});
                           }}},
      // A bottle: the cork's pop and a bubbling pour.
      {"se_bin.mp3", {0.9f, [](Sound& s) {
                        s.tone(0, 0.06f, 500, 1400, Wave::Sine, 1, {0.001f, 0.03f});
                        for (int i = 0; i < 5; ++i) s.tone(0.15f + 0.11f * static_cast<float>(i), 0.07f, 400 + 60 * static_cast<float>(i), 900, Wave::Sine, 0.5f, {0.005f, 0.03f});
                      }}},
      // A coin flicked onto the table.
      {"se_bin2.mp3", {0.8f, [](Sound& s) { s.bell(0, 0.75f, 2600, 0.6f, 0.25f); }}},
      // The buzzer of a press that does nothing.
      {"se_boo.mp3", {0.4f, [](Sound& s) {
                        s.tone(0, 0.16f, 150, 150, Wave::Square, 0.5f);
                        s.tone(0.18f, 0.2f, 120, 120, Wave::Square, 0.5f);
                        s.lowPass(1500);
                      }}},
      // A lid that will not give: a dull clunk and a low let-down.
      {"se_boxmiss.mp3", {0.8f, [](Sound& s) {
                            thud(s, 0, 110, 1);
                            s.tone(0.2f, 0.5f, 220, 150, Wave::Triangle, 0.5f, {0.01f, 0.3f});
                          }}},
      // The revolver goes off.
      {"se_burst.mp3", {1.2f, [](Sound& s) { gunshot(s, 0); }}},
      // A button: a click with a little wooden body.
      {"se_button.mp3", {0.15f, [](Sound& s) {
                           click(s, 0, 2200);
                           s.tone(0, 0.12f, 1400, 1300, Wave::Triangle, 0.6f, {0.001f, 0.03f});
                         }}},
      {"se_coin.mp3", {0.6f, [](Sound& s) { coin(s, 0, 2800); }}},
      // A heavy, final blow with a long ring.
      {"se_daan.mp3", {1.8f, [](Sound& s) {
                         s.tone(0, 1.6f, 70, 40, Wave::Sine, 1, {0.002f, 0.5f});
                         s.noise(0, 0.4f, 30, 3000, 0.8f, {0.001f, 0.1f}, 300);
                         s.echo(0.23f, 0.35f, 3);
                       }}},
      {"se_damage0.mp3", {0.45f, [](Sound& s) {
                            thud(s, 0, 100, 1);
                            s.noise(0, 0.15f, 900, 4000, 0.5f, {0.001f, 0.04f});
                          }}},
      {"se_damage1.mp3", {0.7f, [](Sound& s) {
                            thud(s, 0, 70, 1);
                            s.noise(0, 0.3f, 300, 6000, 0.7f, {0.001f, 0.08f}, 800);
                            s.drive(2);
                          }}},
      // Dice rattled in a hand and thrown on wood.
      {"se_dice.mp3", {0.9f, [](Sound& s) {
                         float t = 0;
                         for (int i = 0; i < 9; ++i, t += 0.035f + 0.012f * static_cast<float>(i))
                           click(s, t, 1500 + 900 * s.random());
                         knock(s, t);
                       }}},
      {"se_dog.mp3", {0.7f, [](Sound& s) {
                        bark(s, 0, 520);
                        bark(s, 0.3f, 560);
                      }}},
      {"se_dog2.mp3", {1.0f, [](Sound& s) {
                         growl(s, 0, 0.45f, 140, 0.8f);
                         bark(s, 0.55f, 600);
                       }}},
      // A dog howling far off.
      {"se_dog3.mp3", {1.9f, [](Sound& s) {
                         s.voice(0, 1.8f, 520, 430, kU, kO, 1, 0.15f, {0.3f, 1e9f});
                         s.tone(0.3f, 0.9f, 700, 560, Wave::Sine, 0.15f, {0.2f, 0.6f});
                         s.echo(0.3f, 0.3f, 2);
                       }}},
      // A wooden door: the creak of its hinge, then it swings to.
      {"se_door.mp3", {1.0f, [](Sound& s) {
                         creak(s, 0, 0.65f, 38, 60);
                         thud(s, 0.7f, 80, 0.6f);
                       }}},
      {"se_door2.mp3", {0.9f, [](Sound& s) {
                          s.noise(0, 0.05f, 1500, 6000, 0.4f, {0.001f, 0.01f});  // the latch
                          creak(s, 0.05f, 0.45f, 55, 42);
                          thud(s, 0.55f, 65, 1);
                        }}},
      // A foe falls: a blow, a dying rush and a faint spark.
      {"se_enemykill.mp3", {1.2f, [](Sound& s) {
                              thud(s, 0, 80, 1);
                              s.noise(0.05f, 0.8f, 100, 4000, 0.6f, {0.01f, 0.3f}, 200);
                              chime(s, 0.35f, {1568, 1175}, 0.12f, 0.2f);
                            }}},
      // Flames catching: a soft roar and crackles.
      {"se_fire.mp3", {1.6f, [](Sound& s) {
                         s.noise(0, 1.55f, 60, 900, 0.6f, {0.4f, 1.2f});
                         for (int i = 0; i < 14; ++i) s.noise(s.random() * 1.4f, 0.012f, 1500, 7000, 0.6f, {0.0005f, 0.004f});
                       }}},
      // A frog jumps out of the rubbish: two croaks.
      {"se_flog.mp3", {0.9f, [](Sound& s) {
                         for (float t : {0.0f, 0.35f})
                           s.voice(t, 0.22f, 95, 120, {450, 1100, 2400}, {350, 900, 2200}, 1, 0.1f, {0.01f, 0.3f});
                         s.drive(3);
                       }}},
      // The awakened beast howls.
      {"se_hawl.mp3", {1.8f, [](Sound& s) {
                         s.voice(0, 1.6f, 220, 330, kA, kO, 1, 0.35f, {0.15f, 1e9f});
                         s.drive(2.5f);
                         s.echo(0.25f, 0.3f, 2);
                       }}},
      {"se_heal.mp3", {1.3f, [](Sound& s) {
                         chime(s, 0, {784, 988, 1175, 1568}, 0.1f, 0.3f);
                         s.bandNoise(0, 1.2f, 4000, 8000, 4, 0.15f, {0.3f, 0.4f});
                       }}},
      {"se_heal2.mp3", {1.7f, [](Sound& s) {
                          chime(s, 0, {523, 659, 784, 1047, 1319, 1568}, 0.09f, 0.35f);
                          s.bandNoise(0, 1.6f, 3000, 9000, 4, 0.2f, {0.4f, 0.5f});
                        }}},
      // A blow lands on the player.
      {"se_hidan.mp3", {0.5f, [](Sound& s) {
                          s.noise(0, 0.2f, 200, 5000, 1, {0.001f, 0.05f}, 700);
                          thud(s, 0, 90, 0.9f);
                        }}},
      // A cold, dissonant swell.
      {"se_horror.mp3", {1.9f, [](Sound& s) {
                           for (float f : {110.0f, 116.5f, 155.6f, 164.8f}) s.tone(0, 1.85f, f, f * 0.97f, Wave::Saw, 0.22f, {0.6f, 1.2f});
                           s.tone(0.3f, 1.5f, 1800, 2100, Wave::Sine, 0.12f, {0.8f, 0.8f});
                           s.lowPass(2500);
                         }}},
      // One flash of the blade.
      {"se_issen0.mp3", {0.7f, [](Sound& s) {
                           whoosh(s, 0, 0.22f, 1500, 6000);
                           s.bell(0.18f, 0.5f, 3300, 0.35f, 0.15f);
                         }}},
      {"se_issen2.mp3", {0.9f, [](Sound& s) {
                           whoosh(s, 0, 0.18f, 2000, 7000);
                           whoosh(s, 0.2f, 0.18f, 7000, 2000);
                           s.bell(0.35f, 0.5f, 2900, 0.4f, 0.18f);
                         }}},
      // A sudden discovery: a struck chord.
      {"se_jan.mp3", {1.5f, [](Sound& s) {
                        s.noise(0, 0.1f, 500, 8000, 0.5f, {0.001f, 0.03f});
                        for (float f : {146.8f, 220.0f, 293.7f, 349.2f, 440.0f}) s.tone(0, 1.45f, f, f, Wave::Saw, 0.2f, {0.003f, 0.5f});
                        s.lowPass(3000);
                      }}},
      // Dark shards shattering.
      {"se_kakera.mp3", {1.3f, [](Sound& s) {
                           for (int i = 0; i < 8; ++i) s.bell(0.04f * static_cast<float>(i), 0.8f, 1800 + 2500 * s.random(), 0.3f, 0.15f);
                           s.noise(0, 0.3f, 3000, 10000, 0.5f, {0.001f, 0.08f});
                         }}},
      // A blade drawn from its sheath.
      {"se_kamae.mp3", {0.8f, [](Sound& s) {
                          s.bandNoise(0, 0.35f, 2500, 6000, 5, 0.7f, {0.05f, 0.2f});
                          s.bell(0.3f, 0.5f, 3800, 0.3f, 0.2f);
                        }}},
      // A hammer on an anvil, twice.
      {"se_kankan.mp3", {0.9f, [](Sound& s) {
                           clank(s, 0, 1250, 1);
                           clank(s, 0.35f, 1250, 0.9f);
                         }}},
      // The revolver's empty chamber: a dry click.
      {"se_kara.mp3", {0.3f, [](Sound& s) {
                         click(s, 0, 3500);
                         click(s, 0.05f, 2400);
                       }}},
      // A key turning in a lock.
      {"se_kati.mp3", {0.4f, [](Sound& s) {
                         click(s, 0, 1800);
                         click(s, 0.12f, 2600);
                         s.bell(0.12f, 0.25f, 3100, 0.2f, 0.06f);
                       }}},
      // Crows calling overhead.
      {"se_karasu.mp3", {1.2f, [](Sound& s) {
                           caw(s, 0, 640);
                           caw(s, 0.38f, 600);
                           caw(s, 0.8f, 660);
                           s.drive(1.8f);
                         }}},
      {"se_kaze.mp3", {1.9f, [](Sound& s) {
                         s.bandNoise(0, 1.85f, 350, 900, 3, 0.8f, {0.7f, 0.6f});
                         s.bandNoise(0.2f, 1.6f, 1200, 700, 6, 0.3f, {0.6f, 0.5f});
                       }}},
      // Choosing: a clear two-note confirm.
      {"se_ketei.mp3", {0.5f, [](Sound& s) { chime(s, 0, {1175, 1760}, 0.07f, 0.12f); }}},
      // A ring of keys.
      {"se_key.mp3", {0.7f, [](Sound& s) {
                        for (int i = 0; i < 5; ++i) s.bell(0.05f * static_cast<float>(i), 0.5f, 2200 + 1500 * s.random(), 0.3f, 0.1f);
                      }}},
      {"se_knife0.mp3", {0.5f, [](Sound& s) {
                           whoosh(s, 0, 0.15f, 2500, 5000, 0.7f);
                           s.noise(0.13f, 0.12f, 200, 2000, 0.9f, {0.001f, 0.03f});
                         }}},
      {"se_knife2.mp3", {0.6f, [](Sound& s) {
                           s.bandNoise(0, 0.25f, 4000, 1500, 4, 0.6f, {0.02f, 0.2f});
                           knock(s, 0.25f);
                           s.bell(0.25f, 0.3f, 2000, 0.2f, 0.08f);
                         }}},
      {"se_knock.mp3", {0.8f, [](Sound& s) {
                          knock(s, 0);
                          knock(s, 0.2f);
                          knock(s, 0.4f);
                        }}},
      {"se_knockopen.mp3", {1.5f, [](Sound& s) {
                              knock(s, 0);
                              knock(s, 0.2f);
                              creak(s, 0.5f, 0.7f, 40, 58);
                            }}},
      // A pile of coins poured out.
      {"se_koinn.mp3", {1.0f, [](Sound& s) {
                          for (int i = 0; i < 9; ++i) coin(s, 0.07f * static_cast<float>(i), 2200 + 1400 * s.random());
                        }}},
      // A rising fanfare.
      {"se_lvup.mp3", {1.6f, [](Sound& s) {
                         const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
                         for (int i = 0; i < 4; ++i) s.tone(0.11f * static_cast<float>(i), i == 3 ? 1.0f : 0.14f, notes[i], notes[i], Wave::Square, 0.3f, {0.005f, i == 3 ? 0.5f : 1.0f});
                         s.tone(0.33f, 1.0f, 1318.5f, 1318.5f, Wave::Triangle, 0.3f, {0.005f, 0.5f});
                         s.lowPass(5000);
                       }}},
      // The chest comes alive: a creak, a snarl and the lid snapping shut.
      {"se_mimic.mp3", {1.3f, [](Sound& s) {
                          creak(s, 0, 0.4f, 45, 70);
                          growl(s, 0.35f, 0.6f, 110, 0.8f);
                          thud(s, 1.0f, 120, 1);
                        }}},
      // Water dripping in a sunken ruin.
      {"se_mizuiseki.mp3", {1.8f, [](Sound& s) {
                              s.noise(0, 1.75f, 200, 1500, 0.25f, {0.5f, 1.5f});
                              for (float t : {0.1f, 0.55f, 0.8f, 1.3f}) s.tone(t, 0.09f, 900 + 500 * s.random(), 2400, Wave::Sine, 0.6f, {0.002f, 0.03f});
                              s.echo(0.17f, 0.35f, 3);
                            }}},
      {"se_mons.mp3", {1.2f, [](Sound& s) { growl(s, 0, 1.1f, 75, 1); }}},
      // A lid forced open: splintering wood.
      {"se_muriopen.mp3", {1.2f, [](Sound& s) {
                             creak(s, 0, 0.5f, 30, 50);
                             for (int i = 0; i < 5; ++i) s.noise(0.5f + 0.05f * static_cast<float>(i), 0.05f, 400, 5000, 0.8f, {0.001f, 0.015f});
                             thud(s, 0.8f, 90, 0.8f);
                           }}},
      // A cat: "mi-a-ou".
      {"se_neko.mp3", {0.9f, [](Sound& s) {
                         s.voice(0, 0.35f, 560, 800, kI, kA, 1, 0.1f, {0.03f, 1e9f});
                         s.voice(0.35f, 0.45f, 800, 480, kA, kU, 1, 0.1f, {0.0f, 0.25f});
                       }}},
      // A heavy swing, then the weight hits home.
      {"se_oohuri.mp3", {1.0f, [](Sound& s) {
                           whoosh(s, 0, 0.55f, 250, 900, 1);
                           thud(s, 0.55f, 60, 1);
                         }}},
      // A window opens: a soft rise and a bell.
      {"se_open.mp3", {0.7f, [](Sound& s) {
                         whoosh(s, 0, 0.3f, 600, 3000, 0.5f);
                         s.bell(0.2f, 0.45f, 1568, 0.4f, 0.15f);
                       }}},
      // The chest lid lifts and something glitters.
      {"se_openbox.mp3", {1.5f, [](Sound& s) {
                            creak(s, 0, 0.5f, 48, 65);
                            thud(s, 0.5f, 100, 0.5f);
                            chime(s, 0.6f, {1319, 1760, 2093, 2637}, 0.08f, 0.2f);
                          }}},
      // A page turned.
      {"se_pera.mp3", {0.3f, [](Sound& s) { s.noise(0, 0.25f, 1500, 3000, 1, {0.06f, 0.06f}, 9000); }}},
      // A potion gulped.
      {"se_potion.mp3", {1.0f, [](Sound& s) {
                           for (int i = 0; i < 3; ++i) {
                             const float t = 0.28f * static_cast<float>(i);
                             s.tone(t, 0.12f, 180, 420, Wave::Sine, 0.9f, {0.01f, 0.05f});
                             s.noise(t, 0.1f, 100, 800, 0.3f, {0.01f, 0.03f});
                           }
                         }}},
      // The fountain glimmers.
      {"se_rever.mp3", {1.8f, [](Sound& s) {
                          chime(s, 0, {1760, 2217, 2637, 3520}, 0.13f, 0.3f);
                          s.echo(0.19f, 0.45f, 4);
                        }}},
      // The fountain's water turns foul: a sinking shimmer.
      {"se_rever2.mp3", {1.8f, [](Sound& s) {
                           chime(s, 0, {1047, 880, 740, 622}, 0.15f, 0.3f);
                           s.tone(0, 1.7f, 300, 150, Wave::Triangle, 0.2f, {0.2f, 0.8f});
                           s.echo(0.21f, 0.45f, 4);
                         }}},
      {"se_run.mp3", {1.1f, [](Sound& s) { steps(s, 0, 0.16f, 7, 1.0f); }}},
      {"se_run3.mp3", {1.3f, [](Sound& s) { steps(s, 0, 0.14f, 9, 1.1f, 0.85f); }}},
      // Rummaging through things.
      {"se_sagasu.mp3", {1.1f, [](Sound& s) {
                           for (int i = 0; i < 9; ++i)
                             s.noise(0.11f * static_cast<float>(i), 0.09f, 600, 3000 + 3000 * s.random(), 0.5f + 0.4f * s.random(), {0.01f, 0.03f});
                           knock(s, 0.5f);
                         }}},
      {"se_sasu.mp3", {0.6f, [](Sound& s) {
                         whoosh(s, 0, 0.12f, 3000, 5000, 0.6f);
                         s.noise(0.12f, 0.25f, 150, 1200, 1, {0.005f, 0.06f}, 400);
                         s.voice(0.12f, 0.2f, 90, 70, kU, kO, 0.4f, 0.7f, {0.005f, 0.1f});
                       }}},
      // A battle cry.
      {"se_shout.mp3", {0.9f, [](Sound& s) {
                          s.voice(0, 0.8f, 190, 240, kA, kO, 1, 0.2f, {0.03f, 0.6f});
                          s.drive(2.5f);
                        }}},
      // Creeping in: soft steps and a held breath.
      {"se_sinobi.mp3", {1.6f, [](Sound& s) {
                           steps(s, 0, 0.4f, 4, 0.5f);
                           s.noise(0.2f, 1.2f, 500, 2000, 0.1f, {0.5f, 0.5f});
                         }}},
      {"se_soubi.mp3", {0.7f, [](Sound& s) {
                          clank(s, 0, 900, 1);
                          clank(s, 0.12f, 1350, 0.7f);
                          s.noise(0, 0.3f, 300, 3000, 0.3f, {0.01f, 0.1f});
                        }}},
      // Someone's careful steps and a floorboard giving.
      {"se_stalk.mp3", {1.7f, [](Sound& s) {
                          steps(s, 0, 0.45f, 3, 0.7f);
                          creak(s, 1.2f, 0.45f, 50, 35);
                        }}},
      {"se_swing.mp3", {0.5f, [](Sound& s) { whoosh(s, 0, 0.35f, 500, 2500); }}},
      {"se_swing2.mp3", {0.6f, [](Sound& s) {
                           whoosh(s, 0, 0.2f, 700, 3500);
                           whoosh(s, 0.22f, 0.25f, 3500, 700);
                         }}},
      // Something on offer: a little rising jingle.
      {"se_tariri.mp3", {0.8f, [](Sound& s) { chime(s, 0, {1319, 1568, 1976}, 0.07f, 0.18f); }}},
      // A toe stubbed on something hollow.
      {"se_ton.mp3", {0.5f, [](Sound& s) {
                        s.tone(0, 0.35f, 240, 200, Wave::Sine, 1, {0.001f, 0.09f});
                        s.bandNoise(0, 0.1f, 700, 600, 5, 0.5f, {0.001f, 0.02f});
                      }}},
      // A trap springs: a snap and a steel twang.
      {"se_trap.mp3", {1.0f, [](Sound& s) {
                         s.noise(0, 0.05f, 500, 9000, 1, {0.0005f, 0.01f});
                         s.tone(0.02f, 0.8f, 410, 380, Wave::Saw, 0.3f, {0.001f, 0.25f});
                         thud(s, 0.05f, 120, 0.7f);
                         s.lowPass(4000);
                       }}},
      // Life drained away: a sucking, falling breath.
      {"se_vamp.mp3", {1.2f, [](Sound& s) {
                         s.bandNoise(0, 1.1f, 2500, 300, 5, 0.8f, {0.3f, 0.6f});
                         s.tone(0, 1.1f, 600, 200, Wave::Triangle, 0.3f, {0.2f, 0.5f});
                       }}},
      // Strength flows in: a warm, rising glow.
      {"se_vamp2.mp3", {1.5f, [](Sound& s) {
                          s.tone(0, 1.4f, 220, 440, Wave::Triangle, 0.4f, {0.4f, 0.8f});
                          chime(s, 0.5f, {880, 1109, 1319}, 0.12f, 0.3f);
                        }}},
      // The sleeper wakes with a roar.
      {"se_vampawake.mp3", {1.6f, [](Sound& s) {
                              s.voice(0, 1.4f, 110, 160, kO, kA, 1, 0.5f, {0.1f, 1.0f});
                              s.drive(3.5f);
                              thud(s, 0, 55, 0.8f);
                            }}},
      // Three takes of one walk: on earth, on gravel, on boards.
      {"se_walk0.mp3", {1.0f, [](Sound& s) { steps(s, 0, 0.3f, 3, 0.9f); }}},
      {"se_walk1.mp3", {1.2f, [](Sound& s) { steps(s, 0, 0.26f, 4, 0.7f, 1, kGravel); }}},
      {"se_walk2.mp3", {1.3f, [](Sound& s) { steps(s, 0, 0.34f, 4, 1.3f, 1, kBoards); }}},
      {"se_walkaway.mp3", {1.8f, [](Sound& s) { steps(s, 0, 0.3f, 6, 1.0f, 0.7f); }}},
      // A man's laugh.
      {"se_warai.mp3", {1.0f, [](Sound& s) { laugh(s, 0, 5, 170, kA, 0.16f); }}},
      // A thin, unseen giggle.
      {"se_warai2.mp3", {1.1f, [](Sound& s) {
                           laugh(s, 0, 6, 420, kI, 0.14f);
                           s.echo(0.2f, 0.35f, 2);
                         }}},
      // Darkness closes in: a low, slow swell.
      {"se_yami.mp3", {1.9f, [](Sound& s) {
                         for (float f : {55.0f, 82.4f, 130.8f}) s.tone(0, 1.85f, f, f * 0.98f, Wave::Triangle, 0.35f, {0.8f, 0.8f});
                         s.noise(0, 1.8f, 80, 600, 0.2f, {0.8f, 0.7f});
                       }}},
  };
  return table;
}

}  // namespace

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (const auto& [name, recipe] : effects()) out.push_back(name);
  for (std::string& voice : StandInVoices::names()) out.push_back(std::move(voice));
  return out;
}

std::optional<std::vector<float>> render(const std::string& name) {
  std::vector<float> samples;
  if (auto it = effects().find(name); it != effects().end()) {
    Sound s(it->second.seconds, synth::seedOf(name));
    it->second.make(s);
    samples = s.take();
  } else if (auto voice = StandInVoices::speak(name)) {
    samples = std::move(*voice);
  } else {
    return std::nullopt;
  }
  synth::normalise(samples, kLoudOnPurpose.count(name) ? kLift : 0.0);
  return samples;
}

}  // namespace StandInSounds
