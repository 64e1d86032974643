// SPDX-License-Identifier: MIT
// The bridge to the host application: the back key on the adventure screen.
// On the desktop the host's back action is to ask whether to quit (the run is saved).
#pragma once

class NativeLauncher {
 public:
  static void androidBack();
};
