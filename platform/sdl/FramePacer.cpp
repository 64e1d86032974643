// SPDX-License-Identifier: MIT
#include "platform/sdl/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace {

constexpr int kLongestWaitMs = 250;
// A frame's moment may come this early and still count as the ambient step's.
constexpr double kEarly = FramePacer::kFrame / 2;

bool endless(const engine::Action& action) { return dynamic_cast<const engine::RepeatForever*>(&action) != nullptr; }

// Walks the tree depth first and stops at the first finite action, since one is enough for Lively.
// Ambient is only remembered, because a later sibling may still be Lively. A hidden node silences
// its whole subtree, whatever actions run there.
FramePacer::Motion motionBelow(const engine::Node* node) {
  using Motion = FramePacer::Motion;
  if (!node->isVisible()) return Motion::Still;
  Motion m = dynamic_cast<const engine::ParticleSystem*>(node) ? Motion::Ambient : Motion::Still;
  for (const auto& action : node->runningActions()) {
    if (!endless(*action)) return Motion::Lively;
    m = Motion::Ambient;
  }
  for (const auto& child : node->children()) {
    const Motion below = motionBelow(child.get());
    if (below == Motion::Lively) return below;
    if (below == Motion::Ambient) m = below;
  }
  return m;
}

}  // namespace

FramePacer::Motion FramePacer::motion(const engine::Director& director, bool picturesArriving) {
  if (director.inTransition() || picturesArriving) return Motion::Lively;
  const engine::Scene* scene = director.visibleScene();
  return scene ? motionBelow(scene) : Motion::Still;
}

bool FramePacer::shouldDraw(bool changed, bool forced, bool happened, Motion m, double now) const {
  if (forced || lastDrawn_ < 0) return true;
  if (!changed) return false;
  // The half-frame allowance keeps a frame that comes just short of the ambient interval from
  // being put off by another whole frame.
  return happened || m != Motion::Ambient || now - lastDrawn_ >= 1 / kAmbientRate - kEarly;
}

int FramePacer::waitMs(engine::Director& director, Motion m, double now) const {
  double wait = 0;
  if (m == Motion::Still) {
    wait = kStillRedraw;
  } else if (m == Motion::Ambient) {
    // Once the ambient step is overdue the difference turns negative; the floor of one frame keeps
    // the loop from spinning.
    wait = std::max(kFrame, lastDrawn_ + 1 / kAmbientRate - now);
  }
  // Due times are on the director's clock, so they are measured from its now(), not from the
  // parameter.
  if (auto due = director.scheduler().nextDue()) wait = std::min(wait, *due - director.now());
  // Rounds up so the wait doesn't end before the due moment: 0.0042 s gives 5 ms. An overdue
  // timer's negative wait becomes 0.
  return std::clamp(static_cast<int>(std::ceil(wait * 1000)), 0, kLongestWaitMs);
}

void FramePacer::drew(double now, double ms) {
  // Once the history is full, the oldest entry is overwritten; both arrays share the index.
  ms_[count_ % kHistory] = ms;
  at_[count_ % kHistory] = now;
  ++count_;
  lastDrawn_ = now;
}

std::string FramePacer::summary(double now) const {
  const size_t n = std::min(count_, kHistory);
  if (n == 0) return {};
  // Sorts a copy, so ms_ keeps its ring order.
  std::vector<double> v(ms_.begin(), ms_.begin() + static_cast<long>(n));
  std::sort(v.begin(), v.end());
  // With 20 samples these are v[10], v[18] and v[19].
  const double p50 = v[n / 2], p90 = v[std::min(n - 1, n * 9 / 10)], worst = v.back();
  size_t lastSecond = 0;
  for (size_t i = 0; i < n; ++i)
    if (now - at_[i] <= 1.0) ++lastSecond;
  char line[128];
  std::snprintf(line, sizeof line, "frame %.1f ms (90%% %.1f, max %.1f) · %zu drawn/s", p50, p90, worst, lastSecond);
  return line;
}
