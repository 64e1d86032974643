// SPDX-License-Identifier: MIT
// The stand-in score for every music track the game names: the title, each numbered
// track and the dead march of the game over, each written for the place it plays in.
#pragma once

#include <string>
#include <vector>

#include "platform/standin/music/Score.h"

namespace MusicScores {

// Every music file name with a stand-in.
[[nodiscard]] std::vector<std::string> names();
// The piece for a music file name; nullptr when the name has none.
[[nodiscard]] const Score* find(const std::string& name);

}  // namespace MusicScores
