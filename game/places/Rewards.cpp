// SPDX-License-Identifier: MIT
// What scenes hand out: money, elixirs, magic keys, chest weapons and armours, and
// souls. Each plays its sound, updates the saved run and its read-out, and
// the items say what happened. Weapons and armours are only offered here; the
// chest's equip scenes put them on.
#include "game/places/Rewards.h"

#include <string>

#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/scene/GameScene.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"

namespace {
constexpr int kEquipArmorScene = 2011;
constexpr int kEquipWeaponScene = 2012;
constexpr int kFirstItem = 1;
constexpr int kLastItem = 99;
constexpr int kRareOneIn = 15;  // one chest in this many holds a better item
constexpr int kRareBonus = 10;

// The item a chest holds today: mostly around the day, now and then ten better.
int drawChestItem() {
  const long q = randomDraw() % kRareOneIn;
  const int day = DungeonData::getDay();
  const long v = randomDraw();
  const long item = q != 0 ? day + v % 4 : day + v % 3 + kRareBonus;
  if (item < kFirstItem) return kFirstItem;
  if (item > kLastItem) return kLastItem;
  return static_cast<int>(item);
}
}  // namespace

void addMoney(GameScene& g, int n) {
  g.playSound("se_coin.mp3");
  DungeonData::setMoney(engine::satAdd(DungeonData::getMoney(), n));
  g.refreshMoneyAndKakeraBar();
}

void payMoney(GameScene& g, int price) { addMoney(g, engine::satSub(0, price)); }

void oneElixorGet(GameScene& g) {
  g.playSound("se_bin.mp3");
  if (DungeonData::getElixor() < DungeonData::kMaxElixir) {
    g.setTextBox("エリクサーを手に入れた！");
    DungeonData::setElixor(DungeonData::getElixor() + 1);
    g.refreshStatusLabels();
  } else {
    g.setTextBox("エリクサーだ……！^だが残念、これ以上持つことはできない。");
  }
}

void oneKeyGet(GameScene& g) {
  g.playSound("se_key.mp3");
  if (DungeonData::getKey() < DungeonData::kMaxKey) {
    DungeonData::setKey(DungeonData::getKey() + 1);
    g.refreshStatusLabels();
    g.setTextBox(
        "これは……【魔法の鍵】だ。^あらゆるものの錠前を開けられるという。^^お前はそれをポケットに押し込んだ…。");
  } else {
    g.setTextBox(
        "これは……【魔法の鍵】だ！^あらゆるものの錠前を開けられるという。^だが、これ以上は持っていても仕方あるまい。^"
        "お前はそれを投げ捨てた。");
  }
}

void goWeaponGet(GameScene& g, int declineCode) {
  g.playSound("se_soubi.mp3");
  const int item = drawChestItem();
  g.setTextBox("開けると中には武器が入っていた。^これは……【" + DungeonData::getWeaponName(item) +
               "】……！^だが強いか弱いかはよくわからない……。");
  engine::Preferences::shared().setInt(storekey::kChestItem, item);
  g.setButtons({{2, "装備する", kEquipWeaponScene}, {6, "装備しない", declineCode}});
}

void goArmorGet(GameScene& g, int declineCode) {
  g.playSound("se_soubi.mp3");
  const int item = drawChestItem();
  g.setTextBox("開けると中には防具が入っていた。^これは……【" + DungeonData::getArmorName(item) +
               "】……！^だが強いか弱いかはよくわからない……。");
  engine::Preferences::shared().setInt(storekey::kChestItem, item);
  g.setButtons({{2, "装備する", kEquipArmorScene}, {6, "装備しない", declineCode}});
}

void addKakera(GameScene& g, int n) {
  g.playSound("se_kakera.mp3");
  g.setTextBox("【闇の欠片】を " + std::to_string(n) +
               " つ手に入れた。^手に乗せると同時、その欠片は淡い光を放つ。^輝く霧となってこの闇に溶けていった。");
  DungeonData::addTamashi(n);
  g.refreshMoneyAndKakeraBar();
}
