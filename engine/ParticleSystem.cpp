// SPDX-License-Identifier: MIT
#include "engine/ParticleSystem.h"

namespace engine {

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
  auto p = std::make_shared<ParticleSystem>();
  p->file_ = file;
  p->setAnchorPoint({0.5f, 0.5f});
  return p;
}

}  // namespace engine
