// SPDX-License-Identifier: MIT
// A timed change of the music volume, run as an action on a screen's layer so it
// stops with that layer. The start volume is read when the fade starts, so a fade
// begun halfway through another carries on from where the music is.
#pragma once

#include <memory>

#include "engine/Action.h"

class MusicFade : public engine::IntervalAction {
 public:
  // A fade over `duration` seconds to `volume`; with `pauseAtEnd` the music pauses when it ends.
  [[nodiscard]] static std::shared_ptr<MusicFade> create(float duration, float volume, bool pauseAtEnd);

  MusicFade(float duration, float volume, bool pauseAtEnd);

  // Sets the target and the end behaviour again. The duration is the one the fade was
  // made with: a different one is refused (false) and nothing changes.
  bool initWithDuration(float duration, float volume, bool pauseAtEnd);

  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  void stop() override;
  [[nodiscard]] std::shared_ptr<engine::Action> clone() const override;
  // The same fade without the pause at the end.
  [[nodiscard]] std::shared_ptr<engine::Action> reverse() const override;

  [[nodiscard]] float targetVolume() const { return targetVolume_; }
  [[nodiscard]] float startVolume() const { return startVolume_; }
  [[nodiscard]] bool pausesAtEnd() const { return pauseAtEnd_; }

 private:
  float targetVolume_;
  float startVolume_ = 0;
  bool pauseAtEnd_;
};
