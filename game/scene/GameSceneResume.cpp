// Three services beside the scenes of the adventure screen: rebuilding the last screen
// from the scene snapshot when a run is continued, the settings panel behind the gear,
// and the seven help pages.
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
#include "game/state/DungeonData.h"
#include "game/state/Store.h"
#include "game/state/StoreKeys.h"

using engine::Preferences;
using engine::Sprite;

namespace {
// Settings panel: it lies 1500 points above the screen, and the layer moves down to it.
constexpr float kPanelLift = 1500;
constexpr engine::Color3 kPanelTextColor{40, 40, 40};
constexpr float kPanelEntryScale = 0.7f;
constexpr float kLanguageRowScale = 0.4f;
}  // namespace

// ---------------------------------------------------------------- resume

void GameScene::load() {
  engine::log("load -start");
  const float w = visibleSize.width;
  const float h = visibleSize.height;

  if (prefs().getBool(storekey::kBattle)) {
    engine::log("load -isBattle");
    removeChildByTag(kSubTag);
    if (sceneRoutes().battleStage) sceneRoutes().battleStage(*this);
    refreshFade(0, 0);
    playBattleBGM();

    removeButtonLabels();
    makeButtonLabels(readStoredButtons(storekey::kBattleCaption, storekey::kBattleCode), false);
    setTextBox2(DungeonData::getNowBattleText());
    // The enemy had already fallen when the run was left.
    if (DungeonData::getNowMonsterHP() <= 0) removeChildByName(kEnemyName);
    engine::log("load -end");
    return;
  }

  engine::log("load -isNotBattle");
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
  engine::log("load -end");
}

// ---------------------------------------------------------------- settings

void GameScene::runSetting() {
  // One panel at a time: the layer must never be moved down twice.
  if (getChildByName(kPanelName)) return;
  const float w = visibleSize.width;
  auto panel = Sprite::create("caution.png");
  panel->setPosition(w / 2, visibleSize.height / 2 + kPanelLift);
  addChild(std::move(panel), 1, kPanelName);

  const int audible = engine::truncToInt((1.0 - static_cast<double>(prefs().getFloat(storekey::kVolume))) * 100.0);
  struct Entry {
    int tag;
    std::string text;
    engine::Vec2 at;
    float scale;
  };
  std::vector<Entry> entries = {
      {kContinueTag, "ゲームを続ける", {w / 2, 1970}, kPanelEntryScale},
      {kHelpTag, "ヘルプ", {w / 2, 1790}, kPanelEntryScale},
      {kVolumeTag, "音量 : " + std::to_string(audible), {w / 2, 1710}, kPanelEntryScale},
      {kQuitTag, "ゲーム終了", {w / 2, 1630}, kPanelEntryScale},
  };
  // The language row sits small beside the last entry, after every other one, so the
  // entries keep their keys and their order.
  if (languageMenu().caption)
    entries.push_back({kLanguageTag, languageMenu().caption(), {w / 2 + 190, 1630}, kLanguageRowScale});
  auto menu = engine::Menu::create();
  menu->setPosition(0, 0);
  for (const auto& e : entries) {
    auto label = engine::Label::createWithTTF(e.text, kFont, 50);
    label->setColor(kPanelTextColor);
    auto item = engine::MenuItemLabel::create(std::move(label),
                                              [this](engine::MenuItem* sender) { buttonListener(sender); });
    item->setScale(e.scale);
    item->setPosition(e.at);
    item->setTag(e.tag);
    menu->addItem(std::move(item));
  }
  addChild(std::move(menu), 100, kPanelMenuTag);
  setPosition(position() + engine::Vec2{0, -kPanelLift});
  // The back key does what ゲームを続ける does.
  engine::Director::instance().openOverlay(
      {getChildByName(kPanelName)->shared_from_this(), [this] { settingEntry(kContinueTag); },
       [this](const engine::MenuItem* item) { return item->parent() == getChildByTag(kPanelMenuTag); }});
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
    case kVolumeTag: {
      playSound("se_button.mp3");
      closeSetting();
      // The audible volume goes 100 -> 50 -> 0 -> 100.
      const float audible = 1.0f - prefs().getFloat(storekey::kVolume);
      float next = 0.0f;
      if (audible == 1.0f)
        next = 0.5f;
      else if (audible == 0.5f)
        next = 1.0f;
      prefs().setFloat(storekey::kVolume, next);
      auto& audio = engine::Director::instance().audio();
      audio.setMusicVolume(1.0f - next);
      audio.setEffectsVolume(1.0f - next);
      runSetting();
      break;
    }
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
  engine::log("TAG_NUM is : %d", tag);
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
