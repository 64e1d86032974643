// The battle commands and their turns. A command is resolved entirely at the press —
// rolls drawn, both lives, experience, souls and the buttons the turn leads to written
// to the store — and then replayed as four timed lines while input is held, so a
// battle left in the middle of a turn resumes with its result already in place.
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/battle/BattleRules.h"
#include "game/screens/TextHistory.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"

namespace {
constexpr int kFirstStrikeAt = 51;   // roll + luck: the character strikes first
constexpr int kCriticalBonus = 3;    // roll below luck + 3: a critical blow
constexpr double kCriticalFactor = 1.25;
constexpr int kFleeAt = 61;
constexpr int kTonzuraAt = 31;
constexpr double kEnemyFadeOnFlight = 0.7;
constexpr int kSoulsPerDay = 3;

constexpr const char* kTurnKeys[4] = {"battleTurn0", "battleTurn1", "battleTurn2", "battleTurn3"};

engine::Preferences& prefs() { return engine::Preferences::shared(); }
}  // namespace

void GameScene::battle(int code) {
  if (code == kGameOver) {
    gameover();
    return;
  }
  if (code == kEndBattle) {
    prefs().setBool("isBattle", false);
    prefs().setBool("awake", false);
    prefs().setBool("sakebi", false);
    event(prefs().getInt("JumpCode"));
    refreshAll();
    return;
  }
  if (code == battle::kAttack) {
    normalAttack();
  } else if (code == battle::kElixir) {
    drinkElixir();
  } else if (code == battle::kFlee || code == battle::kTonzura) {
    flee(code);
  } else if (code >= battle::kJobSkillFirst && code <= battle::kJobSkillLast) {
    jobSkill(code);
  } else if (code >= battle::kWeaponSkillFirst && code <= battle::kWeaponSkillLast) {
    weaponSkill(code);
  }
}

void GameScene::playTurn(const BattleTurn& turn) {
  DungeonData::setNowBattleText(turn.lines[0], turn.lines[1], turn.lines[2], turn.lines[3]);
  TextHistory::remember(DungeonData::getNowBattleText());
  for (int i = 0; i < 4; ++i) prefs().setInt("bato" + std::to_string(i), turn.effects[static_cast<size_t>(i)]);
  // What the buttons will be once the turn has played, so a resume offers the same.
  battle::storeBattleButtons(turn.endCode == kNoScene ? battle::battleButtonSet()
                                                      : battle::endButtons(turn.endLabel, turn.endCode));

  const battle::TurnSchedule& schedule = *turn.schedule;
  buttonWait(static_cast<float>(schedule.hold));
  deleteTextBox();
  void (GameScene::*const steps[4])(float) = {&GameScene::battleTurn0, &GameScene::battleTurn1,
                                              &GameScene::battleTurn2, &GameScene::battleTurn3};
  for (int i = 0; i < schedule.lines; ++i) {
    const auto step = steps[i];
    scheduleOnce([this, step] { (this->*step)(0); }, schedule.steps[static_cast<size_t>(i)], kTurnKeys[i]);
  }
}

std::string GameScene::DefeatBoss(int /*unused*/) {
  const int souls = engine::satMul(DungeonData::getDay(), kSoulsPerDay);
  DungeonData::addTamashi(souls);
  refreshMoneyAndKakeraBar();
  playSound("se_kakera.mp3");
  return formatText("闇の欠片を %d つ、手に入れた！", souls);
}

void GameScene::addReward(BattleTurn& turn, bool afterDefeatLine) {
  int effect = 0;
  if (battle::enemyType() >= battle::kRareMonster) {
    turn.lines[3] = DefeatBoss(0);
    effect = 6;
  } else {
    const int exp = DungeonData::getMonsterEXP(DungeonData::getNowMonsterID());
    const bool levelUp = DungeonData::expPlus(exp) == 1;
    turn.lines[3] = levelUp ? formatText("経験値%dを獲得！レベルが上がった！", exp) : formatText("経験値%dを獲得！", exp);
    if (afterDefeatLine) {
      effect = levelUp ? 3 : 2;
    } else {
      effect = levelUp ? 5 : 4;
    }
  }
  turn.effects[3] = effect;
  turn.endLabel = effect == 6 ? "やった！" : battle::kContinueLabel;
  turn.endCode = kEndBattle;
}

