// SPDX-License-Identifier: MIT
// The battle commands and their turns. A command is resolved entirely at the press —
// rolls drawn, both lives, experience, souls and the buttons the turn leads to written
// to the store — and then replayed as four timed lines while input is held, so a
// battle left in the middle of a turn resumes with its result already in place.
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleRules.h"
#include "game/scene/SceneText.h"
#include "game/scene/TextHistory.h"
#include "game/state/ContentTables.h"
#include "game/state/HallOfFame.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/Store.h"
#include "game/scene/Settings.h"

namespace {
// Turns a pressed battle button into a finished result. battle() picks the handler by code; an
// attack or failed escape rolls its numbers, changes both lives through DungeonData and fills a
// BattleTurn with lines, effect codes and an end. playTurn then stores that turn and schedules its
// telling. Drinking an elixir and a successful escape skip playTurn and show their text at once.
// The handlers share state through the store, so life must be changed before the outcome is read
// back.
constexpr int kFirstStrikeAt = 51;   // roll + luck: the character strikes first
constexpr int kCriticalBonus = 3;    // roll below luck + 3: a critical blow
constexpr double kCriticalFactor = 1.25;
constexpr int kFleeAt = 61;
constexpr int kRangerFlightAt = 31;
constexpr double kEnemyFadeOnFlight = 0.7;
constexpr int kSoulsPerDay = 3;

constexpr const char* kTurnKeys[4] = {"battleTurn0", "battleTurn1", "battleTurn2", "battleTurn3"};

}  // namespace

// Game over and the end of a battle are handled first and return; the other codes go to a command
// handler by value or range. A code that matches nothing is ignored.
void battle(GameScene& g, int code) {
  if (code == kGameOver) {
    g.gameover();
    return;
  }
  if (code == kEndBattle) {
    // The battle flags are cleared before the return event runs, so that event already sees the
    // battle as over, and the awakened and war cry bonuses do not carry into the next fight.
    prefs().setBool(storekey::kBattle, false);
    prefs().setBool(storekey::kAwakened, false);
    prefs().setBool(storekey::kWarCry, false);
    g.event(prefs().getInt(storekey::kBattleReturn));
    g.refreshAll();
    return;
  }
  if (code == combat::kAttack) {
    normalAttack(g);
  } else if (code == combat::kElixir) {
    drinkElixir(g);
  } else if (code == combat::kFlee || code == combat::kRangerFlight) {
    flee(g, code);
  } else if (code >= combat::kJobSkillFirst && code <= combat::kJobSkillLast) {
    jobSkill(g, code);
  } else if (code >= combat::kWeaponSkillFirst && code <= combat::kWeaponSkillLast) {
    weaponSkill(g, code);
  }
}

// Expects a turn whose results are already applied, with its schedule set, since the pointer is
// used unchecked. Text, effects and buttons are written before anything is scheduled, because the
// timed lines run after this call has returned.
void playTurn(GameScene& g, const BattleTurn& turn) {
  DungeonData::setNowBattleText(turn.lines[0], turn.lines[1], turn.lines[2], turn.lines[3]);
  TextHistory::remember(DungeonData::getNowBattleText());
  for (int i = 0; i < 4; ++i)
    prefs().setInt(storekey::indexed(storekey::kStepEffect, i), turn.effects[static_cast<size_t>(i)]);
  // What the buttons will be once the turn has played, so a resume offers the same.
  combat::storeBattleButtons(turn.endCode == kNoScene ? combat::battleButtonSet()
                                                      : combat::endButtons(turn.endLabel, turn.endCode));
  // A killing blow ends the run at the press, in its one commit: the lines that show it
  // are only its telling, and a kill while they play must not leave a dead run to load.
  if (turn.endCode == kGameOver) {
    prefs().setBool(storekey::kContinue, false);
    HallOfFame::recordEnd(false);
  }

  // A schedule may play fewer than four lines. The hold and the line times take the same scale,
  // which keeps them in proportion at any battle speed.
  const combat::TurnSchedule& schedule = *turn.schedule;
  // The battle speed shortens the holds; the lines, their order and the draws stay.
  const double scale = settings::battleHoldScale();
  g.buttonWait(static_cast<float>(schedule.hold * scale));
  g.deleteTextBox();
  void (*const steps[4])(GameScene&, float) = {&battleTurn0, &battleTurn1, &battleTurn2, &battleTurn3};
  for (int i = 0; i < schedule.lines; ++i) {
    // The step is copied into the callback because the steps array is gone when it fires; the
    // scene is held by reference and must still exist then.
    const auto step = steps[i];
    g.scheduleOnce([&g, step] { step(g, 0); }, schedule.steps[static_cast<size_t>(i)] * scale, kTurnKeys[i]);
  }
}

