// SPDX-License-Identifier: MIT
// The exit codes of the kurogiri program, whichever front end plays.
#pragma once

inline constexpr int kExitOk = 0;
// A window was required (--input, --screenshot) but could not open, a line of --input
// named nothing on the screen, or the picture could not be saved.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;    // a bad option, or a folder or input file the game cannot use
inline constexpr int kExitRunning = 3;  // another running copy holds the save
