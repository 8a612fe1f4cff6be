#pragma once
// Plays a recorded run again in a freshly loaded gameplay scene: the scene starts on the recorded
// clock and random generator with the recorded first choices, then gets every recorded command at
// its frame (the restarts of the runs before among them), so it plays its runs as they were played.
// Runs are deterministic, so the recorded run comes out the same. Where the scene stands is
// compared with the record's trail as it plays, and the run's score with the recorded tally at its
// end; a replay found to go another way stops there.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "game/replay/ReplayRecord.h"

namespace tumble {

class GameController;
struct LevelEntry;

/// The catalogue's entry of the level `record` was played on, or null.
const LevelEntry* recordedLevel(const ReplayRecord& record);

/// How a replay ended: the run's own tally, and whether it is the recorded one.
struct ReplayResult {
  ReplayTally tally;
  bool reproduced = false;
  /// The frame of the scene whose end found the scene elsewhere than recorded (the replay stopped
  /// there), or -1 when the replay played to the run's end.
  int wentAnotherWayAt = -1;
  double gameSeconds = 0;
  /// What a person reads: how the replay came out.
  std::string describe() const;
};

class RunReplayer {
 public:
  /// Called once the replayed run has ended.
  std::function<void(const ReplayResult&)> onFinished;

  /// The next gameplay scene plays `record` (the caller loads it).
  void arm(ReplayRecord record);
  void cancel();
  bool armed() const { return record_.has_value(); }
  const std::optional<ReplayRecord>& record() const { return record_; }
  /// The frame of the replayed scene (0: the one it started in), or -1 before its start.
  int frameOfScene() const;
  /// The replayed run has been set up (the runs before it are over) and has not ended.
  bool inRecordedRun() const { return setUps_ == (record_ ? record_->run : 0) && !finished_; }
  bool finished() const { return finished_; }
  /// The replay ended and did not come out as recorded.
  bool wentAnotherWay() const { return finished_ && !reproduced_; }

  /// A new gameplay scene's controller, before its first set-up: it becomes the replay's.
  void attach(GameController& gc);
  /// The controller of the scene attached last, null once it is gone.
  GameController* controller() const { return gc_.get(); }
  /// Frame steps of the engine, in this order within a frame.
  void frameStarted();
  void frameUpdated();
  void frameEnded();

 private:
  void deliver(ReplayEvent::When when);
  void apply(const RunCommand& c);
  void runEnded();
  void checkTrail();
  void finish(ReplayResult result);

  std::optional<ReplayRecord> record_;
  Ref<GameController> gc_;
  bool used_ = false;  // attached to a scene already: the next scene is the player's own
  bool startPending_ = false;
  bool started_ = false, finished_ = false, reproduced_ = false;
  int setUps_ = 0;
  uint64_t startFrame_ = 0;
  double launchTime_ = 0;
  size_t next_ = 0;
};

}  // namespace tumble
