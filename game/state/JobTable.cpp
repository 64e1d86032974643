// SPDX-License-Identifier: MIT
#include "game/state/ContentTables.h"

#include <iterator>

namespace {

constexpr std::string_view kJobNames[] = {
    "冒険者",      // 0, always available
    "レンジャー",  // 1
    "アスリート",  // 2
    "マジシャン",  // 3
    "剣聖",        // 4
    "吸血鬼",      // 5
};
static_assert(std::size(kJobNames) == kJobCount);

// Souls needed to unlock job i; only 1..5 are ever asked for.
constexpr int kKakera[] = {
    0,     // 0
    100,   // 1
    500,   // 2
    1500,  // 3
    4500,  // 4
    6666,  // 5
    9999,  // 6
    9999,  // 7
};
static_assert(std::size(kKakera) == kSoulCostCount);

}  // namespace

const std::string_view* findJobName(int index) {
  if (index < 0 || index >= kJobCount) return nullptr;
  return &kJobNames[index];
}

int soulCostAt(int index) {
  if (index < 0 || index >= kSoulCostCount) return 0;
  return kKakera[index];
}
