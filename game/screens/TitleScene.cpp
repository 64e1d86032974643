// SPDX-License-Identifier: MIT
#include "game/screens/TitleScene.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "engine/Sprite.h"
#include "game/scene/AppCCloudPlugin.h"
#include "game/screens/CharaMakeScene2.h"
#include "game/scene/GameScene.h"
#include "game/screens/HallOfFamePanel.h"
#include "game/scene/ListPanel.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"
#include "game/scene/Settings.h"

using engine::Director;
using engine::Label;
using engine::Preferences;
using engine::Sprite;

namespace {
constexpr const char* kTitleMusic = "bgm_title.mp3";
constexpr const char* kMenuFont = "title-fnt.fnt";
constexpr double kSceneFade = 1.5;
constexpr float kEdgeMargin = 8;  // kept free between a title entry and the screen edge
constexpr int kTitleBackZ = 0;
constexpr int kTitleParticleZ = 1;
constexpr int kLogoZ = 3;
constexpr int kRecordZ = 1000;
constexpr int kMenuZ = 1000;
constexpr int kDialogVeilOpacity = 185;
constexpr int kDeletedZ = 999;
constexpr int kBackOpacity = 160;
constexpr int kMenuOpacity = 225;

// The logo's endless flicker: (seconds, opacity reached).
struct Flicker {
  double seconds;
  int opacity;
};
constexpr Flicker kLogoFlicker[] = {
    {0.2, 230},
    {2.3, 210},
    {0.3, 170},
    {0.4, 140},
    {0.8, 250},
    {0.5, 230},
    {0.2, 90},
    {0.6, 220},
};

void playSe(const char* file) { settings::playSound(file); }

// A record of 0 or less means that no run has been recorded yet.
std::string recordText(int record) {
  if (record <= 0) return "最高生存記録……  なし";
  return "最高記録……  " + std::to_string(record) + " 日間生存";
}
}  // namespace

std::shared_ptr<engine::Scene> TitleScene::createScene() {
  auto scene = engine::Scene::create();
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

// Returns null when init() fails; createScene() then hands back a scene without this layer.
std::shared_ptr<TitleScene> TitleScene::create() {
  auto layer = std::make_shared<TitleScene>();
  return layer->init() ? layer : nullptr;
}

bool TitleScene::init() {
  if (!Layer::init()) return false;
  Director& director = Director::instance();
  director.audio().setMusicVolume(settings::musicLevel());
  // Must be read before makeBackGround() and makeMenu(), which place everything from it.
  visibleSize = director.visibleSize();
  touchable = true;

  // Clears the listeners first and adds this screen's own afterwards; the other way round the back
  // key listener would be removed at once.
  director.removeAllEventListeners();
  director.addKeyboardListener(1, [this](int code) { onKeyPressed(code); }, this);

  runTitleBGM();
  makeBackGround();
  makeMenu();
  return true;
}

void TitleScene::runTitleBGM() {
  auto& audio = Director::instance().audio();
  if (audio.isMusicPlaying()) audio.stopMusic();
  audio.playMusic(kTitleMusic, true);
}

void TitleScene::makeBackGround() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;

  // Two copies drifting together from either side give the misty double image.
  for (float offset : {60.0f, -60.0f}) {
    // The copies start 60 to the right and left of the centre and meet there after 1.5 seconds,
    // staying translucent on top of each other.
    auto back = Sprite::create("titleback.jpg");
    back->setOpacity(kBackOpacity);
    back->setPosition(w / 2 + offset, h / 2);
    back->runAction(engine::moveTo(1.5, {w / 2, h / 2}));
    addChild(std::move(back), kTitleBackZ);
  }

  auto smoke = engine::ParticleSystem::create("smoker.plist");
  smoke->setPosition(w / 2, h);
  addChild(std::move(smoke), kTitleParticleZ);

  auto logo = Sprite::create("titlelogo.png");
  logo->setScale(1.15f);
  logo->setOpacity(0);
  logo->setPosition(w / 2, h / 2 - 56);
  // Runs beside the flicker as a separate action, since an endless action can have nothing after
  // it in a sequence.
  logo->runAction(engine::moveTo(1.5, {w / 2, h / 2 - 72}));
  std::vector<engine::ActionPtr> flicker;
  for (const auto& f : kLogoFlicker) flicker.push_back(engine::fadeTo(f.seconds, f.opacity));
  // One round lasts 5.3 seconds. The logo starts invisible, so the first step doubles as its
  // fade-in from 0 to 230; later rounds start from the 220 the last step leaves.
  logo->runAction(engine::repeatForever(engine::sequence(std::move(flicker))));
  addChild(std::move(logo), kLogoZ);

  auto record = Label::createWithTTF(recordText(DungeonData::getRecord()), kFont, 27);
  // Anchored at its right end, so a longer day count grows to the left and keeps its distance of
  // 20 from the edge.
  record->setAnchorPoint({1, 0.5f});
  record->setPosition(w - 20, 30);
  record->setOpacity(0);
  record->runAction(engine::sequence({engine::delay(1.0), engine::fadeTo(2.5, 160)}));
  addChild(std::move(record), kRecordZ, kRecordName);
}

