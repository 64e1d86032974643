// SPDX-License-Identifier: MIT
// Small tools shared by the preference store tests: whole-file reads and writes, the line a full disk shows, and a
// backend that forwards to a MemoryStore the test keeps, so what was committed can be seen after the store is gone.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Preferences.h"
#include "engine/Records.h"
#include "tests/support/TempDir.h"

namespace storetest {

using ::TempDir;

// What the player is told while a full disk stops saving.
inline constexpr engine::SaveFault kDiskFull = engine::SaveFault::DiskFull;

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Forwards to a MemoryStore owned by the test.
class ForwardingStore : public engine::StoreBackend {
 public:
  explicit ForwardingStore(engine::MemoryStore& target) : target_(target) {}
  [[nodiscard]] engine::PrefMap loadAll() override { return target_.loadAll(); }
  [[nodiscard]] engine::SaveFault commit(const engine::PrefMap& changes) override { return target_.commit(changes); }
  [[nodiscard]] engine::SaveFault commit(const engine::PrefMap& changes,
                                   const std::vector<engine::TableChange>& tables) override {
    return target_.commit(changes, tables);
  }
  [[nodiscard]] std::vector<engine::Record> loadRecords(const engine::TableSpec& spec) override {
    return target_.loadRecords(spec);
  }

 private:
  engine::MemoryStore& target_;
};

}  // namespace storetest
