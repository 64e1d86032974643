// SPDX-License-Identifier: MIT
// The frame of the adventure screen and its scene engine: the text box, the eight
// choice buttons, the touch gate, the input hold and the back key, and opening the
// screen (a new run or a resumed one).
#include "game/scene/GameScene.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Preferences.h"
#include "engine/Sprite.h"
#include "game/scene/AppCCloudPlugin.h"
#include "game/scene/NativeLauncher.h"
#include "game/state/HallOfFame.h"
#include "game/scene/ListPanel.h"
#include "game/scene/SceneRoutes.h"
#include "game/scene/SceneText.h"
#include "game/scene/TextHistory.h"
#include "game/scene/Settings.h"
#include "game/state/DungeonData.h"
#include "game/state/Store.h"
#include "game/state/StoreKeys.h"

using engine::Director;
using engine::Label;
using engine::Preferences;
using engine::Sprite;

namespace {
constexpr const char* kGameSheet = "GSBatch_UntitledSheet.plist";
constexpr const char* kCreationSheet = "CMBatch_UntitledSheet.plist";
constexpr int kFrameTag = 108316;
constexpr engine::Color3 kTextColor{40, 40, 40};
constexpr int kDimmed = 140;
// Seconds added to every hold: buttonWait(0.5) gives the buttons back after about 0.53 s.
constexpr double kWaitSlack = 0.03;
constexpr double kToTitleFade = 1.5;
// Each "^" ends a line; the three here give four pieces, one for each line of the text box.
constexpr const char* kOpeningText =
    "茫漠とした黒い霧が この世界を覆い尽くしていた。^認めるしかないようだ。ここが居場所と――。^"
    "闇をかき分けて今、お前はこの世を歩き出す。^野垂れ死ぬ理由など無い。生きる。一日でも長く。";

// The captions of a flight: the focus does not land on one by itself.
constexpr const char* kFlights[] = {"逃走", "とんずら", "走って逃げる", "逃げねば…!!"};

// A choice the focus should not start on: a flight, or a count of nothing ("エリクサー(0)").
bool poorStart(const std::string& label) {
  if (std::find(std::begin(kFlights), std::end(kFlights), label) != std::end(kFlights)) return true;
  // The suffix needs something before it, so a bare "(0)" does not count. "エリクサー(10)" ends in
  // "10)" and stays a good start.
  return label.size() > 3 && label.compare(label.size() - 3, 3, "(0)") == 0;
}

// Row i of a column, from the top.
float rowY(float height, int row) { return 0.78f * height - 80.0f * static_cast<float>(row); }
}  // namespace

