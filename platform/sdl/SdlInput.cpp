// SPDX-License-Identifier: MIT
#include "platform/sdl/SdlInput.h"

#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "platform/host/ScreenReader.h"

namespace {

// Turns SDL keyboard, wheel, right-button and controller events into focus moves, item presses and
// key codes for the director. Events enter through handle, which passes them to the key, button
// and axis handlers; these end in the focus ring or in keyReleased. Script lines enter through
// play, which queues key events or works a virtual gamepad, so that they come back through handle
// like a player's own input. A virtual press stays down until endFrame has counted releaseIn_ to
// zero, so endFrame has to run once a frame.
constexpr Sint16 kStickFull = 32767;

// Choice buttons 1..8 from the number row or the keypad.
int choiceKey(SDL_Keycode key) {
  // Both key ranges are consecutive in SDL, so the distance from the first key gives the number:
  // keypad 3 is SDLK_KP_1 + 2, which returns 3. Zero means the key is no choice key.
  if (key >= SDLK_1 && key <= SDLK_8) return static_cast<int>(key - SDLK_1) + 1;
  if (key >= SDLK_KP_1 && key <= SDLK_KP_8) return static_cast<int>(key - SDLK_KP_1) + 1;
  return 0;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Returns a device index, not an instance id. Indexes shift as devices come and go, so it is
// looked up afresh at each use and not kept; -1 means no virtual pad is attached.
int virtualPadIndex() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickIsVirtual(i)) return i;
  return -1;
}

}  // namespace

SdlInput::SdlInput(engine::Director& director) : director_(director) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine::log("gamepad: not available (%s); keyboard and mouse only", SDL_GetError());
}

SdlInput::~SdlInput() {
  // Controllers are closed while the subsystem that owns them is still up, and before the virtual
  // device behind one of them is detached.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (const int i = virtualPadIndex(); i >= 0) SDL_JoystickDetachVirtual(i);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

const engine::MenuItem* SdlInput::mark() { return focus_.isShown() ? focus_.current(director_) : nullptr; }

void SdlInput::moveFocus(FocusRing::Move m) {
  // The first key only shows where the focus is.
  if (focus_.isShown()) focus_.move(director_, m);
  focus_.setShown(true);
}

// Unlike moveFocus, this acts at once even when the mark was hidden: the first Enter both shows
// the focus and presses the item.
void SdlInput::pressFocus() {
  focus_.setShown(true);
  focus_.press(director_);
}

void SdlInput::pressChoice(int number) {
  const ScreenView view = ScreenReader::read(director_);
  // number runs from 1 to 8 and choices counts from 0, so 0 must not be passed in. An empty slot
  // is null and the key then does nothing.
  if (engine::MenuItem* item = view.choices[static_cast<size_t>(number - 1)]) director_.pressItem(item);
}

void SdlInput::onKeyDown(const SDL_KeyboardEvent& k) {
  // A held key repeats; the game takes the first press only.
  if (k.repeat) return;
  const SDL_Keycode key = k.keysym.sym;
  const bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
  switch (key) {
    case SDLK_UP: moveFocus(FocusRing::Move::Up); break;
    case SDLK_DOWN: moveFocus(FocusRing::Move::Down); break;
    case SDLK_LEFT: moveFocus(FocusRing::Move::Left); break;
    case SDLK_RIGHT: moveFocus(FocusRing::Move::Right); break;
    case SDLK_TAB: moveFocus(shift ? FocusRing::Move::Previous : FocusRing::Move::Next); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      if ((k.keysym.mod & KMOD_ALT) == 0) pressFocus();  // Alt+Enter is the fullscreen key
      break;
    case SDLK_F1: sendKey(engine::kKeyHelp); break;
    case SDLK_h: sendKey(engine::kKeyHistory); break;
    case SDLK_F2:
    case SDLK_MENU: sendKey(engine::kKeySettings); break;
    default:
      // Every key without a case above lands here; choiceKey gives 0 for those that are no digit
      // from 1 to 8, and they are ignored.
      if (const int n = choiceKey(key); n > 0) pressChoice(n);
      break;
  }
}

void SdlInput::onButtonDown(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: moveFocus(FocusRing::Move::Up); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: moveFocus(FocusRing::Move::Down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: moveFocus(FocusRing::Move::Left); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: moveFocus(FocusRing::Move::Right); break;
    case SDL_CONTROLLER_BUTTON_A: pressFocus(); break;
    case SDL_CONTROLLER_BUTTON_START: sendKey(engine::kKeySettings); break;
    case SDL_CONTROLLER_BUTTON_BACK: sendKey(engine::kKeyHelp); break;
    case SDL_CONTROLLER_BUTTON_Y: sendKey(engine::kKeyHistory); break;
    default: break;
  }
}

void SdlInput::onAxis(const SDL_ControllerAxisEvent& a) {
  if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  // The entry starts at 0, at rest, the first time an axis is seen. It is kept by axis alone, so
  // all pads share one state for each direction.
  int& at = stickAt_[a.axis];
  const int v = a.value;
  // Two thresholds keep a trembling stick from moving the focus again and again. Values 17000,
  // 12000, 17000 give one move, because 12000 is not yet at rest; only a value inside ±8000 arms
  // the axis for the next push, also for one to the opposite side.
  if (at == 0 && (v >= kStickPush || v <= -kStickPush)) {
    at = v > 0 ? 1 : -1;
    // The stick's y grows downward.
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX)
      moveFocus(at > 0 ? FocusRing::Move::Right : FocusRing::Move::Left);
    else
      moveFocus(at > 0 ? FocusRing::Move::Down : FocusRing::Move::Up);
  } else if (v < kStickRelease && v > -kStickRelease) {
    at = 0;
  }
}

