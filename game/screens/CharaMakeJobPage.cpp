// SPDX-License-Identifier: MIT
// Character creation's job page: the eight job pictures with their locks and soul
// costs, unlocking a job with souls (or the dialog saying there are too few), the soul
// balance, and sliding between this page and the main one.
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Preferences.h"
#include "engine/Sprite.h"
#include "game/scene/ScreenNotes.h"
#include "game/screens/CharaMakeScene2.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"

using engine::Director;
using engine::Label;
using engine::Sprite;

namespace {
constexpr const char* kSoulFont = "white-tamasi.fnt";
// Seconds a page takes to slide out of view, in either direction.
constexpr double kPageSlide = 0.2;
// The burst, the dialog (20000 to 20002) and the soul balance are children of this layer itself,
// where both pages sit at z 0, so they are drawn over whichever page is showing.
constexpr int kBurstZ = 30000;
constexpr int kDialogZ = 20000;
constexpr int kSoulZ = 50;
constexpr engine::Color3 kCautionColor{20, 20, 20};

constexpr float kCardScale = 0.75f;  // the job cards

// Slot s of the job page, four to a row.
engine::Vec2 slotPosition(int s, float width) {
  // At a width of 960 the columns are 240 apart, at x 120, 360, 600 and 840. Slot 5 has column 5 %
  // 4 = 1 and lies in the lower row, so it lands at (360, 130).
  return {120 + static_cast<float>(s % 4) * width / 4, s < 4 ? 360.0f : 130.0f};
}
}  // namespace

// Runs once from init and builds the part of the page that never changes. The pictures go in at z
// 5, under the slot menu at 6 and the locks at 50, so makeandremakeLock can replace those without
// touching them.
void CharaMakeScene2::makeSubLayer() {
  auto back = Sprite::create("titleback.jpg");
  back->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  jobLayer->addChild(std::move(back), 0);
  for (int s = 0; s < kSlots; ++s) {
    auto picture = Sprite::createWithSpriteFrameName(numbered("job", s));
    picture->setPosition(slotPosition(s, visibleSize.width));
    picture->setScale(kCardScale);
    jobLayer->addChild(std::move(picture), 5);
  }
}

// Slot 0 is open without asking the store. The cached flags feed both the locks drawn and the
// choice made on a tap, so this must run before makeandremakeLock and again after a flag is
// written.
void CharaMakeScene2::setCharaLock() {
  unlocked[0] = true;
  for (int s = 1; s < kSlots; ++s)
    unlocked[s] = engine::Preferences::shared().getBool(storekey::indexed(storekey::kJobUnlocked, s));
}

