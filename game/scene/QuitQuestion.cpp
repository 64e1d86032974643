// SPDX-License-Identifier: MIT
#include "game/scene/QuitQuestion.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/scene/GameScene.h"
#include "game/scene/Settings.h"

namespace {

// Above every screen's own nodes, the help pages included.
constexpr int kQuestionZ = 1000000;
// Short of the full 255, so the screen below still shows faintly.
constexpr int kVeilOpacity = 220;
constexpr float kPlateScale = 0.85f;
constexpr engine::Color3 kTextColor{40, 40, 40};
constexpr float kQuestionSize = 30;
constexpr float kSavedSize = 18;
constexpr float kAnswerSize = 34;
constexpr float kAnswerGap = 100;

// The question is looked up by name on the running scene each time, so no pointer is kept that
// could outlive that scene.
engine::Node* findOpen() {
  engine::Director& director = engine::Director::instance();
  engine::Scene* scene = director.runningScene();
  return scene ? scene->getChildByName(QuitQuestion::kName) : nullptr;
}

void close(engine::Node* root) {
  settings::playSound("se_pera.mp3");
  // This may destroy root and all its nodes, so nothing may use the pointer afterwards.
  root->removeFromParent();
}

std::shared_ptr<engine::MenuItemLabel> answer(const char* text, engine::MenuItem::Callback cb) {
  auto label = engine::Label::createWithTTF(text, kFont, kAnswerSize);
  label->setColor(kTextColor);
  return engine::MenuItemLabel::create(std::move(label), std::move(cb));
}

}  // namespace

// hasInstance() is asked first because findOpen() goes through instance(); without a director the
// answer is simply false.
bool QuitQuestion::isOpen() { return engine::Director::hasInstance() && findOpen() != nullptr; }

void QuitQuestion::open() {
  engine::Director& director = engine::Director::instance();
  engine::Scene* scene = director.runningScene();
  if (!scene || findOpen()) return;
  const engine::Size size = director.visibleSize();
  const float cx = size.width / 2, cy = size.height / 2;

  auto root = engine::Node::create();
  // The callbacks capture this bare pointer because root owns the menu that holds them: a shared
  // pointer in there would make root own itself and never be freed.
  engine::Node* raw = root.get();
  root->addChild(engine::LayerColor::create(engine::kBlack, kVeilOpacity, size));
  auto plate = engine::Sprite::create("caution.png");
  plate->setPosition(cx, cy);
  plate->setScale(kPlateScale);
  root->addChild(std::move(plate));
  auto question = engine::Label::createWithTTF(kQuestion, kFont, kQuestionSize);
  question->setColor(kTextColor);
  question->setPosition(cx, cy + 60);
  root->addChild(std::move(question));
  auto saved = engine::Label::createWithTTF(kSaved, kFont, kSavedSize);
  saved->setColor(kTextColor);
  saved->setPosition(cx, cy + 15);
  root->addChild(std::move(saved));

  auto yes = answer(kYes, [](engine::MenuItem*) {
    engine::trace("quit : yes");
    engine::Director& d = engine::Director::instance();
    // Flushed before end(), so that pending changes are written before the game is asked to close.
    d.prefs().flush();
    d.end();
  });
  yes->setPosition(cx - kAnswerGap, cy - 70);
  yes->setTag(QuitQuestion::kYesTag);
  auto no = answer(kNo, [raw](engine::MenuItem*) {
    engine::trace("quit : no");
    close(raw);
  });
  no->setPosition(cx + kAnswerGap, cy - 70);
  no->setTag(QuitQuestion::kNoTag);
  // A confirm pressed at once by keyboard or gamepad therefore lands on the answer that keeps the
  // game running.
  no->setFocusFirst(true);
  auto menu = engine::Menu::create();
  menu->addItem(std::move(yes));
  menu->addItem(std::move(no));
  root->addChild(std::move(menu));

  // root is copied here and moved away on the next line, so the two calls cannot be swapped: the
  // overlay would get a null pointer.
  director.openOverlay({root, [raw] { close(raw); }, {}});
  // findOpen() searches for kName, so from here on isOpen() is true and a second open() returns
  // early.
  scene->addChild(std::move(root), kQuestionZ, kName);
  engine::trace("quit : asked");
}
