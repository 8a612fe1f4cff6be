#pragma once
// Plays a recorded run again in a freshly loaded gameplay scene: the scene starts on the recorded
// clock and random generator with the recorded first choices, then gets every recorded command at
// its frame (the restarts of the runs before among them), so it plays its runs as they were played.
// Runs are deterministic, so the recorded run comes out the same; its score is compared with the
// recorded tally at its end.
#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "game/replay/ReplayRecord.h"

namespace tumble {

class GameController;

/// How a replay ended: the run's own tally, and whether it is the recorded one.
struct ReplayResult {
  ReplayTally tally;
  bool reproduced = false;
  double gameSeconds = 0;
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

  /// A new gameplay scene's controller, before its first set-up: it becomes the replay's.
  void attach(GameController& gc);
  /// Frame steps of the engine, in this order within a frame.
  void frameStarted();
  void frameUpdated();
  void frameEnded();

 private:
  void deliver(ReplayEvent::When when);
  void apply(const RunCommand& c);
  void runEnded();

  std::optional<ReplayRecord> record_;
  Ref<GameController> gc_;
  bool used_ = false;  // attached to a scene already: the next scene is the player's own
  bool startPending_ = false;
  bool started_ = false, finished_ = false;
  int setUps_ = 0;
  uint64_t startFrame_ = 0;
  double launchTime_ = 0;
  size_t next_ = 0;
};

}  // namespace tumble
