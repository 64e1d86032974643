// SPDX-License-Identifier: MIT
// Steps many scenes take the same way, said once: the scenery of a place (back
// picture, sub picture, particles) and a search that finds something once a day.
#pragma once

#include <string>

class GameScene;

// Back picture, sub picture ("" none) and particles ("" none), in that order.
void setScenery(GameScene& g, const std::string& back, const std::string& sub, const std::string& particle);

// The end of a scene that killed: the run is recorded as it ends, then its death text
// and one button, to the game over.
void showDeath(GameScene& g, const std::string& text, int button, const std::string& label);

// Whether this day flag's search was made earlier today; from now on it has been.
[[nodiscard]] bool alreadySearched(const std::string& flag);
