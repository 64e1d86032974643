// SPDX-License-Identifier: MIT
#include "engine/Menu.h"

namespace engine {

// Runs menu item callbacks and builds items drawn by sprites or a label. Each create function
// makes the item, takes its size from the normal image or the label, adds the drawings as children
// and stores the callback that activate runs later.
void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  auto keep = shared_from_this();  // the callback may remove this item
  callback_(this);
}

std::shared_ptr<MenuItemSprite> MenuItemSprite::create(std::shared_ptr<Sprite> normal, std::shared_ptr<Sprite> pressed,
                                                       Callback cb) {
  auto item = std::make_shared<MenuItemSprite>();
  item->setAnchorPoint({0.5f, 0.5f});
  if (normal) {
    // The size must be read before the sprite pointer is moved away below; without a normal image
    // the item's size stays zero.
    item->setContentSize(normal->contentSize());
    normal->setAnchorPoint({0, 0});
    normal->setPosition(0, 0);
    // normal_ only borrows the sprite; the child list owns it.
    item->normal_ = item->addChild(std::move(normal));
  }
  if (pressed) {
    pressed->setAnchorPoint({0, 0});
    pressed->setPosition(0, 0);
    pressed->setVisible(false);
    item->pressed_ = item->addChild(std::move(pressed));
  }
  item->setCallback(std::move(cb));
  return item;
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  // An item without a pressed image keeps showing its normal one while held.
  if (pressed_) {
    pressed_->setVisible(true);
    if (normal_) normal_->setVisible(false);
  }
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  if (normal_) normal_->setVisible(true);
  if (pressed_) pressed_->setVisible(false);
}

std::shared_ptr<MenuItemSprite> MenuItemImage::create(const std::string& normalFile, const std::string& pressedFile,
                                                      MenuItem::Callback cb) {
  return MenuItemSprite::create(Sprite::create(normalFile), pressedFile.empty() ? nullptr : Sprite::create(pressedFile),
                                std::move(cb));
}

std::shared_ptr<MenuItemLabel> MenuItemLabel::create(std::shared_ptr<Label> label, Callback cb) {
  auto item = std::make_shared<MenuItemLabel>();
  item->setAnchorPoint({0.5f, 0.5f});
  if (label) {
    item->setContentSize(label->contentSize());
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    item->label_ = item->addChild(std::move(label));
  }
  item->setCallback(std::move(cb));
  return item;
}

}  // namespace engine