std::shared_ptr<engine::Scene> GameScene::createScene() {
  auto scene = engine::Scene::create();
  // When init fails, create returns null and the caller gets a scene without the layer, not a null
  // scene.
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

std::shared_ptr<GameScene> GameScene::create() {
  auto layer = std::make_shared<GameScene>();
  return layer->init() ? layer : nullptr;
}

bool GameScene::init() {
  if (!Layer::init()) return false;
  Director& director = Director::instance();
  director.assets().unloadSheet(kCreationSheet);
  director.assets().loadSheet(kGameSheet);
  visibleSize = director.visibleSize();
  touchable = true;

  // This clears the listeners of every owner, so it has to come before the screen adds its own;
  // the other way round the keys would be dead.
  director.removeAllEventListeners();
  director.addKeyboardListener(
      1, [this](int code) { onKeyPressed(code); }, this);

  currentBgm = -1;
  // choiceItems holds null pointers until the frame is made, and makeButtonLabels dereferences
  // them, so this precedes loading a run or drawing a scene.
  makeFrame();

  // Effects and voices carry their own volumes in each sound's gain.
  director.audio().setMusicVolume(getVolume());
  director.audio().setEffectsVolume(1.0f);

  // A saved run is restored and init ends here; the code below resets run data and would wipe it.
  if (prefs().getBool(storekey::kContinue)) {
    load();
    refreshAll();
    // A game that ended while the first-time help was open shows it again.
    if (!prefs().getBool(storekey::kFirstGame)) runHelp();
    return true;
  }
  // Set before event(kHub) below, so that the first map can already take it through
  // takeQuietFirstHub.
  quietFirstHub = true;
  HallOfFame::startRun();
  DungeonData::resetYamis();
  // A battle flag left from an earlier run would make btAction send the hub's presses to the
  // battle route.
  prefs().setBool(storekey::kBattle, false);
  event(kHub);
  refreshAll();
  prefs().setInt(storekey::kChambersLeft, storekey::kNoRevolverGame);
  // The history starts with the opening text; the hub's text under it was never seen.
  TextHistory::clear();
  setTextBox(kOpeningText);
  // Set only after the first scene has been drawn and stored; a start broken off before this point
  // begins a new run next time. The history key needs it too.
  prefs().setBool(storekey::kContinue, true);
  // The help counts as seen once it is closed, not when it opens.
  if (!prefs().getBool(storekey::kFirstGame)) runHelp();
  return true;
}

// Builds the parts that stay for the whole life of the screen; scenes change only captions, texts
// and pictures on top. The number after each node is its z order: the curtains at 13 cover the
// back picture (10) and its particles (12) but not the sub picture (14), and the frame at 50 lies
// over all of these.
void GameScene::makeFrame() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  auto at = [](std::shared_ptr<Sprite> s, float x, float y) {
    s->setPosition(x, y);
    return s;
  };

  addChild(at(Sprite::create("gameback.png"), w / 2, h / 2), 50, kFrameTag);
  addChild(at(Sprite::createWithSpriteFrameName("hpbar"), w / 2, h / 2), 43, kLifeBarName);
  addChild(at(Sprite::createWithSpriteFrameName("keppen"), 830, 580), 100)->setScale(0.48f);
  addChild(at(Sprite::create("kuromaku.png"), w / 2, 350), 13, kBlackCurtain)->setOpacity(0);
  addChild(at(Sprite::create("siromaku.png"), w / 2, 350), 13, kWhiteCurtain)->setOpacity(0);

  auto* glint = addChild(at(Sprite::createWithSpriteFrameName("brili"), 0, 570), 44);
  glint->setOpacity(130);
  glint->setScale(3.0f);
  // One round takes 5.5 s: a sweep of 1000 to the right in 1 s, an instant jump back by the same
  // distance, then a pause of 4.5 s. The two moves must cancel out or the glint would drift with
  // each round.
  glint->runAction(engine::repeatForever(
      engine::sequence({engine::moveBy(1.0, {1000, 0}), engine::moveBy(0, {-1000, 0}), engine::delay(4.5)})));

  addChild(at(Sprite::createWithSpriteFrameName("elixor"), 780, 35), 1000, kFrameElixirIconTag)->setScale(1.0f);
  addChild(at(Sprite::createWithSpriteFrameName("key"), 860, 35), 1000, kFrameKeyIconTag)->setScale(1.1f);

  auto menu = engine::Menu::create();
  for (int i = 0; i < kChoiceCount; ++i) {
    auto plate = Sprite::createWithSpriteFrameName("basebutton");
    const float pw = plate->contentSize().width;
    // Buttons 0..3 form the left column and 4..7 the right one; i % 4 is the row. With a height of
    // 600 the rows lie at 468, 388, 308 and 228, and makeButtonLabels uses the same rule to put
    // the captions on the plates.
    const float x = i < 4 ? pw / 2 : w - pw / 2;
    const float y = rowY(h, i % 4);
    addChild(at(std::move(plate), x, y), 1000);

    auto item = engine::MenuItemSprite::create(Sprite::createWithSpriteFrameName("toumei"),
                                               Sprite::createWithSpriteFrameName("select"),
                                               [this](engine::MenuItem* sender) { buttonListener(sender); });
    item->setPosition(x, y);
    // The menu owns the item; choiceItems keeps a bare pointer that is good only as long as the
    // menu holds it.
    choiceItems[static_cast<size_t>(i)] = menu->addItem(std::move(item), 1);
    // buttonListener gets the button's index back by subtracting kChoiceTag, so the tags must stay
    // consecutive.
    choiceItems[static_cast<size_t>(i)]->setTag(kChoiceTag + i);
  }
  addChild(std::move(menu), 1001);

  auto gearMenu = engine::Menu::create();
  auto gear = engine::MenuItemSprite::create(Sprite::createWithSpriteFrameName("gear"),
                                             Sprite::createWithSpriteFrameName("gear_p"),
                                             [this](engine::MenuItem* sender) { buttonListener(sender); });
  gear->setPosition(935, 32);
  gear->setOpacity(235);
  gear->setScale(0.72f);
  gearMenu->addItem(std::move(gear))->setTag(kGearTag);
  addChild(std::move(gearMenu), 1001);
}

