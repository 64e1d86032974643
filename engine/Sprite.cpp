// SPDX-License-Identifier: MIT
#include "engine/Sprite.h"

#include "engine/Director.h"

namespace engine {

// Builds centre-anchored sprites from an image file or a sheet frame. Both factories go through
// setImage, which also resizes the node from the director's asset catalogue, or to a default size
// when no director exists.
std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
  auto s = std::make_shared<Sprite>();
  s->setAnchorPoint({0.5f, 0.5f});
  s->setImage(file, false);
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frame) {
  auto s = std::make_shared<Sprite>();
  s->setAnchorPoint({0.5f, 0.5f});
  s->setImage(frame, true);
  return s;
}

void Sprite::setImage(const std::string& name, bool frame) {
  image_ = name;
  frame_ = frame;
  setContentSize(Director::hasInstance() ? Director::instance().assets().sizeOf(name) : AssetCatalog::kDefaultSize);
}

}  // namespace engine
