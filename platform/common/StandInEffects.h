// The stand-in effects and voices, rendered ahead on a worker thread so that no
// press waits for synthesis: the first ones the title needs come first, then all the
// others. A name the worker has not reached yet is rendered on the spot.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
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

  // Starts the worker: the names in `first`, then (once `beforeTheRest` returns, so
  // that more urgent work of the start runs first) every other stand-in.
  void renderAhead(const std::vector<std::string>& first, std::function<void()> beforeTheRest = {});
  // The 16-bit mono samples (at synth::kRate) of a stand-in, handed over once: the
  // caller keeps them from then on. nullopt for a name with no stand-in, or taken before.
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