// ---------------------------------------------------------------- text box

void GameScene::makeTextLine(int line, const std::string& text) {
  // kTextNames has four entries; any other line number is ignored.
  if (line < 0 || line > 3) return;
  auto label = Label::createWithTTF(text, kFont, kTextLineSize);
  label->setColor(kTextColor);
  fitTextLine(*label);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(visibleSize.width / 2 - 230, 160.0f - kTextLineSpacing * static_cast<float>(line));
  addChild(std::move(label), kTextZ, kTextNames[line]);
}

void GameScene::fitTextLine(Label& label) const {
  // The longest lines would run past the text box into the read-outs beside it: they
  // are drawn a little smaller instead. At 130 % four lines still fit the box's height.
  const float scale = kTextLineScale * static_cast<float>(settings::textSize()) / 100.0f;
  const float width = label.contentSize().width * scale;
  // At text size 100 the scale is 0.95: a label 600 wide would take 570, more than 490, so it gets
  // 0.95 * 490 / 570, about 0.82, and fills the width exactly.
  label.setScale(width > kTextLineWidth ? scale * kTextLineWidth / width : scale);
}

void GameScene::makeTextLines(const std::array<std::string, 4>& lines) {
  for (int i = 0; i < 4; ++i) makeTextLine(i, lines[i]);
}

void GameScene::deleteTextBox() {
  for (const char* name : kTextNames) removeChildByName(name);
}

void GameScene::setTextBox(const std::string& text) {
  deleteTextBox();
  const auto lines = splitText(text);
  // Log the pieces the text really has, not the empty padding.
  size_t pieces = text.empty() ? 0 : static_cast<size_t>(std::count(text.begin(), text.end(), '^')) + 1;
  // A closing "^" opens no further piece: "a^b^" counts 2 + 1 pieces and is brought back to 2. The
  // loop below also stops at the number of lines there are.
  if (!text.empty() && text.back() == '^') --pieces;
  for (size_t i = 0; i < std::min<size_t>(pieces, lines.size()); ++i) engine::trace("test : %s", lines[i].c_str());
  // All four are written, empty ones too, so that no line of a longer text before it survives in
  // the store.
  for (int i = 0; i < 4; ++i) prefs().setString(storekey::indexed(storekey::kTextLine, i), lines[i]);
  makeTextLines(lines);
  TextHistory::remember(text);
}

// The stored lines stay those of the last setTextBox, while the history records this text as well.
void GameScene::setTextBox2(const std::string& text) {
  deleteTextBox();
  makeTextLines(splitText(text));
  TextHistory::remember(text);
}

// ---------------------------------------------------------------- buttons

void GameScene::showButtons(const std::array<std::string, kChoiceCount>& labels,
                            const std::array<int, kChoiceCount>& codes) {
  removeButtonLabels();
  // Only the codes in memory change. Outside a battle, buttonWait2 reads the store again and so
  // replaces what is set here.
  buttonCodes = codes;
  makeButtonLabels(labels, false);
}

void GameScene::removeButtonLabels() {
  // The eight captions are added and removed together, so the first one tells whether there are
  // any.
  if (!getChildByTag(kChoiceLabelTag)) return;
  for (int i = 0; i < kChoiceCount; ++i) removeChildByTag(kChoiceLabelTag + i);
}

// Adds captions without removing old ones: callers run removeButtonLabels first, or two labels
// would share a tag. The codes are not touched here.
void GameScene::makeButtonLabels(const std::array<std::string, kChoiceCount>& labels, bool dimUnexplored) {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  for (int i = 0; i < kChoiceCount; ++i) {
    auto label = Label::createWithTTF(labels[i], kFont, 24);
    label->setPosition(i < 4 ? 102 : w - 102, rowY(h, i % 4));
    if (dimUnexplored && labels[i] == kUnexplored) label->setOpacity(kDimmed);
    // Set anew with every caption, since the same button may hold a flight in one scene and a
    // place in the next.
    choiceItems[static_cast<size_t>(i)]->setFocusAvoided(poorStart(labels[i]));
    addChild(std::move(label), kChoiceLabelZ, kChoiceLabelTag + i);
  }
}