// Runs at start-up and again after a character is deleted. The stored continue flag decides the
// first entry's wording and whether the delete entry exists, so the flag must be up to date before
// the call.
void TitleScene::makeMenu() {
  const float w = visibleSize.width;
  auto onPress = [this](engine::MenuItem* sender) { buttonListener(sender); };
  // Every entry shares one callback, and buttonListener() tells them apart by the tag set here. An
  // entry without a known tag would do nothing when pressed.
  auto entry = [&](std::shared_ptr<Label> label, int tag, float x, float y) {
    auto item = engine::MenuItemLabel::create(std::move(label), onPress);
    item->setPosition(x, y);
    item->setTag(tag);
    return item;
  };

  const bool canContinue = Preferences::shared().getBool(storekey::kContinue);
  auto menu = engine::Menu::create();
  menu->setPosition(0, 0);
  menu->setOpacity(0);
  auto start = entry(Label::createWithBMFont(kMenuFont, canContinue ? "ロード" : "スタート"), kStartTag, w / 2 - 360, 100);
  start->setScale(0.8f);
  start->setFocusFirst(true);  // where keyboard focus starts
  menu->addItem(std::move(start));
  menu->addItem(entry(Label::createWithBMFont(kMenuFont, "ランキング"), kRankingTag, w / 2 + 160, 100))->setScale(0.75f);
  menu->addItem(entry(Label::createWithBMFont(kMenuFont, "終了"), kQuitTag, w / 2 + 360, 100))->setScale(0.75f);
  // Deleting is offered only while there is a run to continue.
  if (canContinue) {
    auto* remove = menu->addItem(entry(Label::createWithTTF("キャラクター削除", kFont, 21), kDeleteTag, w - 80, 580));
    remove->setOpacity(180);
    // Its words are wider than the room right of W - 80: moved in just far enough to show whole.
    const float half = remove->contentSize().width / 2;
    // With a screen 960 wide and a label 200 wide, the right end would lie at 880 + 100 = 980,
    // past the limit of 952, so the centre moves to 852.
    if (w - 80 + half > w - kEdgeMargin) remove->setPosition(w - kEdgeMargin - half, 580);
  }
  // The menu stays invisible while the background and logo drift into place for 1.5 seconds, and
  // is fully faded in after 2. A menu rebuilt after a deletion goes through the same wait.
  menu->runAction(engine::sequence({engine::delay(1.5), engine::fadeTo(0.5, kMenuOpacity)}));
  addChild(std::move(menu), kMenuZ, kMenuTag);
}

// Turns a press into its action by the entry's tag. Presses are dropped while the delete dialog is
// up, when touchable is false, or while a ranking panel is open.
void TitleScene::buttonListener(engine::MenuItem* sender) {
  if (!sender) return;
  const int tag = sender->tag();
  engine::trace("TAG_NUM is : %d", tag);
  // The hall of fame over the menu takes every press until it closes.
  if (!touchable || ListPanel::openOn(this)) return;
  Director& director = Director::instance();
  switch (tag) {
    case kStartTag:
      engine::trace("ゲーム開始");
      playSe("se_ketei.mp3");
      // The adventure screen resumes the run by itself when one can be continued.
      if (Preferences::shared().getBool(storekey::kContinue))
        director.replaceScene(GameScene::createScene(), kSceneFade, engine::kBlack);
      else
        director.replaceScene(CharaMakeScene2::createScene(), kSceneFade, engine::kBlack);
      break;
    case kRankingTag:
      engine::trace("ランキング");
      AppCCloudPlugin::Gamers::setLeaderBoard(kLeaderBoardId, DungeonData::getRecord());
      AppCCloudPlugin::Gamers::showGamersView();
      // The desktop has no online board: the hall of fame of this save stands in for it.
      playSe("se_pera.mp3");
      // No run has just ended here, so no row is marked, and nothing needs doing when the panel
      // closes.
      ListPanel::show(this, HallOfFamePanel::create(false, nullptr));
      break;
    case kQuitTag:
      engine::trace("終了");
      playSe("se_ketei.mp3");
      AppCCloudPlugin::Ad::showCutinFinish();
      break;
    case kDeleteTag:
      playSe("se_pera.mp3");
      // Shuts the menu underneath before the dialog appears. Both ways out, charaDelete() and
      // deleteDialog(), must set it back to true, or the title menu would stay dead.
      touchable = false;
      openDeleteDialog();
      break;
    default:
      break;
  }
}

