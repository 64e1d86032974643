// SPDX-License-Identifier: MIT
#include "game/screens/CharaMakeScene2.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "engine/Sprite.h"
#include "game/scene/AppCCloudPlugin.h"
#include "game/scene/GameScene.h"
#include "game/state/DungeonData.h"
#include "game/state/Random.h"
#include "game/state/StoreKeys.h"
#include "game/scene/Settings.h"
#include "game/scene/Settings.h"

using engine::Director;
using engine::Label;
using engine::Sprite;

namespace {
constexpr const char* kCreationSheet = "CMBatch_UntitledSheet.plist";
constexpr const char* kNumberFont = "ao-22.fnt";
// The timer's key: init schedules under it and the start button unschedules by it, so both must
// use the same string.
constexpr const char* kSoulRefresh = "makeAndRemakeTamashi";
constexpr double kStartFade = 3.5;

// The background text's endless flicker: (seconds, opacity reached).
struct Flicker {
  double seconds;
  int opacity;
};
// One round lasts 2.4 seconds and stays between 210 and 250; from the last 220 it fades on to the
// first 230, so the loop has no jump.
constexpr Flicker kTextFlicker[] = {
    {0.2, 230},
    {0.1, 250},
    {0.3, 220},
    {0.4, 240},
    {0.8, 250},
    {0.2, 230},
    {0.1, 210},
    {0.3, 220},
};

// The five number labels: text before and after the number, position.
struct NumberLine {
  const char* before;
  const char* after;
  float x;
  float y;
};
// The order must match the values array in updateScreen, which pairs them by index. Money of 12
// reads "【所持金】 12 G".
constexpr NumberLine kNumberLines[] = {
    {"【所持金】 ", " G", 40, 230},
    {"【生命力】 ", "", 40, 175},
    {"【攻撃力】 ", "", 40, 120},
    {"【防御力】 ", "", 240, 120},
    {"【　運　】 ", "", 240, 175},
};

// The sum of one draw per die, drawn left to right (the order of draws is part of the
// rules, and the operands of + are not evaluated in a fixed order).
int roll(std::initializer_list<int> dice) {
  // For draws that are not negative, a die of n sides gives 0 to n - 1, so {4, 3, 3} sums to 0 to
  // 7. A die of 0 sides would divide by zero.
  int sum = 0;
  for (int sides : dice) sum += static_cast<int>(randomDraw() % sides);
  return sum;
}

// Gap kept under the start button. On a screen 600 high, a button 100 tall gets its centre at
// max(30, 50 + 4) = 54, while one 40 tall stays at 30.
constexpr float kBottomMargin = 4;
}  // namespace

// If the layer fails to initialise, the result is an empty scene, not null.
std::shared_ptr<engine::Scene> CharaMakeScene2::createScene() {
  auto scene = engine::Scene::create();
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

std::shared_ptr<CharaMakeScene2> CharaMakeScene2::create() {
  auto layer = std::make_shared<CharaMakeScene2>();
  return layer->init() ? layer : nullptr;
}

// The order matters: the sheet and the screen size come before anything that is drawn, job before
// its pictures, the unlock flags before the locks, and the roll before the labels. It calls dice
// and updateScreen itself, not updateJob, because makeBackGround has already made the job's
// pictures.
bool CharaMakeScene2::init() {
  if (!Layer::init()) return false;
  Director& director = Director::instance();
  director.assets().loadSheet(kCreationSheet);
  visibleSize = director.visibleSize();
  // Clearing comes first; after the next line it would remove this screen's own key listener too.
  director.removeAllEventListeners();
  director.addKeyboardListener(1, [this](int code) { onKeyPressed(code); }, this);
  job = 0;

  // Both pages are kept as plain pointers, owned by this layer as its children, so they must stay
  // attached as long as it lives.
  mainLayer = addChild(engine::Layer::create(), 0);
  mainLayer->setPosition(0, 0);
  jobLayer = addChild(engine::Layer::create(), 0, kJobPageTag);
  jobLayer->setPosition(kPageOffset, 0);
  // A page out of view is not drawn, so none of its buttons can be reached.
  jobLayer->setVisible(false);

  makeBackGround();
  makeSubLayer();
  setCharaLock();
  makeandremakeLock();
  makeButtons();
  makeAndRemakeTamashi(0);
  // Until here buttonListener ignores every press.
  touchable = true;
  dice();
  updateScreen();
  schedule([this] { makeAndRemakeTamashi(1.0f); }, 1.0, kSoulRefresh);
  return true;
}

// Fills the main page from the back: picture at z 0, text and smoke at 1, then the job's pictures
// at 2 and 3. The buttons at 4 and the numbers at 5 are added later by other methods.
void CharaMakeScene2::makeBackGround() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  auto back = Sprite::create("CharaBack2.jpg");
  back->setPosition(w / 2, h / 2);
  mainLayer->addChild(std::move(back), 0, 10);

  auto text = Sprite::createWithSpriteFrameName("CharaBackText");
  text->setPosition(w / 2, h / 2);
  std::vector<engine::ActionPtr> flicker;
  for (const auto& f : kTextFlicker) flicker.push_back(engine::fadeTo(f.seconds, f.opacity));
  text->runAction(engine::repeatForever(engine::sequence(std::move(flicker))));
  mainLayer->addChild(std::move(text), 1);

  auto smoke = engine::ParticleSystem::create("smoker.plist");
  smoke->setPosition(w / 2, 0);
  mainLayer->addChild(std::move(smoke), 1);

  makeJobPictures();
}