void CharaMakeScene2::makeandremakeLock() {
  // Everything the previous call added is taken out first, so that no tag is held twice. A slot
  // open at that time had no lock or cost, and on the first call none of these children exist yet.
  for (int s = 0; s < kSlots; ++s) {
    jobLayer->removeChildByTag(kLockTag + s);
    jobLayer->removeChildByTag(kCostTag + s);
    jobLayer->removeChildByTag(kCostBadgeTag + s);
  }
  jobLayer->removeChildByTag(kSlotMenuTag);

  auto menu = engine::Menu::create();
  // The frame of job 0 gives the size for all eight cards. Were it 200 high and the button image
  // 100, the button would be scaled by 0.75 * 200 / 100 = 1.5 and drawn 150 high, just as the card
  // is.
  const engine::Size card = Sprite::createWithSpriteFrameName(numbered("job", 0))->contentSize();
  for (int s = 0; s < kSlots; ++s) {
    const engine::Vec2 at = slotPosition(s, visibleSize.width);
    auto select = engine::MenuItemImage::create("select_off.png", "select_on.png",
                                                [this](engine::MenuItem* sender) { buttonListener(sender); });
    select->setPosition(at);
    // The frame is drawn round the whole card, so it (and the focus frame, which
    // follows the item) never runs through the job's name at the card's foot.
    select->setScaleX(kCardScale * card.width / select->contentSize().width);
    select->setScaleY(kCardScale * card.height / select->contentSize().height);
    // buttonListener gets the slot back by subtracting kSlotTag, so a tap on tag 7103 means slot
    // 3.
    select->setTag(kSlotTag + s);
    menu->addItem(std::move(select));
    // An open slot keeps only its button; the lock, badge and cost below are for closed ones.
    if (unlocked[s]) continue;

    auto lock = Sprite::createWithSpriteFrameName("lock");
    lock->setPosition(at);
    jobLayer->addChild(std::move(lock), 50, kLockTag + s);
    if (s >= kJobs) continue;  // slots 6 and 7 are pictures only, never for sale
    auto badge = Sprite::create("keppen.png");
    badge->setScale(0.5f);
    badge->setPosition(at.x - 50, at.y - 50);
    jobLayer->addChild(std::move(badge), 50, kCostBadgeTag + s);
    // The same getKakera value is what UnlockCharacterClick charges.
    auto cost = Label::createWithBMFont(kSoulFont, std::to_string(DungeonData::getKakera(s)));
    cost->setColor(engine::kWhite);
    cost->setScale(1.2f);
    cost->setAnchorPoint({0, 0});
    cost->setPosition(at.x - 20, at.y - 70);
    jobLayer->addChild(std::move(cost), 50, kCostTag + s);
  }
  jobLayer->addChild(std::move(menu), 6, kSlotMenuTag);
}

// The job page stands in place at once, and it is the main page that moves, 2000 to the right in
// 0.2 seconds, before being hidden.
void CharaMakeScene2::showJobPage() {
  playSe("se_button.mp3");
  onJobPage = true;
  mainLayer->runAction(engine::sequence({engine::moveBy(kPageSlide, {kPageOffset, 0}),
                                         engine::callFunc([this] { mainLayer->setVisible(false); })}));
  // If the player comes back here within 0.2 seconds of leaving, the old slide is still running on
  // this layer. Left alone, it would carry the page off and its last step would hide it.
  jobLayer->stopAllActions();
  // moveBy is relative, so the place must be reset, or each visit would start from where the last
  // slide ended.
  jobLayer->setPosition(0, 0);
  jobLayer->setVisible(true);
}

// The mirror of showJobPage, with the same reset of the layer coming in. The caller sets job
// beforehand, because updateJob at the end draws the pictures and rolls the numbers for it.
void CharaMakeScene2::returnMainLayer() {
  playSe("se_button.mp3");
  onJobPage = false;
  jobLayer->runAction(engine::sequence({engine::moveBy(kPageSlide, {kPageOffset, 0}),
                                        engine::callFunc([this] { jobLayer->setVisible(false); })}));
  mainLayer->stopAllActions();
  mainLayer->setPosition(0, 0);
  mainLayer->setVisible(true);
  updateJob();
}

// A closed slot takes two taps: the first pays and opens it but stays on this page, the second
// chooses the job. Slot 0 never gets here, since buttonListener handles it directly.
void CharaMakeScene2::UnlockCharacterClick(int slot) {
  engine::trace("unlock chara %d", slot);
  if (slot < 1 || slot >= kJobs) return;
  if (unlocked[slot]) {
    job = slot;
    returnMainLayer();
    return;
  }
  const int cost = DungeonData::getKakera(slot);
  // A balance equal to the cost is enough: 30 souls buy a job costing 30 and leave 0.
  if (DungeonData::getTamashi() < cost) {
    cautionNotAbleToUnlock(slot);
    return;
  }
  // The balance label is not redrawn here; the scheduled makeAndRemakeTamashi shows the new amount
  // within about a second.
  DungeonData::addTamashi(-cost);
  auto burst = Sprite::createWithSpriteFrameName("whiteburst");
  burst->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  burst->setScale(0);
  // Growing and fading run together for one second, then the sprite removes itself, so nothing
  // else has to clean it up.
  burst->runAction(engine::sequence(
      {engine::spawn({engine::scaleTo(1.0, 30.0f), engine::fadeOut(1.0)}), engine::removeSelf()}));
  addChild(std::move(burst), kBurstZ, kBurstName);
  playSe("se_open.mp3");
  engine::Preferences::shared().setBool(storekey::indexed(storekey::kJobUnlocked, slot), true);
  // The new flag is read back from the store before the rebuild; in the other order the slot would
  // be drawn locked again.
  setCharaLock();
  makeandremakeLock();
}

