// SPDX-License-Identifier: MIT
#include "platform/standin/sound/StandInEffects.h"

#include <algorithm>

#include "platform/standin/sound/StandInSounds.h"
#include "platform/standin/sound/WavFile.h"

// Renders sounds on a worker thread and hands them out through take(), sharing two name tables
// under one mutex. Rendering runs outside the lock, so a caller never waits for the worker's
// current sound.
StandInEffects::~StandInEffects() {
  stop_ = true;
  // The flag is read between names, so this waits out a render in progress; destroying a joinable
  // std::thread would end the program.
  if (worker_.joinable()) worker_.join();
}

void StandInEffects::renderAhead(const std::vector<std::string>& first) {
  worker_ = std::thread([this, first] {
    for (const std::string& name : first) {
      if (stop_) return;
      {
        std::lock_guard lock(mutex_);
        if (taken_.count(name) || ready_.count(name)) continue;
      }
      auto samples = renderNow(name);
      std::lock_guard lock(mutex_);
      // take() may have claimed the name during the unlocked render; this copy is then dropped.
      if (samples && !taken_.count(name)) ready_.emplace(name, std::move(*samples));
    }
  });
}

std::optional<std::vector<std::int16_t>> StandInEffects::take(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    taken_.insert(name);
    if (auto it = ready_.find(name); it != ready_.end()) {
      auto samples = std::move(it->second);
      // A later take() of the same name renders it afresh.
      ready_.erase(it);
      return samples;
    }
  }
  return renderNow(name);
}

std::optional<std::vector<std::int16_t>> StandInEffects::renderNow(const std::string& name) {
  const auto samples = StandInSounds::render(name);
  if (!samples) return std::nullopt;
  std::vector<std::int16_t> out(samples->size());
  std::transform(samples->begin(), samples->end(), out.begin(), WavFile::pcm16);
  return out;
}

long StandInEffects::heldBytes() {
  std::lock_guard lock(mutex_);
  long bytes = 0;
  // One second at 44100 Hz counts as 88200 bytes.
  for (const auto& [name, samples] : ready_) bytes += static_cast<long>(samples.size() * sizeof(std::int16_t));
  return bytes;
}
