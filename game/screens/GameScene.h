// The adventure screen: the fixed frame with its four-line text box and eight
// choice buttons, and every scene of a run drawn on it. The class is declared once
// here; each group of scenes defines its members in its own file (game/screens for
// the frame, game/events for places, game/battle for battles).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Scene.h"
#include "engine/Types.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

class SceneTable;

// Situation codes with a meaning of their own.
inline constexpr int kNoScene = -1;      // an empty button: a press only sounds "se_boo.mp3"
inline constexpr int kHub = 999;         // the map of the day
inline constexpr int kGameOver = 9999;   // the end of a run
inline constexpr int kChest = 2010;      // the shared treasure chest
inline constexpr int kEndBattle = 5555;  // battle command: the fight is over

// Tags and names of the frame (game/screens/GameScene.cpp).
inline constexpr int kChoiceTag = 7000;       // choice buttons 7000..7007
inline constexpr int kGearTag = 7010;
inline constexpr int kChoiceLabelTag = 9800;  // button captions 9800..9807
inline constexpr int kChoiceCount = 8;
inline constexpr int kTextZ = 11130;
inline constexpr int kChoiceLabelZ = 10002;
inline constexpr const char* kFont = "AozoraMincho-bold.ttf";
inline constexpr const char* kTextNames[4] = {"text", "text2", "text3", "text4"};
inline constexpr const char* kWaitLabel = "――";
inline constexpr const char* kUnexplored = "【未探索地点】";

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
  [[nodiscard]] static std::shared_ptr<GameScene> create();
  bool init() override;

  // ---------------- scene engine (game/screens/GameScene.cpp) ----------------
  void setTextBox(const std::string& text);   // shown and remembered for resume
  void setTextBox2(const std::string& text);  // shown only
  void deleteTextBox();
  void setButtons(std::string l0, int c0, std::string l1, int c1, std::string l2, int c2, std::string l3, int c3,
                  std::string l4, int c4, std::string l5, int c5, std::string l6, int c6, std::string l7, int c7);
  // Short form: the listed buttons, every other one empty ("" and kNoScene).
  void setButtons(const std::vector<Choice>& choices);
  void buttonListener(engine::MenuItem* sender);
  void btAction(int index);
  void buttonWait(float seconds);
  void buttonWait2(float dt);
  void setTouchableTrue2(float dt);
  void onKeyPressed(int keyCode);
  // Creates the eight caption labels from texts (dimming "【未探索地点】" when asked).
  void makeButtonLabels(const std::array<std::string, kChoiceCount>& labels, bool dimUnexplored);
  // Creates text-box line 0..3 (the caller removes the old one).
  void makeTextLine(int line, const std::string& text);
  // Creates the four text-box lines without storing them.
  void makeTextLines(const std::array<std::string, 4>& lines);
  void removeButtonLabels();
  // Shows these captions and codes without storing them (a battle stores its own).
  void showButtons(const std::array<std::string, kChoiceCount>& labels, const std::array<int, kChoiceCount>& codes);
  // Reads the eight stored captions and codes ("Btxt_"/"Bcode_", or the battle's) into
  // buttonCodes and returns the captions.
  std::array<std::string, kChoiceCount> readStoredButtons(const char* textKey, const char* codeKey);

  // ---------------- dispatcher (game/events/EventDispatch.cpp) ----------------
  void event(int code);
  [[nodiscard]] static const SceneTable& sceneTable();
  // The end of a scene that killed: its death text and one button, to the game over.
  void showDeath(const std::string& text, int button, const std::string& label);

  // ---------------- read-outs (game/screens/GameSceneStatus.cpp) ----------------
  void refreshAll();
  void refreshMoneyAndKakeraBar();
  void refreshSouLabel();
  void refreshHpLabel();
  void refreshDamageBar();
  // The life numbers and the life bar cover for a given life (a heal shown step by step).
  void showLifeLabel(int life);
  void showLifeBar(int life);
  void refreshStatusLabels();

  // ---------------- presentation (game/screens/GameScenePresentation.cpp) ----------------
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

  // ---------------- music and sound (game/screens/GameSceneSound.cpp) ----------------
  void setBGM(int number);
  void musicStart(float dt);
  void playBattleBGM();
  void playSound(const std::string& file);
  // Ends a music change under way (its fade and the pending start of the new track).
  void cancelMusicChange();
  // Silences the music at once, with no change left pending (a death).
  void stopMusicNow();
  [[nodiscard]] float getVolume();

  // ---------------- game over (game/screens/GameSceneGameOver.cpp) ----------------
  void gameover();

  // ---------------- revolver picture (game/screens/GameSceneRoulet.cpp) ----------------
  void setRoulet(int chambersLeft);
  void deleteRoulet();

  // ---------------- resume, settings, help (game/screens/GameSceneResume.cpp) ----------------
  void load();
  void runSetting();
  void closeSetting();
  void runHelp();
  void remakeHelp();
  void buttonListener2(engine::MenuItem* sender);
  // The settings panel's entries (tags 7011, 7012, 7014, 7016), routed here by buttonListener.
  void settingEntry(int tag);

  // ---------------- screen state (read by tests and the resume path) ----------------
  [[nodiscard]] int buttonCode(int index) const { return buttonCodes[index]; }
  [[nodiscard]] bool isTouchable() const { return touchable; }
  void setTouchable(bool on) { touchable = on; }
  [[nodiscard]] bool isPlaceChoice() const { return placeChoice; }
  void setPlaceChoice(bool on) { placeChoice = on; }
  // Whether the first map of a new run comes without its sound; true once.
  [[nodiscard]] bool takeQuietFirstHub() { return std::exchange(quietFirstHub, false); }
  [[nodiscard]] int currentMusic() const { return currentBgm; }

 private:
  void makeFrame();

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
