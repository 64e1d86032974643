// SPDX-License-Identifier: MIT
#include "engine/OverlayStack.h"

#include <algorithm>

#include "engine/Menu.h"

namespace engine {

namespace {
bool within(const Node* node, const Node* ancestor) {
  for (const Node* p = node; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

bool isOpen(const Overlay& o, const Node* runningScene) {
  auto anchor = o.anchor.lock();
  return anchor && runningScene && within(anchor.get(), runningScene);
}
}  // namespace

void OverlayStack::open(Overlay overlay) {
  // Overlays closed by their own buttons are never pruned by the back key: the ones
  // whose nodes are gone for good are dropped here, so the stack does not grow with
  // every dialog ever opened (and its lookups stay short).
  std::erase_if(overlays_, [](const Overlay& o) { return o.anchor.expired(); });
  overlays_.push_back(std::move(overlay));
}

const Overlay* OverlayStack::top(const Node* runningScene) const {
  for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it)
    if (isOpen(*it, runningScene)) return &*it;
  return nullptr;
}

bool OverlayStack::owns(const Overlay& overlay, const MenuItem* item) const {
  if (!item) return false;
  if (overlay.owns) return overlay.owns(item);
  auto anchor = overlay.anchor.lock();
  return anchor && within(item, anchor.get());
}

size_t OverlayStack::openCount(const Node* runningScene) const {
  return static_cast<size_t>(
      std::count_if(overlays_.begin(), overlays_.end(), [&](const Overlay& o) { return isOpen(o, runningScene); }));
}

void OverlayStack::prune(const Node* runningScene) {
  std::erase_if(overlays_, [&](const Overlay& o) { return !isOpen(o, runningScene); });
}

}  // namespace engine