// Takes a device index, valid only at the time of the event, and files the pad under its instance
// id, which stays the same while the pad is connected.
void SdlInput::openController(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    engine::log("gamepad: cannot open device %d: %s", deviceIndex, SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    // SDL counts the opens of a controller, so this close only gives back the extra one and the
    // pad in pads_ stays usable.
    SDL_GameControllerClose(pad);  // already open (added twice at start-up)
    return;
  }
  pads_[id] = pad;
  // Script lines can use the virtual pad only from here on, so the added event must be handled
  // between "pad plug" and the first button or stick line.
  if (SDL_JoystickIsVirtual(deviceIndex)) virtualPad_ = SDL_GameControllerGetJoystick(pad);
  const char* name = SDL_GameControllerName(pad);
  engine::log("gamepad: %s plugged in", name ? name : "unnamed");
}

bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: onKeyDown(e.key); return true;
    case SDL_KEYUP:
      // Back acts on release, as it does for the right mouse button and the pad's B button, so
      // holding the key down sends it once.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) sendKey(engine::kKeyBack);
      return true;
    case SDL_MOUSEWHEEL:
      // Scrolling back reads what was said before.
      if (e.wheel.y > 0) send(engine::kKeyHistory);
      return true;
    case SDL_MOUSEBUTTONUP:
      // Other buttons are reported as not handled, which leaves them to the caller.
      if (e.button.button != SDL_BUTTON_RIGHT) return false;
      send(engine::kKeyBack);
      return true;
    // For an added device, which is a device index; for a removed one it is the instance id, the
    // key of pads_.
    case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        // The joystick is compared before the close, since the controller cannot be asked for it
        // afterwards, and endFrame must not touch a pad that is gone.
        if (SDL_GameControllerGetJoystick(it->second) == virtualPad_) virtualPad_ = nullptr;
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // An unplugged stick sends no return to rest, so a push it left behind would block the
        // next one on that axis.
        stickAt_.clear();
        engine::log("gamepad: unplugged");
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN: onButtonDown(e.cbutton.button); return true;
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) sendKey(engine::kKeyBack);
      return true;
    case SDL_CONTROLLERAXISMOTION: onAxis(e.caxis); return true;
    default: return false;
  }
}

