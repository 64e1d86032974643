// SPDX-License-Identifier: MIT
#include "game/scene/ScreenNotes.h"

#include "game/scene/GameScene.h"
#include "game/scene/SceneRoutes.h"

namespace {

// Answers questions about the adventure screen for a caller that holds only a node, giving nullopt
// when the node does not qualify.
const GameScene* adventureScreenOf(const engine::Node* n) {
  for (const engine::Node* p = n; p; p = p->parent())
    if (const auto* g = dynamic_cast<const GameScene*>(p)) return g;
  return nullptr;
}

}  // namespace

std::optional<int> choiceButtonPrice(const engine::Node& button, int index) {
  const GameScene* g = adventureScreenOf(&button);
  // The price route may be null, and index must be in range before buttonCode() gets it.
  if (!g || index < 0 || index >= kChoiceCount || !sceneRoutes().price) return std::nullopt;
  return sceneRoutes().price(g->buttonCode(index));
}

std::optional<ReadoutTexts> freshReadouts(const engine::Node* screen) {
  // Here the node must be the screen itself; null fails the cast too.
  if (!dynamic_cast<const GameScene*>(screen)) return std::nullopt;
  return GameScene::readoutTexts();
}
