#pragma once
// "replay": every run that ends can be played again and gives its tally again: its record, played
// headless, and the replay the end screen shows.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/monkey/MonkeyCheck.h"
#include "game/replay/ReplayRecord.h"

namespace tumble {

/// What the check asks: whether a run's record plays its tally again.
class ReplayReproduction {
 public:
  virtual ~ReplayReproduction() = default;
  /// None when `run`, played again, gives its recorded tally; else what happened instead.
  virtual std::optional<std::string> problem(const ReplayRecord& run) = 0;
};

class ReplayMatchCheck : public MonkeyCheck {
 public:
  explicit ReplayMatchCheck(std::unique_ptr<ReplayReproduction> reproduction) : reproduction_(std::move(reproduction)) {}
  const char* name() const override { return "replay"; }
  void inspect(std::vector<MonkeyFault>& faults) override;

 private:
  std::unique_ptr<ReplayReproduction> reproduction_;
  std::optional<ReplayRecord> lastSeen_;
  LogCapture log_;  // the end screen's replay says when it came out otherwise
};

}  // namespace tumble
