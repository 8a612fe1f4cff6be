#pragma once
// Scripted input for tests and demos: one command a line, each at a frame number (frame 1 is the
// first frame). Coordinates are screen pixels from the top-left.
//
//   # a comment
//   30 tap 640 360                  pointer down at frame 30, up at frame 31
//   40 key Space                    key (an SDL key name: S, Escape, F11) pressed at 40, released at 41
//   50 drag 100 500 100 200 20      down at 50, moves over 20 frames, up at frame 70
//   60 down 10 10 / 61 move 20 20 / 62 up 20 20
//   70 drop /path/to/file.png       a file dropped on the window (the rest of the line is its path)
//   80 pad a                        a gamepad button (SDL's name: a, b, back, start, dpup, ...)
//                                   pressed at 80, released at 81, on a scripted pad that SDL
//                                   reports as it does a real one
//   85 pad leftx -1                 a stick axis (leftx, lefty, rightx, righty) pushed to -1..1 at
//                                   85, back to the middle at 86
//   86 rdrag 600 300 400 300 10     the same with the right mouse button (a pan, where one pans)
//   87 wheel 640 360 -2             the wheel turned 2 notches towards the user with the pointer at
//                                   640 360 (positive: away)
//   89 type Big Drop                text typed (the rest of the line), as a keyboard types it
//   88 key Ctrl+Z                   a key with Ctrl (or Shift) held: both down at 88, up at 89
//   90 end                          the script lasts at least to frame 90
//
// Frames go up to 2147483647; a drag lasts at most 36000 frames, and a script makes at most 216000
// events (a drag one a frame; a pad line two). A UTF-8 byte-order mark is skipped.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tumble {

using KeyCode = int32_t;

struct ScriptEvent {
  enum class Kind {
    PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, FileDrop, PadButton, PadAxis, SecondaryDown, SecondaryUp, Wheel, Text
  };
  uint64_t frame = 0;
  Kind kind = Kind::PointerMove;
  Vec2 position;
  KeyCode key = 0;      ///< a key's code; a pad's SDL button or axis
  std::string path{};  ///< the dropped file's; the typed text
  float value = 0;     ///< a pad button: 1 down, 0 up; an axis: -1 to 1; the wheel's notches
};

class InputScript {
 public:
  /// The last frame a script may name (frames are counted in a 32-bit int where they are run).
  static constexpr uint64_t kMaxFrame = 2147483647;
  /// The longest drag, in frames (ten minutes at 60 frames a second): each of its frames is an event.
  static constexpr uint64_t kMaxDragFrames = 36000;
  /// Events of a whole script, drags counted frame by frame: an hour of a move on every frame.
  static constexpr size_t kMaxEvents = 216000;
  /// The longest script file.
  static constexpr size_t kMaxFileBytes = size_t{4} << 20;

  /// Reads a script; on a bad line returns none and sets `error` to "<source>:<line>: what".
  static std::optional<InputScript> parse(const std::string& text, const std::string& source, std::string& error);
  /// Reads a script file: a regular file of at most kMaxFileBytes (errors as for `parse`, or that
  /// the file can't be read and why).
  static std::optional<InputScript> load(const std::filesystem::path& path, std::string& error);

  /// Events in frame order (a stable sort: same-frame events keep their line order).
  const std::vector<ScriptEvent>& events() const { return events_; }
  /// The frame after which nothing more happens.
  uint64_t lastFrame() const { return lastFrame_; }
  /// Whether any line plays a gamepad.
  bool usesPad() const { return usesPad_; }

 private:
  std::vector<ScriptEvent> events_;
  uint64_t lastFrame_ = 0;
  bool usesPad_ = false;
};

}  // namespace tumble
