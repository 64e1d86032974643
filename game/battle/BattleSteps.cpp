// The four step callbacks of a battle turn: each shows its line of the stored battle
// text with the step effect stored for it — sounds, blinks, moves and scalings of the
// enemy, the inverting flash, the fire, the life read-outs, and the end of a battle.
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "game/battle/BattleRules.h"
#include "game/state/DungeonData.h"

using engine::Node;

namespace {
constexpr int kFlashLayerTag = 300001;
constexpr int kEffectZ = 49;
constexpr engine::Color3 kFlashColor{255, 255, 255};
constexpr int kFlashOpacity = 250;
constexpr float kFlashHeights = 50;  // the inverting layer reaches far above the screen

engine::Preferences& prefs() { return engine::Preferences::shared(); }

int stepEffect(int line) { return prefs().getInt("bato" + std::to_string(line)); }

// Runs an action on the node if it is still there.
void act(Node* node, engine::ActionPtr action) {
  if (node) node->runAction(std::move(action));
}

engine::ActionPtr blink(double seconds, int times) { return engine::blink(seconds, times); }

engine::ActionPtr jolt(engine::Vec2 by, double seconds) {
  return engine::sequence({engine::moveBy(seconds, by), engine::moveBy(seconds, {-by.x, -by.y})});
}

engine::ActionPtr fadeAway(double seconds) { return engine::sequence({engine::fadeOut(seconds), engine::removeSelf()}); }
}  // namespace

void GameScene::endOfBattle(const std::string& label, int code) {
  unschedule("buttonWait2");
  touchable = true;
  const battle::ButtonSet end = battle::endButtons(label, code);
  setBattleButtons(end.labels[0], end.codes[0], end.labels[1], end.codes[1], end.labels[2], end.codes[2],
                   end.labels[3], end.codes[3], end.labels[4], end.codes[4], end.labels[5], end.codes[5],
                   end.labels[6], end.codes[6], end.labels[7], end.codes[7]);
}

void GameScene::battleTurn0(float /*dt*/) {
  Node* enemy = getChildByName("spr_mob");
  const int effect = stepEffect(0);
  switch (effect) {
    case 0:
      MakeBattleText(0);
      playSound("se_swing.mp3");
      break;
    case 1:
      MakeBattleText(0);
      refreshDamageBar();
      refreshHpLabel();
      act(getChildByName("HP_BAR"), blink(0.4, 10));
      playSound("se_hidan.mp3");
      break;
    case 2:
      MakeBattleText(0);
      playSound("se_run3.mp3");
      break;
    case 3:
      MakeBattleText(0);
      playSound("se_swing2.mp3");
      break;
    case 4:
      MakeBattleText(0);
      playSound("se_arch.mp3");
      break;
    case 5:
      MakeBattleText(0);
      playSound("se_heal.mp3");
      break;
    case 6:
      MakeBattleText(0);
      playSound("se_swing.mp3");
      playSound("se_swing2.mp3");
      playSound("se_knife0.mp3");
      act(enemy, blink(0.3, 10));
      act(enemy, jolt({-45, 10}, 0.15));
      break;
    case 7: {
      MakeBattleText(0);
      playSound("se_issen0.mp3");
      act(enemy, engine::scaleTo(1.8, 1.5f));
      auto flash = engine::LayerColor::create(kFlashColor, kFlashOpacity,
                                              {visibleSize.width, kFlashHeights * visibleSize.height});
      flash->setBlendMode(engine::BlendMode::InvertDestination);
      addChild(std::move(flash), kEffectZ, kFlashLayerTag);
      break;
    }
    case 8:
      MakeBattleText(0);
      playSound("se_vamp2.mp3");
      break;
    case 9:
      MakeBattleText(0);
      break;
    case 10:
      MakeBattleText(0);
      playSound("vampawake.mp3");
      break;
    default:
      break;
  }
}

