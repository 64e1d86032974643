// SPDX-License-Identifier: MIT
// Three services beside the scenes of the adventure screen: rebuilding the last screen
// from the scene snapshot when a run is continued, the settings panel behind the gear,
// and the seven help pages.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Preferences.h"
#include "engine/Saturate.h"
#include "engine/Sprite.h"
#include "game/scene/AppCCloudPlugin.h"
#include "game/scene/GameScene.h"
#include "game/scene/SceneRoutes.h"
#include "game/scene/LanguageMenu.h"
#include "game/scene/ListPanel.h"
#include "game/scene/Settings.h"
#include "game/state/DungeonData.h"
#include "game/state/Store.h"
#include "game/state/StoreKeys.h"

using engine::Preferences;
using engine::Sprite;

namespace {
// Settings panel: it lies 1500 points above the screen, and the layer moves down to it.
constexpr float kPanelLift = 1500;
constexpr engine::Color3 kPanelTextColor{40, 40, 40};
// The parchment's two lines lie 210 points above and below its centre; the rows are
// placed clear of the text box's top edge behind the panel (at 188, moved out of view).
constexpr float kRowsTop = 190;
constexpr float kRowStep = 40;
// The rows never reach below the parchment's lower line: past ten rows they close up.
constexpr float kRowsSpan = 360;
constexpr float kRowScale = 0.56f;

// Every control, for the window and the terminal.
std::shared_ptr<ListPanel> controlsPanel() {
  std::vector<ListPanel::Line> lines = {
      {"選択肢 1〜8 …… 数字キー 1〜8／クリック／端末では 1〜8", false},
      {"項目を選ぶ …… 矢印キー・Tab／十字キー・左スティック", false},
      {"決定 …… Enter・Space／Aボタン", false},
      {"戻る …… Esc／右クリック／Bボタン／端末では back", false},
      {"設定の値 …… 左右キー／十字キーの左右／決定で次の値", false},
      {"ヘルプ …… F1／Backボタン／端末では 設定 から", false},
      {"設定 …… F2・Menuキー／歯車／Startボタン／端末では 設定", false},
      {"文章の履歴 …… H／ホイール上／Yボタン／端末では history", false},
      {"ステータス …… 端末では status", false},
      {"全画面 …… F11・Alt+Enter", false},
      {"スクリーンショット …… F12", false},
  };
  return ListPanel::create("操作一覧", std::move(lines), "", false, nullptr);
}
}  // namespace

// ---------------------------------------------------------------- resume

void GameScene::load() {
  engine::trace("load -start");
  const float w = visibleSize.width;
  const float h = visibleSize.height;

  if (prefs().getBool(storekey::kBattle)) {
    engine::trace("load -isBattle");
    removeChildByTag(kSubTag);
    if (sceneRoutes().battleStage) sceneRoutes().battleStage(*this);
    refreshFade(0, 0);
    playBattleBGM();

    removeButtonLabels();
    makeButtonLabels(readStoredButtons(storekey::kBattleCaption, storekey::kBattleCode), false);
    setTextBox2(DungeonData::getNowBattleText());
    // The enemy had already fallen when the run was left.
    if (DungeonData::getNowMonsterHP() <= 0) removeChildByName(kEnemyName);
    engine::trace("load -end");
    return;
  }

  engine::trace("load -isNotBattle");
  refreshFade(prefs().getInt(storekey::kBlackCurtain), prefs().getInt(storekey::kWhiteCurtain));

  deleteTextBox();
  std::array<std::string, 4> lines;
  for (int i = 0; i < 4; ++i) lines[i] = prefs().getString(storekey::indexed(storekey::kTextLine, i));
  makeTextLines(lines);

  removeButtonLabels();
  makeButtonLabels(readStoredButtons(storekey::kCaption, storekey::kCode), true);
  placeChoice = prefs().getBool(storekey::kPlaceChoice);

  setBGM(prefs().getInt(storekey::kMusic));

  // The screen starts with no picture names, so both pictures are drawn afresh.
  setBackSprite(prefs().getString(storekey::kBackPicture));
  setSubSprite(prefs().getString(storekey::kSubPicture));

  const int chest = prefs().getInt(storekey::kChest);
  if (chest == storekey::kChestOpen || chest == storekey::kChestClosed) {
    auto box = Sprite::create(chest == storekey::kChestOpen ? "hako_o.png" : "hako_c.png");
    box->setPosition(w / 2, h / 2 + 60);
    addChild(std::move(box), kChestZ, kChestName);
  }

  const int chambers = prefs().getInt(storekey::kChambersLeft);
  if (chambers != storekey::kNoRevolverGame) setRoulet(chambers);
  engine::trace("load -end");
}

// ---------------------------------------------------------------- settings

