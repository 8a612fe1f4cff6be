#pragma once
// Pointer and keys, read at the start of each frame. Mouse and touch are one pointer (the first
// finger down drives it); positions are pixels of the drawing surface from its top-left (on a
// high-DPI screen, pixels, not window points). Keys are SDL key codes. Game controllers reach the
// game as the keys their buttons and sticks stand for (`gamepads()`). A scripted input and the
// `simulate...` calls feed the same state as the devices do.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/Gamepads.h"
#include "engine/input/InputScript.h"

union SDL_Event;

namespace tumble {

class Input : public EngineService {
 public:
  /// Key code of an SDL key name ("S", "Escape", "F11", "Space"), or 0 when unknown.
  static KeyCode keyCode(std::string_view name);

  Vec2 pointerPosition() const { return position_; }
  /// Held down now.
  bool pointerDown() const { return down_; }
  /// Went down during this frame.
  bool pointerPressed() const { return pressed_; }
  /// Came up during this frame.
  bool pointerReleased() const { return released_; }
  /// The mouse's right button (the pointer's position is shared): held, went down, came up.
  bool secondaryDown() const { return secondaryDown_; }
  bool secondaryPressed() const { return secondaryPressed_; }
  bool secondaryReleased() const { return secondaryReleased_; }
  /// Where the pointer last went down.
  Vec2 lastTouchPosition() const { return lastTouch_; }

  bool keyHeld(KeyCode key) const { return held_.count(key) != 0; }
  bool keyPressed(KeyCode key) const { return pressedKeys_.count(key) != 0; }
  /// Whether any key went down this frame.
  bool anyKeyPressed() const { return !pressedKeys_.empty(); }
  bool keyReleased(KeyCode key) const { return releasedKeys_.count(key) != 0; }
  bool keyHeld(std::string_view name) const { return keyHeld(keyCode(name)); }
  bool keyPressed(std::string_view name) const { return keyPressed(keyCode(name)); }
  /// Whether the window has the keyboard focus (always true headless).
  bool hasFocus() const { return focus_; }
  /// Mouse wheel turned during this frame, in notches: y positive away from the user.
  Vec2 wheel() const { return wheel_; }

  /// Text typed during this frame (UTF-8), as the keyboard's layout makes it.
  const std::string& typedText() const { return typed_; }
  /// Files dropped on the window during this frame, in the order they came.
  const std::vector<std::filesystem::path>& droppedFiles() const { return dropped_; }

  /// Plays `script` from the coming frames on (frame numbers are the engine's frame count). A
  /// script that plays a gamepad attaches the scripted pad; false, with `error` set, when it can't.
  bool setScript(InputScript script, std::string* error = nullptr);
  /// The game controllers: started by whoever wants them (the window), mapped to keys.
  Gamepads& gamepads() { return gamepads_; }
  /// True once the engine is past the script's last frame (or there is no script).
  bool scriptFinished() const;

  /// Feed the next frame as a device would.
  void simulatePointerDown(Vec2 p);
  void simulatePointerMove(Vec2 p);
  void simulatePointerUp(Vec2 p);
  void simulateKey(KeyCode key, bool down);
  void simulateWheel(Vec2 notches) { pendingWheel_ += notches; }
  void simulateFileDrop(std::filesystem::path file);

  void beginFrame() override;
  int order() const override { return -100; }

 private:
  struct Change {
    ScriptEvent::Kind kind;
    Vec2 position;
    KeyCode key;
    std::filesystem::path file{};
    float value = 0;
  };
  void apply(const Change& c);
  void pollDevices();
  void keyChange(KeyCode key, bool down);
  void handle(const SDL_Event& e);
  Vec2 toPixels(uint32_t windowId, float x, float y, bool normalised) const;

  Vec2 position_, lastTouch_;
  bool down_ = false, pressed_ = false, released_ = false;
  bool secondaryDown_ = false, secondaryPressed_ = false, secondaryReleased_ = false;
  std::unordered_set<KeyCode> held_, pressedKeys_, releasedKeys_;
  bool focus_ = true;
  Vec2 wheel_, pendingWheel_;
  std::optional<int64_t> finger_;
  std::vector<Change> pending_;
  std::vector<std::filesystem::path> dropped_;
  std::string typed_;
  std::optional<InputScript> script_;
  size_t scriptNext_ = 0;
  Gamepads gamepads_;
};

}  // namespace tumble
