// SPDX-License-Identifier: MIT
// A picture: an image file or a named frame of a sprite sheet. Its content size is
// the nominal size from the asset catalogue; the front end draws the real file or
// a stand-in of that size.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Sprite : public Node {
 public:
  [[nodiscard]] const Sprite* asSprite() const override { return this; }
  // From an image file ("b_0.jpg").
  [[nodiscard]] static std::shared_ptr<Sprite> create(const std::string& file);
  // From a sprite-sheet frame ("basebutton").
  [[nodiscard]] static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frame);

  [[nodiscard]] const std::string& imageName() const { return image_; }
  [[nodiscard]] bool isFrame() const { return frame_; }
  void setImage(const std::string& name, bool frame);

 private:
  std::string image_;
  bool frame_ = false;
};

}  // namespace engine
