/*
 * Searches the scene tree for movement, and from that and the time of the last frame tells the
 * loop whether to draw and how long to wait. drew has to follow a drawn frame, since the other
 * decisions count from its time. summary reads the frame times it stores.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace {

constexpr int kLongestWaitMs = 250;

// A hidden node ends the search of its branch, so an action inside a closed dialog does not keep
// the screen drawing.
bool movingBelow(const engine::Node* node) {
  if (!node->isVisible()) return false;
  if (node->numberOfRunningActions() > 0) return true;
  if (dynamic_cast<const engine::ParticleSystem*>(node)) return true;
  for (const auto& child : node->children())
    if (movingBelow(child.get())) return true;
  return false;
}

}  // namespace

bool FramePacer::moving(const engine::Director& director) {
  if (director.inTransition()) return true;
  const engine::Scene* scene = director.visibleScene();
  return scene && movingBelow(scene);
}

bool FramePacer::shouldDraw(bool isMoving, bool happened, double now) const {
  return isMoving || happened || lastDrawn_ < 0 || now - lastDrawn_ >= kStillRedraw;
}

int FramePacer::waitMs(engine::Director& director, double now) const {
  double wait = lastDrawn_ < 0 ? 0 : kStillRedraw - (now - lastDrawn_);
  if (auto due = director.scheduler().nextDue()) wait = std::min(wait, *due - director.now());
  // Rounded up, so the loop does not wake just before the due time and spin; an overdue timer
  // gives 0.
  return std::clamp(static_cast<int>(std::ceil(wait * 1000)), 0, kLongestWaitMs);
}

void FramePacer::drew(double now, double ms) {
  // A ring: frame 121 overwrites slot 0.
  ms_[count_ % kHistory] = ms;
  at_[count_ % kHistory] = now;
  ++count_;
  lastDrawn_ = now;
}

std::string FramePacer::summary(double now) const {
  const size_t n = std::min(count_, kHistory);
  if (n == 0) return {};
  std::vector<double> v(ms_.begin(), ms_.begin() + static_cast<long>(n));
  std::sort(v.begin(), v.end());
  const double p50 = v[n / 2], p90 = v[std::min(n - 1, n * 9 / 10)], worst = v.back();
  size_t lastSecond = 0;
  for (size_t i = 0; i < n; ++i)
    if (now - at_[i] <= 1.0) ++lastSecond;
  char line[128];
  std::snprintf(line, sizeof line, "frame %.1f ms (90%% %.1f, max %.1f) · %zu drawn/s", p50, p90, worst, lastSecond);
  return line;
}
