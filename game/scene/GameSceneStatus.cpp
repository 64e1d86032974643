// SPDX-License-Identifier: MIT
// The status read-outs around the scene picture: money and souls, the day, the life
// numbers and bar cover, and the statistics and belongings. None is changed in place:
// every refresh removes its nodes and builds them again from the saved run.
#include <cmath>
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/scene/GameScene.h"
#include "game/state/DungeonData.h"

using engine::Label;
using engine::Sprite;

namespace {
// Turns the numbers of the saved run into labels around the picture. readoutTexts formats the
// strings for money, souls, day and statistics, and each refresh takes the ones it needs, places
// them through readout and adds them under a name or tag by which the next refresh finds and
// removes them. The life read-outs stand apart: they take the life from their caller and only the
// maximum from DungeonData.
constexpr int kReadoutZ = 1000;
// Below kReadoutZ, so the life numbers stay in front of the cover that slides over the bar.
constexpr int kDamageBarZ = 46;
// The tags from first to last must be consecutive and follow the order in which
// refreshStatusLabels adds its nodes, since that function counts through them both to remove and
// to add.
constexpr int kStatusFirstTag = kJobCaptionTag;
constexpr int kStatusLastTag = kKeyIconTag;
constexpr float kBarLeft = 185.0f;
constexpr double kBarLength = 585.0;
constexpr engine::Vec2 kLeftMiddle{0, 0.5f};

constexpr const char* kNumberFont = "num-fnt.fnt";
constexpr const char* kSoulFont = "white-tamasi.fnt";
constexpr const char* kDayFont = "sou-f.fnt";
constexpr const char* kStatsFont = "stats-f.fnt";
constexpr const char* kNameFont = "weapon-f.fnt";

std::string num(int n) { return std::to_string(n); }

// A bitmap-font read-out, placed and scaled.
std::shared_ptr<Label> readout(const char* font, const std::string& text, engine::Vec2 at, float scale,
                               engine::Vec2 anchor = {0.5f, 0.5f}) {
  auto label = Label::createWithBMFont(font, text);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  label->setScale(scale);
  return label;
}
}  // namespace

// The values are matched to the fields of ReadoutTexts by position, so a new field needs its value
// at the same place here. Base and equipment values are shown side by side, not summed: base 12
// with a weapon of 5 reads "ATK: 12 + 5 ".
ReadoutTexts GameScene::readoutTexts() {
  const int weapon = DungeonData::getWeapon();
  const int armor = DungeonData::getArmor();
  return {num(DungeonData::getMoney()),
          num(DungeonData::getTamashi()),
          " " + num(DungeonData::getDay()) + " 日目",
          DungeonData::getJobName(DungeonData::getJob()),
          "Lv : " + num(DungeonData::getLv()),
          "ATK: " + num(DungeonData::getBaseATK()) + " + " + num(DungeonData::getWeaponAtk(weapon)) + " ",
          "DEF: " + num(DungeonData::getBaseDEF()) + " + " + num(DungeonData::getArmorDef(armor)) + " ",
          "LUK: " + num(DungeonData::getLuk()),
          "EXP: " + num(DungeonData::getEXP()),
          DungeonData::getWeaponName(weapon),
          DungeonData::getArmorName(armor),
          " : " + num(DungeonData::getElixor()),
          " : " + num(DungeonData::getKey())};
}

// The four calls replace separate nodes, so their order does not matter.
void GameScene::refreshAll() {
  refreshMoneyAndKakeraBar();
  showLife(DungeonData::getNowHP());
  refreshStatusLabels();
  refreshSouLabel();
}

void GameScene::refreshMoneyAndKakeraBar() {
  // Money and souls are added together, so finding the first means both are there.
  if (getChildByName(kMoneyName)) {
    removeChildByName(kMoneyName);
    removeChildByName(kSoulsName);
  }
  const ReadoutTexts t = readoutTexts();
  addChild(readout(kNumberFont, t.money, {70, 579}, 1.05f, kLeftMiddle), kReadoutZ, kMoneyName);
  addChild(readout(kSoulFont, t.souls, {860, 579}, 1.05f, kLeftMiddle), kReadoutZ, kSoulsName);
}

// Draws the day counter; the number of souls belongs to refreshMoneyAndKakeraBar.
void GameScene::refreshSouLabel() {
  removeChildByName(kDayName);
  auto day = readout(kDayFont, readoutTexts().day, {885, 528}, 1.1f);
  day->setOpacity(210);
  addChild(std::move(day), kReadoutZ, kDayName);
}

