// SPDX-License-Identifier: MIT
// The adventure screen: the fixed frame with its four-line text box and eight
// choice buttons, and the scene API every scene of a run is drawn with. The places
// (game/places) and battles (game/battle) are free functions over this API, reached
// through the routes the app installs; the frame's own parts (read-outs, pictures,
// sound, resume, game over) are members defined in game/scene/GameScene*.cpp.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Scene.h"
#include "engine/Types.h"
#include "game/scene/FrameNodes.h"
#include "game/scene/ScreenNotes.h"

namespace engine {
class Label;
class MenuItem;
class Node;
}  // namespace engine

// Situation codes with a meaning of their own.
inline constexpr int kNoScene = -1;      // an empty button: a press only sounds "se_boo.mp3"
inline constexpr int kHub = 999;         // the map of the day
inline constexpr int kGameOver = 9999;   // the end of a run
inline constexpr int kChest = 2010;      // the shared treasure chest
inline constexpr int kEndBattle = 5555;  // battle command: the fight is over


// One button of a scene given sparsely: button number 1..8 (1..4 the left column
// from the top, 5..8 the right), its caption and the code it leads to.
struct Choice {
  int button;
  std::string label;
  int code;
};

class GameScene : public engine::Layer {
 public:
  [[nodiscard]] static std::shared_ptr<engine::Scene> createScene();
  bool init() override;

  // ---------------- text box and buttons (GameScene.cpp) ----------------
  void setTextBox(const std::string& text);   // shown and remembered for resume
  void setTextBox2(const std::string& text);  // shown only
  void deleteTextBox();
  // Creates text-box line 0..3 (the caller removes the old one).
  void makeTextLine(int line, const std::string& text);
  void setButtons(std::string l0, int c0, std::string l1, int c1, std::string l2, int c2, std::string l3, int c3,
                  std::string l4, int c4, std::string l5, int c5, std::string l6, int c6, std::string l7, int c7);
  // Short form: the listed buttons, every other one empty ("" and kNoScene).
  void setButtons(const std::vector<Choice>& choices);
  // Shows these captions and codes without storing them (a battle stores its own).
  void showButtons(const std::array<std::string, kChoiceCount>& labels, const std::array<int, kChoiceCount>& codes);
  // Holds the buttons for a while ("――"); buttonWait2 gives them back.
  void buttonWait(float seconds);
  void buttonWait2(float dt);

  // ---------------- dispatcher ----------------
  // Draws the scene of a situation code: the game over and the empty button here, every
  // other code through the place route (game/scene/SceneRoutes.h).
  void event(int code);

  // ---------------- read-outs (GameSceneStatus.cpp) ----------------
  void refreshAll();
  void refreshMoneyAndKakeraBar();
  void refreshSouLabel();
  void refreshDamageBar();
  void refreshStatusLabels();
  // The texts the read-outs above are built with, from the saved run as it is now.
  [[nodiscard]] static ReadoutTexts readoutTexts();
  // The life numbers and the life bar cover for a given life (a heal shown step by step).
  void showLife(int life);

  // ---------------- pictures (GameScenePresentation.cpp, GameSceneRoulet.cpp) ----------------
  void setBackSprite(const std::string& file);
  void setSubSprite(const std::string& file);
  void setParticle(const std::string& file);
  void refreshFade(int black, int white);
  void whiteFade(int opacity, float seconds);
  void blackFade(int opacity, float seconds);
  // The back picture a battle drew itself, so setBackSprite knows what is shown.
  void noteBackPicture(const std::string& file) { backPictureFile = file; }
  // Forgets the sub picture's name (it leaves by its own action): the next one is drawn.
  void forgetSubPicture() { subPictureFile.clear(); }
  void setRoulet(int chambersLeft);
  void deleteRoulet();

  // ---------------- music and sound (GameSceneSound.cpp) ----------------
  void setBGM(int number);
  void playBattleBGM();
  void playSound(const std::string& file);
  // Silences the music at once, with no change left pending (a death).
  void stopMusicNow();
  [[nodiscard]] float getVolume();

  // ---------------- game over (GameSceneGameOver.cpp) ----------------
  void gameover();

  // ---------------- screen state ----------------
  [[nodiscard]] int buttonCode(int index) const { return buttonCodes[index]; }
  [[nodiscard]] bool isTouchable() const { return touchable; }
  void setTouchable(bool on) { touchable = on; }
  [[nodiscard]] bool isPlaceChoice() const { return placeChoice; }
  // Kept in the store too, so a hub rebuilt on resume still marks the place chosen.
  void setPlaceChoice(bool on);
  // Whether the first map of a new run comes without its sound; true once.
  [[nodiscard]] bool takeQuietFirstHub() { return std::exchange(quietFirstHub, false); }
  [[nodiscard]] int currentMusic() const { return currentBgm; }

 private:
  [[nodiscard]] static std::shared_ptr<GameScene> create();
  void makeFrame();
  void buttonListener(engine::MenuItem* sender);
  void btAction(int index);
  void setTouchableTrue2(float dt);
  void onKeyPressed(int keyCode);
  // Creates the eight caption labels from texts (dimming "【未探索地点】" when asked).
  void makeButtonLabels(const std::array<std::string, kChoiceCount>& labels, bool dimUnexplored);
  // Creates the four text-box lines without storing them.
  void makeTextLines(const std::array<std::string, 4>& lines);
  void removeButtonLabels();
  // Reads the eight stored captions and codes ("Btxt_"/"Bcode_", or the battle's) into
  // buttonCodes and returns the captions.
  std::array<std::string, kChoiceCount> readStoredButtons(const char* textKey, const char* codeKey);
  void musicStart(float dt);
  // Ends a music change under way (its fade and the pending start of the new track).
  void cancelMusicChange();
  void showLifeLabel(int life);
  void showLifeBar(int life);

  // Resume, settings and help (GameSceneResume.cpp).
  void load();
  void runSetting();
  void closeSetting();
  void runHelp();
  void remakeHelp();
  void closeHelp();
  void buttonListener2(engine::MenuItem* sender);
  // The settings panel's entries, routed here by buttonListener.
  void settingEntry(int tag);
  // A setting's row moved (Left/Right: -1, +1; a press: 0): the panel shows it again.
  void settingChanged(int tag, int step);
  // The settings that act on what is shown: the music's volume, the text size.
  void applySettings();
  // Scales a text-box line to the text size, and smaller when it would run past the box.
  void fitTextLine(engine::Label& line) const;

  // The eight choice buttons (owned by the frame's menu).
  std::array<engine::MenuItem*, kChoiceCount> choiceItems{};
  std::array<int, kChoiceCount> buttonCodes{kNoScene, kNoScene, kNoScene, kNoScene,
                                            kNoScene, kNoScene, kNoScene, kNoScene};
  bool touchable = true;
  bool placeChoice = false;
  bool quietFirstHub = false;
  int helpPage = 1;
  int currentBgm = -1;
  std::string backPictureFile;
  std::string subPictureFile;
  engine::Size visibleSize{960, 600};
};
