#pragma once
// Writes down every run of a gameplay scene as it is played. The level is made once per scene
// and is not made anew between runs, so a run can only be played again from the scene's start:
// the recorder keeps the clock and the random generator of the frame the scene started in, the
// choices of its first set-up and every command of the player since (restarts included), and a
// trail of where the scene stood every quarter second. Each run that ends becomes a record of all
// that, its own frames, its moment worth a slow look and its tally. A run left before its end is
// dropped, and so is one the replay reader would refuse.
#include <functional>
#include <optional>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/core/RunResult.h"
#include "game/replay/ReplayLimits.h"
#include "game/replay/ReplayRecord.h"

namespace tumble {

class GameController;

class RunRecorder {
 public:
  /// A scene played longer than this before a run's set-up (about five minutes) gives no replay
  /// of the run: playing it again would first take that whole session over.
  static constexpr int kMaxSceneFrames = replaylimits::kSceneFrames;

  /// What the build is called in the records (see replayBuildIdentity).
  std::string build;
  /// Called with each run that ended, as the run settles its result.
  std::function<void(const ReplayRecord&)> onRunEnded;

  /// Records the runs of `gc` from now on (a new scene's controller, before its first set-up).
  void attach(GameController& gc);
  /// The start of each frame: the scene's first frame is the start of its record.
  void frameStarted(const TimeState& t, const Random::State& random);
  /// The end of each frame, before the calls between frames: every kTrailStep-th frame of the
  /// scene adds where the scene stands to its trail.
  void frameEnded();
  /// Forgets the last run (its replay went another way: it is no run to show again).
  void forgetLastRun() { last_.reset(); }

  /// The last run that ended and can be replayed, if any.
  const std::optional<ReplayRecord>& lastRun() const { return last_; }

 private:
  void onCommand(const RunCommand& c);
  void beginRun();
  void onEnded(const RunResult& result);
  void onPoints(int64_t amount, SCORE_TYPE type);
  int frameOfScene() const;

  Ref<GameController> gc_;
  bool waitingForStart_ = false;  // the scene was built; it starts in the next frame
  bool recording_ = false;        // a run is under way
  bool tooLong_ = false;
  uint64_t startFrame_ = 0;
  ReplayRecord scene_;  // what every run of the scene shares, and the commands so far
  ReplayRecord run_;
  ReplayMoment biggestHit_, firstBreak_;
  std::optional<ReplayRecord> last_;
};

}  // namespace tumble
