// SPDX-License-Identifier: MIT
// The eviction the caches with a byte budget share: while the cache is over its
// budget, the entry used longest ago goes, one at a time, never one that must stay.
#pragma once

// `over()`: still over the budget. `lastUse(entry)`: when it was used (smaller is
// longer ago). `stays(entry)`: must not go now. `drop(iterator)`: lets one go and
// lowers what `over` counts. Stops early when only entries that stay are left.
template <class Map, class Over, class LastUse, class Stays, class Drop>
void dropOldestWhile(Map& cache, const Over& over, const LastUse& lastUse, const Stays& stays, const Drop& drop) {
  while (over()) {
    auto oldest = cache.end();
    for (auto it = cache.begin(); it != cache.end(); ++it)
      if (!stays(it->second) && (oldest == cache.end() || lastUse(it->second) < lastUse(oldest->second))) oldest = it;
    if (oldest == cache.end()) return;
    drop(oldest);
  }
}
