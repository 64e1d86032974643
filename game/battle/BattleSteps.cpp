// SPDX-License-Identifier: MIT
// The four step callbacks of a battle turn: each shows its line of the stored battle
// text with the step effect stored for it — sounds, blinks, moves and scalings of the
// enemy, the inverting flash, the fire, the life read-outs, and the end of a battle.
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleRules.h"
#include "game/state/DungeonData.h"
#include "game/state/Store.h"

using engine::Node;

namespace {
// Links two steps: battleTurn0 adds the layer under this tag, and the hit or miss in battleTurn1
// finds it again to take it away.
constexpr int kFlashLayerTag = 300001;
constexpr int kEffectZ = 49;
constexpr engine::Color3 kFlashColor{255, 255, 255};
constexpr int kFlashOpacity = 250;
constexpr float kFlashHeights = 50;  // the inverting layer reaches far above the screen

// The effect comes from the preferences, one key per line, so a step depends on what was stored
// for the turn and not on a BattleTurn still in memory.
int stepEffect(int line) { return prefs().getInt(storekey::indexed(storekey::kStepEffect, line)); }

// Runs an action on the node if it is still there.
void act(Node* node, engine::ActionPtr action) {
  // A null node drops the action. Lookups by name or tag can come back empty, for instance once
  // fadeAway has removed the enemy.
  if (node) node->runAction(std::move(action));
}

engine::ActionPtr blink(double seconds, int times) { return engine::blink(seconds, times); }

// Moves out and back by the same vector, so the node ends where it began. It takes twice the given
// time: 0.15 out and 0.15 back make 0.3 seconds.
engine::ActionPtr jolt(engine::Vec2 by, double seconds) {
  return engine::sequence({engine::moveBy(seconds, by), engine::moveBy(seconds, {-by.x, -by.y})});
}

// The node removes itself once the fade is over, so it stays in the scene until then and must not
// be expected there afterwards.
engine::ActionPtr fadeAway(double seconds) { return engine::sequence({engine::fadeOut(seconds), engine::removeSelf()}); }
}  // namespace

void showEndOfBattle(GameScene& g, const std::string& label, int code) {
  g.unschedule("buttonWait2");
  g.setTouchable(true);
  const combat::ButtonSet end = combat::endButtons(label, code);
  g.showButtons(end.labels, end.codes);
}

void endOfBattle(GameScene& g, const std::string& label, int code) {
  combat::storeBattleButtons(combat::endButtons(label, code));
  showEndOfBattle(g, label, code);
}

