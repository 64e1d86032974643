// SPDX-License-Identifier: MIT
// The stand-in effects and voices: the few the title plays at once rendered ahead on a
// worker thread, every other one rendered when it is first asked for (a few
// milliseconds at most), so none is held before it is played.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

class StandInEffects {
 public:
  StandInEffects() = default;
  ~StandInEffects();
  StandInEffects(const StandInEffects&) = delete;
  StandInEffects& operator=(const StandInEffects&) = delete;

  // Starts the worker on the names in `first`.
  void renderAhead(const std::vector<std::string>& first);
  // The 16-bit mono samples (at synth::kRate) of a stand-in: the ones rendered ahead
  // handed over, any other rendered now. nullopt for a name with no stand-in.
  [[nodiscard]] std::optional<std::vector<std::int16_t>> take(const std::string& name);

  // Bytes of the samples rendered ahead and not taken yet.
  [[nodiscard]] long heldBytes();

  // 16-bit samples of a name's stand-in, rendered now.
  [[nodiscard]] static std::optional<std::vector<std::int16_t>> renderNow(const std::string& name);

 private:
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;  // guards the two below
  std::map<std::string, std::vector<std::int16_t>> ready_;
  std::set<std::string> taken_;
};
