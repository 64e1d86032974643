// SPDX-License-Identifier: MIT
#include "engine/testing/Harness.h"

#include <algorithm>
#include <functional>

#include "engine/Log.h"

namespace engine::testing {

namespace {
// Sets up a test world around one director and reads it back through the node tree. makeStore
// hands the raw store pointer out before ownership moves to the preferences. Lookups walk the
// running scene from its root, while presses go through the director's reachable items.
std::unique_ptr<MemoryStore> makeStore(MemoryStore*& out) {
  auto s = std::make_unique<MemoryStore>();
  out = s.get();
  return s;
}

void walk(Node* n, const std::function<void(Node*)>& fn) {
  fn(n);
  for (const auto& c : n->children()) walk(c.get(), fn);
}
}  // namespace

Harness::Harness() : prefs(makeStore(store)), director(prefs, audio, assets) {
  Preferences::install(&prefs);
  Director::install(&director);
  audio.setClock([this] { return director.now(); });
  setLogSink([this](const std::string& line) { log.push_back(line); });
  setTracing(true);
}

// The sink captures this harness and appends to log, so it is detached before the members are
// destroyed.
Harness::~Harness() {
  setLogSink({});
  setTracing(false);
  director.removeAllEventListeners();
}

// Fixes the end time first and shortens the last tick to meet it: 0.04 s at 1/60 takes two full
// frames and one of about 0.0067 s. The epsilon stops a rounding remainder from causing another
// tick.
void Harness::advanceFrames(double seconds, double frame) {
  const double end = director.now() + seconds;
  while (director.now() + kTimeEpsilon < end) director.tick(std::min(frame, end - director.now()));
}

Node* Harness::root() const { return director.runningScene(); }

Node* Harness::find(int tag) const {
  auto all = findAll(tag);
  return all.empty() ? nullptr : all.front();
}

Node* Harness::find(std::string_view name) const {
  auto all = findAll(name);
  return all.empty() ? nullptr : all.front();
}

std::vector<Node*> Harness::findAll(int tag) const {
  std::vector<Node*> out;
  if (Node* r = root()) walk(r, [&](Node* n) {
      if (n->tag() == tag) out.push_back(n);
    });
  return out;
}

std::vector<Node*> Harness::findAll(std::string_view name) const {
  std::vector<Node*> out;
  if (Node* r = root()) walk(r, [&](Node* n) {
      if (n->name() == name) out.push_back(n);
    });
  return out;
}

// The first match decides: if it is not a Label the result is empty, even when a later node with
// the tag is one.
std::string Harness::labelText(int tag) const {
  auto* l = findAs<Label>(tag);
  return l ? l->string() : std::string();
}

std::string Harness::labelText(std::string_view name) const {
  auto* l = findAs<Label>(name);
  return l ? l->string() : std::string();
}

bool Harness::press(int tag) {
  for (MenuItem* item : director.reachableItems())
    if (item->tag() == tag) return director.pressItem(item);
  return false;
}

bool Harness::logged(std::string_view line) const {
  return std::find(log.begin(), log.end(), line) != log.end();
}

}  // namespace engine::testing