SdlInput::Line SdlInput::play(const std::string& line, std::string& why) {
  const auto w = words(line);
  if (w.empty() || (w[0] != "key" && w[0] != "pad")) return Line::NotMine;
  if (w[0] == "pad") return playPad(line.substr(line.find("pad") + 3), why);
  if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && w[2] != "repeat")) {
    why = "a key line is \"key NAME\" or \"key NAME repeat\"";
    return Line::Bad;
  }
  // "Shift+Tab": modifiers before the key's own SDL name.
  std::string name = w[1];
  Uint16 mod = KMOD_NONE;
  // Peels off one modifier per turn. A plus at the very end is the key itself: "Shift++" first
  // gives Shift and leaves "+", where the loop stops. An unknown prefix ends the loop and stays in
  // the name for SDL's lookup.
  for (auto plus = name.find('+'); plus != std::string::npos && plus + 1 < name.size(); plus = name.find('+')) {
    const std::string m = name.substr(0, plus);
    if (m == "Shift") mod |= KMOD_LSHIFT;
    else if (m == "Alt") mod |= KMOD_LALT;
    else if (m == "Ctrl") mod |= KMOD_LCTRL;
    else break;
    name = name.substr(plus + 1);
  }
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  if (key == SDLK_UNKNOWN) {
    why = "no key is called " + name;
    return Line::Bad;
  }
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
  // A held key: the window's auto-repeat sends more downs before the up.
  if (w.size() == 3) {
    // The script's held key makes three downs and one up; onKeyDown drops the two marked as
    // repeats, so the game sees one press.
    e.key.repeat = 1;
    SDL_PushEvent(&e);
    SDL_PushEvent(&e);
  }
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  e.key.repeat = 0;
  SDL_PushEvent(&e);
  return Line::Played;
}

SdlInput::Line SdlInput::playPad(const std::string& what, std::string& why) {
  const auto w = words(what);
  if (w.size() == 1 && w[0] == "plug") {
    // There is at most one virtual pad, so plugging in twice counts as played and changes nothing.
    if (virtualPadIndex() >= 0) return Line::Played;
    // The device gets as many axes and buttons as the controller enums have, because the lines
    // below use those enum values directly as its axis and button indexes.
    if (SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX,
                                  0) < 0) {
      why = std::string("cannot plug in a virtual gamepad: ") + SDL_GetError();
      return Line::Bad;
    }
    return Line::Played;
  }
  if (w.size() == 1 && w[0] == "unplug") {
    if (const int i = virtualPadIndex(); i >= 0) SDL_JoystickDetachVirtual(i);
    return Line::Played;
  }
  if (!virtualPad_) {
    why = "no gamepad is plugged in (\"pad plug\" first)";
    return Line::Bad;
  }
  if (w.size() == 2 && w[0] == "stick") {
    const bool vertical = w[1] == "up" || w[1] == "down";
    if (!vertical && w[1] != "left" && w[1] != "right") {
      why = "the stick goes up, down, left or right";
      return Line::Bad;
    }
    releaseAxis_ = vertical ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_LEFTX;
    const bool negative = w[1] == "up" || w[1] == "left";
    SDL_JoystickSetVirtualAxis(virtualPad_, releaseAxis_, negative ? static_cast<Sint16>(-kStickFull) : kStickFull);
    // The first endFrame takes this to 1 and returns, the second takes it to 0 and lets go, so the
    // press lasts long enough for its event to be seen.
    releaseIn_ = 2;
    return Line::Played;
  }
  const SDL_GameControllerButton button =
      w.size() == 1 ? SDL_GameControllerGetButtonFromString(w[0].c_str()) : SDL_CONTROLLER_BUTTON_INVALID;
  if (button == SDL_CONTROLLER_BUTTON_INVALID) {
    why = "a pad line is \"pad BUTTON\" (a, b, start, dpup, ...), \"pad stick up\", \"pad plug\" or \"pad unplug\"";
    return Line::Bad;
  }
  SDL_JoystickSetVirtualButton(virtualPad_, button, SDL_PRESSED);
  releaseButton_ = button;
  releaseIn_ = 2;
  return Line::Played;
}

void SdlInput::endFrame() {
  // The press is seen in the next frame's events; the release one frame after.
  if (releaseIn_ <= 0 || --releaseIn_ > 0) return;
  // The pad may have been unplugged while the press was held; then there is nothing to let go, but
  // the pending release is still cleared.
  if (virtualPad_ && releaseButton_ >= 0) SDL_JoystickSetVirtualButton(virtualPad_, releaseButton_, SDL_RELEASED);
  if (virtualPad_ && releaseAxis_ >= 0) SDL_JoystickSetVirtualAxis(virtualPad_, releaseAxis_, 0);
  releaseButton_ = releaseAxis_ = -1;
}
