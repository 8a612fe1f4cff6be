#pragma once
// The engine service behind recording and replaying runs: it records every run of every gameplay
// scene (keeping the last and each level's best in the data folder) and plays an armed replay in
// the next one. It takes its turn at the start of each frame (before taps reach the widgets), as
// the frame draws (after every update) and after the frame, where a replay gives each command at
// the point of the frame it came at and the recorder and the replay take where the scene stands.
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "game/replay/ReplayPresenter.h"
#include "game/replay/RunRecorder.h"
#include "game/replay/RunReplayer.h"

namespace tumble {

class GameController;

class ReplayService : public EngineService {
 public:
  /// The service of the current engine, made on first use.
  static ReplayService& current();

  /// The build's identity written into every record (see replayBuildIdentity).
  void setBuild(std::string build) { recorder_.build = std::move(build); }
  const std::string& build() const { return recorder_.build; }
  /// Whether ended runs are kept in the data folder (the last, and each level's best).
  void keepInDataFolder(bool keep) { keep_ = keep; }
  /// Whether a player watches the replays (the default): a replay that goes another way than its
  /// run is then never shown as the run. It stops, the player is told, its record is put aside
  /// (in the data folder, when runs are kept there) and the level starts afresh. Headless checks
  /// only listen to OnReplayFinished.
  void setPlayerWatching(bool watching) { playerWatching_ = watching; }

  /// Raised as each replay ends: whether it came out as recorded, or where it went another way.
  Event<const ReplayResult&> OnReplayFinished;

  /// A new gameplay scene's controller, from the scene's builder.
  void attach(GameController& gc);

  /// Whether the run the end screen shows can be shown again: the last run that ended, or the
  /// replay that just ended.
  bool canReplayLastRun() const { return runToShowAgain() != nullptr; }
  /// Shows that run again: the gameplay scene loads anew and plays it (the end screen's replay
  /// button).
  void replayLastRun();

  /// The run the end screen shows (see canReplayLastRun), or none.
  const ReplayRecord* runToShowAgain() const;

  RunRecorder& recorder() { return recorder_; }
  RunReplayer& replayer() { return replayer_; }
  ReplayPresenter& presenter() { return presenter_; }

  void beginFrame() override;
  void draw() override;
  void endFrame() override;
  int order() const override { return -60; }

 private:
  void replayFinished(const ReplayResult& result);

  RunRecorder recorder_;
  RunReplayer replayer_;
  ReplayPresenter presenter_;
  bool keep_ = true;
  bool playerWatching_ = true;
};

}  // namespace tumble
