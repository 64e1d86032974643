/*
 * The host lives on play()'s stack, so it is torn down before control goes back to the caller.
 */
#include "platform/host/FrontEnd.h"

#include "platform/host/GameHost.h"

int play(FrontEnd& frontEnd, std::unique_ptr<engine::StoreBackend> backend,
         const std::vector<std::string>& assetDirs, const std::string& notice) {
  GameHost host(std::move(backend), frontEnd.audio(), assetDirs);
  return frontEnd.run(host, notice);
}
