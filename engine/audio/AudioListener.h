#pragma once
// The one listener of the game: everything heard passes through its volume.
namespace tumble {

class AudioListener {
 public:
  /// Global volume in [0, 1] of the current engine's audio (clamped); 1 at start.
  static float volume();
  static void setVolume(float volume);
  /// What the listener sees: the world x in the middle of the screen and half the screen's width
  /// in world units; positional sounds are panned by their place in it. A width of 0 or less
  /// clears the view (every sound in the middle).
  static void setView(float centreX, float halfWidth);
};

}  // namespace tumble