// Moves only the bar's cover to the stored life; the life number keeps the text it had.
void GameScene::refreshDamageBar() { showLifeBar(DungeonData::getNowHP()); }

// The number and the bar get the same value, which need not be the stored life.
void GameScene::showLife(int life) {
  showLifeLabel(life);
  showLifeBar(life);
}

void GameScene::showLifeLabel(int life) {
  removeChildByName(kLifeName);
  const std::string text = " " + num(life) + " / " + num(DungeonData::getMaxHP()) + " ";
  addChild(readout(kNumberFont, text, {visibleSize.width * 0.5f, 531}, 1.1f), kReadoutZ, kLifeName);
}

void GameScene::showLifeBar(int life) {
  removeChildByName(kDamageBarName);
  const int maximum = DungeonData::getMaxHP();
  // A broken save with no maximum shows an empty bar rather than dividing by zero.
  const float ratio = maximum > 0 ? static_cast<float>(life) / static_cast<float>(maximum) : 0.0f;
  // The cover's left edge marks the end of the visible bar. With 30 of 40 life, 0.75 * 585 =
  // 438.75 is cut to 438 and the edge stands at 185 + 438 = 623; at full life it stands at 770,
  // and at zero at 185, over the whole bar.
  const double offset = std::trunc(static_cast<double>(ratio) * kBarLength);
  auto cover = Sprite::create("damagebar.png");
  cover->setAnchorPoint(kLeftMiddle);
  cover->setPosition(kBarLeft + static_cast<float>(offset), 533);
  addChild(std::move(cover), kDamageBarZ, kDamageBarName);
}

void GameScene::refreshStatusLabels() {
  // The key count stands for the whole set, as all the nodes are built in one go; on the first
  // build there is nothing to remove.
  if (getChildByTag(kKeyCountTag)) {
    for (int tag = kStatusFirstTag; tag <= kStatusLastTag; ++tag) removeChildByTag(tag);
  }
  const ReadoutTexts t = readoutTexts();
  int tag = kStatusFirstTag;
  // Each call takes the next tag, so the order of the calls below decides which tag a label gets.
  // A label added or moved here needs the same change in the tag list.
  auto add = [&](std::shared_ptr<Label> label) { addChild(std::move(label), kReadoutZ, tag++); };

  add(readout(kStatsFont, "JOB : ", {10, 137}, 1.05f, kLeftMiddle));
  add(readout(kNameFont, t.job, {75, 137}, 1.2f, kLeftMiddle));
  add(readout(kStatsFont, t.level, {20, 170}, 1.2f, kLeftMiddle));
  add(readout(kStatsFont, t.attack, {15, 102}, 1.0f, kLeftMiddle));
  add(readout(kStatsFont, t.defence, {15, 74}, 1.0f, kLeftMiddle));
  add(readout(kStatsFont, t.luck, {15, 46}, 1.0f, kLeftMiddle));
  add(readout(kStatsFont, t.exp, {15, 18}, 1.0f, kLeftMiddle));
  add(readout(kStatsFont, "WEAPON :", {760, 175}, 0.82f, kLeftMiddle));
  // Weapon and armour names are centred on x = 860, so names of different lengths spread evenly to
  // both sides, while the left-anchored texts grow to the right.
  add(readout(kNameFont, t.weapon, {860, 150}, 1.0f));
  add(readout(kStatsFont, "ARMOR :", {760, 115}, 0.82f, kLeftMiddle));
  add(readout(kNameFont, t.armor, {860, 90}, 1.0f));
  add(readout(kStatsFont, t.elixirs, {789, 35}, 1.1f, kLeftMiddle));
  add(readout(kStatsFont, t.keys, {860, 35}, 1.1f, kLeftMiddle));

  // Goes on with the same counter: after 13 labels the two icons take first + 13 and first + 14.
  // The last must equal kStatusLastTag, or the removal loop would leave an icon behind at each
  // refresh.
  auto icon = [&](const char* frame, engine::Vec2 at, float scale) {
    auto sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(at);
    sprite->setScale(scale);
    addChild(std::move(sprite), kReadoutZ, tag++);
  };
  icon("elixor", {780, 35}, 1.0f);
  icon("key", {860, 35}, 1.1f);
}