void GameScene::normalAttack() {
  deleteTextBox();
  const int attack = culcBaseDMG();
  const int damage = culcHidame();
  const int luck = DungeonData::getLuk();
  const bool firstStrike = randomDraw() % 100 + luck >= kFirstStrikeAt;
  const bool critical = randomDraw() % 100 < static_cast<long>(luck) + kCriticalBonus;

  engine::log("MONSTER HP : %d", DungeonData::getNowMonsterHP());
  float blow = 0;
  if (critical) {
    blow = static_cast<float>(attack * kCriticalFactor);
  } else {
    blow = battle::defenceRule(attack);
    if (blow < 1.0f) blow = 1.0f;
  }
  const int dealt = engine::truncToInt(blow);
  engine::log("DAMAGE : %f", static_cast<double>(blow));
  engine::log("DAMAGE : %d", dealt);

  const std::string name = battle::enemyName();
  const char* hitText = critical ? "お前の攻撃だ！クリティカルヒット！" : "お前の攻撃だ！命中！";
  BattleTurn turn;
  turn.schedule = &battle::kQuick;

  if (firstStrike) {
    turn.lines[0] = hitText;
    turn.effects[0] = 0;
    turn.lines[1] = formatText("【%s】に %d のダメージを与えた！", name.c_str(), dealt);
    turn.effects[1] = critical ? 1 : 0;
    battle::subtractTruncated(blow);
    // One life left counts as defeated.
    if (DungeonData::getNowMonsterHP() < 2) {
      battle::defeatLine(turn);
      addReward(turn, true);
    } else {
      battle::counterattack(turn, damage);
    }
    playTurn(turn);
    return;
  }

  DungeonData::setNowHP(engine::satSub(DungeonData::getNowHP(), damage));
  turn.lines[0] = formatText("【%s】の攻撃！ %dのダメージ！", name.c_str(), damage);
  turn.effects[0] = 1;
  if (DungeonData::getNowHP() <= 0) {
    turn.lines[1] = "ああ、死んでしまった！";
    turn.effects[1] = 2;
    turn.schedule = &battle::kDeathFirst;
    turn.endLabel = battle::kDeadLabel;
    turn.endCode = kGameOver;
    playTurn(turn);
    return;
  }
  turn.lines[1] = hitText;
  turn.effects[1] = 3;
  turn.effects[2] = critical ? 3 : 2;
  battle::subtractTruncated(blow);
  engine::log("MON_HP_RE : %d", DungeonData::getNowMonsterHP());
  if (DungeonData::getNowMonsterHP() < 2) {
    turn.lines[2] = formatText("%d のダメージ！【%s】を倒した！", dealt, name.c_str());
    addReward(turn, false);
  } else {
    turn.lines[2] = formatText("【%s】に %d のダメージを与えた！", name.c_str(), dealt);
    turn.effects[3] = battle::kNoEffect;
  }
  playTurn(turn);
}

void GameScene::drinkElixir() {
  if (DungeonData::getElixor() <= 0) {
    playSound("se_boo.mp3");
    setTextBox2("素早く腰に手を当てる……っ！^しかしそこにエリクサーはなかった…。");
    return;
  }
  if (DungeonData::getWeapon() == battle::kCursedBlade) {
    playSound("se_daan.mp3");
    setTextBox2("【妖刀ムラマサ】がお前に語りかける。^「……必要ナイ……」^^エリクサーを使うことができない……ッ！");
    return;
  }
  if (DungeonData::getNowHP() == DungeonData::getMaxHP()) {
    playSound("se_boo.mp3");
    setTextBox2("お前は十分すぎるほど戦える。^エリクサーを飲む必要はなさそうだ。");
    return;
  }
  playSound("se_potion.mp3");
  DungeonData::setNowBattleText("エリクサーを飲んだ！", "圧倒的なうまみ――ッ！", "すごい！　生命力が満ちあふれる…！",
                                "お前のLIFEが全回復した！");
  DungeonData::setElixor(DungeonData::getElixor() - 1);
  DungeonData::setNowHP(DungeonData::getMaxHP());
  refreshAll();
}

void GameScene::flee(int code) {
  const bool tonzura = code == battle::kTonzura;
  const std::string name = battle::enemyName();
  if (battle::enemyType() == battle::kPlaceEnemy) {
    playSound("se_daan.mp3");
    deleteTextBox();
    setTextBox2(formatText("【%s】に睨まれた！^だ、駄目だ……！^とても逃げられそうにない！", name.c_str()));
    return;
  }

  const long roll = randomDraw() % 100;
  if (roll + DungeonData::getLuk() >= (tonzura ? kTonzuraAt : kFleeAt)) {
    playSound("se_run.mp3");
    DungeonData::setNowMonsterHP(0);
    const std::array<std::string, 4> lines =
        tonzura ? std::array<std::string, 4>{"とんずら！", "圧倒的なスピード感で突き抜ける――ッ！", "…追ってこない。",
                                             "やはり逃げ切ったようだ。"}
                : std::array<std::string, 4>{"お前は逃げ出した！", "……！", "……追ってこない。",
                                             "どうやら逃げ切ったようだ。"};
    setTextBox(lines[0] + "^" + lines[1] + "^" + lines[2] + "^" + lines[3]);
    // A resume during a battle shows the battle text: let it tell of the escape too.
    DungeonData::setNowBattleText(lines[0], lines[1], lines[2], lines[3]);
    if (auto* enemy = getChildByName("spr_mob")) {
      enemy->runAction(engine::sequence({engine::fadeOut(kEnemyFadeOnFlight), engine::removeSelf()}));
    }
    endOfBattle(battle::kContinueLabel, kEndBattle);
    return;
  }

  deleteTextBox();
  const int damage = culcHidame();
  BattleTurn turn;
  turn.schedule = &battle::kQuick;
  turn.lines[0] = tonzura ? "お前はとんずら！" : "お前は逃げ出した！";
  turn.effects[0] = 2;
  turn.lines[1] = formatText("っく！　【%s】も素早い！", name.c_str());
  turn.effects[1] = 3;
  battle::counterattack(turn, damage, true);
  playTurn(turn);
}