void GameScene::setButtons(std::string l0, int c0, std::string l1, int c1, std::string l2, int c2, std::string l3,
                           int c3, std::string l4, int c4, std::string l5, int c5, std::string l6, int c6,
                           std::string l7, int c7) {
  engine::trace("setButtons 1 : %s,%d", l0.c_str(), c0);
  removeButtonLabels();
  // The captions are moved from here on; l0 is logged above, while it still has its text.
  const std::array<std::string, kChoiceCount> labels{std::move(l0), std::move(l1), std::move(l2), std::move(l3),
                                                     std::move(l4), std::move(l5), std::move(l6), std::move(l7)};
  buttonCodes = {c0, c1, c2, c3, c4, c5, c6, c7};
  for (int i = 0; i < kChoiceCount; ++i) {
    // Captions and codes are stored in pairs, so buttonWait2 can restore the buttons after a hold.
    prefs().setString(storekey::indexed(storekey::kCaption, i), labels[i]);
    prefs().setInt(storekey::indexed(storekey::kCode, i), buttonCodes[i]);
  }
  makeButtonLabels(labels, true);
}

void GameScene::setButtons(const std::vector<Choice>& choices) {
  std::array<std::string, kChoiceCount> l;
  std::array<int, kChoiceCount> c;
  // Buttons not listed keep this code and an empty caption.
  c.fill(kNoScene);
  for (const auto& choice : choices) {
    if (choice.button < 1 || choice.button > kChoiceCount) continue;
    // Button 1 goes to index 0 and button 8 to index 7. If a number is listed twice, the later
    // entry wins.
    l[choice.button - 1] = choice.label;
    c[choice.button - 1] = choice.code;
  }
  setButtons(l[0], c[0], l[1], c[1], l[2], c[2], l[3], c[3], l[4], c[4], l[5], c[5], l[6], c[6], l[7], c[7]);
}

// ---------------------------------------------------------------- input

void GameScene::buttonListener(engine::MenuItem* sender) {
  // A panel over the screen (hall of fame, history) takes every press until it closes.
  if (!touchable || !sender || ListPanel::openOn(this)) return;
  const int tag = sender->tag();
  engine::trace("TAG_NUM is : %d", tag);
  if (tag >= kChoiceTag && tag < kChoiceTag + kChoiceCount) {
    // Tag 7003, for example, is index 3, the lowest button of the left column.
    btAction(tag - kChoiceTag);
  } else if (tag == kGearTag) {
    playSound("se_pera.mp3");
    runSetting();
  } else if (std::ranges::any_of(settings::rows(), [tag](const settings::Row& r) { return r.tag == tag; })) {
    settingEntry(tag);
  } else if (tag == kAdListTag) {
    AppCCloudPlugin::Ad::openAdListView();
    // No list of other apps on a desktop: the hall of fame, with this run marked.
    playSound("se_pera.mp3");
    // Routes are optional: without one installed, the press has no further effect.
    if (sceneRoutes().hallOfFame) ListPanel::show(this, sceneRoutes().hallOfFame());
  } else if (tag == kToTitleTag) {
    if (sceneRoutes().title) Director::instance().replaceScene(sceneRoutes().title(), kToTitleFade, engine::kBlack);
  }
}

void GameScene::btAction(int index) {
  if (index < 0 || index >= kChoiceCount) return;
  const int code = buttonCodes[index];
  // In a battle the codes are commands for the battle route; they never reach event, and the place
  // choice is left as it is.
  if (prefs().getBool(storekey::kBattle)) {
    if (sceneRoutes().battle) sceneRoutes().battle(*this, code);
    return;
  }
  if (placeChoice) {
    // Only the remembered name is forgotten: the picture and "S_BACK" stay.
    subPictureFile.clear();
    // While places are offered, the button's index 0..7 is also the index of the place, so
    // captions and place names must keep the same order.
    DungeonData::setFoundedTrue(index);
    HallOfFame::enterPlace(DungeonData::getDarkPlaceNames()[static_cast<size_t>(index)]);
  }
  // Cleared before the scene is drawn, because that scene may offer places itself and switch it on
  // again; clearing it afterwards would undo that.
  setPlaceChoice(false);
  event(code);
}

