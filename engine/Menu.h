// SPDX-License-Identifier: MIT
// Menus and their items. A menu is a plain container; the director hit-tests the
// items of every shown menu: a touch that starts on an item shows its pressed image
// while held, and a release inside the item calls its callback (as one event).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem*)>;

  void setCallback(Callback cb) { callback_ = std::move(cb); }
  void setEnabled(bool e) { enabled_ = e; }
  [[nodiscard]] bool isEnabled() const { return enabled_; }
  [[nodiscard]] bool isSelected() const { return selected_; }
  // Where keyboard focus starts when its screen or overlay opens.
  void setFocusFirst(bool first) { focusFirst_ = first; }
  [[nodiscard]] bool isFocusFirst() const { return focusFirst_; }
  // A poor place for the focus to land by itself (a flight, an item the player has
  // none of): it goes there only when the player moves it, or when nothing else is left.
  void setFocusAvoided(bool avoided) { focusAvoided_ = avoided; }
  [[nodiscard]] bool isFocusAvoided() const { return focusAvoided_; }
  // A value the player moves sideways (a slider): left and right step it (-1, +1)
  // instead of moving the focus.
  void setAdjust(std::function<void(int)> adjust) { adjust_ = std::move(adjust); }
  [[nodiscard]] bool isAdjustable() const { return static_cast<bool>(adjust_); }
  void adjust(int direction) {
    if (auto a = adjust_) a(direction);  // held by value: the item may go in the call
  }
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  // Runs the callback (the director calls it on a release inside the item).
  void activate();
  [[nodiscard]] MenuItem* asMenuItem() override { return this; }
  [[nodiscard]] const MenuItem* asMenuItem() const override { return this; }

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
  bool focusFirst_ = false;
  bool focusAvoided_ = false;
  std::function<void(int)> adjust_;
};

// An item drawn by two sprites: normal, and pressed while held.
class MenuItemSprite : public MenuItem {
 public:
  [[nodiscard]] static std::shared_ptr<MenuItemSprite> create(std::shared_ptr<Sprite> normal,
                                                              std::shared_ptr<Sprite> pressed, Callback cb);
  void selected() override;
  void unselected() override;
  [[nodiscard]] Sprite* normalImage() const { return normal_; }
  [[nodiscard]] Sprite* pressedImage() const { return pressed_; }

 private:
  Sprite* normal_ = nullptr;
  Sprite* pressed_ = nullptr;
};

// A sprite item made from two image files.
class MenuItemImage {
 public:
  [[nodiscard]] static std::shared_ptr<MenuItemSprite> create(const std::string& normalFile,
                                                              const std::string& pressedFile, MenuItem::Callback cb);
};

// An item that is a label; it dims slightly while held.
class MenuItemLabel : public MenuItem {
 public:
  [[nodiscard]] static std::shared_ptr<MenuItemLabel> create(std::shared_ptr<Label> label, Callback cb);
  [[nodiscard]] Label* label() const { return label_; }

 private:
  Label* label_ = nullptr;
};

class Menu : public Node {
 public:
  [[nodiscard]] bool isMenu() const override { return true; }
  [[nodiscard]] static std::shared_ptr<Menu> create() { return std::make_shared<Menu>(); }
  // Adds an item (z 0 unless given) and returns it.
  template <class T>
  T* addItem(std::shared_ptr<T> item, int z = 0) {
    return addChild(std::move(item), z);
  }
};

}  // namespace engine
