// What scenes hand out: money, elixirs, magic keys, chest weapons and armours, and
// dark fragments. Each plays its sound, updates the saved run and its read-out, and
// the items say what happened. Weapons and armours are only offered here; the
// chest's equip scenes put them on.
#include <string>

#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "game/screens/GameScene.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"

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

void GameScene::addMoney(int n) {
  playSound("se_coin.mp3");
  DungeonData::setMoney(engine::satAdd(DungeonData::getMoney(), n));
  refreshMoneyAndKakeraBar();
}

void GameScene::payMoney(int price) { addMoney(engine::satSub(0, price)); }

void GameScene::oneElixorGet() {
  playSound("se_bin.mp3");
  if (DungeonData::getElixor() < DungeonData::kMaxElixir) {
    setTextBox("エリクサーを手に入れた！");
    DungeonData::setElixor(DungeonData::getElixor() + 1);
    refreshStatusLabels();
  } else {
    setTextBox("エリクサーだ……！^だが残念、これ以上持つことはできない。");
  }
}

void GameScene::oneKeyGet() {
  playSound("se_key.mp3");
  if (DungeonData::getKey() < DungeonData::kMaxKey) {
    DungeonData::setKey(DungeonData::getKey() + 1);
    refreshStatusLabels();
    setTextBox("これは……【魔法の鍵】だ。^あらゆるものの錠前を開けられるという。^^お前はそれをポケットに押し込んだ…。");
  } else {
    setTextBox(
        "これは……【魔法の鍵】だ！^あらゆるものの錠前を開けられるという。^だが、これ以上は持っていても仕方あるまい。^"
        "お前はそれを投げ捨てた。");
  }
}

void GameScene::goWeaponGet(int declineCode) {
  playSound("se_soubi.mp3");
  const int item = drawChestItem();
  setTextBox("開けると中には武器が入っていた。^これは……【" + DungeonData::getWeaponName(item) +
             "】……！^だが強いか弱いかはよくわからない……。");
  engine::Preferences::shared().setInt("アイテム", item);
  setButtons({{2, "装備する", kEquipWeaponScene}, {6, "装備しない", declineCode}});
}

void GameScene::goArmorGet(int declineCode) {
  playSound("se_soubi.mp3");
  const int item = drawChestItem();
  setTextBox("開けると中には防具が入っていた。^これは……【" + DungeonData::getArmorName(item) +
             "】……！^だが強いか弱いかはよくわからない……。");
  engine::Preferences::shared().setInt("アイテム", item);
  setButtons({{2, "装備する", kEquipArmorScene}, {6, "装備しない", declineCode}});
}

void GameScene::addKakera(int n) {
  playSound("se_kakera.mp3");
  setTextBox("【闇の欠片】を " + std::to_string(n) +
             " つ手に入れた。^手に乗せると同時、その欠片は淡い光を放つ。^輝く霧となってこの闇に溶けていった。");
  DungeonData::addTamashi(n);
  refreshMoneyAndKakeraBar();
}