void GameScene::setPlaceChoice(bool on) {
  placeChoice = on;
  prefs().setBool(storekey::kPlaceChoice, on);
}

// Closes the touch gate and shows the wait caption on all eight buttons. buttonCodes and the store
// stay as they are; the gate is what keeps a press from acting during the hold.
void GameScene::buttonWait(float seconds) {
  touchable = false;
  removeButtonLabels();
  std::array<std::string, kChoiceCount> waits;
  waits.fill(kWaitLabel);
  makeButtonLabels(waits, false);
  scheduleOnce([this] { buttonWait2(0); }, seconds + kWaitSlack, "buttonWait2");
}

void GameScene::buttonWait2(float /*dt*/) {
  touchable = true;
  removeButtonLabels();
  // Read when the hold ends, not when it began, so a battle that started or ended meanwhile gets
  // the right buttons.
  if (prefs().getBool(storekey::kBattle)) {
    if (sceneRoutes().battleButtons) sceneRoutes().battleButtons(*this);
    return;
  }
  makeButtonLabels(readStoredButtons(storekey::kCaption, storekey::kCode), false);
}

std::array<std::string, kChoiceCount> GameScene::readStoredButtons(const char* textKey, const char* codeKey) {
  std::array<std::string, kChoiceCount> labels;
  for (int i = 0; i < kChoiceCount; ++i) {
    labels[i] = prefs().getString(storekey::indexed(textKey, i));
    // Codes are replaced along with the captions returned, so the caller must show these captions
    // or the buttons would lead elsewhere than they say.
    buttonCodes[i] = prefs().getInt(storekey::indexed(codeKey, i));
  }
  return labels;
}

void GameScene::setTouchableTrue2(float /*dt*/) { touchable = true; }

void GameScene::onKeyPressed(int keyCode) {
  if (keyCode == engine::kKeyHistory) {
    // Not while a scene is still being told (its lines are not all shown yet), not over
    // the game over, and not twice.
    if (touchable && prefs().getBool(storekey::kContinue) && !ListPanel::openOn(this)) {
      playSound("se_pera.mp3");
      ListPanel::show(this, TextHistory::panel());
    }
    return;
  }
  if (keyCode == engine::kKeyBack) {
    // An open panel takes the back key for itself; only without one does the key go on to the
    // launcher.
    if (ListPanel* panel = ListPanel::openOn(this)) {
      panel->close();
      return;
    }
    NativeLauncher::androidBack();
  }
  if (keyCode != engine::kKeySettings && keyCode != engine::kKeyHelp) return;
  // The desktop's shortcuts work where the gear can be pressed, and through the same gate.
  engine::Director& director = engine::Director::instance();
  // The gear has to be among the items the director reports as reachable and be shown itself, and
  // the touch gate must be open; otherwise the shortcut does nothing, not even a sound.
  const auto items = director.reachableItems();
  const auto gear = std::find_if(items.begin(), items.end(), [](engine::MenuItem* i) { return i->tag() == kGearTag; });
  if (!touchable || gear == items.end() || !(*gear)->isShown()) return;
  playSound("se_pera.mp3");
  if (keyCode == engine::kKeySettings)
    runSetting();
  else
    runHelp();
}

// ---------------------------------------------------------------- dispatch

void GameScene::event(int code) {
  // The game over and the empty button are settled here, before the route is looked at, so they
  // work even when no place route is installed.
  engine::trace("event : %d", code);
  if (code == kGameOver) {
    gameover();
    return;
  }
  // Only the sound plays: text, captions and codes remain, and the player can choose again.
  if (code == kNoScene) {
    playSound("se_boo.mp3");
    return;
  }
  if (!sceneRoutes().place) {
    // Without a route the code is logged and the scene on show stays; calling the empty route
    // would fail.
    engine::log("event ERROR code = %d", code);
    return;
  }
  sceneRoutes().place(*this, code);
}