namespace {
// What a step does beside showing its line, for the steps that do no more than this.
enum class Reaction {
  kNone,
  kEnemyBlinks,  // a hit: the enemy blinks
  kWounded,      // the character is hurt: the life read-outs change and the bar blinks
};
// One row of the table below. Line and effect together are the key, so an effect counts just for
// the line it is listed under.
struct SimpleStep {
  int line;
  int effect;
  const char* sound;  // "" for none
  Reaction reaction;
};
// The rows are searched before a step's own switch, so a pair listed here never reaches that
// switch. An effect found in neither place shows nothing, not even its text; a new effect needs a
// row here or a case in the matching battleTurn function.
constexpr SimpleStep kSimpleSteps[] = {
    {0, combat::line0::kSwing, "se_swing.mp3", Reaction::kNone},
    {0, combat::line0::kStruckFirst, "se_hidan.mp3", Reaction::kWounded},
    {0, combat::line0::kRun, "se_run3.mp3", Reaction::kNone},
    {0, combat::line0::kBigSwing, "se_swing2.mp3", Reaction::kNone},
    {0, combat::line0::kAim, "se_arch.mp3", Reaction::kNone},
    {0, combat::line0::kHealCast, "se_heal.mp3", Reaction::kNone},
    {0, combat::line0::kDrainLeap, "se_vamp2.mp3", Reaction::kNone},
    {0, combat::line0::kPlain, "", Reaction::kNone},
    {0, combat::line0::kAwakening, "vampawake.mp3", Reaction::kNone},
    {1, combat::line1::kHit, "se_damage1.mp3", Reaction::kEnemyBlinks},
    {1, combat::line1::kCriticalHit, "se_damage0.mp3", Reaction::kEnemyBlinks},
    {1, combat::line1::kSwing, "se_swing.mp3", Reaction::kNone},
    {1, combat::line1::kBigMiss, "se_swing.mp3", Reaction::kNone},
    {1, combat::line1::kPlain, "", Reaction::kNone},
    {2, combat::line2::kEnemyStrikes, "se_soubi.mp3", Reaction::kNone},
    {2, combat::line2::kHit, "se_damage1.mp3", Reaction::kEnemyBlinks},
    {2, combat::line2::kCriticalHit, "se_damage0.mp3", Reaction::kEnemyBlinks},
    {2, combat::line2::kWounded, "se_hidan.mp3", Reaction::kWounded},
    {2, combat::line2::kArrowHit, "se_arch2.mp3", Reaction::kEnemyBlinks},
    {2, combat::line2::kBurst, "se_burst.mp3", Reaction::kEnemyBlinks},
    {3, combat::line3::kWounded, "se_hidan.mp3", Reaction::kWounded},
    {3, combat::line3::kPlain, "", Reaction::kNone},
};

// The life read-outs show the life now and the bar blinks.
void showWound(GameScene& g, double seconds, int times) {
  // Reads the life at the moment the step runs. The heal and drain steps use combat::shownLife()
  // instead, because their figure belongs to a point before the enemy's answer.
  g.showLife(DungeonData::getNowHP());
  act(g.getChildByName(kLifeBarName), blink(seconds, times));
}

// Plays the step when it is one of the simple ones; false leaves it to the caller.
bool simpleStep(GameScene& g, int line, int effect) {
  // Both the line and the effect must match; the first such row is played and ends the search.
  for (const SimpleStep& step : kSimpleSteps) {
    if (step.line != line || step.effect != effect) continue;
    MakeBattleText(g, line);
    if (step.reaction == Reaction::kEnemyBlinks) act(g.getChildByName(kEnemyName), blink(0.3, 10));
    if (step.reaction == Reaction::kWounded) showWound(g, 0.4, 10);
    // An empty sound name starts with the terminating zero, which tests false, so the step stays
    // silent.
    if (*step.sound) g.playSound(step.sound);
    return true;
  }
  return false;
}

// The character was killed at this step: the battle ends in the game over.
void killed(GameScene& g, int line) {
  MakeBattleText(g, line);
  showWound(g, 0.8, 20);
  g.stopMusicNow();
  showEndOfBattle(g, combat::kDeadLabel, kGameOver);
  g.playSound("se_hidan.mp3");
}
}  // namespace

void battleTurn0(GameScene& g, float /*dt*/) {
  Node* enemy = g.getChildByName(kEnemyName);
  const int effect = stepEffect(0);
  // Simple effects end here; the switch handles those that need several sounds, movements or extra
  // nodes.
  if (simpleStep(g, 0, effect)) return;
  switch (effect) {
    case combat::line0::kComboFirst:
      MakeBattleText(g, 0);
      g.playSound("se_swing.mp3");
      g.playSound("se_swing2.mp3");
      g.playSound("se_knife0.mp3");
      act(enemy, blink(0.3, 10));
      // Left and up by this amount, then back. The second blow in battleTurn1 uses +45, so the two
      // hits push the enemy to opposite sides.
      act(enemy, jolt({-45, 10}, 0.15));
      break;
    case combat::line0::kFlash: {
      MakeBattleText(g, 0);
      g.playSound("se_issen0.mp3");
      act(enemy, engine::scaleTo(1.8, 1.5f));
      auto flash = engine::LayerColor::create(kFlashColor, kFlashOpacity,
                                              {engine::kDesignSize.width, kFlashHeights * engine::kDesignSize.height});
      flash->setBlendMode(engine::BlendMode::InvertDestination);
      g.addChild(std::move(flash), kEffectZ, kFlashLayerTag);
      break;
    }
    default:
      break;
  }
}