// Credits the souls at once and returns the line that tells of them: on day 4 that is 4 * 3 = 12.
// Calling it twice would pay twice.
std::string DefeatBoss(GameScene& g, int /*unused*/) {
  const int souls = engine::satMul(DungeonData::getDay(), kSoulsPerDay);
  DungeonData::addTamashi(souls);
  g.refreshMoneyAndKakeraBar();
  g.playSound("se_kakera.mp3");
  return formatText("闇の欠片を %d つ、手に入れた！", souls);
}

void addReward(GameScene& g, BattleTurn& turn, bool afterDefeatLine) {
  int effect = combat::line3::kWounded;
  if (combat::enemyType() >= combat::kRareMonster) {
    turn.lines[3] = DefeatBoss(g, 0);
    effect = combat::line3::kFarewell;
  } else {
    const int exp = DungeonData::getMonsterEXP(DungeonData::getNowMonsterID());
    const bool levelUp = DungeonData::expPlus(exp) == 1;
    turn.lines[3] =
        levelUp ? formatText("経験値%dを獲得！レベルが上がった！", exp) : formatText("経験値%dを獲得！", exp);
    if (afterDefeatLine) {
      effect = levelUp ? combat::line3::kRewardLevelUp : combat::line3::kReward;
    } else {
      effect = levelUp ? combat::line3::kFallsLevelUp : combat::line3::kFalls;
    }
  }
  turn.effects[3] = effect;
  // This replaces the label defeatLine may have set, which is why addReward is called after it.
  turn.endLabel = effect == combat::line3::kFarewell ? "やった！" : combat::kContinueLabel;
  turn.endCode = kEndBattle;
}

void normalAttack(GameScene& g) {
  g.deleteTextBox();
  // Both damage rolls are drawn before the strike and critical rolls, even if the enemy falls
  // without striking back. Moving a draw changes what the later ones receive.
  const int attack = culcBaseDMG();
  const int damage = culcHidame();
  const int luck = DungeonData::getLuk();
  // With luck 10, a remainder of 41 or more strikes first, and one below 13 is critical.
  const bool firstStrike = randomDraw() % 100 + luck >= kFirstStrikeAt;
  const bool critical = randomDraw() % 100 < static_cast<long>(luck) + kCriticalBonus;

  engine::trace("MONSTER HP : %d", DungeonData::getNowMonsterHP());
  float blow = 0;
  if (critical) {
    // A critical blow skips the enemy's defence: an attack of 20 deals 25. An ordinary blow goes
    // through defenceRule and is raised to at least 1.
    blow = static_cast<float>(attack * kCriticalFactor);
  } else {
    blow = combat::defenceRule(attack);
    if (blow < 1.0f) blow = 1.0f;
  }
  // Truncated the same way as in subtractTruncated, so the number told equals the life taken.
  const int dealt = engine::truncToInt(blow);
  engine::trace("DAMAGE : %f", static_cast<double>(blow));
  engine::trace("DAMAGE : %d", dealt);

  const std::string name = combat::enemyName();
  const char* hitText = critical ? "お前の攻撃だ！クリティカルヒット！" : "お前の攻撃だ！命中！";
  BattleTurn turn;
  turn.schedule = &combat::kQuick;

  if (firstStrike) {
    turn.lines[0] = hitText;
    turn.effects[0] = combat::line0::kSwing;
    turn.lines[1] = formatText("【%s】に %d のダメージを与えた！", name.c_str(), dealt);
    turn.effects[1] = critical ? combat::line1::kCriticalHit : combat::line1::kHit;
    combat::subtractTruncated(blow);
    // One life left counts as defeated.
    if (DungeonData::getNowMonsterHP() < 2) {
      combat::defeatLine(turn);
      addReward(g, turn, true);
    } else {
      combat::counterattack(turn, damage);
    }
    playTurn(g, turn);
    return;
  }

  // The enemy strikes first here, and a killing hit returns before the character's blow is
  // applied.
  DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
  turn.lines[0] = formatText("【%s】の攻撃！ %dのダメージ！", name.c_str(), damage);
  turn.effects[0] = combat::line0::kStruckFirst;
  if (DungeonData::getNowHP() <= 0) {
    turn.lines[1] = "ああ、死んでしまった！";
    turn.effects[1] = combat::line1::kKilledFirst;
    turn.schedule = &combat::kDeathFirst;
    turn.endLabel = combat::kDeadLabel;
    turn.endCode = kGameOver;
    playTurn(g, turn);
    return;
  }
  turn.lines[1] = hitText;
  turn.effects[1] = combat::line1::kSwing;
  turn.effects[2] = critical ? combat::line2::kCriticalHit : combat::line2::kHit;
  combat::subtractTruncated(blow);
  engine::trace("MON_HP_RE : %d", DungeonData::getNowMonsterHP());
  if (DungeonData::getNowMonsterHP() < 2) {
    turn.lines[2] = formatText("%d のダメージ！【%s】を倒した！", dealt, name.c_str());
    addReward(g, turn, false);
  } else {
    turn.lines[2] = formatText("【%s】に %d のダメージを与えた！", name.c_str(), dealt);
    turn.effects[3] = combat::kNoEffect;
  }
  playTurn(g, turn);
}

