// SPDX-License-Identifier: MIT
// Keyboard and gamepad focus: the item of the current screen that Enter (or A) presses.
// Focus sits only on what the screen reader lists now — the open overlay's own items
// while one is open, never a hidden or empty button. It is remembered per screen and
// per overlay, so closing a dialog brings it back where it was; when its item has gone
// it goes to the item with the same tag, else to where a new screen starts. When the
// choice buttons show a new set of choices (once the game takes input again), the focus
// starts afresh: the item marked focus-first, else the first choice in the order 1..8
// that is not marked avoided, else the first one listed. An overlay built anew takes the
// tag last focused on an overlay. Drawing the mark is the window's business.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Menu.h"

class FocusRing {
 public:
  enum class Move { Up, Down, Left, Right, Next, Previous };

  // The focused item now, or nullptr when nothing can be pressed (a fade, an empty screen).
  [[nodiscard]] engine::MenuItem* current(const engine::Director& director);
  // Moves to the nearest item in that direction (arrows), or along the list, round (Tab).
  // Left and right on an adjustable item (a slider) step its value instead.
  void move(engine::Director& director, Move m);
  // Presses the focused item through the same path as a click; false when none was pressed.
  bool press(engine::Director& director);

  // The mark is shown once the keyboard or a gamepad is used, and hidden by the mouse.
  void setShown(bool shown) { shown_ = shown; }
  [[nodiscard]] bool isShown() const { return shown_; }

 private:
  struct Place {
    std::weak_ptr<engine::Node> context;  // the screen, or the overlay open on it
    std::weak_ptr<engine::Node> item;
    int tag = engine::kNoTag;
    std::string choices;  // the set of choices the focus was placed for
  };

  Place& placeFor(const engine::Director& director);
  void remember(const engine::Director& director, Place& place, engine::MenuItem* item);

  std::vector<Place> places_;
  // A panel built again (the settings after a volume change) keeps its entry.
  int lastOverlayTag_ = engine::kNoTag;
  bool shown_ = false;
};
