#pragma once
// The monkey's answer to whether a run's record plays its tally again: the record is written to
// a file and played by `tumble replay FILE --headless --json`, the executable's own replay, in a
// process of its own.
#include <filesystem>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "game/monkey/ReplayMatchCheck.h"

class ReplayCommandReproduction : public tumble::ReplayReproduction {
 public:
  /// Records and outputs go to `folder`; `options` give the content folder.
  ReplayCommandReproduction(std::filesystem::path folder, const AppOptions& options);
  std::optional<std::string> problem(const tumble::ReplayRecord& run) override;

 private:
  std::filesystem::path folder_;
  std::string contentDir_;
  int runs_ = 0;
};