void CharaMakeScene2::cautionNotAbleToUnlock(int slot) {
  playSe("se_pera.mp3");
  // Stops buttonListener on both pages, and keeps the back key from leaving the job page, until
  // deleteDialog sets it again.
  touchable = false;
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  auto caution = Sprite::create("caution0.png");
  caution->setPosition(w / 2, h / 2);
  addChild(std::move(caution), kDialogZ, kCautionTag);

  // The label gives the full price of the slot, not the number of souls still lacking.
  auto cost = Label::createWithBMFont(kSoulFont, std::to_string(DungeonData::getKakera(slot)));
  cost->setColor(kCautionColor);
  cost->setPosition(w / 2, h / 2 - 20);
  cost->setName(kSoulsNeededName);
  addChild(std::move(cost), kDialogZ + 1, kCautionCostTag);

  // The close button calls deleteDialog directly. Through buttonListener it would be ignored, as
  // touchable is now false.
  auto close = engine::MenuItemSprite::create(Sprite::createWithSpriteFrameName("btn_x"),
                                              Sprite::createWithSpriteFrameName("btn_x_p"),
                                              [this](engine::MenuItem* sender) { deleteDialog(sender); });
  close->setPosition(w / 2 + 210, h / 2 + 110);
  close->setTag(kCautionCloseTag);
  auto menu = engine::Menu::create();
  menu->addItem(std::move(close));
  // This tag is used twice more: the overlay's test below accepts only items whose parent is this
  // menu, and deleteDialog removes the menu by it.
  addChild(std::move(menu), kDialogZ + 2, kCautionMenuTag);
  // The back key closes it, as its close button does.
  Director::instance().openOverlay(
      {getChildByTag(kCautionTag)->shared_from_this(), [this] { deleteDialog(nullptr); },
       [this](const engine::MenuItem* item) { return item->parent() == getChildByTag(kCautionMenuTag); }});
}

// Reached from the close button and from the back key, which passes null, so the sender must stay
// unused.
void CharaMakeScene2::deleteDialog(engine::MenuItem* /*sender*/) {
  playSe("se_pera.mp3");
  for (int tag : {kCautionTag, kCautionCostTag, kCautionMenuTag}) removeChildByTag(tag);
  touchable = true;
}

// Called once by init and then by the timer, with the argument ignored. The badge and number
// belong to this layer and not to a page, so they stay put while the pages slide.
void CharaMakeScene2::makeAndRemakeTamashi(float /*dt*/) {
  removeChildByTag(kSoulBadgeTag);
  removeChildByTag(kSoulLabelTag);
  const float w = visibleSize.width;
  auto badge = Sprite::create("keppen.png");
  badge->setPosition(w - 150, 550);
  badge->setScale(0.6f);
  addChild(std::move(badge), kSoulZ, kSoulBadgeTag);
  auto balance = Label::createWithBMFont(kSoulFont, "x " + std::to_string(DungeonData::getTamashi()));
  balance->setColor(engine::kWhite);
  // Anchored at its lower left corner, the text grows to the right with more digits and never runs
  // back over the badge.
  balance->setAnchorPoint({0, 0});
  balance->setPosition(w - 125, 531);
  balance->setName(kSoulsHeldName);
  addChild(std::move(balance), kSoulZ, kSoulLabelTag);
}
