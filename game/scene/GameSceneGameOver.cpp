// SPDX-License-Identifier: MIT
// The end of a run, by death or retirement: the saved run is closed for good, the
// days survived are offered as the best record, and the screen is cleared for the
// game over picture with its two buttons (the title, and recommended applications).
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Preferences.h"
#include "engine/Sprite.h"
#include "game/scene/GameScene.h"
#include "game/state/HallOfFame.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"

namespace {
constexpr int kVeilZ = 1000;
constexpr int kGameOverLayerZ = 0;
constexpr int kGameOverBackZ = 100;
constexpr int kGameOverMenuZ = 101;
constexpr int kDaysLabelZ = 1000;
constexpr float kSlide = 100;
constexpr double kVeilFadeSeconds = 2.0;
constexpr double kLayerSlideSeconds = 2.2;
constexpr double kBackSlideSeconds = 6.0;
constexpr double kGateClosedSeconds = 1.9;
constexpr double kDaysLabelPause = 1.0;
constexpr double kDaysLabelFade = 2.5;
constexpr int kDaysLabelOpacity = 200;
constexpr float kRunRowSize = 26;
constexpr float kRunRowBelow = 52;
constexpr float kRunRowMargin = 16;
}  // namespace

void GameScene::gameover() {
  touchable = false;
  deleteRoulet();

  // In the same event as the end of the run: a kill before it ends replays this press.
  HallOfFame::recordEnd(false);
  auto& prefs = engine::Preferences::shared();
  prefs.setBool(storekey::kContinue, false);
  prefs.flush();

  playSound("se_ketei.mp3");
  // A scene's music change still under way (its fade-out and the pending start of the
  // new track) would silence or replace the dead march: it ends here.
  cancelMusicChange();
  auto& audio = engine::Director::instance().audio();
  audio.setMusicVolume(getVolume());
  audio.playMusic("bgm_dead.mp3", false);

  removeAllChildren();

  const float w = visibleSize.width;
  const float h = visibleSize.height;
  auto veil = engine::Sprite::create("blackBack.png");
  veil->setPosition(w / 2, h / 2);
  addChild(std::move(veil), kVeilZ)->runAction(engine::fadeOut(kVeilFadeSeconds));

  auto layer = std::make_shared<engine::Layer>();
  auto back = engine::Sprite::create("bg_gameover.jpg");
  back->setPosition(w / 2, h / 2);
  layer->addChild(std::move(back), kGameOverBackZ)->runAction(engine::moveBy(kBackSlideSeconds, {kSlide, 0}));

  auto menu = engine::Menu::create();
  auto listener = [this](engine::MenuItem* sender) { buttonListener(sender); };
  auto adList = engine::MenuItemImage::create("btn_goosu.png", "btn_goosu_p.png", listener);
  adList->setPosition(810, 130);
  menu->addItem(std::move(adList))->setTag(kAdListTag);
  auto toTitle = engine::MenuItemImage::create("btn_gotitle.png", "btn_gotitle_p.png", listener);
  toTitle->setPosition(730, 40);
  menu->addItem(std::move(toTitle))->setTag(kToTitleTag);
  layer->addChild(std::move(menu), kGameOverMenuZ);

  // The picture slides in from the left while the veil lifts.
  layer->setPosition(-kSlide, 0);
  addChild(std::move(layer), kGameOverLayerZ)->runAction(engine::moveBy(kLayerSlideSeconds, {kSlide, 0}));

  scheduleOnce([this] { setTouchableTrue2(0); }, kGateClosedSeconds, "setTouchableTrue2");

  DungeonData::setRecord(DungeonData::getDay());

  auto days = engine::Label::createWithTTF("存命日数…… " + std::to_string(DungeonData::getDay()) + " 日", kFont, 35);
  days->setPosition(w / 2 - 300, h / 2);
  days->setOpacity(0);
  addChild(std::move(days), kDaysLabelZ)
      ->runAction(
          engine::sequence({engine::delay(kDaysLabelPause), engine::fadeTo(kDaysLabelFade, kDaysLabelOpacity)}));

  // Under the days, this run's row of the hall of fame: how it ended, the fragments won.
  const std::vector<HallOfFame::Entry> records = HallOfFame::entries();
  if (records.empty()) return;
  const HallOfFame::Entry& run = records.back();
  auto row = engine::Label::createWithTTF(HallOfFame::endingText(run) + "  欠片 " + std::to_string(run.souls), kFont,
                                          kRunRowSize);
  row->setPosition(w / 2 - 300, h / 2 - kRunRowBelow);
  // Centred under the days, and smaller rather than past the screen's left edge.
  const float room = 2 * (w / 2 - 300 - kRunRowMargin);
  if (row->contentSize().width > room) row->setScale(room / row->contentSize().width);
  row->setOpacity(0);
  addChild(std::move(row), kDaysLabelZ)
      ->runAction(
          engine::sequence({engine::delay(kDaysLabelPause), engine::fadeTo(kDaysLabelFade, kDaysLabelOpacity)}));
}
