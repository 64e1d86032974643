// SPDX-License-Identifier: MIT
// A fresh in-memory store installed for each test, and the log lines it produced.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Preferences.h"

// Hooks a Preferences over a MemoryStore and a log sink into the engine before each test, and
// unhooks them after it.
class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<engine::MemoryStore>();
    // Taken before the move, which leaves backend null; prefs_ must stay alive for as long as
    // memory() is used.
    memory_ = backend.get();
    prefs_ = std::make_unique<engine::Preferences>(std::move(backend));
    engine::Preferences::install(prefs_.get());
    engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    engine::setTracing(true);
  }

  void TearDown() override {
    // The sink captures this, so it must be gone before the fixture is destroyed.
    engine::setLogSink(nullptr);
    engine::setTracing(false);
    engine::Preferences::install(nullptr);
  }

  engine::Preferences& prefs() { return *prefs_; }
  engine::MemoryStore& memory() { return *memory_; }
  const std::vector<std::string>& logLines() const { return logLines_; }

 private:
  std::unique_ptr<engine::Preferences> prefs_;
  engine::MemoryStore* memory_ = nullptr;
  std::vector<std::string> logLines_;
};
