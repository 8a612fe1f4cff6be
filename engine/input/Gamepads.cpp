/*
 * Turns game controller input into key changes, so a pad drives whatever listens to the keyboard.
 * SDL events enter through handle, which opens and drops controllers, looks buttons up in a key
 * table and passes stick motion to stick, which remembers a direction per axis and reports only
 * its changes. A scripted pad is a virtual SDL joystick; once attached, its buttons and axes are
 * set by calls instead of by hardware.
 */
#include "engine/input/Gamepads.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace tumble {

namespace {

// A stick counts as pushed past half way and as let go under a third, so a stick resting near
// the edge of the dead zone does not flicker between the two.
constexpr float kStickOn = 0.5f, kStickOff = 0.3f;

/// The arrow key a stick axis stands for in `direction` (-1 or +1).
KeyCode arrowOf(int axis, int direction) {
  // Both sticks give the same arrows. SDL's vertical axes grow downwards, so a negative value is
  // up.
  bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_RIGHTX;
  if (horizontal) return direction < 0 ? SDLK_LEFT : SDLK_RIGHT;
  return direction < 0 ? SDLK_UP : SDLK_DOWN;
}

// Leaves out the triggers, which are axes to SDL too but have no direction.
bool isStick(int axis) {
  return axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY ||
         axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY;
}

}  // namespace

void Gamepads::CloseController::operator()(SDL_GameController* c) const {
  // SDL_Quit closes every controller itself; closing one after it would free it twice.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(c);
}

void Gamepads::CloseJoystick::operator()(SDL_Joystick* j) const {
  if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(j);
}

Gamepads::Gamepads() {
  mapButton(SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_UP);
  mapButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_DOWN);
  mapButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT);
  mapButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT);
}

Gamepads::~Gamepads() {
  // Controllers are closed while their subsystem still runs, and the scripted joystick is closed
  // before its device is detached.
  open_.clear();
  if (scripted_ && SDL_WasInit(SDL_INIT_JOYSTICK)) {
    scripted_.reset();
    SDL_JoystickDetachVirtual(scriptedIndex_);
  }
  if (started_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::start(bool inBackground) {
  if (started_) return true;
  if (inBackground) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    logLine(std::string("gamepads: SDL's game controllers do not start: ") + SDL_GetError());
    return false;
  }
  started_ = true;
  return true;
}

void Gamepads::mapButton(int button, KeyCode key) { keys_[button] = key; }

void Gamepads::open(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    logLine(std::string("gamepads: cannot open a controller: ") + SDL_GetError());
    return;
  }
  // The added event carries a device index, which shifts as pads come and go; the removed event
  // carries the instance id, so that is the key here.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // SDL may announce a controller that is open already (one plugged in as the interface starts).
  if (open_.count(id)) {
    // SDL counts opens of the same controller, so this gives back only the extra one and the first
    // stays usable.
    SDL_GameControllerClose(c);
    return;
  }
  open_[id].reset(c);
  const char* name = SDL_GameControllerName(c);
  std::string shown = name && *name ? name : "Gamepad";
  logLine("gamepads: " + shown + " connected");
  connected.raise(shown);
}

void Gamepads::stick(int axis, int16_t value, const KeyChange& change) {
  if (!isStick(axis)) return;
  float v = static_cast<float>(value) / 32767.0f;
  int8_t& was = direction_[axis];
  // Between the two thresholds the old direction stands. From rest, 20000 (0.61) presses the
  // arrow, 12000 (0.37) keeps it down and 9000 (0.27) lets it go.
  int8_t now = was;
  if (std::fabs(v) >= kStickOn) now = v < 0 ? -1 : 1;
  else if (std::fabs(v) < kStickOff) now = 0;
  if (now == was) return;
  // The old arrow is released before the new one is pressed, so a stick thrown from left to right
  // in one event never holds both.
  if (was != 0) change(arrowOf(axis, was), false);
  if (now != 0) change(arrowOf(axis, now), true);
  was = now;
}

bool Gamepads::handle(const SDL_Event& e, const KeyChange& change) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      open(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (open_.erase(e.cdevice.which)) logLine("gamepads: a controller went away");
      // What it held is let go, so no key stays down for ever.
      for (auto& [button, key] : keys_) change(key, false);
      // A zero value releases an arrow only on axes that were pushed; the others return without a
      // change.
      for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) stick(axis, 0, change);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A button with no key is still consumed: handle returns true for it.
      if (auto k = keys_.find(e.cbutton.button); k != keys_.end())
        change(k->second, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      stick(e.caxis.axis, e.caxis.value, change);
      return true;
    default:
      return false;
  }
}

bool Gamepads::attachScripted(std::string& error) {
  if (scripted_) return true;
  if (!start(true)) {
    error = std::string("SDL's game controllers do not start: ") + SDL_GetError();
    return false;
  }
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  // SDL checks this version before it accepts the description, so it must be set after the
  // zeroing.
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // Full counts, so SDL's controller axis and button numbers serve directly as indices on the
  // virtual device.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Scripted gamepad";
  scriptedIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  if (scriptedIndex_ < 0) {
    error = std::string("SDL has no virtual joystick: ") + SDL_GetError();
    return false;
  }
  scripted_.reset(SDL_JoystickOpen(scriptedIndex_));
  if (!scripted_) {
    error = std::string("the scripted pad does not open: ") + SDL_GetError();
    // Without this a failed open would leave the virtual device attached with nothing holding it.
    SDL_JoystickDetachVirtual(scriptedIndex_);
    return false;
  }
  return true;
}

void Gamepads::setScriptedButton(int button, bool down) {
  if (scripted_) SDL_JoystickSetVirtualButton(scripted_.get(), button, down ? 1 : 0);
}

void Gamepads::setScriptedAxis(int axis, float value) {
  // The clamp keeps the product within int16_t. A value of 0.5 becomes 16384, which stick reads
  // back as just over half and so as pushed.
  if (scripted_)
    SDL_JoystickSetVirtualAxis(scripted_.get(), axis, static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767)));
}

int Gamepads::buttonFromName(std::string_view name) {
  // The copy supplies the terminating zero SDL needs, which a string_view need not have. An
  // unknown name gives -1.
  return SDL_GameControllerGetButtonFromString(std::string(name).c_str());
}

int Gamepads::axisFromName(std::string_view name) {
  return SDL_GameControllerGetAxisFromString(std::string(name).c_str());
}

}  // namespace tumble