// Refusals come in order: no elixir, the cursed blade, full life. Each returns before the count or
// life changes. A drink lets the enemy make no counterattack, as no turn is played.
void drinkElixir(GameScene& g) {
  if (DungeonData::getElixor() <= 0) {
    g.playSound("se_boo.mp3");
    g.setTextBox2("素早く腰に手を当てる……っ！^しかしそこにエリクサーはなかった…。");
    return;
  }
  if (DungeonData::getWeapon() == kCursedBlade) {
    g.playSound("se_daan.mp3");
    g.setTextBox2("【妖刀ムラマサ】がお前に語りかける。^「……必要ナイ……」^^エリクサーを使うことができない……ッ！");
    return;
  }
  if (DungeonData::getNowHP() == DungeonData::getMaxHP()) {
    g.playSound("se_boo.mp3");
    g.setTextBox2("お前は十分すぎるほど戦える。^エリクサーを飲む必要はなさそうだ。");
    return;
  }
  g.playSound("se_potion.mp3");
  DungeonData::setNowBattleText("エリクサーを飲んだ！", "圧倒的なうまみ――ッ！", "すごい！　生命力が満ちあふれる…！",
                                "お前のLIFEが全回復した！");
  DungeonData::setElixor(DungeonData::getElixor() - 1);
  DungeonData::setNowHP(DungeonData::getMaxHP());
  g.refreshAll();
}

void flee(GameScene& g, int code) {
  const bool tonzura = code == combat::kRangerFlight;
  const std::string name = combat::enemyName();
  // Enemies of this type refuse the escape before any roll is drawn.
  if (combat::enemyType() == combat::kPlaceEnemy) {
    g.playSound("se_daan.mp3");
    g.deleteTextBox();
    g.setTextBox2(formatText("【%s】に睨まれた！^だ、駄目だ……！^とても逃げられそうにない！", name.c_str()));
    return;
  }

  const long roll = randomDraw() % 100;
  // With luck 10 an ordinary escape needs a remainder of 51 or more, the ranger's 21 or more.
  if (roll + DungeonData::getLuk() >= (tonzura ? kRangerFlightAt : kFleeAt)) {
    g.playSound("se_run.mp3");
    DungeonData::setNowMonsterHP(0);
    const std::array<std::string, 4> lines =
        tonzura ? std::array<std::string, 4>{"とんずら！", "圧倒的なスピード感で突き抜ける――ッ！", "…追ってこない。",
                                             "やはり逃げ切ったようだ。"}
                : std::array<std::string, 4>{"お前は逃げ出した！", "……！", "……追ってこない。",
                                             "どうやら逃げ切ったようだ。"};
    g.setTextBox(lines[0] + "^" + lines[1] + "^" + lines[2] + "^" + lines[3]);
    // A resume during a battle shows the battle text: let it tell of the escape too.
    DungeonData::setNowBattleText(lines[0], lines[1], lines[2], lines[3]);
    // The picture may be absent, so it is looked up and tested; the sequence removes it after the
    // fade.
    if (auto* enemy = g.getChildByName(kEnemyName)) {
      enemy->runAction(engine::sequence({engine::fadeOut(kEnemyFadeOnFlight), engine::removeSelf()}));
    }
    endOfBattle(g, combat::kContinueLabel, kEndBattle);
    return;
  }

  g.deleteTextBox();
  // Damage is rolled after the escape has failed, so a successful one makes a single draw.
  const int damage = culcHidame();
  BattleTurn turn;
  turn.schedule = &combat::kQuick;
  turn.lines[0] = tonzura ? "お前はとんずら！" : "お前は逃げ出した！";
  turn.effects[0] = combat::line0::kRun;
  turn.lines[1] = formatText("っく！　【%s】も素早い！", name.c_str());
  turn.effects[1] = combat::line1::kSwing;
  combat::counterattack(turn, damage, true);
  playTurn(g, turn);
}