void GameScene::battleTurn1(float /*dt*/) {
  Node* enemy = getChildByName("spr_mob");
  const int effect = stepEffect(1);
  switch (effect) {
    case 0:
      MakeBattleText(1);
      act(enemy, blink(0.3, 10));
      playSound("se_damage1.mp3");
      break;
    case 1:
      MakeBattleText(1);
      act(enemy, blink(0.3, 10));
      playSound("se_damage0.mp3");
      break;
    case 2:  // the enemy struck first and killed
      MakeBattleText(1);
      engine::log("te００１");
      stopMusicNow();
      prefs().setBool("isContinue", false);
      endOfBattle(battle::kDeadLabel, kGameOver);
      engine::log("te００１end");
      break;
    case 3:
    case 5:
      MakeBattleText(1);
      playSound("se_swing.mp3");
      break;
    case 4:
      MakeBattleText(1);
      act(enemy, blink(0.3, 7));
      act(enemy, engine::sequence({engine::moveBy(0.05, {0, -30}), engine::moveBy(0.1, {0, 30})}));
      playSound("se_oohuri.mp3");
      break;
    case 6:
      MakeBattleText(1);
      break;
    case 7:
      playSound("se_heal2.mp3");
      MakeBattleText(1);
      showLife(shownLife);
      break;
    case 8:
      playSound("se_knife2.mp3");
      playSound("se_damage0.mp3");
      MakeBattleText(1);
      act(enemy, blink(0.3, 10));
      act(enemy, jolt({45, 10}, 0.15));
      break;
    case 9:
      playSound("se_issen2.mp3");
      MakeBattleText(1);
      act(enemy, engine::sequence({engine::scaleTo(0.1, 0.1f), engine::scaleTo(0.2, 0.3f), engine::scaleTo(0.5, 1.0f)}));
      act(enemy, jolt({150, 0}, 0.1));
      act(getChildByTag(kFlashLayerTag), engine::sequence({engine::blink(0.5, 5), engine::removeSelf()}));
      break;
    case 10:
      MakeBattleText(1);
      act(enemy, engine::scaleTo(0.05, 1.0f));
      removeChildByTag(kFlashLayerTag);
      playSound("se_swing2.mp3");
      break;
    case 11:
      playSound("se_vamp.mp3");
      MakeBattleText(1);
      showLife(shownLife);
      act(enemy, engine::sequence({engine::scaleTo(0.3, 0.8f), engine::scaleTo(0.2, 1.0f), engine::scaleTo(0.15, 0.85f),
                                   engine::scaleTo(0.1, 1.0f), engine::scaleTo(0.07, 0.9f), engine::scaleTo(0.05, 1.0f),
                                   engine::scaleTo(0.04, 0.95f), engine::scaleTo(0.03, 1.0f)}));
      break;
    case 12: {
      playSound("se_fire.mp3");
      MakeBattleText(1);
      auto fire = engine::ParticleSystem::create("fire.plist");
      fire->setPosition(visibleSize.width * 0.5f, 300);
      addChild(std::move(fire), kEffectZ, "fire");
      break;
    }
    case 13:
      playSound("se_hawl.mp3");
      MakeBattleText(1);
      prefs().setBool("awake", true);
      break;
    case 14:
      playSound("se_shout.mp3");
      MakeBattleText(1);
      prefs().setBool("sakebi", true);
      break;
    default:
      break;
  }
}

void GameScene::battleTurn2(float /*dt*/) {
  Node* enemy = getChildByName("spr_mob");
  const int effect = stepEffect(2);
  switch (effect) {
    case 0:
      MakeBattleText(2);
      playSound("se_soubi.mp3");
      break;
    case 1:  // the enemy falls
      MakeBattleText(2);
      // A rare enemy stays for its own farewell at the next step.
      if (battle::enemyType() <= battle::kPlaceEnemy) {
        act(enemy, fadeAway(1.0));
        playSound("se_enemykill.mp3");
      }
      endOfBattle(battle::kContinueLabel, kEndBattle);
      break;
    case 2:
      MakeBattleText(2);
      act(enemy, blink(0.3, 10));
      playSound("se_damage1.mp3");
      break;
    case 3:
      MakeBattleText(2);
      act(enemy, blink(0.3, 10));
      playSound("se_damage0.mp3");
      break;
    case 4:
      MakeBattleText(2);
      refreshDamageBar();
      refreshHpLabel();
      act(getChildByName("HP_BAR"), blink(0.4, 10));
      playSound("se_hidan.mp3");
      break;
    case 5:
      MakeBattleText(2);
      refreshDamageBar();
      refreshHpLabel();
      act(getChildByName("HP_BAR"), blink(0.8, 20));
      stopMusicNow();
      endOfBattle(battle::kDeadLabel, kGameOver);
      prefs().setBool("isContinue", false);
      playSound("se_hidan.mp3");
      break;
    case 6:
      MakeBattleText(2);
      act(enemy, blink(0.3, 10));
      playSound("se_arch2.mp3");
      break;
    case 7:
      MakeBattleText(2);
      act(enemy, blink(0.3, 10));
      playSound("se_burst.mp3");
      break;
    default:
      break;
  }
}

void GameScene::battleTurn3(float /*dt*/) {
  engine::log("ここなんですが。");
  Node* enemy = getChildByName("spr_mob");
  const int effect = stepEffect(3);
  switch (effect) {
    case 0:
      MakeBattleText(3);
      refreshDamageBar();
      refreshHpLabel();
      act(getChildByName("HP_BAR"), blink(0.4, 10));
      playSound("se_hidan.mp3");
      break;
    case 1:  // the counterattack killed
      MakeBattleText(3);
      refreshDamageBar();
      refreshHpLabel();
      act(getChildByName("HP_BAR"), blink(0.8, 20));
      stopMusicNow();
      endOfBattle(battle::kDeadLabel, kGameOver);
      prefs().setBool("isContinue", false);
      playSound("se_hidan.mp3");
      break;
    case 2:
      MakeBattleText(3);
      refreshStatusLabels();
      break;
    case 3:
      MakeBattleText(3);
      refreshStatusLabels();
      playSound("se_lvup.mp3");
      break;
    case 4:
    case 5:
      MakeBattleText(3);
      act(enemy, fadeAway(1.0));
      endOfBattle(battle::kContinueLabel, kEndBattle);
      playSound("se_enemykill.mp3");
      if (effect == 5) playSound("se_lvup.mp3");
      break;
    case 6:  // a rare enemy or a shopkeeper: a long farewell, then silence
      MakeBattleText(3);
      act(enemy, engine::sequence({engine::spawn({engine::blink(4.0, 30), engine::fadeOut(4.0)}), engine::removeSelf()}));
      stopMusicNow();
      endOfBattle("やった！", kEndBattle);
      playSound("se_enemykill.mp3");
      break;
    case 98:
      MakeBattleText(3);
      break;
    default:
      break;
  }
}