// Called at start and on each return from the job page. The old pair is found by name and removed,
// then the new pair fades in over half a second. Job 3 uses the frames "job3" and "CharaMake_3".
void CharaMakeScene2::makeJobPictures() {
  mainLayer->removeChildByName(kJobPictureName);
  mainLayer->removeChildByName(kJobTextName);
  auto picture = Sprite::createWithSpriteFrameName(numbered("job", job));
  picture->setPosition(760, 390);
  picture->setOpacity(0);
  picture->runAction(engine::fadeIn(0.5));
  mainLayer->addChild(std::move(picture), 2, kJobPictureName);

  auto about = Sprite::createWithSpriteFrameName(numbered("CharaMake_", job));
  about->setPosition(visibleSize.width / 2 - 95, visibleSize.height / 2 + 30);
  about->setScale(1.2f);
  about->setOpacity(0);
  about->runAction(engine::fadeIn(0.5));
  mainLayer->addChild(std::move(about), 3, kJobTextName);
}

void CharaMakeScene2::makeButtons() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  // Each button needs two frames, the second named with "_p" for the pressed look: "btn_dice" and
  // "btn_dice_p".
  auto button = [this](const char* frame, int tag, float x, float y) {
    auto item = engine::MenuItemSprite::create(Sprite::createWithSpriteFrameName(frame),
                                               Sprite::createWithSpriteFrameName(std::string(frame) + "_p"),
                                               [this](engine::MenuItem* sender) { buttonListener(sender); });
    item->setPosition(x, y);
    item->setTag(tag);
    return item;
  };
  auto menu = engine::Menu::create();
  menu->addItem(button("btn_dice", kDiceTag, 0.15f * w, 0.07f * h));
  auto* start = menu->addItem(button("btn_yami", kStartTag, 0.5f * w, 0.05f * h));
  // At 5 % of the height its lower edge would leave the screen: raised just enough.
  start->setPosition(0.5f * w, std::max(0.05f * h, start->contentSize().height / 2 + kBottomMargin));
  menu->addItem(button("btn_job", kJobTag, 0.85f * w, 0.07f * h));
  menu->setOpacity(0);
  menu->runAction(engine::fadeIn(0.5));
  mainLayer->addChild(std::move(menu), 4);
}

