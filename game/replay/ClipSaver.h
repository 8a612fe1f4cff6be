#pragma once
// "Save clip" on the end screen: the clip of the run the screen shows goes to the data folder's
// clips/ as level-N-SCORE-DATE.mp4. The game's logic stays on its main thread: the clip is made
// by a maker the executable installs (it plays the run's replay again in a process of its own,
// which shares nothing with the game) and waited for on a worker thread, so the game goes on while
// it is encoded. A toast says where the clip went when it is done, or why it could not be made.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/EngineSystem.h"
#include "engine/platform/SystemInfo.h"
#include "game/replay/ReplayRecord.h"

namespace tumble {

/// What a maker is asked for: the run, the file, and the language the game shows.
struct ClipRequest {
  ReplayRecord record;
  std::filesystem::path out;
  std::string lang;    ///< the interface language chosen ("zh", "en"), empty for the channel's
  std::string locale;  ///< the system language in force ("de", "ru_RU.UTF-8"), empty for the environment's
};

/// Makes the clip on the worker thread; returns empty when it is written, else why not. It stops
/// soon, leaving no file, once `cancel` is set (the game is closing).
using ClipMaker = std::function<std::string(const ClipRequest& request, const std::atomic<bool>& cancel)>;

/// How a clip ended, for the toast.
struct ClipOutcome {
  bool saved = false;
  std::filesystem::path file;
  std::string why;
};

class ClipSaver : public EngineService {
 public:
  static ClipSaver& current();
  ~ClipSaver() override;

  /// The executable's maker; without one no clip can be saved.
  void setMaker(ClipMaker maker) { maker_ = std::move(maker); }
  /// Called on the main thread when a clip has ended (after the toast); for tests.
  std::function<void(const ClipOutcome&)> onDone;

  /// Whether the end screen may offer "Save clip": there is a maker, a run to show, and no clip
  /// being made.
  bool canSave() const;
  bool busy() const { return worker_.joinable(); }
  /// Starts saving the clip of the run the end screen shows; false (with a toast saying why) when
  /// it cannot start.
  bool saveRunShown();
  /// Starts saving the clip of `record` into `folder`; false with `why`.
  bool save(const ReplayRecord& record, const std::filesystem::path& folder, std::string& why);

  /// The file a clip of `record` made on `date` gets in `folder`: level-N-SCORE-DATE.mp4, or with
  /// "-2", "-3", ... before the extension when that is taken (an earlier clip is never replaced).
  static std::filesystem::path clipFileFor(const ReplayRecord& record, const LocalDate& date,
                                           const std::filesystem::path& folder);

  /// Shows the outcome of a clip that has ended.
  void beginFrame() override;

 private:
  void finishWorker();

  ClipMaker maker_;
  std::thread worker_;
  std::atomic<bool> done_{false}, cancel_{false};
  ClipOutcome outcome_;  // written by the worker before done_, read after
};

}  // namespace tumble
