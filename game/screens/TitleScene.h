// SPDX-License-Identifier: MIT
// The title screen: background, best record, the menu (load or start, ranking, quit,
// delete character) and the delete dialog. It owns no game state beyond its touch
// gate; the run lives in the store and is opened by the adventure screen.
#pragma once

#include <memory>

#include "engine/Scene.h"
#include "engine/Types.h"

namespace engine {
class MenuItem;
}

class TitleScene : public engine::Layer {
 public:
  [[nodiscard]] static std::shared_ptr<engine::Scene> createScene();
  [[nodiscard]] static std::shared_ptr<TitleScene> create();
  bool init() override;

  // Starts the title music from the beginning, whatever was playing.
  void runTitleBGM();
  void makeBackGround();
  void makeMenu();
  void buttonListener(engine::MenuItem* sender);
  // The delete dialog's two buttons: delete the character, or cancel.
  void charaDelete(engine::MenuItem* sender);
  void deleteDialog(engine::MenuItem* sender);
  void onKeyPressed(int keyCode);

  [[nodiscard]] bool isTouchable() const { return touchable; }

  // Tags of the menu and its entries, and of the delete dialog's nodes.
  static constexpr int kMenuTag = 9;
  static constexpr int kStartTag = 7000;
  static constexpr int kRankingTag = 7002;
  static constexpr int kQuitTag = 7006;
  static constexpr int kDeleteTag = 7007;
  static constexpr int kCautionTag = 120;
  static constexpr int kCautionTextTag = 121;
  static constexpr int kCautionVeilTag = 125;
  static constexpr int kDialogMenuTag = 122;
  static constexpr int kDialogDeleteTag = 123;  // the dialog's items
  static constexpr int kDialogCancelTag = 124;
  static constexpr int kLeaderBoardId = 1636;
  // The best-record line and the note shown after a character is deleted.
  static constexpr const char* kRecordName = "record";
  static constexpr const char* kDeletedName = "deleted";

 private:
  void openDeleteDialog();
  void removeDeleteDialog();

  engine::Size visibleSize{960, 600};
  bool touchable = false;
};
