// SPDX-License-Identifier: MIT
// What is open on top of a screen: a dialog, a panel, the help pages. While one is
// open only its own items can be reached, and the back key closes the topmost one
// before the screen hears the key. An overlay stays open while its anchor node is
// part of the running scene, so whoever removes the nodes closes it too.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class MenuItem;
class Node;

struct Overlay {
  std::weak_ptr<Node> anchor;
  // What the back key does: the overlay's own way of closing (its cancel button).
  std::function<void()> close;
  // Which items belong to it; without one, the items inside the anchor.
  std::function<bool(const MenuItem*)> owns;
};

class OverlayStack {
 public:
  void open(Overlay overlay);
  // The topmost overlay still open in the scene, or nullptr.
  [[nodiscard]] const Overlay* top(const Node* runningScene) const;
  [[nodiscard]] bool owns(const Overlay& overlay, const MenuItem* item) const;
  [[nodiscard]] size_t openCount(const Node* runningScene) const;
  // Drops the overlays whose nodes have gone.
  void prune(const Node* runningScene);
  // Overlays remembered, open or not.
  [[nodiscard]] size_t held() const { return overlays_.size(); }

 private:
  std::vector<Overlay> overlays_;
};

}  // namespace engine
