// SPDX-License-Identifier: MIT
// Character creation before a run: the main page (dice, the rolled numbers, the walk
// into the darkness) and the job page (six jobs, five of them unlocked once with
// souls). Starting writes the new run into the store and opens the adventure screen;
// the run itself is prepared there.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/Types.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

class CharaMakeScene2 : public engine::Layer {
 public:
  [[nodiscard]] static std::shared_ptr<engine::Scene> createScene();
  [[nodiscard]] static std::shared_ptr<CharaMakeScene2> create();
  bool init() override;

  // Rolls every number for the current job (the draws in a fixed order).
  void dice();
  // Redraws the five number labels.
  void updateScreen();
  // Shows the current job's pictures, then rolls and redraws.
  void updateJob();
  // Reads the unlock flags of the job slots.
  void setCharaLock();
  // (Re)builds the job page's buttons, locks and costs.
  void makeandremakeLock();
  // A tap on job slot 1..5: select it when unlocked, else try to unlock it.
  void UnlockCharacterClick(int slot);
  // The not-enough-souls dialog for a slot, and its closing.
  void cautionNotAbleToUnlock(int slot);
  void deleteDialog(engine::MenuItem* sender);
  void returnMainLayer();
  // Redraws the soul balance; scheduled every second.
  void makeAndRemakeTamashi(float dt);
  void buttonListener(engine::MenuItem* sender);
  void onKeyPressed(int keyCode);

  // ---- what the screen holds (read by tests) ----
  [[nodiscard]] int getMoney() const { return money; }
  [[nodiscard]] int getLife() const { return life; }
  [[nodiscard]] int getAttack() const { return attack; }
  [[nodiscard]] int getDefence() const { return defence; }
  [[nodiscard]] int getLuck() const { return luck; }
  [[nodiscard]] int getVariant() const { return variant; }
  [[nodiscard]] int getChosenJob() const { return job; }
  [[nodiscard]] bool isUnlocked(int slot) const { return slot >= 0 && slot < kSlots && unlocked[slot]; }
  [[nodiscard]] bool isTouchable() const { return touchable; }

  static constexpr int kSlots = 8;
  static constexpr int kJobs = 6;
  // Main page.
  static constexpr int kDiceTag = 7000;
  static constexpr int kStartTag = 7001;
  static constexpr int kJobTag = 7002;
  static constexpr int kNumberTag = 1100;  // 1100..1104: money, life, attack, defence, luck
  // Job page.
  static constexpr int kJobPageTag = 9999;
  static constexpr int kSlotTag = 7100;     // 7100..7107
  static constexpr int kSlotMenuTag = 777;
  static constexpr int kLockTag = 700;      // 701..707
  static constexpr int kCostBadgeTag = 110;  // 111..115
  static constexpr int kCostTag = 120;       // 121..125
  // Soul balance and the not-enough-souls dialog.
  static constexpr int kSoulBadgeTag = 290;
  static constexpr int kSoulLabelTag = 291;
  static constexpr int kCautionTag = 130;
  static constexpr int kCautionCostTag = 131;
  static constexpr int kCautionMenuTag = 132;
  static constexpr int kCautionCloseTag = 133;
  // The chosen job's picture and words, and the burst when the character is made.
  static constexpr const char* kJobPictureName = "jobspr";
  static constexpr const char* kJobTextName = "jobtxt";
  static constexpr const char* kBurstName = "burst";

 private:
  void makeBackGround();
  void makeSubLayer();
  void makeButtons();
  void makeJobPictures();
  // The job page (CharaMakeJobPage.cpp) slides in over the main page.
  void showJobPage();
  // A button's sound, at full gain in the middle.
  static void playSe(const char* file);
  static std::string numbered(const char* base, int i);
  static constexpr float kPageOffset = 2000;  // a page out of sight, to the right

  int money = 0;
  int life = 0;
  int attack = 0;
  int defence = 0;
  int luck = 0;
  int variant = 0;
  int job = 0;
  bool onJobPage = false;
  std::array<bool, kSlots> unlocked{true};
  bool touchable = false;
  engine::Node* mainLayer = nullptr;
  engine::Node* jobLayer = nullptr;
  engine::Size visibleSize{960, 600};
};
