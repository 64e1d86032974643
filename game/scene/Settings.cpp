// SPDX-License-Identifier: MIT
#include "game/scene/Settings.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Preferences.h"
#include "game/scene/FrameNodes.h"
#include "game/scene/LanguageMenu.h"
#include "game/state/StoreKeys.h"

namespace settings {
namespace {

constexpr int kTextSizes[] = {100, 115, 130};
constexpr double kFastHold = 0.5;

engine::Preferences& prefs() { return engine::Preferences::shared(); }

// Volumes are stored as the share turned down (0 is full), as the one volume of
// earlier saves was: a save from before the three volumes plays its effects and voices
// at the volume it had.
const char* keyOf(Volume which) {
  switch (which) {
    case Volume::Music: return storekey::kVolume;
    case Volume::Effects: return storekey::kEffectsVolume;
    case Volume::Voices: return storekey::kVoiceVolume;
  }
  return storekey::kVolume;
}

std::string onOff(bool on) { return on ? "オン" : "オフ"; }

}  // namespace

int volume(Volume which) {
  const char* key = prefs().has(keyOf(which)) ? keyOf(which) : storekey::kVolume;
  const double down = std::clamp(static_cast<double>(prefs().getFloat(key)), 0.0, 1.0);
  // Rounded to the step: a hand-edited value shows as the nearest one it can be set to.
  return std::clamp(static_cast<int>((1.0 - down) * 100.0 / kVolumeStep + 0.5) * kVolumeStep, 0, 100);
}

void setVolume(Volume which, int percent) {
  percent = std::clamp(percent, 0, 100);
  prefs().setFloat(keyOf(which), 1.0f - static_cast<float>(percent) / 100.0f);
  if (which == Volume::Music) engine::Director::instance().audio().setMusicVolume(musicLevel());
}

bool fullscreen() { return prefs().getBool(storekey::kFullscreen); }
void setFullscreen(bool on) { prefs().setBool(storekey::kFullscreen, on); }

int textSize() {
  const int stored = prefs().getInt(storekey::kTextSize);
  return std::find(std::begin(kTextSizes), std::end(kTextSizes), stored) != std::end(kTextSizes) ? stored : 100;
}

bool fastBattle() { return prefs().getBool(storekey::kFastBattle); }
double battleHoldScale() { return fastBattle() ? kFastHold : 1.0; }

float soundGain(const std::string& file) {
  const bool voice = file.rfind("vo_", 0) == 0;
  return static_cast<float>(volume(voice ? Volume::Voices : Volume::Effects)) / 100.0f;
}

// The music was always the one volume of earlier saves: read the same way.
float musicLevel() { return 1.0f - prefs().getFloat(storekey::kVolume); }

void playSound(const std::string& file) {
  engine::Director::instance().audio().playEffect(file, false, 1.0f, 0.0f, soundGain(file));
}

std::vector<Row> rows() {
  auto level = [](Volume v) { return std::to_string(volume(v)); };
  std::vector<Row> out = {
      {kContinueTag, "ゲームを続ける", false},
      {kVolumeTag, "音楽 : " + level(Volume::Music), true},
      {kEffectsVolumeTag, "効果音 : " + level(Volume::Effects), true},
      {kVoiceVolumeTag, "声 : " + level(Volume::Voices), true},
      {kFullscreenTag, "全画面 : " + onOff(fullscreen()), false},
      {kTextSizeTag, "文字の大きさ : " + std::to_string(textSize()) + "%", true},
      {kBattleSpeedTag, std::string("戦闘の速さ : ") + (fastBattle() ? "はやい" : "ふつう"), false},
      {kControlsTag, "操作一覧", false},
      {kHelpTag, "ヘルプ", false},
      {kQuitTag, "ゲーム終了", false},
  };
  // Only a host that can show another language offers the row; it comes before the way out.
  if (languageMenu().caption) out.insert(out.end() - 1, {kLanguageTag, languageMenu().caption(), false});
  return out;
}

bool change(int tag, int step) {
  auto slide = [&](Volume v) {
    // A press goes down a step and round from nothing to full, as the one volume did.
    const int now = volume(v);
    const int next = step == 0 ? (now == 0 ? 100 : now - kVolumeStep) : now + step * kVolumeStep;
    setVolume(v, next);
  };
  switch (tag) {
    case kVolumeTag: slide(Volume::Music); return true;
    case kEffectsVolumeTag: slide(Volume::Effects); return true;
    case kVoiceVolumeTag: slide(Volume::Voices); return true;
    case kFullscreenTag: setFullscreen(!fullscreen()); return true;
    case kTextSizeTag: {
      const auto* at = std::find(std::begin(kTextSizes), std::end(kTextSizes), textSize());
      const long i = at - std::begin(kTextSizes);
      const long n = static_cast<long>(std::size(kTextSizes));
      const long next = step < 0 ? std::max(0L, i - 1) : step > 0 ? std::min(n - 1, i + 1) : (i + 1) % n;
      prefs().setInt(storekey::kTextSize, kTextSizes[next]);
      return true;
    }
    case kBattleSpeedTag: prefs().setBool(storekey::kFastBattle, !fastBattle()); return true;
    default: return false;
  }
}

}  // namespace settings
