// SPDX-License-Identifier: MIT
// A game over a real save file, built as the front end builds it, for tests that kill
// the process: KillingStore ends it with SIGKILL at the commit of a press, before the
// transaction is written or right after.
#pragma once

#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Records.h"
#include "engine/store/SqliteStore.h"
#include "game/app/GameRoutes.h"
#include "game/scene/GameScene.h"

namespace filegame {

// Forwards to the file and kills the process at the commit of the press: before the
// transaction is written, or right after it is.
class KillingStore : public engine::StoreBackend {
 public:
  KillingStore(std::unique_ptr<engine::StoreBackend> inner, bool afterWrite)
      : inner_(std::move(inner)), afterWrite_(afterWrite) {}
  bool armed = false;
  [[nodiscard]] engine::PrefMap loadAll() override { return inner_->loadAll(); }
  [[nodiscard]] std::vector<engine::Record> loadRecords(const engine::TableSpec& spec) override {
    return inner_->loadRecords(spec);
  }
  [[nodiscard]] std::vector<engine::StoreNotice> takeNotices() override { return inner_->takeNotices(); }
  [[nodiscard]] engine::SaveFault commit(const engine::PrefMap& changes) override { return commit(changes, {}); }
  [[nodiscard]] engine::SaveFault commit(const engine::PrefMap& changes,
                                   const std::vector<engine::TableChange>& tables) override {
    if (armed && !afterWrite_) ::raise(SIGKILL);
    const engine::SaveFault reason = inner_->commit(changes, tables);
    if (armed && afterWrite_) ::raise(SIGKILL);
    return reason;
  }

 private:
  std::unique_ptr<engine::StoreBackend> inner_;
  bool afterWrite_;
};

struct FileGame {
  std::unique_ptr<engine::Preferences> prefs;
  engine::BasicAudio audio;
  engine::AssetCatalog assets;
  std::unique_ptr<engine::Director> director;
  GameScene* game = nullptr;
  KillingStore* killer = nullptr;

  explicit FileGame(const std::string& path, bool afterWrite = false) {
    auto opened = engine::openSqliteStore(path);
    auto store = std::make_unique<KillingStore>(std::move(opened.backend), afterWrite);
    killer = store.get();
    prefs = std::make_unique<engine::Preferences>(std::move(store));
    engine::Preferences::install(prefs.get());
    director = std::make_unique<engine::Director>(*prefs, audio, assets);
    engine::Director::install(director.get());
  }
  ~FileGame() {
    director.reset();
    prefs.reset();
  }
  void openGame() {
    installGameRoutes();
    auto scene = GameScene::createScene();
    game = dynamic_cast<GameScene*>(scene->children().front().get());
    director->runWithScene(std::move(scene));
    director->tick(2.0);
  }
  bool press(int button) {
    for (engine::MenuItem* item : director->reachableItems())
      if (item->tag() == kChoiceTag + button - 1) return director->pressItem(item);
    return false;
  }
};

}  // namespace filegame