void battleTurn1(GameScene& g, float /*dt*/) {
  Node* enemy = g.getChildByName(kEnemyName);
  const int effect = stepEffect(1);
  if (simpleStep(g, 1, effect)) return;
  switch (effect) {
    case combat::line1::kKilledFirst:  // the enemy struck first and killed
      MakeBattleText(g, 1);
      engine::trace("te００１");
      g.stopMusicNow();
      showEndOfBattle(g, combat::kDeadLabel, kGameOver);
      engine::trace("te００１end");
      break;
    case combat::line1::kBigHit:
      MakeBattleText(g, 1);
      act(enemy, blink(0.3, 7));
      act(enemy, engine::sequence({engine::moveBy(0.05, {0, -30}), engine::moveBy(0.1, {0, 30})}));
      g.playSound("se_oohuri.mp3");
      break;
    case combat::line1::kHealed:
      g.playSound("se_heal2.mp3");
      MakeBattleText(g, 1);
      g.showLife(combat::shownLife());
      break;
    case combat::line1::kComboSecond:
      g.playSound("se_knife2.mp3");
      g.playSound("se_damage0.mp3");
      MakeBattleText(g, 1);
      act(enemy, blink(0.3, 10));
      act(enemy, jolt({45, 10}, 0.15));
      break;
    case combat::line1::kFlashHit:
      g.playSound("se_issen2.mp3");
      MakeBattleText(g, 1);
      act(enemy, engine::sequence({engine::scaleTo(0.1, 0.1f), engine::scaleTo(0.2, 0.3f), engine::scaleTo(0.5, 1.0f)}));
      act(enemy, jolt({150, 0}, 0.1));
      act(g.getChildByTag(kFlashLayerTag), engine::sequence({engine::blink(0.5, 5), engine::removeSelf()}));
      break;
    case combat::line1::kFlashMiss:
      MakeBattleText(g, 1);
      act(enemy, engine::scaleTo(0.05, 1.0f));
      g.removeChildByTag(kFlashLayerTag);
      g.playSound("se_swing2.mp3");
      break;
    case combat::line1::kDrained:
      g.playSound("se_vamp.mp3");
      MakeBattleText(g, 1);
      g.showLife(combat::shownLife());
      act(enemy, engine::sequence({engine::scaleTo(0.3, 0.8f), engine::scaleTo(0.2, 1.0f), engine::scaleTo(0.15, 0.85f),
                                   engine::scaleTo(0.1, 1.0f), engine::scaleTo(0.07, 0.9f), engine::scaleTo(0.05, 1.0f),
                                   engine::scaleTo(0.04, 0.95f), engine::scaleTo(0.03, 1.0f)}));
      break;
    case combat::line1::kFire: {
      g.playSound("se_fire.mp3");
      MakeBattleText(g, 1);
      auto fire = engine::ParticleSystem::create("fire.plist");
      fire->setPosition(engine::kDesignSize.width * 0.5f, 300);
      g.addChild(std::move(fire), kEffectZ, kFireName);
      break;
    }
    case combat::line1::kAwakened:
      g.playSound("se_hawl.mp3");
      MakeBattleText(g, 1);
      prefs().setBool(storekey::kAwakened, true);
      break;
    case combat::line1::kWarCry:
      g.playSound("se_shout.mp3");
      MakeBattleText(g, 1);
      prefs().setBool(storekey::kWarCry, true);
      break;
    default:
      break;
  }
}

void battleTurn2(GameScene& g, float /*dt*/) {
  const int effect = stepEffect(2);
  if (simpleStep(g, 2, effect)) return;
  switch (effect) {
    case combat::line2::kEnemyFalls:  // the enemy falls
      MakeBattleText(g, 2);
      // A rare enemy stays for its own farewell at the next step.
      if (combat::enemyType() <= combat::kPlaceEnemy) {
        act(g.getChildByName(kEnemyName), fadeAway(1.0));
        g.playSound("se_enemykill.mp3");
      }
      showEndOfBattle(g, combat::kContinueLabel, kEndBattle);
      break;
    case combat::line2::kKilled:
      killed(g, 2);
      break;
    default:
      break;
  }
}

void battleTurn3(GameScene& g, float /*dt*/) {
  engine::trace("ここなんですが。");
  Node* enemy = g.getChildByName(kEnemyName);
  const int effect = stepEffect(3);
  if (simpleStep(g, 3, effect)) return;
  switch (effect) {
    case combat::line3::kKilled:  // the counterattack killed
      killed(g, 3);
      break;
    case combat::line3::kReward:
      MakeBattleText(g, 3);
      g.refreshStatusLabels();
      break;
    case combat::line3::kRewardLevelUp:
      MakeBattleText(g, 3);
      g.refreshStatusLabels();
      g.playSound("se_lvup.mp3");
      break;
    case combat::line3::kFalls:
    case combat::line3::kFallsLevelUp:
      MakeBattleText(g, 3);
      act(enemy, fadeAway(1.0));
      showEndOfBattle(g, combat::kContinueLabel, kEndBattle);
      g.playSound("se_enemykill.mp3");
      if (effect == combat::line3::kFallsLevelUp) g.playSound("se_lvup.mp3");
      break;
    case combat::line3::kFarewell:  // a rare enemy or a shopkeeper: a long farewell, then silence
      MakeBattleText(g, 3);
      act(enemy, engine::sequence({engine::spawn({engine::blink(4.0, 30), engine::fadeOut(4.0)}), engine::removeSelf()}));
      g.stopMusicNow();
      showEndOfBattle(g, "やった！", kEndBattle);
      g.playSound("se_enemykill.mp3");
      break;
    default:
      break;
  }
}
