// SPDX-License-Identifier: MIT
#include "platform/host/GameHost.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/store/SqliteStore.h"
#include "game/scene/LanguageMenu.h"
#include "game/text/SaveMessages.h"
#include "platform/host/CommandLine.h"
#include "platform/host/DataDirectory.h"
#include "platform/host/InstallLayout.h"
#include "platform/host/LanguageChoice.h"

namespace fs = std::filesystem;

// Opens the save and builds the objects a game runs on. openSave turns the store's status into a
// backend or an exit code, assetFolders lists where art may be, and the constructor takes both
// results. The destructor unhooks the handlers before the members go.
GameHost::SaveResult GameHost::openSave(const std::string& dataDir) {
  SaveResult r;
  const std::string path = DataDirectory::storePath(dataDir);
  engine::StoreOpenResult opened = engine::openSqliteStore(path);
  using Status = engine::StoreOpenResult::Status;
  switch (opened.status) {
    case Status::Ok:
      break;
    // These two statuses still start the game: the notice is set and the backend handed over
    // below.
    case Status::Recovered:
    case Status::Unsaved:
      r.notice = savetext::openNotice(opened);
      break;
    case Status::Locked:
      r.exitCode = kExitRunning;
      r.error = savetext::openError(opened);
      return r;
    case Status::Failed:
      r.exitCode = kExitUsage;
      r.error = savetext::openError(opened);
      return r;
  }
  r.backend = std::move(opened.backend);
  engine::log("store: %s", path.c_str());
  return r;
}

// A given flag replaces the whole list. Otherwise the data folder comes first, then the folders
// found from programDir; an empty argument adds nothing.
std::vector<std::string> GameHost::assetFolders(const std::string& flag, const std::string& dataDir,
                                                   const std::string& programDir) {
  if (!flag.empty()) return {flag};
  std::vector<std::string> dirs;
  if (!dataDir.empty()) dirs.push_back((fs::path(dataDir) / "assets").string());
  if (!programDir.empty()) {
    dirs.push_back((fs::path(programDir) / "assets").string());
    dirs.push_back((fs::path(InstallLayout::dataFolder(programDir)) / "assets").string());
  }
#if defined(KUROGIRI_SOURCE_ASSETS) && defined(KUROGIRI_BUILD_PROGRAM_DIR)
  // A program run from its build tree finds the art dropped into the checkout; an
  // installed copy looks only beside itself, never into the tree it was built from.
  std::error_code ec;
  // equivalent compares the folders themselves, not their spelling, so a symlinked path matches
  // too; an error counts as no match.
  if (!programDir.empty() && fs::equivalent(programDir, KUROGIRI_BUILD_PROGRAM_DIR, ec))
    dirs.push_back(KUROGIRI_SOURCE_ASSETS);
#endif
  return dirs;
}

// director_ is built from prefs_ and assets_, so both must stay declared before it in the class.
// Missing folders are logged and skipped.
GameHost::GameHost(std::unique_ptr<engine::StoreBackend> backend, engine::Audio& audio,
                         const std::vector<std::string>& assetDirs)
    : prefs_(std::move(backend)), director_(prefs_, audio, assets_) {
  for (const auto& dir : assetDirs) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) {
      assets_.addSearchPath(dir);
      engine::log("assets: %s", dir.c_str());
    } else {
      engine::log("assets: %s is missing; stand-ins are drawn for what it would hold", dir.c_str());
    }
  }
  engine::Preferences::install(&prefs_);
  engine::Director::install(&director_);
  LanguageChoice::fromSave(prefs_);
  LanguageChoice::offerInSettings();
}

GameHost::~GameHost() {
  // The menu and both handlers are cleared before the last flush, so nothing that flush meets is
  // passed to them while the host is being torn down.
  installLanguageMenu({});
  prefs_.setProblemHandler({});
  prefs_.setNoticeHandler({});
  prefs_.flush();
  director_.removeAllEventListeners();
}

void GameHost::start() { delegate_.applicationDidFinishLaunching(); }
