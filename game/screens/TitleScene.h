// The title screen: background, best record, the menu (load or start, ranking, quit,
// delete character) and the delete dialog.
#pragma once

#include <memory>

#include "engine/Scene.h"

class TitleScene : public engine::Layer {
 public:
  [[nodiscard]] static std::shared_ptr<engine::Scene> createScene();
  [[nodiscard]] static std::shared_ptr<TitleScene> create();
  bool init() override;
};
