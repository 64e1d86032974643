// The adventure screen: the fixed frame with its four-line text box and eight
// choice buttons, and every scene of a run drawn on it. The class is declared once
// here; each group of scenes defines its members in its own file (game/screens for
// the frame, game/events for places, game/battle for battles).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Types.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

class GameScene;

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
// Set while the hub is on screen: the next choice marks its place found.
inline constexpr const char* kPlaceChoiceKey = "placeChoice";

// One button of a scene given sparsely: button number 1..8 (1..4 the left column
// from the top, 5..8 the right), its caption and the code it leads to.
struct Choice {
  int button;
  std::string label;
  int code;
};

// The dispatcher's table: situation code -> the scene that draws it.
using SceneHandler = void (GameScene::*)(int code);
class SceneTable {
 public:
  void add(int code, SceneHandler handler) { handlers_[code] = handler; }
  void add(std::initializer_list<int> codes, SceneHandler handler) {
    for (int c : codes) handlers_[c] = handler;
  }
  [[nodiscard]] SceneHandler find(int code) const {
    auto it = handlers_.find(code);
    return it == handlers_.end() ? nullptr : it->second;
  }
  [[nodiscard]] size_t size() const { return handlers_.size(); }

 private:
  std::map<int, SceneHandler> handlers_;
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
  // Splits a scene text at "^" into at most four lines (missing lines empty).
  [[nodiscard]] static std::array<std::string, 4> splitText(const std::string& text);
  void removeButtonLabels();
  // Reads the eight stored captions and codes ("Btxt_"/"Bcode_", or the battle's) into
  // buttonCodes and returns the captions.
  std::array<std::string, kChoiceCount> readStoredButtons(const char* textKey, const char* codeKey);

  // ---------------- dispatcher (game/events/EventDispatch.cpp) ----------------
  void event(int code);
  [[nodiscard]] static const SceneTable& sceneTable();
  // Forwarders to the day flags.
  void flagOn(const std::string& key);
  [[nodiscard]] bool flagCheck(const std::string& key);
  // A scene text with numbers filled in, printf style ("%dつ手にする").
  [[nodiscard]] static std::string formatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  // The end of a scene that killed: its death text and one button, to the game over.
  void showDeath(const std::string& text, int button, const std::string& label);

  // ---------------- hub and day cycle (game/events/HubAndDay.cpp) ----------------
  static void addDayCycleScenes(SceneTable& table);
  void hub(int code);
  void dayCycle(int code);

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

  // ---------------- rewards (game/screens/GameSceneRewards.cpp) ----------------
  void addMoney(int n);
  // Charges a price: addMoney with its negative (a price of INT_MIN charges INT_MAX).
  void payMoney(int price);
  void oneElixorGet();
  void oneKeyGet();
  void goWeaponGet(int declineCode);
  void goArmorGet(int declineCode);
  void addKakera(int n);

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
  void closeHelp();
  void buttonListener2(engine::MenuItem* sender);
  // The settings panel's entries (tags 7011, 7012, 7014, 7016), routed here by buttonListener.
  void settingEntry(int tag);

  // ---------------- treasure chest and lairs (game/events/Chest.cpp, Lairs.cpp) ----------------
  static void addChestScenes(SceneTable& table);
  static void addLairScenes(SceneTable& table);
  void goTakarabako(int returnCode);
  void chest(int code);
  void lair(int code);

  // ---------------- kind man's house (game/events/KindMan.cpp) ----------------
  static void addKindManScenes(SceneTable& table);
  void kindMan(int code);

  // ---------------- fountains and the fallen adventurer (game/events/Fountains.cpp) ----------------
  static void addFountainScenes(SceneTable& table);
  void fountain(int code);
  void strangeFountain(int code);
  void remains(int code);

  // ---------------- trap fields (game/events/TrapFields.cpp) ----------------
  static void addTrapScenes(SceneTable& table);
  void trapField(int code);
  void trapEntry(int entry, const char* flag, bool legTrap);
  void trapKey(const char* flag);
  // Getting free by force: experience for the day, the flag set, back to the map.
  void trapEscape(const char* flag, bool legTrap);
  void trapForceBomb(int entry, const char* flag);
  void trapExplosion(const char* flag, double blast);
  void trapStruggle(int entry, const char* flag, bool second);

