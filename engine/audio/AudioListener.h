#pragma once
// The one listener of the game: everything heard passes through its volume.
namespace tumble {

class AudioListener {
 public:
  /// Global volume in [0, 1] of the current engine's audio (clamped); 1 at start.
  static float volume();
  static void setVolume(float volume);
};

}  // namespace tumble
