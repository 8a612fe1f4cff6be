#pragma once
// What one replay file can hold: the bounds of everything a real run records. The recorder stays
// inside them (a scene past them gives no replay) and the reader refuses a file beyond any of them
// before anything plays, naming the field, its value and the bound. The check at the end of a file
// finds accidents, not edits: anyone can write a file that passes it, so these bounds are what
// keep a crafted file from hanging a replay or filling the memory.
#include <cstddef>

#include "game/data/ContentLimits.h"

namespace tumble::replaylimits {

/// Frames of a gameplay scene in which commands are recorded (five minutes at 60 frames a second):
/// playing a run again first plays all that came before it in its scene.
inline constexpr int kSceneFrames = 60 * 60 * 5;
/// Frames from a run's last command to its end: its 90 seconds of game time at a tenth of the
/// speed, the slowest motion the game plays.
inline constexpr int kRunFrames = 60 * 90 * 10;
/// The last frame a recorded run can end in.
inline constexpr int kEndFrame = kSceneFrames + kRunFrames;
/// Commands of one frame. A restart gives four (the restart and the doll, vehicle and kit it sets
/// up), and a tap, a key and a call between frames can each give one; thousands in one frame
/// created thousands of dolls at once.
inline constexpr int kEventsPerFrame = 16;
/// Commands of one record: more than one on every frame of the longest scene.
inline constexpr size_t kEvents = 20000;
/// Frames from one digest of a record's trail to the next (a quarter second), and the digests of
/// a trail up to the last end frame.
inline constexpr int kTrailStep = 15;
inline constexpr size_t kTrailDigests = kEndFrame / kTrailStep + 1;
/// A replay file: a few hundred bytes and its trail (some 12 bytes a quarter second) as a rule,
/// some 650 KB with the most commands and the longest trail.
inline constexpr size_t kFileBytes = size_t{1} << 20;
/// The characters of the name of the build that recorded the file.
inline constexpr size_t kBuildName = 200;
/// Ids of levels (the player's own go up to a thousand million), and of items.
inline constexpr int kLevelId = 2147483647;
inline constexpr int kItemId = 1000000;
/// Placers of a level: the same limit as a level file's.
inline constexpr size_t kPlacers = contentlimits::kPlacers;

// The engine clock as the scene's first frame met it.
/// Seconds of play since the game started: a session left open for eleven days.
inline constexpr double kClockSeconds = 1e6;
/// How far the physics clock may be behind or ahead of the game clock at the start of a frame: a
/// frame's time and a step. Every second behind is caught up at once, step by step.
inline constexpr double kClockLag = 5;
/// The time scale: the game runs at 0 (paused) to 1, the vehicle view in the menu at 4.
inline constexpr double kTimeScale = 10;
/// The physics step in seconds: 0.02, a tenth of it in slow motion.
inline constexpr double kFixedStepMin = 0.001, kFixedStepMax = 0.1;
/// The length of the last frame in game seconds (a third of a second at most, times the scale)
/// and in real seconds.
inline constexpr double kFrameSeconds = 4, kRealFrameSeconds = 1;

}  // namespace tumble::replaylimits