  // ---------------- garbage dump, blacksmith and armourer (game/events/SmithAndDump.cpp) ----------------
  static void addSmithScenes(SceneTable& table);
  void garbageDump(int code);
  // One search of the heap: the outcome of a draw of 0..999.
  void garbageSearch(long r);
  // The weapon smithy (1131..1150) and the armourer's hut (1151..1170) share their scenes.
  void smithy(int code);

  // ---------------- church, training ground and apothecary (game/events/Church.cpp) ----------------
  static void addChurchScenes(SceneTable& table);
  void church(int code);
  void trainingGround(int code);
  void apothecary(int code);

  // ---------------- tavern and its games (game/events/Tavern.cpp) ----------------
  static void addTavernScenes(SceneTable& table);
  void tavern(int code);
  void tavernMenu();
  void revolver(int code);
  // One pull of the trigger with the given chambers left before it (the last always fires).
  void revolverPull(int code, int chambers, bool player, const char* missText, const char* missLabel);
  // High and low (game/events/TavernCards.cpp).
  static void addCardScenes(SceneTable& table);
  void highAndLow(int code);
  // A guess of high and low against the face-up card, with the stake held.
  void cardGuess(bool stronger);

  // ---------------- samurai, vault, horde and clerics (game/events/Samurai.cpp) ----------------
  static void addSamuraiScenes(SceneTable& table);
  void samurai(int code);
  void vault(int code);
  void horde(int code);
  // The true cleric (1290..1296) and the false one (1300..1308) share their scenes.
  void cleric(int code);
  // What lies by a beaten cleric: a key, an elixir or gold (the big find starts at base).
  void clericSearch(int base);

  // ---------------- houses (game/events/Houses.cpp) ----------------
  static void addHouseScenes(SceneTable& table);
  // The spider house and the sick man's (game/events/HousesEmpty.cpp).
  static void addEmptyHouseScenes(SceneTable& table);
  void hermitHouse(int code);
  // Stealing from the hermit: unnoticed (nothing, or gold) or caught by him.
  void hermitTheft();
  void spiderHouse(int code);
  void sickManHouse(int code);

  // ---------------- battle (game/battle/*.cpp) ----------------
  void BattleStart(int monster, int returnCode);
  [[nodiscard]] int getMonster();
  void battle(int code);
  void battleTurn0(float dt);
  void battleTurn1(float dt);
  void battleTurn2(float dt);
  void battleTurn3(float dt);
  [[nodiscard]] std::string DefeatBoss(int unused);
  [[nodiscard]] int culcBaseDMG();
  [[nodiscard]] int culcHidame();
  void setBattleButtonRefresh();
  void setBattleButtons(std::string l0, int c0, std::string l1, int c1, std::string l2, int c2, std::string l3,
                        int c3, std::string l4, int c4, std::string l5, int c5, std::string l6, int c6,
                        std::string l7, int c7);
  void setBattleBackSprite(const std::string& file);
  // The battle's background, the enemy picture and its smoke (battle start and resume).
  void drawBattleStage(const std::string& file);
  void MakeBattleText(int line);
  // The commands of a battle and the turn they produce (game/battle/BattleFlow.cpp,
  // BattleSkills.cpp); a turn is resolved and stored at the press, then replayed.
  struct BattleTurn;
  void normalAttack();
  void drinkElixir();
  void flee(int code);
  void jobSkill(int code);
  void weaponSkill(int code);
  void playTurn(const BattleTurn& turn);
  // The reward line of a defeated enemy as line 3, with its step effect and end buttons.
  void addReward(BattleTurn& turn, bool afterDefeatLine);
  // The one button that ends the battle, shown at once; cancels the pending buttonWait2.
  void endOfBattle(const std::string& label, int code);
  // The life label and bar cover drawn for a given life (the heal and drain effects).
  void showLife(int life);
  // Life after a heal or drain, before the counterattack lowers it.
  int shownLife = 0;

  // ---------------- tavern stake and card ----------------
  void setKakekin(int n);
  [[nodiscard]] int getKakekin();
  void setCard(int n);
  [[nodiscard]] int getCard();

  // ---------------- screen state (read by tests and the resume path) ----------------
  [[nodiscard]] int buttonCode(int index) const { return buttonCodes[index]; }
  [[nodiscard]] bool isTouchable() const { return touchable; }
  [[nodiscard]] bool isPlaceChoice() const { return placeChoice; }
  // Kept in the store too, so a hub rebuilt on resume still marks the place chosen.
  void setPlaceChoice(bool on);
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
