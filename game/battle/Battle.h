// SPDX-License-Identifier: MIT
// A battle on the adventure screen: its start, the commands and the turns they
// produce, and the battle's own drawing. Free functions over GameScene's scene API;
// the numbers and rules they share are in BattleRules.h.
#pragma once

#include <string>

class GameScene;
struct BattleTurn;

// ---------------- start (BattleStart.cpp) ----------------
void BattleStart(GameScene& g, int monster, int returnCode);
[[nodiscard]] int getMonster();

// ---------------- commands and turns (BattleFlow.cpp, BattleSkills.cpp) ----------------
// A turn is resolved and stored at the press, then replayed line by line.
void battle(GameScene& g, int code);
void normalAttack(GameScene& g);
void drinkElixir(GameScene& g);
void flee(GameScene& g, int code);
void jobSkill(GameScene& g, int code);
void weaponSkill(GameScene& g, int code);
void playTurn(GameScene& g, const BattleTurn& turn);
// The reward line of a defeated enemy as line 3, with its step effect and end buttons.
void addReward(GameScene& g, BattleTurn& turn, bool afterDefeatLine);
[[nodiscard]] std::string DefeatBoss(GameScene& g, int unused);

// ---------------- damage (BattleDamage.cpp) ----------------
[[nodiscard]] int culcBaseDMG();
[[nodiscard]] int culcHidame();

// ---------------- the four lines of a turn (BattleSteps.cpp) ----------------
void battleTurn0(GameScene& g, float dt);
void battleTurn1(GameScene& g, float dt);
void battleTurn2(GameScene& g, float dt);
void battleTurn3(GameScene& g, float dt);
// The one button that ends the battle, shown at once and stored; cancels the pending buttonWait2.
void endOfBattle(GameScene& g, const std::string& label, int code);
// The same, shown by a line of a turn: the press that played the turn stored its end
// already, so the line writes nothing (a rare enemy's fall shows 旅を続ける before the
// farewell that ends with やった！, and the store keeps the end the turn comes to).
void showEndOfBattle(GameScene& g, const std::string& label, int code);

// ---------------- screen (BattleScreen.cpp) ----------------
void setBattleButtonRefresh(GameScene& g);
void setBattleButtons(GameScene& g, std::string l0, int c0, std::string l1, int c1, std::string l2, int c2,
                      std::string l3, int c3, std::string l4, int c4, std::string l5, int c5, std::string l6, int c6,
                      std::string l7, int c7);
void setBattleBackSprite(GameScene& g, const std::string& file);
// The battle's background, the enemy picture and its smoke (battle start and resume).
void drawBattleStage(GameScene& g, const std::string& file);
// The stage of a battle left mid-fight, drawn again when the run resumes.
void redrawBattleStage(GameScene& g);
void MakeBattleText(GameScene& g, int line);
