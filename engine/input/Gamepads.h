#pragma once
// Game controllers through SDL's game-controller interface: every controller SDL knows, plugged in
// before or while the game runs, is opened as it comes and closed as it goes. Its buttons and
// sticks reach the game as keys (a button stands for the key it is mapped to; the D-pad and both
// sticks are the arrow keys), so a screen that works with the keyboard works with a pad. A
// scripted pad (SDL's virtual joystick) takes the same path as a real one.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/input/InputScript.h"

namespace tumble {

class Gamepads {
 public:
  /// A key going down (true) or up, standing for a pad's button or stick.
  using KeyChange = std::function<void(KeyCode, bool)>;

  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  /// Starts SDL's game-controller interface (once); false, with a log line, when it can't.
  /// `inBackground`: controllers are heard while the window has no focus (scripted input).
  bool start(bool inBackground = false);
  bool started() const { return started_; }

  /// The controller's button (an SDL_GameControllerButton) stands for `key` from now on.
  void mapButton(int button, KeyCode key);

  /// Takes a controller event from SDL's queue; false for any other event.
  bool handle(const SDL_Event& e, const KeyChange& change);

  /// A controller's name, raised once when it is opened.
  Event<std::string> connected;

  /// Attaches the scripted pad; false, with `error` set, when SDL has no virtual joysticks.
  bool attachScripted(std::string& error);
  /// Sets a button of the scripted pad; SDL reports the change when its events are next pumped.
  void setScriptedButton(int button, bool down);
  /// Sets an axis of the scripted pad, -1 to 1.
  void setScriptedAxis(int axis, float value);

  /// The SDL_GameControllerButton or SDL_GameControllerAxis of a name ("a", "start", "dpup",
  /// "leftx"), or -1.
  static int buttonFromName(std::string_view name);
  static int axisFromName(std::string_view name);

 private:
  struct CloseController {
    void operator()(SDL_GameController* c) const;
  };
  struct CloseJoystick {
    void operator()(SDL_Joystick* j) const;
  };
  void open(int deviceIndex);
  void stick(int axis, int16_t value, const KeyChange& change);

  bool started_ = false;
  std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, CloseController>> open_;
  std::map<int, KeyCode> keys_;
  /// Where each stick axis points: -1, 0 or +1.
  int8_t direction_[SDL_CONTROLLER_AXIS_MAX] = {};
  std::unique_ptr<SDL_Joystick, CloseJoystick> scripted_;
  int scriptedIndex_ = -1;
};

}  // namespace tumble
