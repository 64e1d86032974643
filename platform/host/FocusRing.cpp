// SPDX-License-Identifier: MIT
#include "platform/host/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "platform/host/InputClock.h"
#include "platform/host/ScreenReader.h"

namespace {

// Straying sideways costs more than going further: the item straight ahead wins.
constexpr float kSidewaysWeight = 2.0f;
constexpr float kAhead = 1.0f;

std::vector<engine::MenuItem*> focusable(const ScreenView& view) {
  std::vector<engine::MenuItem*> out;
  for (const ScreenItem& it : view.items) out.push_back(it.item);
  return out;
}

std::vector<engine::MenuItem*> focusable(const engine::Director& director) {
  return focusable(ScreenReader::read(director));
}

bool isChoice(const ScreenItem& it) { return it.key.size() == 1 && it.key[0] >= '1' && it.key[0] <= '8'; }

// The choice buttons' numbers and captions: a change is a new set of choices.
std::string choicesOf(const ScreenView& view) {
  std::string out;
  for (const ScreenItem& it : view.items)
    if (isChoice(it)) out += it.key + it.caption + '\n';
  return out;
}

// Where the focus lands by itself: the item marked for it, else the first choice
// button that is not avoided, else the first choice button (a flight that is the only
// way on), else the first item listed.
engine::MenuItem* startOf(const ScreenView& view) {
  const auto& items = view.items;
  auto first = std::find_if(items.begin(), items.end(), [](const ScreenItem& i) { return i.item->isFocusFirst(); });
  if (first == items.end())
    first = std::find_if(items.begin(), items.end(),
                          [](const ScreenItem& i) { return isChoice(i) && !i.item->isFocusAvoided(); });
  if (first == items.end()) first = std::find_if(items.begin(), items.end(), isChoice);
  return first != items.end() ? first->item : items.front().item;
}

std::shared_ptr<engine::Node> contextOf(const engine::Director& director) {
  if (const engine::Overlay* top = director.topOverlay())
    if (auto anchor = top->anchor.lock()) return anchor;
  engine::Scene* scene = director.runningScene();
  return scene ? scene->shared_from_this() : nullptr;
}

}  // namespace

FocusRing::Place& FocusRing::placeFor(const engine::Director& director) {
  // Places of screens and overlays that have gone are forgotten.
  std::erase_if(places_, [](const Place& p) { return p.context.expired(); });
  const auto context = contextOf(director);
  for (Place& p : places_)
    if (p.context.lock() == context) return p;
  places_.push_back({context, {}, director.topOverlay() ? lastOverlayTag_ : engine::kNoTag, {}});
  return places_.back();
}

void FocusRing::remember(const engine::Director& director, Place& place, engine::MenuItem* item) {
  place.item = item ? item->shared_from_this() : std::weak_ptr<engine::Node>();
  place.tag = item ? item->tag() : engine::kNoTag;
  if (director.topOverlay()) lastOverlayTag_ = place.tag;
}

engine::MenuItem* FocusRing::current(const engine::Director& director) {
  const ScreenView view = ScreenReader::read(director);
  const auto items = focusable(view);
  if (items.empty()) return nullptr;
  Place& place = placeFor(director);
  // While the game holds input (the "――" of a battle turn, a fade) the choices shown
  // are not a set to choose from yet: the focus waits for the set that follows.
  if (InputClock::ready(director)) {
    std::string choices = choicesOf(view);
    if (choices != place.choices) {
      if (!choices.empty()) {
        place.item.reset();
        place.tag = engine::kNoTag;
      }
      place.choices = std::move(choices);
    }
  }
  auto has = [&](const engine::Node* n) { return std::find(items.begin(), items.end(), n) != items.end(); };
  engine::MenuItem* pick = nullptr;
  if (auto kept = place.item.lock(); kept && has(kept.get())) pick = static_cast<engine::MenuItem*>(kept.get());
  if (!pick && place.tag != engine::kNoTag) {
    auto same = std::find_if(items.begin(), items.end(), [&](const engine::MenuItem* i) { return i->tag() == place.tag; });
    if (same != items.end()) pick = *same;
  }
  if (!pick) pick = startOf(view);
  remember(director, place, pick);
  return pick;
}

void FocusRing::move(engine::Director& director, Move m) {
  engine::MenuItem* from = current(director);
  if (!from) return;
  if ((m == Move::Left || m == Move::Right) && from->isAdjustable()) {
    director.adjustItem(from, m == Move::Left ? -1 : 1);
    return;
  }
  const auto items = focusable(director);
  engine::MenuItem* to = from;
  if (m == Move::Next || m == Move::Previous) {
    const auto at = std::find(items.begin(), items.end(), from) - items.begin();
    const auto n = static_cast<long>(items.size());
    to = items[static_cast<size_t>(((at + (m == Move::Next ? 1 : -1)) % n + n) % n)];
  } else {
    const engine::Vec2 c = from->worldBoundingBox().center();
    float best = 0;
    for (engine::MenuItem* item : items) {
      if (item == from) continue;
      const engine::Vec2 p = item->worldBoundingBox().center();
      const float dx = p.x - c.x, dy = p.y - c.y;
      // Design space has y upward.
      const float ahead = m == Move::Up ? dy : m == Move::Down ? -dy : m == Move::Right ? dx : -dx;
      const float aside = m == Move::Up || m == Move::Down ? std::abs(dx) : std::abs(dy);
      if (ahead < kAhead) continue;
      const float score = ahead + kSidewaysWeight * aside;
      if (to == from || score < best) {
        to = item;
        best = score;
      }
    }
  }
  remember(director, placeFor(director), to);
}

bool FocusRing::press(engine::Director& director) {
  engine::MenuItem* item = current(director);
  return item && director.pressItem(item);
}