// The first 12 draws are the same for every job; the job's own bonuses are drawn after them. The
// common part gives money 5 to 19, attack 1 to 8, defence 1 to 9, luck 1 to 2, life 4 to 19 and
// variant 0 to 3. Adding, removing or moving a roll shifts the result of every later draw.
void CharaMakeScene2::dice() {
  money = roll({15}) + 5;
  attack = roll({4, 3, 3}) + 1;
  defence = roll({4, 4, 3}) + 1;
  luck = roll({2}) + 1;
  life = roll({6, 6, 6}) + 4;
  variant = roll({4});
  switch (job) {
    // Luck ends at 16 to 21, life at 4 to 22.
    case 0:
      luck += roll({5}) + 15;
      life += roll({4});
      break;
    case 1:
      life += roll({8});
      attack += 4;
      defence += roll({8});
      luck += roll({5}) + 3;
      break;
    // Life ends at 29 to 52 and defence at 9 to 35, while money is only 0 to 4.
    case 2:
      life += roll({5, 5}) + 25;
      attack += roll({5, 5}) + 1;
      defence += roll({10, 10}) + 8;
      luck += roll({3});
      money = roll({5});  // the athlete starts poor: replaced, not added
      break;
    // The one job with extra money, ending at 5 to 38.
    case 3:
      life += roll({9}) + 8;
      defence += roll({5});
      money += roll({20});
      luck += roll({9});
      break;
    case 4:
      life += roll({10, 5}) + 20;
      attack += roll({10}) + 10;
      defence += roll({15}) + 10;
      luck += roll({5});
      break;
    // Life reaches 29 to 67, attack 6 to 31 and defence 16 to 38; luck gets no bonus and stays at
    // 1 or 2.
    case 5:
      life += roll({10, 15}) + 25;
      attack += roll({10, 10}) + 5;
      defence += roll({15}) + 15;
      break;
    default:
      break;
  }
}

void CharaMakeScene2::updateScreen() {
  // In the order of kNumberLines and of the tags from 1100 up. The variant is rolled too but not
  // shown; it only goes to newGame.
  const int values[] = {money, life, attack, defence, luck};
  for (int i = 0; i < 5; ++i) {
    mainLayer->removeChildByTag(kNumberTag + i);
    const auto& line = kNumberLines[i];
    auto label = Label::createWithBMFont(kNumberFont, line.before + std::to_string(values[i]) + line.after);
    label->setAnchorPoint({0, 0});
    label->setScale(1.35f);
    label->setOpacity(190);
    label->setPosition(line.x, line.y);
    mainLayer->addChild(std::move(label), 5, kNumberTag + i);
  }
}

void CharaMakeScene2::updateJob() {
  makeJobPictures();
  dice();
  updateScreen();
}

// One handler for the buttons of both pages, told apart by tag.
void CharaMakeScene2::buttonListener(engine::MenuItem* sender) {
  if (!touchable || !sender) return;
  // Read once up front: an unlock rebuilds the slot menu that holds the sender, so the sender is
  // not used after this.
  const int tag = sender->tag();
  if (tag == kDiceTag) {
    engine::trace("ダイス");
    playSe("se_dice.mp3");
    dice();
    updateScreen();
  } else if (tag == kStartTag) {
    // Stays false, so another press during the fade cannot store a second run.
    touchable = false;
    Director& director = Director::instance();
    director.audio().stopMusic();
    playSe("se_walkaway.mp3");
    unschedule(kSoulRefresh);
    // Stored before the adventure screen is created. Money comes after luck here, unlike on
    // screen, and since all seven are int members the compiler would not notice a swap.
    DungeonData::newGame(job, life, attack, defence, luck, money, variant);
    // "isContinue" is still false, so the adventure screen starts the run.
    director.replaceScene(GameScene::createScene(), kStartFade, engine::kBlack);
  } else if (tag == kJobTag) {
    showJobPage();
  } else if (tag == kSlotTag) {
    // UnlockCharacterClick refuses slot 0, so the job that is always open is chosen here.
    job = 0;
    returnMainLayer();
  } else if (tag > kSlotTag && tag < kSlotTag + kJobs) {
    UnlockCharacterClick(tag - kSlotTag);
  } else if (tag >= kSlotTag + kJobs && tag < kSlotTag + kSlots) {
    playSe("se_boo.mp3");
  }
}

void CharaMakeScene2::onKeyPressed(int keyCode) {
  if (keyCode != engine::kKeyBack) return;
  // Back on the job page goes back to the sheet, the way choosing a job does (with the
  // job kept and the numbers rolled again); only the sheet asks about quitting.
  if (onJobPage) {
    // While the souls dialog is open touchable is false, and the page under it stays.
    if (touchable) returnMainLayer();
    return;
  }
  AppCCloudPlugin::Ad::showCutinFinish();
}

void CharaMakeScene2::playSe(const char* file) { settings::playSound(file); }

std::string CharaMakeScene2::numbered(const char* base, int i) { return base + std::to_string(i); }
