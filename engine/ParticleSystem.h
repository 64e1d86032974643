// SPDX-License-Identifier: MIT
// A particle effect named by its file ("smoker.plist"). The engine only keeps the
// time since it started; the front end draws the effect (a real file when present,
// else a stand-in chosen by name) from that time, so it is the same every run.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  [[nodiscard]] static std::shared_ptr<ParticleSystem> create(const std::string& file);
  [[nodiscard]] const std::string& file() const { return file_; }
  // Seconds since the effect started.
  [[nodiscard]] double elapsed() const { return elapsed_; }
  void update(double dt) override { elapsed_ += dt; }

 private:
  std::string file_;
  double elapsed_ = 0;
};

}  // namespace engine
