// SPDX-License-Identifier: MIT
// What the battle tests share: a character on a chosen day, a battle started against a
// monster shaped for the case, the clock run to a moment of the turn, and the draws of
// the common rolls spelled out.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/Preferences.h"
#include "game/battle/Battle.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "tests/support/GameHarness.h"

using Lines = std::array<std::string, 4>;
using Labels = std::array<std::string, 8>;
using Codes = std::array<int, 8>;
using Draws = std::vector<long>;

inline constexpr int kWolf = 0;  // ウルフ: HP 10, ATK 1, DEF 30, DEF2 0, type 0
inline const Labels kWaitLabels = {"――", "――", "――", "――", "――", "――", "――", "――"};
inline const Lines kNoLines = {"", "", "", ""};

// Six draws of the damage taken against an enemy of attack 2 (no cap, no day term):
// the four guard draws, the always-drawn one, and the day term.
inline Draws oneDamage() { return {0, 0, 0, 0, 0, 0}; }

// A normal attack with no weapon: the attack roll's 0/1, the damage taken (oneDamage),
// the first-strike roll and the critical roll.
inline Draws attackDraws(long first, long critical, long plusOne = 0) {
  Draws d{plusOne};
  for (long v : oneDamage()) d.push_back(v);
  d.push_back(first);
  d.push_back(critical);
  return d;
}

inline Draws join(std::initializer_list<Draws> parts) {
  Draws all;
  for (const Draws& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct BattleFixture : ::testing::Test {
  GameHarness h;
  double pressedAt = 0;

  void SetUp() override { h.prefs.setBool(storekey::kFirstGame, true); }

  // A new character on the given day, the opening fades and music settled.
  void start(int job = 0, int life = 20, int atk = 5, int def = 5, int luk = 5, int day = 1) {
    h.prefs.setBool(storekey::kContinue, false);  // a new run even when the test starts again
    h.newRun(job, life, atk, def, luk);
    DungeonData::setDay(day);
    h.advance(5);
  }
  // A battle against the monster; its attack is lowered to 2 so that it deals one
  // point through a defence of 5 with the draws of oneDamage().
  void fight(int monster = kWolf, int returnCode = kHub, int life = -1) {
    BattleStart(*h.game, monster, returnCode);
    DungeonData::setNowMonsterATK(2);
    if (life >= 0) DungeonData::setNowMonsterHP(life);
    h.advance(2);  // the battle music has started
  }
  // Presses choice button 1..8 and remembers when.
  bool press(int button) {
    pressedAt = h.now();
    return h.choose(button);
  }
  // Runs the clock to the given time after the last press.
  void at(double seconds) { h.advance(pressedAt + seconds - h.now()); }

  // Time after the press at which the effect was last played, or -1.
  double playedAt(const std::string& file) const {
    double when = -1;
    for (const auto& e : h.audio.events()) {
      if (e.kind == engine::AudioEvent::Kind::Effect && e.file == file && e.time >= pressedAt - 1e-9)
        when = e.time - pressedAt;
    }
    return when;
  }
  [[nodiscard]] int committedInt(const std::string& key) const {
    const auto it = h.store->committed.find(key);
    return it == h.store->committed.end() ? 0 : std::get<int>(it->second);
  }
  [[nodiscard]] std::string committedString(const std::string& key) const {
    const auto it = h.store->committed.find(key);
    return it == h.store->committed.end() ? "" : std::get<std::string>(it->second);
  }
};