// Builds the dialog in layers above the menu: veil and picture at one level, the wording above
// them, the buttons on top. Each node has a tag, because removeDeleteDialog() finds them by tag; a
// node added here needs its tag added there too.
void TitleScene::openDeleteDialog() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  // The veil dims the whole screen, the record line under the menu included.
  addChild(engine::LayerColor::create(engine::kBlack, kDialogVeilOpacity, visibleSize), kMenuZ + 1, kCautionVeilTag);
  auto caution = Sprite::create("caution.png");
  caution->setPosition(w / 2, h / 2);
  addChild(std::move(caution), kMenuZ + 1, kCautionTag);
  auto text = Sprite::create("caution_char.png");
  text->setPosition(w / 2, h / 2);
  addChild(std::move(text), kMenuZ + 2, kCautionTextTag);

  auto remove = engine::MenuItemImage::create("btn_chardelete.png", "btn_chardelete_p.png",
                                              [this](engine::MenuItem* sender) { charaDelete(sender); });
  remove->setPosition(w / 2 - 130, h / 2 - 120);
  remove->setTag(kDialogDeleteTag);
  // The cancel button's pictures are the other way round: it rests on the lit image.
  auto cancel = engine::MenuItemImage::create("btn_cancel_p.png", "btn_cancel.png",
                                              [this](engine::MenuItem* sender) { deleteDialog(sender); });
  cancel->setPosition(w / 2 + 130, h / 2 - 120);
  cancel->setTag(kDialogCancelTag);
  cancel->setFocusFirst(true);  // a stray Enter must not delete the character
  auto menu = engine::Menu::create();
  menu->addItem(std::move(remove));
  menu->addItem(std::move(cancel));
  addChild(std::move(menu), kMenuZ + 3, kDialogMenuTag);
  // The back key cancels, as the cancel button does.
  Director::instance().openOverlay(
      {getChildByTag(kCautionTag)->shared_from_this(), [this] { deleteDialog(nullptr); },
       [this](const engine::MenuItem* item) { return item->parent() == getChildByTag(kDialogMenuTag); }});
}

// Takes down the nodes only. Reopening the title menu through touchable is left to the callers.
void TitleScene::removeDeleteDialog() {
  for (int tag : {kCautionVeilTag, kCautionTag, kCautionTextTag, kDialogMenuTag}) removeChildByTag(tag);
}

// Ends the saved run, shows a short note and rebuilds the menu to match. The sender is not used.
void TitleScene::charaDelete(engine::MenuItem* /*sender*/) {
  touchable = true;
  playSe("se_ketei.mp3");
  // Only the run's status changes: the character keys wait for the next new game.
  Preferences::shared().setBool(storekey::kContinue, false);

  auto note = Label::createWithTTF("キャラクターを消去しました。", kFont, 32);
  note->setPosition(visibleSize.width / 2, visibleSize.height / 2 - 150);
  note->setOpacity(0);
  // The note lasts 2.3 seconds in all, 0.3 in, 1.5 held and 0.5 out, and then removes itself, so
  // nobody has to keep track of it.
  note->runAction(engine::sequence(
      {engine::fadeTo(0.3, 160), engine::delay(1.5), engine::fadeOut(0.5), engine::removeSelf()}));
  addChild(std::move(note), kDeletedZ, kDeletedName);

  removeDeleteDialog();
  // The old menu goes before the new one is built, since both carry kMenuTag. With the continue
  // flag already false, the new one reads "スタート" and has no delete entry.
  removeChildByTag(kMenuTag);
  makeMenu();
}

// Closes the dialog and changes nothing in the store. It ignores its sender, which lets the back
// key call it with nullptr.
void TitleScene::deleteDialog(engine::MenuItem* /*sender*/) {
  playSe("se_pera.mp3");
  touchable = true;
  removeDeleteDialog();
}

void TitleScene::onKeyPressed(int keyCode) {
  if (keyCode != engine::kKeyBack) return;
  // An open ranking takes the back key for itself; only a press with no panel open goes on to the
  // finish call.
  if (ListPanel* panel = ListPanel::openOn(this)) {
    panel->close();
    return;
  }
  AppCCloudPlugin::Ad::showCutinFinish();
}
