// SPDX-License-Identifier: MIT
#include "game/scene/MusicFade.h"

#include <cmath>

#include "engine/Director.h"

namespace {
// Moves the music volume in a straight line from the level found at the start to a target, and can
// pause the music at the end. startWithTarget() must run before update(), which works from the
// start level read there.
engine::Audio& audio() { return engine::Director::instance().audio(); }
}  // namespace

std::shared_ptr<MusicFade> MusicFade::create(float duration, float volume, bool pauseAtEnd) {
  return std::make_shared<MusicFade>(duration, volume, pauseAtEnd);
}

MusicFade::MusicFade(float duration, float volume, bool pauseAtEnd)
    : IntervalAction(duration), targetVolume_(volume), pauseAtEnd_(pauseAtEnd) {}

bool MusicFade::initWithDuration(float duration, float volume, bool pauseAtEnd) {
  const double wanted = duration < 0 ? 0 : duration;
  // Compared with a tolerance, and before either field is set, so a refused call leaves the fade
  // as it was.
  if (std::fabs(wanted - this->duration()) > engine::kTimeEpsilon) return false;
  targetVolume_ = volume;
  pauseAtEnd_ = pauseAtEnd;
  return true;
}

void MusicFade::startWithTarget(engine::Node* target) {
  IntervalAction::startWithTarget(target);
  startVolume_ = audio().musicVolume();
}

// From 0.8 to 0.2, t = 0.5 gives 0.8 - 0.6 * 0.5 = 0.5.
void MusicFade::update(float t) { audio().setMusicVolume(startVolume_ + (targetVolume_ - startVolume_) * t); }

void MusicFade::stop() {
  if (pauseAtEnd_) audio().pauseMusic();
  IntervalAction::stop();
}

std::shared_ptr<engine::Action> MusicFade::clone() const {
  // startVolume_ is not carried over: the copy reads its own when it starts.
  return create(static_cast<float>(duration()), targetVolume_, pauseAtEnd_);
}

std::shared_ptr<engine::Action> MusicFade::reverse() const {
  return create(static_cast<float>(duration()), targetVolume_, false);
}
