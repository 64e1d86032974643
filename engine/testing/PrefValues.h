// Writes a whole map of typed values into a store, as a saved game or a captured commit
// holds them: tests use it to put a store back into a state they read earlier.
#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "engine/Preferences.h"

namespace engine::testing {

inline void writeAll(Preferences& prefs, const PrefMap& values) {
  for (const auto& [key, value] : values) {
    std::visit(
        [&, &k = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) prefs.setInt(k, v);
          if constexpr (std::is_same_v<T, float>) prefs.setFloat(k, v);
          if constexpr (std::is_same_v<T, bool>) prefs.setBool(k, v);
          if constexpr (std::is_same_v<T, std::string>) prefs.setString(k, v);
        },
        value);
  }
}

}  // namespace engine::testing