void GameScene::runSetting() {
  // One panel at a time: the layer must never be moved down twice.
  if (getChildByName(kPanelName)) return;
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  auto panel = Sprite::create("caution.png");
  panel->setPosition(w / 2, h / 2 + kPanelLift);
  addChild(std::move(panel), 1, kPanelName);

  // The rows run down the parchment from under its top line, one row height apart, so
  // one more row goes below the others.
  const std::vector<settings::Row> rows = settings::rows();
  const float top = h / 2 + kPanelLift + kRowsTop;
  const float step =
      rows.size() > 1 ? std::min(kRowStep, kRowsSpan / static_cast<float>(rows.size() - 1)) : kRowStep;
  auto menu = engine::Menu::create();
  menu->setPosition(0, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const settings::Row& row = rows[i];
    auto label = engine::Label::createWithTTF(row.caption, kFont, 50);
    label->setColor(kPanelTextColor);
    auto item = engine::MenuItemLabel::create(std::move(label),
                                              [this](engine::MenuItem* sender) { buttonListener(sender); });
    item->setScale(kRowScale);
    item->setPosition(w / 2, top - step * static_cast<float>(i));
    item->setTag(row.tag);
    if (row.slider) {
      const int tag = row.tag;
      item->setAdjust([this, tag](int direction) { settingChanged(tag, direction); });
    }
    menu->addItem(std::move(item));
  }
  addChild(std::move(menu), 100, kPanelMenuTag);
  setPosition(position() + engine::Vec2{0, -kPanelLift});
  // The back key does what ゲームを続ける does.
  engine::Director::instance().openOverlay(
      {getChildByName(kPanelName)->shared_from_this(), [this] { settingEntry(kContinueTag); },
       [this](const engine::MenuItem* item) { return item->parent() == getChildByTag(kPanelMenuTag); }});
}

void GameScene::settingChanged(int tag, int step) {
  if (!settings::change(tag, step)) return;
  playSound("se_button.mp3");
  closeSetting();
  applySettings();
  runSetting();
}

void GameScene::applySettings() {
  auto& audio = engine::Director::instance().audio();
  audio.setMusicVolume(getVolume());
  for (const char* name : kTextNames)
    if (auto* line = dynamic_cast<engine::Label*>(getChildByName(name))) fitTextLine(*line);
}

void GameScene::closeSetting() {
  if (!getChildByName(kPanelName)) return;
  removeChildByName(kPanelName);
  removeChildByTag(kPanelMenuTag);
  setPosition(position() + engine::Vec2{0, kPanelLift});
}

void GameScene::settingEntry(int tag) {
  switch (tag) {
    case kContinueTag:
      playSound("se_pera.mp3");
      closeSetting();
      break;
    case kHelpTag:
      playSound("se_pera.mp3");
      closeSetting();
      runHelp();
      break;
    case kControlsTag:
      playSound("se_pera.mp3");
      closeSetting();
      ListPanel::show(this, controlsPanel());
      break;
    case kQuitTag:
      AppCCloudPlugin::Ad::showCutinFinish();
      break;
    case kLanguageTag:
      if (!languageMenu().next) break;
      playSound("se_button.mp3");
      closeSetting();
      prefs().setString(storekey::kLanguage, languageMenu().next());
      runSetting();
      break;
    default:
      settingChanged(tag, 0);
      break;
  }
}

// ---------------------------------------------------------------- help

void GameScene::runHelp() {
  helpPage = 1;
  touchable = false;
  auto base = Sprite::create("help_base.png");
  base->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(std::move(base), kHelpBaseTag, kHelpBaseTag);
  remakeHelp();
  // The back key closes the pages as the last page's button does.
  engine::Director::instance().openOverlay(
      {getChildByTag(kHelpBaseTag)->shared_from_this(),
       [this] {
         playSound("se_pera.mp3");
         closeHelp();
       },
       [this](const engine::MenuItem* item) { return item->parent() == getChildByTag(kHelpMenuTag); }});
}

void GameScene::closeHelp() {
  for (int t : {kHelpBaseTag, kHelpPageTag, kHelpMenuTag}) removeChildByTag(t);
  touchable = true;
  prefs().setBool(storekey::kFirstGame, true);
}

void GameScene::remakeHelp() {
  if (getChildByTag(kHelpPageTag)) {
    removeChildByTag(kHelpPageTag);
    removeChildByTag(kHelpMenuTag);
  }
  const float w = visibleSize.width;
  const bool last = helpPage == kHelpPages;
  auto onPress = [this](engine::MenuItem* sender) { buttonListener2(sender); };
  auto next = engine::MenuItemImage::create(last ? "bt_sta.png" : "bt_next.png", last ? "bt_sta_p.png" : "bt_next_p.png",
                                            onPress);
  next->setTag(kHelpNextTag);
  next->setFocusFirst(true);
  next->setPosition(w / 2 + 200, 95);
  auto back = engine::MenuItemImage::create("bt_back.png", "bt_back_p.png", onPress);
  back->setTag(kHelpBackTag);
  back->setPosition(w / 2 - 200, 95);
  if (helpPage == 1) back->setOpacity(100);
  auto menu = engine::Menu::create();
  menu->setPosition(0, 0);
  menu->addItem(std::move(next));
  menu->addItem(std::move(back));
  addChild(std::move(menu), kHelpMenuTag, kHelpMenuTag);

  auto page = Sprite::create("help" + std::to_string(helpPage) + ".png");
  page->setPosition(w / 2, visibleSize.height / 2 + 20);
  addChild(std::move(page), kHelpPageTag, kHelpPageTag);
}

void GameScene::buttonListener2(engine::MenuItem* sender) {
  if (!sender) return;
  const int tag = sender->tag();
  engine::trace("TAG_NUM is : %d", tag);
  if (tag == kHelpNextTag) {
    playSound("se_pera.mp3");
    if (helpPage >= kHelpPages) {
      closeHelp();
      return;
    }
    ++helpPage;
    remakeHelp();
  } else if (tag == kHelpBackTag) {
    if (helpPage <= 1) {
      playSound("se_boo.mp3");
      return;
    }
    playSound("se_pera.mp3");
    --helpPage;
    remakeHelp();
  }
}
