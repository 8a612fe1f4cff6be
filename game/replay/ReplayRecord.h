#pragma once
// What a run needs to be played again exactly, and its file. Runs are deterministic: the same
// engine clock, the same random generator state, the same choices and the same commands at the
// same frames give the same run. So a record holds the clock and the generator as the run's
// scene found them, the choices, the player's commands with their frames, and the tally the run
// produced, which a replay must produce again.
//
// The file is one JSON object of a few hundred bytes. It names its format and version, the build
// that recorded it (the version and a digest of the content: another build may play differently)
// and ends in a check over everything else. The check finds a file damaged by accident (cut short,
// a byte changed); it is no seal, since anyone can work it out for a file of their own, so every
// field is also held to what a real run can record (ReplayLimits.h) before anything plays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/Score.h"
#include "game/replay/ReplayLimits.h"
#include "game/run/RunCommand.h"

namespace tumble {

/// The engine clock as a run met it: every value that later frames add to.
struct ClockSnapshot {
  double time = 0, unscaledTime = 0, fixedTime = 0;
  double timeScale = 1, fixedDeltaTime = 0.02;
  double deltaTime = 0, unscaledDeltaTime = 0;

  static ClockSnapshot of(const TimeState& t);
  void restoreInto(TimeState& t) const;
  bool operator==(const ClockSnapshot&) const = default;
};

/// A player's command at a frame of the scene (frame 0 is the one it started in), and where in
/// the frame it came: at the start (a tap on a button), from `update` (a key), or after the frame
/// (a call between frames). A replay gives it at the same point.
struct ReplayEvent {
  enum class When : uint8_t { Start, Update, After };
  int frame = 0;
  When when = When::Start;
  RunCommand command;
  static When whenOf(FramePhase phase);
  bool operator==(const ReplayEvent& o) const;
};

/// The moment a replay slows down for: the first bone break, else the hit that scored most.
struct ReplayMoment {
  enum class Kind : uint8_t { None, BoneBreak, Hit };
  Kind kind = Kind::None;
  int frame = -1;
  int64_t points = 0;
  bool operator==(const ReplayMoment&) const = default;
};

/// The end-of-run tally a replay must give again (coins and the new best are the original's; a
/// replay pays and records nothing).
struct ReplayTally {
  int64_t total = 0, damage = 0, air = 0, flip = 0, boneBreak = 0, vehicle = 0, dismember = 0;
  int coins = 0;
  bool newBest = false;
  static ReplayTally of(const ScoreFigures& s);
  /// The score figures only: what a replay reproduces.
  bool sameScore(const ReplayTally& o) const;
  bool operator==(const ReplayTally&) const = default;
};

struct ReplayRecord {
  static constexpr const char* kFormat = "tumble-replay";
  static constexpr int kVersion = 1;

  std::string build;  // see replayBuildIdentity
  int level = 0;
  /// The seed the session was started with (`--seed`), for people: the replay itself restores
  /// the generator's state. None in files written before it was kept.
  std::optional<uint64_t> seed;

  // The level is not made anew between runs, so a run is played again from the start of its
  // gameplay scene: the clock and the generator of the frame the scene started in, the choices
  // its first set-up made, and every command since, the restarts of earlier runs among them.
  ClockSnapshot startClock;
  Random::State startRandom;
  int startDoll = 0, startVehicle = -1, startKit = -1, startPose = 0;
  bool sound = true, slow = true;
  std::vector<ReplayEvent> events;

  // The run: the how-manieth set-up of its scene it was (from 1), and its frames.
  int run = 1;
  int setUpFrame = 0, launchFrame = -1, endFrame = -1;
  // What the run was at its launch, for people and lists.
  int doll = 0, vehicle = -1, kit = -1;
  float power = 0;
  std::vector<int> props;
  ReplayMoment moment;
  ReplayTally tally;

  /// Where the scene stood at the end of every kTrailStep-th frame from its first (see
  /// sceneDigest), up to the run's end: a replay compares its own as it goes and stops at the
  /// first that differs. Empty in files written before it was kept: those are checked at the end.
  static constexpr int kTrailStep = replaylimits::kTrailStep;
  std::vector<uint32_t> trail;

  /// The whole file's text, check included.
  std::string toText() const;
  bool operator==(const ReplayRecord&) const = default;
};

/// Reads a replay file's text; none with `error` saying what is wrong (not a replay, another
/// format version, a check that does not match, a missing field or one beyond what a real run
/// records, named with its value and the bound). Whatever the bytes, it never throws and holds no
/// more than a few times their size (at most ReplayLimits' kFileBytes) in memory.
std::optional<ReplayRecord> parseReplay(const std::string& text, std::string& error);

/// Reads a replay file (a regular file of at most kFileBytes); none with `error` starting with the
/// file's name.
std::optional<ReplayRecord> loadReplayFile(const std::string& path, std::string& error);
/// Writes the file as `writeOutputFile` does: a regular file whole or not at all (a temporary beside
/// it, then a rename), a device or a FIFO that is read in place; false with `error`.
bool saveReplayFile(const ReplayRecord& record, const std::string& path, std::string& error);

/// The check of a file's text without its check field: 16 hexadecimal digits.
std::string replayCheck(const std::string& canonicalText);

}  // namespace tumble
