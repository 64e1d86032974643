// SPDX-License-Identifier: MIT
// The player's settings, kept in the save: the music, effects and voices volumes, the
// window's fullscreen, the text size and the battle speed. Each is stored only once
// the player changes it; until then it reads as the default (full volume, a window,
// 100 %, normal speed). The settings panel lists them as rows, each row one entry of
// rows() in order: adding a setting is one more entry there.
#pragma once

#include <string>
#include <vector>

namespace settings {

enum class Volume { Music, Effects, Voices };

// 0..100, in steps of kVolumeStep.
[[nodiscard]] int volume(Volume which);
void setVolume(Volume which, int percent);
inline constexpr int kVolumeStep = 10;

[[nodiscard]] bool fullscreen();
void setFullscreen(bool on);

// 100, 115 or 130: the size of the text box's lines in percent.
[[nodiscard]] int textSize();
[[nodiscard]] bool fastBattle();
// How much of its normal length each hold between a battle turn's lines takes.
[[nodiscard]] double battleHoldScale();

// The gain an effect or voice plays at ("vo_*" are voices).
[[nodiscard]] float soundGain(const std::string& file);
// The music's volume, 0..1.
[[nodiscard]] float musicLevel();
// Plays an effect at the gain its kind is set to.
void playSound(const std::string& file);

// One row of the panel: its tag, its caption now, and whether Left/Right move it.
struct Row {
  int tag;
  std::string caption;
  bool slider;
};
[[nodiscard]] std::vector<Row> rows();
// Changes the row's value: step +1 or -1 from Left/Right (a slider by kVolumeStep), 0
// from a press (the next value, round). False for a row that holds no value.
bool change(int tag, int step);

}  // namespace settings
