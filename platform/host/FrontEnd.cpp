// SPDX-License-Identifier: MIT
#include "platform/host/FrontEnd.h"

#include <cstdio>

#include "game/text/SaveMessages.h"
#include "platform/host/GameHost.h"

int play(FrontEnd& frontEnd, std::unique_ptr<engine::StoreBackend> backend,
         const std::vector<std::string>& assetDirs, const std::string& notice) {
  GameHost host(std::move(backend), frontEnd.audio(), assetDirs);
  const int code = frontEnd.run(host, notice);
  // One last try at what is pending; what still cannot be written is said once.
  host.prefs().flush();
  if (host.prefs().unsaved())
    std::fprintf(stderr, "kurogiri: %s\n", savetext::unsavedAtExit(host.prefs().problem()).c_str());
  return code;
}
